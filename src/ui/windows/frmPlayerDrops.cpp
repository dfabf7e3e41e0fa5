// Drag and drop on the main window: files from other programs dropped on the window, the playlist
// or a strip label, and entries dragged out of the playlist. The window only reads what a drop
// carries; DragDrop decides what it does. A drop is acted on once control is back in the event
// loop, so the program the files came from is told at once that they arrived, however long the
// adding takes.
#include "playlist/FileUris.h"
#include "ui/widgets/PlaylistView.h"
#include "ui/windows/frmPlayer.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace {

constexpr char UriListType[] = "text/uri-list";

// The labels that take drops: play, pause, stop, next, end song and the title.
bool TakesDrops(int label) {
    return (label >= 1 && label <= 5) || label == 9;
}

// A drop asks what to do with its songs when the Alt key is held (as file managers ask whether to
// copy, move or link); on this desktop a drop carries no mouse button.
bool Asks(const QDropEvent* event) {
    return event->modifiers().testFlag(Qt::AltModifier);
}

// The player takes a copy of what is dropped (or a link to it): a file manager told that its files
// were moved would delete them. A drag that only offers to move is refused.
bool TakeAsCopy(QDropEvent* event) {
    const Qt::DropActions offered = event->possibleActions();
    if (!(offered & (Qt::CopyAction | Qt::LinkAction))) {
        event->ignore();
        return false;
    }
    event->setDropAction(offered & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
    return true;
}

} // namespace

void frmPlayer::SetUpDrops() {
    for (int i = 0; i <= 9; ++i)
        if (TakesDrops(i)) Widget(Control::eLabel, i)->setAcceptDrops(true);
    auto* list = static_cast<PlaylistView*>(lPlayList);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->OnStartDrag = [this] { StartListDrag(); };
}

// --- drops on the window and the playlist -------------------------------------------------------------

void frmPlayer::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void frmPlayer::dragMoveEvent(QDragMoveEvent* event) {
    // The playlist's own entries are in the list already: only the strip labels take them.
    const DragDrop& drops = player_->dragDrop;
    if (!loaded_ || !player_->window.DropsAllowed || drops.DragFromList ||
        !event->mimeData()->hasFormat(QLatin1String(UriListType))) {
        event->ignore();
        return;
    }
    if (TakeAsCopy(event)) player_->dragDrop.OLEDragOver(Asks(event));
}

void frmPlayer::dropEvent(QDropEvent* event) {
    if (!loaded_ || !player_->window.DropsAllowed || player_->dragDrop.DragFromList) {
        event->ignore();
        return;
    }
    if (!TakeAsCopy(event)) return;
    const QStringList files = FilesOfUriList(event->mimeData()->data(QLatin1String(UriListType)));
    const bool ask = Asks(event);
    QTimer::singleShot(0, this, [this, files, ask] {
        player_->dragDrop.OLEDragOver(ask);
        player_->dragDrop.OLEDragDrop(files);
    });
}

// --- drops on the strip labels ---------------------------------------------------------------------------

bool frmPlayer::LabelDragEvent(int index, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!TakesDrops(index) || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const bool fromList = player_->dragDrop.DragFromList;
    if (!player_->window.DropsAllowed ||
        (!fromList && !drop->mimeData()->hasFormat(QLatin1String(UriListType)))) {
        drop->ignore();
        return true;
    }
    if (!TakeAsCopy(drop)) return true;
    if (type == QEvent::Drop) {
        const QStringList files =
            fromList ? QStringList() : FilesOfUriList(drop->mimeData()->data(QLatin1String(UriListType)));
        QTimer::singleShot(0, this, [this, index, files, fromList] {
            player_->dragDrop.eLabel_OLEDragDrop(index, files, fromList);
        });
    }
    return true;
}

// --- a drag out of the playlist ---------------------------------------------------------------------------

void frmPlayer::StartListDrag() {
    DragDrop& drops = player_->dragDrop;
    const QStringList files = drops.lPlayList_OLEStartDrag();
    if (!drops.DragFromList) return;
    auto* data = new QMimeData;
    const QByteArray uris = UriListOf(files);
    if (!uris.isEmpty()) data->setData(QLatin1String(UriListType), uris);
    auto* drag = new QDrag(lPlayList);
    drag->setMimeData(data);
    // Other programs may copy or link the files, never move them away from the playlist.
    drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
    drops.lPlayList_OLECompleteDrag();
}
