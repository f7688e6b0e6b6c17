// Runs of the real archiver programs that go wrong: one that never ends, one asked to stop, one
// ended by a signal; and how each is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "ArchiveBuilders.h"
#include "ExtractionFixtures.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "archives/modUnArchive.h"
#include "shell/AppState.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Long enough for any archiver here to have ended by itself many times over.
constexpr int kRunawaySeconds = 30;

// 5,000 bytes that do not repeat soon.
std::string BigData() {
  std::string data(5000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return data;
}

class ArchiverRuns : public ::testing::Test {
 protected:
  ArchiverRuns() : state(host) {
    fs::create_directories(temp.File("in"));
    fs::create_directories(temp.File("src"));
    destination = temp.Folder() + "out/";
    state.setup.archivers.ProgramPaths = {"arj", "unar", "lha"};
    state.setup.archivers.ExtractParams = {"x -y", "-D", "x"};
  }

  test::TempDir temp;
  test::ScriptedHost host;
  AppState state;
  std::string destination;
};

TEST_F(ArchiverRuns, AnArchiverThatNeverEndsIsEndedWithItsGroupAndItsFolderGoes) {
  ASSERT_TRUE(test::HaveProgram("arj"));
  // arj goes round for ever on a member named "..\x".
  const std::string loop = temp.File("in/loop.arj");
  const std::string arj = test::ArjWithStoredName(temp.File("src"), "ab_x", "..\\x");
  ASSERT_FALSE(arj.empty());
  test::WriteFile(loop, arj);

  struct Case {
    const char* name;
    std::chrono::milliseconds quietLimit;
    bool stopRequested;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"nothing written for the quiet time", std::chrono::seconds(1), false,
       "Unpacking stopped: the ARJ archiver wrote nothing for 1 second."},
      {"asked to stop", ExtractionLimits{}.archiverQuietLimit, true,
       "Unpacking stopped: Zephyrdeck was asked to stop."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(destination);
    ExtractionLimits limits;
    limits.archiverQuietLimit = c.quietLimit;
    host.stopWhen = [&] { return c.stopRequested && !test::ProcessesNaming(loop).empty(); };
    {
      test::RunawayGuard guard(loop, kRunawaySeconds);
      // The front end's route: it shows what came of it.
      ExtractArchive(state, loop, destination, limits);
      EXPECT_TRUE(test::ProcessesNaming(loop).empty());
      EXPECT_FALSE(guard.Fired());
    }
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(c.note), std::string::npos) << messages[0].text;
    EXPECT_TRUE(test::PathsUnder(destination).empty());
  }
  EXPECT_EQ(ExtractionLimits{}.archiverQuietLimit, std::chrono::minutes(1));
}

TEST_F(ArchiverRuns, AnArchiverEndedBySignalIsToldInOneSentence) {
  // A stand-in archiver that ends itself with SIGABRT, and one that exits with 3.
  const std::string broken = temp.File("in/broken.arj");
  test::WriteFile(broken, "this is no arj archive");
  struct Case {
    std::string params;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"-c \"kill -ABRT $$\"", "The ARJ archiver was ended by signal 6 (Aborted)."},
      {"-c \"exit 3\"", "The ARJ archiver ended with exit status 3."},
  };
  state.setup.archivers.ProgramPaths[0] = "sh";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    state.setup.archivers.ExtractParams[0] = c.params;
    const ExtractionReport report = UnpackArchive(state, broken, destination);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0], c.note);
    EXPECT_EQ(report.firstProblem, kUnpackDamaged);
  }
}

TEST_F(ArchiverRuns, AnEncryptedArjAsksForThePasswordOnce) {
  ASSERT_TRUE(test::HaveProgram("arj"));
  test::WriteFile(temp.File("src/SECRET.TXT"), "secret data");
  ASSERT_TRUE(test::RunIn(temp.File("src"), "arj a -gopen ../in/locked.arj SECRET.TXT"));
  struct Case {
    std::optional<std::string> answer;  // nullopt: no question expected
    std::set<std::string> unpacked;
  };
  const std::vector<Case> cases = {
      {"open", {"SECRET.TXT"}},
      {"shut", {}},
      // An empty answer: no later archive asks again.
      {"", {}},
      {std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(not asked)"));
    fs::remove_all(destination);
    host.inputPrompts.clear();
    if (c.answer) host.AnswerInput(*c.answer);
    const ExtractionReport report = UnpackArchive(state, temp.File("in/locked.arj"), destination);
    EXPECT_EQ(host.inputPrompts, c.answer ? std::vector<std::string>{"Please Enter The Password!"}
                                          : std::vector<std::string>{});
    EXPECT_EQ(test::PathsUnder(destination), c.unpacked);
    EXPECT_EQ(report.AllWritten(), !c.unpacked.empty()) << report.MessageText();
    if (!c.unpacked.empty()) {
      EXPECT_EQ(test::ReadFile(destination + "SECRET.TXT"), "secret data");
    }
  }
}

TEST_F(ArchiverRuns, MembersTheArchiverFailedOnAreLeftOutAndReplaceNothing) {
  ASSERT_TRUE(test::HaveProgram("lha") && test::HaveProgram("unar"));
  const std::string lzh = test::BuildLzh(0, {{"GOOD.TXT", "", "good"}, {"BIG.BIN", "", BigData()}});
  // Cut off inside BIG.BIN: lha writes the 2,048 bytes it finds.
  const std::string cutOff = lzh.substr(0, lzh.size() - 1 - (5000 - 2048));
  // BIG.BIN whole in size with one byte wrong.
  std::string wrongLzh = lzh;
  wrongLzh[wrongLzh.size() - 100] ^= 0x55;
  // An old RAR (the library leaves it to unar) whose FILE1.TXT has one byte wrong.
  std::string wrongRar = test::ReadFile(test::TestData("archives/rar202-comment-nopsw.rar"));
  wrongRar[wrongRar.find("file1\r\n")] ^= 0x55;
  struct Case {
    std::string archive;
    std::string bytes;
    std::string existing;  // a file already in the destination, named as the failed member
    std::string good;
  };
  // lha writes level-0 names in lower case.
  const std::vector<Case> cases = {
      {"cut.lzh", cutOff, "big.bin", "good.txt"},
      {"wrong.lzh", wrongLzh, "big.bin", "good.txt"},
      {"wrong.rar", wrongRar, "FILE1.TXT", "FILE2.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    fs::remove_all(destination);
    fs::create_directories(destination);
    test::WriteFile(destination + c.existing, "precious");
    test::WriteFile(temp.File("in/" + c.archive), c.bytes);
    // The front end's route: it shows what came of it.
    ExtractArchive(state, temp.File("in/" + c.archive), destination);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("\r\n" + c.existing + ": the archiver reported it damaged"),
              std::string::npos)
        << messages[0].text;
    EXPECT_EQ(test::ReadFile(destination + c.existing), "precious");
    EXPECT_EQ(test::PathsUnder(destination), (std::set<std::string>{c.existing, c.good}));
  }
}

}  // namespace
}  // namespace zd
