/*
 * Installs a sigaction handler for SIGTERM, SIGINT and SIGHUP that records each signal in a
 * file-wide TerminationState. On the first signal it writes the signal's number into a
 * non-blocking socket pair. A QSocketNotifier on the other end of the pair calls arrived() from
 * the event loop, which then runs onTerminate.
 */
#include "desktop/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace korvel::desktop {

namespace {

int signalPipe[2] = {-1, -1};
TerminationState state;
constexpr int watched[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls.
void onSignal(int number) {
    // Example: SIGTERM gives Unload, a following SIGHUP gives Absorb, a first SIGINT also gives
    // Absorb, and a second SIGINT gives EndNow.
    switch (takeTerminationSignal(state, number)) {
        case SignalOutcome::Unload: {
            const char byte = static_cast<char>(number);
            [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
            break;
        }
        case SignalOutcome::Absorb:
            break;
        case SignalOutcome::EndNow:
            // The raised signal stays blocked until this handler returns, then takes its default
            // action.
            std::signal(number, SIG_DFL);
            std::raise(number);
            break;
    }
}

}  // namespace

SignalOutcome takeTerminationSignal(TerminationState& state, int number) {
    const bool secondInterrupt = number == SIGINT && state.interrupted;
    if (number == SIGINT)
        state.interrupted = 1;
    if (!state.unloading) {
        state.unloading = 1;
        return SignalOutcome::Unload;
    }
    return secondInterrupt ? SignalOutcome::EndNow : SignalOutcome::Absorb;
}

TerminationSignals::TerminationSignals(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
    // The state is shared by the whole process, so each new instance starts over.
    state.unloading = 0;
    state.interrupted = 0;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { arrived(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : watched)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // Handlers are reset before the pair is closed, so no signal writes to a closed descriptor.
    for (int number : watched)
        std::signal(number, SIG_DFL);
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

bool TerminationSignals::received() const {
    return state.unloading != 0;
}

void TerminationSignals::arrived() {
    char bytes[16];
    // Drains every byte. Only the first signal per instance writes one, so onTerminate runs once
    // per instance.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (onTerminate_)
        onTerminate_();
}

}  // namespace korvel::desktop
