// The help viewer: the readme cut into topics (ReadmeTopics.h), one topic on show in a read-only
// text box, the others chosen from a list that drops down over it.
#pragma once

#include "ui/ReadmeTopics.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    // Reads the readme at `readmePath`; `locked` (kiosk mode) leaves hidden topics out, and
    // `flatStyle` 1 or 2 gives "&Close" (2: also "...") the flat look.
    frmHelp(const QString& readmePath, bool locked, int flatStyle, QWidget* parent = nullptr);

    // The list row of the topic on show.
    int CurrentTopic() const { return currentTopic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ToggleList();
    void ShowList();
    // Hides the list; the topic of the selected row goes on show when `choose` is set, otherwise
    // the selection returns to the topic on show.
    void HideList(bool choose);

    QLabel* eLabel = nullptr;
    QPushButton* eButton[2] = {};
    QListWidget* eList = nullptr;
    QPlainTextEdit* eText = nullptr;
    Readme readme_;
    int currentTopic_ = 0;
};
