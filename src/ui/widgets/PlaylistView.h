// The playlist's list view. A drag out of it is started by the window (OnStartDrag), which asks the
// logic what the drag carries.
#pragma once

#include <QListView>
#include <functional>

class PlaylistView : public QListView {
public:
    using QListView::QListView;
    std::function<void()> OnStartDrag;

protected:
    void startDrag(Qt::DropActions) override {
        if (OnStartDrag) OnStartDrag();
    }
};
