// A drop-down console a window can place: the log (ConsoleLog) above a one-line input box, with
// indicators for more lines above and below. Lines the console does not know go to the host
// through Message; the host hides the console on CloseConsole.
#pragma once

#include "ui/ConsoleLog.h"

#include <QWidget>

class QLabel;
class QLineEdit;

class kwConsoleA : public QWidget {
    Q_OBJECT
public:
    explicit kwConsoleA(QWidget* parent = nullptr);

    void AddLog(const QString& text);
    void ClearLog();
    void ClearLastCmd();
    const ConsoleLog& Log() const { return log_; }

signals:
    void CloseConsole();
    // Connect directly: `reply` is read when the signal returns.
    void Message(const QString& msg, const QString& param, QString& reply);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Copies the log's state to the label, the indicators and the input box.
    void Show();

    ConsoleLog log_;
    QLineEdit* eText = nullptr;
    QLabel* eLabel = nullptr;
    QLabel* eImage[2] = {};
};
