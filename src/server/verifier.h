// The verifier: takes pending runs from the queue, has each replayed by the
// game's own code in a confined child process (this program, run with
// --verify-run), and records what the replay reached.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "server/confined_run.h"
#include "server/store.h"

namespace kivora::server {

struct VerifierConfig {
  std::string program;   // this executable, run again as the child
  std::string dataRoot;  // holds the game's data folder
  RunLimits limits;
  int leaseSeconds = 120;  // a run taken by a verifier that went away is taken again after this
  std::string owner;       // this verifier's name in the queue (host and process)
};

// Replays one run's bytes in a child and judges what it reports.
Verdict verifyInChild(const VerifierConfig& config, const std::string& bytes);

// What the child prints: one JSON object on its standard output.
int verifyRunChild(const std::string& dataRoot);

// Takes and decides runs from `database` until `stop`; `log` hears one line per
// decision. A database that goes away is connected to again.
void runVerifier(const std::string& database, const VerifierConfig& config, const std::atomic<bool>& stop,
                 const std::function<void(const std::string&)>& log);

// The game's name characters: what a listed name may hold (UTF-8).
bool isGameName(const std::string& utf8);
std::string latin1ToUtf8(const std::string& latin1);

}  // namespace kivora::server
