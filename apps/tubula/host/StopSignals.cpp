#include "apps/tubula/host/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace tubula {
namespace {

volatile std::sig_atomic_t gRequested = 0;

// Async-signal-safe: one store to a sig_atomic_t, nothing else.
extern "C" void OnStopSignal(int signal) { gRequested = signal; }

}  // namespace

void StopSignals::Install() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
#endif
}

int StopSignals::Requested() { return gRequested; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace tubula
