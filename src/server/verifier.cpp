/*
 * Runs the server's verification loop. A worker claims a pending run from the store and pipes its
 * bytes to a confined child copy of this program. It then reads the JSON report the child prints
 * and records the verdict back under the same claim. The child reads the run from standard input,
 * replays it and prints one report object, putting a thrown standard exception into its refusal
 * field instead of exiting with an error. Listed names are checked against the characters the
 * game's name entry offers, converted from Latin-1 to UTF-8 so the report and the check use the
 * same encoding.
 */
#include "server/verifier.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "app/run_verification.h"
#include "core/input.h"
#include "replay/recording_file.h"

namespace kivora::server {

using nlohmann::json;

namespace {

// Any value other than evening or night is reported as "day".
const char* timeOfDayName(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::evening:
      return "evening";
    case TimeOfDay::night:
      return "night";
    default:
      return "day";
  }
}

// The child's report, checked field by field: it comes from a process that replayed outside input.
Verdict readReport(const std::string& text) {
  Verdict v;
  // Parsing without exceptions: bad JSON gives a discarded value instead of throwing.
  json report = json::parse(text, nullptr, false);
  if (report.is_discarded() || !report.is_object()) {
    v.reason = "the verifier's report is unreadable";
    return v;
  }
  try {
    // Frames and digest are read before the refusal check, so a refused run still carries them
    // into its verdict.
    v.frames = report.at("frames").get<std::int64_t>();
    v.digest = report.at("digest").get<std::string>();
    std::string refusal = report.at("refusal").get<std::string>();
    if (!refusal.empty()) {
      v.reason = refusal;
      return v;
    }
    // The first entry that fails a check rejects the whole run: the early return leaves verified
    // false.
    for (const json& e : report.at("entries")) {
      Entry entry{e.at("name").get<std::string>(), e.at("score").get<int>(), e.at("players").get<int>(),
                  e.at("pictureSet").get<int>(), e.at("timeOfDay").get<std::string>()};
      static const std::set<std::string> times = {"day", "evening", "night"};
      if (!isGameName(entry.name)) {
        v.reason = "a name holds characters the game does not type";
        return v;
      }
      if (entry.score <= 0 || (entry.players != 1 && entry.players != 2) ||
          (entry.pictureSet != 1 && entry.pictureSet != 2) || !times.count(entry.timeOfDay)) {
        v.reason = "an entry the game cannot make";
        return v;
      }
      v.entries.push_back(entry);
    }
  } catch (const json::exception&) {
    v.reason = "the verifier's report is unreadable";
    return v;
  }
  // A run verifies only with no refusal and at least one valid entry.
  v.verified = !v.entries.empty();
  if (!v.verified) v.reason = "the replay reaches no hiscore entry";
  return v;
}

std::int64_t now() { return std::int64_t(std::time(nullptr)); }

}  // namespace

// Bytes 0x80 to 0xFF become two bytes: 0xE9 gives 0xC3 0xA9, since 0xE9>>6 is 3 and 0xE9&0x3F is
// 0x29.
std::string latin1ToUtf8(const std::string& latin1) {
  std::string out;
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool isGameName(const std::string& utf8) {
  // Built once, on the first call, from the game's own key tables, so it matches what name entry
  // can type.
  static const std::set<std::string> characters = [] {
    InputState input;
    fillKeyTables(input);
    std::set<std::string> all;
    for (const std::string& c : nameCharacters(input)) all.insert(latin1ToUtf8(c));
    return all;
  }();
  // As the name entry takes them: at most ten, each one the game can type.
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    // A lead byte of the form 110xxxxx starts a two-byte character, the only multi-byte form
    // latin1ToUtf8 makes; any other byte is looked up alone.
    std::size_t length = (static_cast<unsigned char>(utf8[i]) & 0xE0) == 0xC0 ? 2 : 1;
    if (!characters.count(utf8.substr(i, length))) return false;
    i += length;
  }
  // count is in characters, not bytes: two accented letters are four bytes but count as two.
  return count <= 10;
}

int verifyRunChild(const std::string& dataRoot) {
  json report = {{"refusal", ""}, {"frames", 0}, {"digest", ""}, {"entries", json::array()}};
  try {
    std::string why;
    char here[4096];
    if (!getcwd(here, sizeof here)) throw std::runtime_error("no working folder");
    // A failure to confine is only logged; the replay still runs.
    if (!confineFiles(here, dataRoot, why)) std::cerr << "kivora-server: files not confined: " << why << "\n";
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    // Reading stops at end of input or once the text has passed maxRecordingBytes, so oversized
    // input is cut off after at most one extra 64 KiB chunk.
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0 && bytes.size() <= maxRecordingBytes)
      bytes.append(buffer, n);
    RunVerification verdict = verifyRun(bytes, dataRoot);
    char digest[17];
    // The 64-bit digest as 16 zero-padded hex digits; 17 bytes leave room for the terminator.
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(verdict.digest));
    report["refusal"] = verdict.refusal;
    report["frames"] = verdict.frames;
    report["digest"] = digest;
    for (const ReachedEntry& e : verdict.entries)
      report["entries"].push_back({{"name", latin1ToUtf8(e.name)},
                                   {"score", e.score},
                                   {"players", e.playerCount},
                                   {"pictureSet", e.gfxSet},
                                   {"timeOfDay", timeOfDayName(e.timeOfDay)}});
  } catch (const std::bad_alloc&) {
    report["refusal"] = "over the memory limit";
  } catch (const std::exception& e) {
    report["refusal"] = std::string("the replay failed: ") + e.what();
  }
  std::cout << report.dump() << "\n";
  // Exit code 0 even for a refusal: verifyInChild reads the report only after a normal exit with
  // code 0.
  return 0;
}

Verdict verifyInChild(const VerifierConfig& config, const std::string& bytes) {
  ChildOutcome child = runConfined({config.program, "--verify-run", config.dataRoot}, bytes, config.limits);
  // A crash, a hit limit or a non-zero exit is judged from how the child ended, not from its
  // output.
  if (!child.exited || child.exitCode != 0) {
    Verdict v;
    v.reason = describeEnd(child, config.limits);
    return v;
  }
  return readReport(child.out);
}

void runVerifier(const std::string& database, const VerifierConfig& config, const std::atomic<bool>& stop,
                 const std::function<void(const std::string&)>& log) {
  std::unique_ptr<Store> store;
  while (!stop) {
    std::optional<Claim> claim;
    try {
      // A null store means the last call failed; reopening here is how a database that went away
      // is reached again.
      if (!store) store = openStore(database);
      claim = store->claim(config.owner, now(), config.leaseSeconds);
    } catch (const StoreError& e) {
      log(std::string("cannot take a run: ") + e.what());
      store.reset();
    }
    if (!claim) {
      // Nothing to do (or the database is away): look again shortly.
      for (int i = 0; i < 5 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(40));
      continue;
    }
    // No database call happens during the replay; a replay longer than the lease lets another
    // verifier take the run.
    Verdict verdict = verifyInChild(config, claim->bytes);
    try {
      // false when the lease ran out and another verifier took the run in the meantime.
      bool kept = store->finish(*claim, verdict, now());
      std::string what = verdict.verified ? "verified, " + std::to_string(verdict.entries.size()) + " entries"
                                          : "rejected: " + verdict.reason;
      log("run " + std::to_string(claim->id) + " " + (kept ? what : "was taken over by another verifier"));
    } catch (const StoreError& e) {
      // The lease runs out and the run is taken again.
      log("run " + std::to_string(claim->id) + " not recorded: " + e.what());
      // Dropping the connection makes the next pass open a new one.
      store.reset();
    }
  }
}

}  // namespace kivora::server
