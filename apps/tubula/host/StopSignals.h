#pragma once
// SIGTERM (the system ending the session), SIGINT (Ctrl-C) and SIGHUP (the terminal gone) ask
// the run to stop rather than killing it: the handler only notes the signal, the frame loop
// sees it, stops, and the session saves as at any clean exit. A second signal of the same
// kind while stopping ends the program at once (the handler is reset when it runs).
namespace tubula {

class StopSignals {
public:
    // Once, at start (desktop only; the web page has its own page-life events).
    static void Install();
    // The signal that asked to stop, 0 when none did.
    static int Requested();
    // "SIGTERM", "SIGINT", "SIGHUP" or "a signal".
    static const char* Name(int signal);
};

}  // namespace tubula
