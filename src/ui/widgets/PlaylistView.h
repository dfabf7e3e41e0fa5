// The playlist's list view. A drag out of it is started by the window (OnStartDrag), which asks the
// logic what the drag carries. The total of the marked songs, when the window gives one, stands in
// a box at the bottom right of the rows.
#pragma once

#include <QListView>
#include <functional>

class PlaylistView : public QListView {
public:
    using QListView::QListView;
    std::function<void()> OnStartDrag;
    void SetSelectionTotal(const QString& text);

protected:
    void startDrag(Qt::DropActions) override {
        if (OnStartDrag) OnStartDrag();
    }
    void paintEvent(QPaintEvent* event) override;

private:
    QString selectionTotal_;
};
