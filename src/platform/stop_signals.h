// Signals that would end the process: caught, so that a recording is written
// and a replay's private folder removed before the process ends as they ask.
#pragma once

namespace kivora {

// Catches every terminating signal that can be caught and is not ignored (an
// ignored one, such as a background job's SIGINT, stays ignored). A second
// signal of the same kind ends the process at once.
void catchStopSignals();
// The signal caught so far; 0 when none.
int stopSignal();
// When a signal was caught: ends the process by it, now that the work is saved.
void endByStopSignal();

}  // namespace kivora
