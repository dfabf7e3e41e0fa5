// The Tools windows of the main window: the custom playlist and the export window, one of each,
// opened centred on the screen and brought forward when open.
#include "playlist/frmCPList.h"
#include "playlist/frmExport.h"
#include "ui/widgets/ScreenPlace.h"
#include "ui/windows/frmPlayer.h"

namespace {

template <class Window> void OpenOne(frmPlayer& owner, Player& player) {
    auto* window = owner.findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new Window(player, &owner);
        window->adjustSize();
        CentreOnScreen(window, &owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void frmPlayer::OpenCustomPlaylist() {
    OpenOne<frmCPList>(*this, *player_);
}

void frmPlayer::OpenExport() {
    OpenOne<frmExport>(*this, *player_);
}
