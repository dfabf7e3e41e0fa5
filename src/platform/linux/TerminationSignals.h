// SIGTERM, SIGINT and SIGHUP as events: the signal handler only writes the signal number into a
// pipe; a socket notifier reads it on the event loop and reports it there, where the orderly exit
// can run. Nothing else happens inside the signal handler.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class TerminationSignals : public QObject {
public:
    // Catches the three signals from now on. Only one instance may exist at a time.
    TerminationSignals();
    ~TerminationSignals() override;

    // Called on the event loop with the signal number. Signals that arrive before a handler is set
    // wait in the pipe.
    void SetHandler(std::function<void(int signal)> handler);

private:
    void Read();

    QSocketNotifier* notifier_ = nullptr;
    std::function<void(int)> handler_;
};
