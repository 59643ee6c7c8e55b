// Stop signals: a flag set by the handler, read by the frame loop.
#include "platform/stop_signals.h"

#include <signal.h>

#include <cerrno>
#include <cstring>

#include "base/log.h"

namespace {

volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void InstallStopSignals() {
  stopSignal = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = &OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;  // a second signal is not caught
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    if (sigaction(signal, &action, nullptr) != 0)
      LogMessage("Cannot catch signal %d: %s", signal, std::strerror(errno));
  ::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() { return stopSignal != 0; }

int StopSignal() { return stopSignal; }
