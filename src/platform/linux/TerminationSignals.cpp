#include "platform/linux/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int CaughtSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void WriteSignalNumber(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // The pipe does not block; when it is full the exit has been asked for already.
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : CaughtSignals)
        sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : CaughtSignals)
        sigaction(s, &action, nullptr);
    delete notifier_;
    for (int& end : pipeEnds) {
        if (end >= 0) close(end);
        end = -1;
    }
}

void TerminationSignals::SetHandler(std::function<void(int signal)> handler) {
    handler_ = std::move(handler);
    if (!notifier_ && pipeEnds[0] >= 0) {
        notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }
}

void TerminationSignals::Read() {
    // Several signals in a row ask for the same thing: one report for all that are waiting.
    unsigned char number = 0, last = 0;
    while (read(pipeEnds[0], &number, 1) == 1)
        last = number;
    if (last && handler_) handler_(last);
}
