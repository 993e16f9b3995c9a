/*
 * The handler only stores the signal number in a sig_atomic_t. The main code polls stopSignal,
 * saves its work, and then endByStopSignal re-raises the signal with its default action, so the
 * process ends with that signal's status.
 */
#include "platform/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <vector>

namespace kivora {

namespace {

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) { caught = signal; }

}  // namespace

void catchStopSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1,
                              SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  for (int signal : signals) {
    struct sigaction now {};
    // Leaves alone any signal that is ignored, already handled, or set up with SA_SIGINFO.
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) continue;
    struct sigaction stop {};
    stop.sa_handler = noteSignal;
    sigemptyset(&stop.sa_mask);
    // A broken pipe may come again with every later write; the others end the process the second time.
    stop.sa_flags = signal == SIGPIPE ? SA_RESTART : SA_RESETHAND | SA_RESTART;
    sigaction(signal, &stop, nullptr);
  }
}

int stopSignal() { return caught; }

void endByStopSignal() {
  int signal = caught;
  if (signal == 0) return;
  // SIGPIPE keeps its handler after it is caught, so the default is restored here before raising.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace kivora
