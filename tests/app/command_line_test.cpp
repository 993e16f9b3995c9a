/*
 * Tests parseCommandLine and the usage and version texts through table-driven cases. Each case
 * parses a short argument list and compares the flags, file names, hiscore URL or the single error
 * message the parser yields. The error cases pin the exact wording, so any change to a message
 * must be made here too.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivora {
namespace {

// Puts the program name in as argv[0], so cases list only the options; args is taken by value, so
// the case's own vector stays unchanged.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "kivora");
  return parseCommandLine(int(args.size()), args.data());
}

TEST(CommandLine, OptionsSetTheirFields) {
  struct Case {
    std::vector<const char*> args;
    bool help, version, windowed;
  };
  // Flags combine in any order: --window with --version sets both, and -h acts as --help.
  const Case cases[] = {
      {{}, false, false, false},          {{"--help"}, true, false, false},
      {{"-h"}, true, false, false},       {{"--version"}, false, true, false},
      {{"--window"}, false, false, true}, {{"--window", "--version"}, false, true, true},
  };
  for (const Case& c : cases) {
    CommandLine line = parse(c.args);
    // A failure is labelled by the first argument, or "(none)" for the empty list.
    std::string shown = c.args.empty() ? "(none)" : c.args[0];
    // An empty error means the line was accepted.
    EXPECT_EQ(line.error, "") << shown;
    EXPECT_EQ(line.showHelp, c.help) << shown;
    EXPECT_EQ(line.showVersion, c.version) << shown;
    EXPECT_EQ(line.windowed, c.windowed) << shown;
  }
}

TEST(CommandLine, AnythingElseIsAnErrorNamingIt) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // Only the first offending argument is named, as the --bogus case shows, and a bare dash counts
  // as an unknown option rather than an argument.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--window=yes"}, "unknown option '--window=yes'"},
      {{"--window", "--bogus", "--nope"}, "unknown option '--bogus'"},  // the first one only
      {{"level3"}, "unexpected argument 'level3'"},
      {{"--help", "-"}, "unknown option '-'"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(CommandLine, RecordAndReplayTakeTheFileThatFollows) {
  // The name after --record is consumed, so a --window after it is still parsed as an option.
  CommandLine record = parse({"--record", "run.krec", "--window"});
  EXPECT_EQ(record.error, "");
  EXPECT_EQ(record.recordFile, "run.krec");
  EXPECT_TRUE(record.windowed);
  // A file name may itself start with a dash: it is taken as the file.
  CommandLine replay = parse({"--headless", "--replay", "--odd.krec"});
  EXPECT_EQ(replay.error, "");
  EXPECT_EQ(replay.replayFile, "--odd.krec");
  EXPECT_TRUE(replay.headless);

  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // An empty string counts as a missing file, and --headless needs --replay even when --record is
  // given.
  const Case cases[] = {
      {{"--record"}, "option '--record' needs a file"},
      {{"--replay", ""}, "option '--replay' needs a file"},
      {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
      {{"--headless"}, "--headless needs --replay FILE"},
      {{"--record", "a", "--headless"}, "--headless needs --replay FILE"},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).error, c.error);
}

TEST(CommandLine, AHiscoreServerIsAnHttpUrlAndNothingElse) {
  // Accepted URLs come back unchanged, trailing slash and port included.
  EXPECT_EQ(parse({"--hiscore-server", "https://scores.example/kivora/"}).hiscoreServer, "https://scores.example/kivora/");
  EXPECT_EQ(parse({"--hiscore-server", "http://127.0.0.1:8080"}).hiscoreServer, "http://127.0.0.1:8080");
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // Each case breaks one rule: the scheme, the host, the characters, user info, a query, or being
  // paired with --replay.
  const Case cases[] = {
      {{"--hiscore-server"}, "option '--hiscore-server' needs a URL"},
      {{"--hiscore-server", "ftp://h/"}, "--hiscore-server: 'ftp://h/' is no http:// or https:// URL"},
      {{"--hiscore-server", "file:///etc/passwd"}, "--hiscore-server: 'file:///etc/passwd' is no http:// or https:// URL"},
      {{"--hiscore-server", "127.0.0.1:8080"}, "--hiscore-server: '127.0.0.1:8080' is no http:// or https:// URL"},
      {{"--hiscore-server", "http:///x"}, "--hiscore-server: the URL names no host"},
      {{"--hiscore-server", "http://h/\n"}, "--hiscore-server: a URL has no blanks, control or non-ASCII characters"},
      {{"--hiscore-server", "http://me:secret@h/"}, "--hiscore-server: a hiscore server's URL holds no user or password"},
      {{"--hiscore-server", "http://h/?x=1"}, "--hiscore-server: a hiscore server's URL has no query or fragment"},
      {{"--hiscore-server", "http://h", "--replay", "r"}, "--hiscore-server and --replay cannot be used together"},
  };
  // The last argument labels a failure, since it is usually the URL under test.
  for (const Case& c : cases) EXPECT_EQ(parse(c.args).error, c.error) << c.args.back();
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionNamesTheGame) {
  std::string usage = usageText();
  // The environment variable and the replay summary line's format are checked too, so the usage
  // text must mention both.
  for (const char* option : {"--help", "--version", "--window", "Alt+Enter", "--record FILE", "--replay FILE",
                             "--headless", "--hiscore-server URL", "KIVORA_HISCORE_SERVER", "replay: <frames> frames, score1 <n>, score2 <n>, digest <hex>"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // rfind from position 0 tests for a prefix: the usage must start with these words.
  EXPECT_EQ(usage.rfind("Usage: kivora", 0), 0u);
  EXPECT_EQ(usage.back(), '\n');
  std::string version = versionText();
  ASSERT_EQ(version.rfind("kivora ", 0), 0u);
  // Index 7 is just past "kivora ", so a digit must appear after the name.
  EXPECT_NE(version.find_first_of("0123456789", 7), std::string::npos) << version;
}

}  // namespace
}  // namespace kivora
