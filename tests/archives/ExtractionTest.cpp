// Unpacking through the archive library: members in their folders, the overwrite and password
// questions, hostile names and links, the limits, and names the file system cannot take.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ArchiveBuilders.h"
#include "ExtractionFixtures.h"
#include "ScopedEnvironment.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "archives/modUnArchive.h"
#include "shell/AppState.h"

namespace zd {
namespace {

using test::WriteArchive;
using test::WrittenMember;
namespace fs = std::filesystem;

// Each test starts with an empty "in" folder. Put writes archive bytes there and returns the path,
// and Unpack uses the default limits unless others are given.
class Extraction : public ::testing::Test {
 protected:
  Extraction() : state(host) {
    fs::create_directories(temp.File("in"));
    destination = temp.Folder() + "out/";
  }
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = temp.File("in/" + name);
    test::WriteFile(path, bytes);
    return path;
  }
  ExtractionReport Unpack(const std::string& archive, const ExtractionLimits& limits = {}) {
    return UnpackArchive(state, archive, destination, limits);
  }
  std::string Out(const std::string& name) { return destination + name; }

  test::TempDir temp;
  test::ScriptedHost host;
  AppState state;
  std::string destination;
};

bool Exists(const std::string& path) {
  struct stat info;
  // lstat is used so a link counts as existing even when its target does not.
  return ::lstat(path.c_str(), &info) == 0;
}

// A member name `levels` parts deep: folders "d" down to `file`.
std::string Deep(size_t levels, const std::string& file) {
  // levels - 1 "d/" parts come before the file. For example, Deep(3, "x") is "d/d/x", and Deep(64,
  // ...) needs 63 folders.
  std::string name;
  for (size_t level = 1; level < levels; ++level) name += "d/";
  return name + file;
}

// Bytes deflate cannot shrink, so that a cut lands inside a member's data.
std::string Noise(size_t size) {
  // A xorshift generator with shifts 13, 17 and 5 keeps only the low byte of each state. The
  // nonzero seed keeps the state from sticking at zero.
  std::string bytes(size, '\0');
  uint32_t value = 2463534242u;
  for (char& c : bytes) {
    value ^= value << 13;
    value ^= value >> 17;
    value ^= value << 5;
    c = static_cast<char>(value);
  }
  return bytes;
}

TEST_F(Extraction, ZipMembersLandInTheirFoldersAndTheStatusNamesEach) {
  const std::string archive =
      Put("Games.ZIP", WriteArchive("zip", {{"roms/", "", WrittenMember::Folder},
                                            {"roms/sonic.bin", "SEGA"},
                                            {"readme.txt", "hello"}}));
  const ExtractionReport report = Unpack(archive);
  EXPECT_TRUE(report.AllWritten()) << report.MessageText();
  EXPECT_EQ(test::ReadFile(Out("roms/sonic.bin")), "SEGA");
  EXPECT_EQ(test::ReadFile(Out("readme.txt")), "hello");
  // Names come in archive order, the folder entry included with its trailing slash.
  EXPECT_EQ(report.written, (std::vector<std::string>{"roms/", "roms/sonic.bin", "readme.txt"}));
  EXPECT_EQ(host.statusTexts.back(), "Games.ZIP: readme.txt");
  // At least one DoEvents call per member keeps the window responsive.
  EXPECT_GE(host.doEventsCalls, 3);
  // Nothing of the temporary names stays behind.
  EXPECT_EQ(test::PathsUnder(destination),
            (std::set<std::string>{"roms", "roms/sonic.bin", "readme.txt"}));
}

TEST_F(Extraction, EachOverwriteAnswerDoesWhatItSays) {
  struct Case {
    std::vector<int> answers;
    std::vector<std::string> expected;  // a.bin, b.bin afterwards
    size_t questions;
  };
  // Each case queues one answer per question. Cancel means overwrite none, so it stops the
  // questions and both old files stay.
  const std::vector<Case> cases = {
      {{kIdYes, kIdYes}, {"new a", "new b"}, 2},
      {{kIdNo, kIdYes}, {"old a", "new b"}, 2},
      {{kIdCancel}, {"old a", "old b"}, 1},  // overwrite none: no second question
  };
  const std::string archive =
      Put("set.zip", WriteArchive("zip", {{"a.bin", "new a"}, {"b.bin", "new b"}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    fs::remove_all(destination);
    fs::create_directories(destination);
    test::WriteFile(Out("a.bin"), "old a");
    test::WriteFile(Out("b.bin"), "old b");
    // Answers are queued before the run, in the order the questions come.
    for (int answer : c.answers) host.Answer(answer);
    const ExtractionReport report = Unpack(archive);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), c.questions);
    EXPECT_EQ(messages[0].text, "Overwrite " + Out("a.bin") + "?");
    EXPECT_EQ(messages[0].title, "Unzip - File Already Exists!");
    EXPECT_EQ(messages[0].style, kMbYesNoCancel | kMbExclamation);
    EXPECT_EQ(test::ReadFile(Out("a.bin")), c.expected[0]);
    EXPECT_EQ(test::ReadFile(Out("b.bin")), c.expected[1]);
    EXPECT_TRUE(report.leftOut.empty());
  }
}

// One archive is opened three times: with the right password at once, with a wrong one and then
// the right one, and with an empty answer.
TEST_F(Extraction, PasswordRightWrongThenRightAndSkippedForTheRestOfTheRun) {
  const std::string archive =
      Put("locked.zip", WriteArchive("zip", {{"secret.bin", "treasure"}}, "opensesame"));
  // Right at once.
  host.AnswerInput("opensesame");
  EXPECT_TRUE(Unpack(archive).AllWritten());
  EXPECT_EQ(test::ReadFile(Out("secret.bin")), "treasure");
  EXPECT_EQ(host.inputPrompts, (std::vector<std::string>{"Please Enter The Password!"}));

  // Wrong, then right: asked again.
  fs::remove_all(destination);
  host.inputPrompts.clear();
  host.AnswerInput("wrong");
  host.AnswerInput("opensesame");
  EXPECT_TRUE(Unpack(archive).AllWritten());
  EXPECT_EQ(host.inputPrompts.size(), 2u);
  EXPECT_EQ(test::ReadFile(Out("secret.bin")), "treasure");

  // Empty: the member is left out, nothing half-written stays, and no later archive asks.
  fs::remove_all(destination);
  host.inputPrompts.clear();
  host.AnswerInput("");
  ExtractionReport report = Unpack(archive);
  EXPECT_EQ(report.firstProblem, kUnpackPassword);
  ASSERT_EQ(report.leftOut.size(), 1u);
  EXPECT_EQ(report.leftOut[0].name, "secret.bin");
  EXPECT_EQ(report.leftOut[0].reason, "no password opened it");
  EXPECT_FALSE(Exists(Out("secret.bin")));
  const std::string second =
      Put("second.zip", WriteArchive("zip", {{"other.bin", "x"}}, "opensesame"));
  report = Unpack(second);
  EXPECT_EQ(host.inputPrompts.size(), 1u);
  EXPECT_EQ(report.firstProblem, kUnpackPassword);
  EXPECT_TRUE(test::PathsUnder(destination).empty());
}

// Each case writes a hostile archive, unpacks it, and checks both what lands in the destination
// and that nothing changed outside it.
TEST_F(Extraction, HostileMembersWriteNothingOutsideTheFolder) {
  struct Case {
    const char* format;
    std::vector<WrittenMember> members;
    std::set<std::string> expected;  // what is in the destination afterwards
    size_t leftOut;
  };
  // Expected left-out counts: the four escaping links and writes in the symlink case are sub/out,
  // sub/twisted, sub/abs and sub/up/through. In the hard link case they are hard-abs and hard-up.
  // Both drive-letter names are refused, which gives 2.
  const std::vector<Case> cases = {
      {"tar", {{"../evil", "x"}, {"good", "g"}}, {"good"}, 1},
      {"zip", {{"../../evil", "x"}}, {}, 1},
      {"tar", {{"/tmp/zd-absolute-evil", "x"}}, {}, 1},
      {"zip", {{"..\\evil", "x"}, {"sub\\inner.bin", "i"}}, {"sub", "sub/inner.bin"}, 1},
      {"zip", {{"C:\\evil", "x"}, {"c:evil", "x"}}, {}, 2},
      // A link out is not made, so the file after it goes into a folder of that name.
      {"tar",
       {{"link", "", WrittenMember::Symlink, ".."}, {"link/evil", "x"}},
       {"link", "link/evil"},
       1},
      // A link within the folder stays, but nothing is written through it; links climbing
      // out from a subfolder are not made.
      {"tar",
       {{"sub/", "", WrittenMember::Folder},
        {"sub/up", "", WrittenMember::Symlink, ".."},
        {"sub/out", "", WrittenMember::Symlink, "../.."},
        {"sub/twisted", "", WrittenMember::Symlink, "up/../.."},
        {"sub/abs", "", WrittenMember::Symlink, "/etc"},
        {"sub/up/through", "x"}},
       {"sub", "sub/up"},
       4},
      // Hard links: to an absolute path, to a climbing name, to a member.
      {"tar",
       {{"data.bin", "d"},
        {"hard-abs", "", WrittenMember::Hardlink, "/etc/passwd"},
        {"hard-up", "", WrittenMember::Hardlink, "../outside.bin"},
        {"hard-ok", "", WrittenMember::Hardlink, "data.bin"}},
       {"data.bin", "hard-ok"},
       2},
  };
  // hard-up's target "../outside.bin" from out/ points at this file, which must still read "mine"
  // afterwards.
  test::WriteFile(temp.File("outside.bin"), "mine");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members.front().name + " " + c.format);
    fs::remove_all(destination);
    // The snapshot comes before Put, so the new archive file is the one path added to the expected
    // outside set.
    const std::set<std::string> before = test::PathsUnder(temp.Folder());
    const std::string archive =
        Put(std::string("hostile.") + (c.format == std::string("zip") ? "zip" : "tar"),
            WriteArchive(c.format, c.members));
    // By default .tar is not in the archive group (as the 7z test shows for 7z), so the group list
    // is grown to cover kGroupArchive and tar is added.
    state.setup.groups.resize(13);
    state.setup.groups[kGroupArchive].Extensions = " zip tar ";
    const ExtractionReport report = Unpack(archive);
    EXPECT_EQ(test::PathsUnder(destination), c.expected);
    EXPECT_EQ(report.leftOut.size(), c.leftOut) << report.MessageText();
    // Outside the destination only the archive itself is new.
    std::set<std::string> after = test::PathsUnder(temp.Folder());
    std::erase_if(after, [](const std::string& path) { return path.rfind("out", 0) == 0; });
    std::set<std::string> expectedOutside = before;
    std::erase_if(expectedOutside,
                  [](const std::string& path) { return path.rfind("out", 0) == 0; });
    expectedOutside.insert("in/" + fs::path(archive).filename().string());
    EXPECT_EQ(after, expectedOutside);
    EXPECT_EQ(test::ReadFile(temp.File("outside.bin")), "mine");
    EXPECT_FALSE(Exists("/tmp/zd-absolute-evil"));
  }
}

TEST_F(Extraction, ModesGiveTheUserReadAndWriteAndNoSetId) {
  std::vector<WrittenMember> members = {{"tool.sh", "#!/bin/sh\n"}, {"plain.bin", "p"}};
  const std::string archive = Put("modes.zip", WriteArchive("zip", members));
  ASSERT_TRUE(Unpack(archive).AllWritten());
  struct stat info;
  ASSERT_EQ(::stat(Out("plain.bin").c_str(), &info), 0);
  // Only the permission bits are compared: the writer stored 0644 and no set-id or sticky bit may
  // appear.
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(Extraction, LimitsStopTheWritingAndLeaveNoPartialFile) {
  const std::string big(3 << 20, '\0');
  const std::string archive =
      Put("bomb.zip", WriteArchive("zip", {{"small.bin", "s"}, {"big.bin", big}, {"after", "a"}}));
  ExtractionLimits limits;
  // With archiveFactor 1 and a small archive, the limit comes from leastBytes, 1 MiB. The 3 MiB
  // big.bin passes it, so only small.bin stays and "after" is never reached.
  limits.leastBytes = 1 << 20;
  limits.archiveFactor = 1;
  const ExtractionReport report = Unpack(archive, limits);
  EXPECT_EQ(report.firstProblem, kUnpackDiskFullOrLimit);
  EXPECT_EQ(test::PathsUnder(destination), (std::set<std::string>{"small.bin"}));
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0],
            "Unpacking stopped: the unpacked files would pass 1 MiB. What was whole stays.");

  // The member count and the free space.
  fs::remove_all(destination);
  // Reset to defaults so each part tests one limit.
  limits = {};
  limits.maxMembers = 1;
  EXPECT_EQ(Unpack(archive, limits).notes.at(0),
            "Unpacking stopped: the archive holds more than 1 members. What was whole stays.");
  EXPECT_EQ(test::PathsUnder(destination), (std::set<std::string>{"small.bin"}));
  fs::remove_all(destination);
  limits = {};
  // 2^60 bytes of free space cannot exist, so nothing at all is written.
  limits.leastFreeBytes = uint64_t{1} << 60;
  const ExtractionReport full = Unpack(archive, limits);
  EXPECT_EQ(full.firstProblem, kUnpackDiskFullOrLimit);
  EXPECT_TRUE(test::PathsUnder(destination).empty());
}

TEST_F(Extraction, FoldersCountAgainstTheLimitsAndTooDeepMembersAreLeftOut) {
  // 64 levels go in; a deeper member is left out before any folder of its own is made.
  ExtractionReport report =
      Unpack(Put("deep.zip", WriteArchive("zip", {{Deep(64, "ok.bin"), "ok"},
                                                  {Deep(65, "deeper.bin"), "x"},
                                                  {Deep(5000, "bomb.bin"), "x"}})));
  EXPECT_EQ(test::ReadFile(Out(Deep(64, "ok.bin"))), "ok");
  ASSERT_EQ(report.leftOut.size(), 2u) << report.MessageText();
  EXPECT_EQ(report.leftOut[0].name, Deep(65, "deeper.bin"));
  EXPECT_EQ(report.leftOut[0].reason, "it lies more than 64 levels deep");
  EXPECT_EQ(report.leftOut[1].reason, "it lies more than 64 levels deep");
  EXPECT_EQ(report.firstProblem, kUnpackLeftOut);
  // The 65-level and 5000-level members made none of their folders, so only ok.bin's chain of 64
  // paths exists.
  EXPECT_EQ(test::PathsUnder(destination).size(), 64u);  // ok.bin and its 63 folders

  // The folders a member needs count as members.
  fs::remove_all(destination);
  ExtractionLimits limits;
  limits.maxMembers = 10;
  // Deep(12) needs 11 folders, which with top.bin exceeds 10 members. top.bin is written whole and
  // the nested member is not.
  report = Unpack(
      Put("nested.zip", WriteArchive("zip", {{"top.bin", "t"}, {Deep(12, "inner.bin"), "i"}})),
      limits);
  EXPECT_EQ(report.notes, std::vector<std::string>{"Unpacking stopped: the archive holds more "
                                                   "than 10 members. What was whole stays."});
  EXPECT_EQ(test::ReadFile(Out("top.bin")), "t");
  EXPECT_FALSE(Exists(Out(Deep(12, "inner.bin"))));
  EXPECT_LE(test::PathsUnder(destination).size(), 10u);

  // Each folder costs the disk at least a block, counted against the size limit.
  fs::remove_all(destination);
  limits = {};
  limits.leastBytes = 1 << 20;
  limits.archiveFactor = 1;
  // 2000 folders cross 1 MiB once each is charged more than 524 bytes (1048576 / 2000 ≈ 524).
  std::vector<WrittenMember> folders;
  for (int i = 0; i < 2000; ++i)
    folders.push_back({"f" + std::to_string(i) + "/", "", WrittenMember::Folder});
  report = Unpack(Put("folders.zip", WriteArchive("zip", folders)), limits);
  EXPECT_EQ(report.firstProblem, kUnpackDiskFullOrLimit);
  EXPECT_EQ(report.notes, std::vector<std::string>{"Unpacking stopped: the unpacked files would "
                                                   "pass 1 MiB. What was whole stays."});
  EXPECT_LT(test::PathsUnder(destination).size(), folders.size());
}

TEST_F(Extraction, MembersSharingTheirDataAreReportedAndLeftOut) {
  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back("shared" + std::to_string(i) + ".bin");
  const std::vector<std::string> nested = {"outer.bin", "middle.bin", "inner.bin"};
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
  };
  // Both cases build zips whose members point at the same stored bytes. Every such member must be
  // refused, in directory order, and nothing may be written.
  const Case cases[] = {
      {"twelve directory entries, one local header",
       test::BuildZipSharingOneHeader(twelve, std::string(1000, 'A')), twelve},
      {"members stored one inside another", test::BuildZipOfNestedMembers(nested, "kernel"),
       nested},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(destination);
    const ExtractionReport report = Unpack(Put("overlap.zip", c.bytes));
    EXPECT_TRUE(test::PathsUnder(destination).empty());
    EXPECT_EQ(report.firstProblem, kUnpackLeftOut);
    std::vector<std::string> leftOut;
    for (const LeftOutMember& member : report.leftOut) {
      leftOut.push_back(member.name);
      EXPECT_EQ(member.reason, "it shares its data with another member") << member.name;
    }
    EXPECT_EQ(leftOut, c.names);
  }
}

TEST_F(Extraction, ATruncatedZipIsToldPlainlyAndNoEmptyFolderIsShown) {
  test::TempDir tmp;
  // TMPDIR is pointed at a fresh folder so the scratch folder Zphrdck-<uid> is made inside it.
  test::ScopedEnvironment tmpdir("TMPDIR", tmp.Path().c_str());
  const std::string whole =
      WriteArchive("zip", {{"game.bin", Noise(90000)}, {"second.bin", Noise(9000)}});
  // The noise does not compress, so the zip is about 99000 bytes. A third of it, about 33000
  // bytes, ends inside game.bin's data.
  const std::string archive = Put("cut.zip", whole.substr(0, whole.size() / 3));
  EXPECT_FALSE(ExtractToScratch(state, archive));
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& text = messages[0].text;
  EXPECT_EQ(text.rfind("The archive cannot be read past game.bin: ", 0), 0u) << text;
  EXPECT_NE(text.find("\r\n\r\nLeft out:\r\ngame.bin: "), std::string::npos) << text;
  const std::string scratch = tmp.Folder() + "Zphrdck-" + std::to_string(::getuid()) + "/";
  // The failed member leaves no empty scratch folder behind.
  EXPECT_TRUE(test::PathsUnder(scratch).empty());

  // Members that were whole before the damage are shown.
  const std::string partly =
      WriteArchive("zip", {{"first.bin", "whole"}, {"game.bin", Noise(90000)}});
  // Half of this archive ends inside game.bin, after first.bin is complete, so the call succeeds
  // with first.bin shown.
  EXPECT_TRUE(ExtractToScratch(state, Put("partly.zip", partly.substr(0, partly.size() / 2))));
  host.TakeMessages();
  EXPECT_EQ(test::ReadFile(scratch + "first.bin"), "whole");
}

TEST_F(Extraction, TwoGigabytesOfZerosStopAtTheDefaultLimit) {
  // 2 GiB of zeros in 32 members of 64 MiB: the archive is a few megabytes, so the
  // 1 GiB floor of the limit applies.
  std::vector<WrittenMember> members;
  const std::string zeros(64 << 20, '\0');
  // Each 64 MiB of zeros deflates to little, so the whole archive fits WriteArchive's 64 MiB
  // buffer.
  for (int i = 0; i < 32; ++i) members.push_back({"zeros" + std::to_string(i) + ".bin", zeros});
  const std::string archive = Put("zeros.zip", WriteArchive("zip", members));
  const ExtractionReport report = Unpack(archive);
  EXPECT_EQ(report.firstProblem, kUnpackDiskFullOrLimit);
  const std::set<std::string> written = test::PathsUnder(destination);
  // Against a 1 GiB floor, 16 members of 64 MiB fit exactly. The 17th stops the run, and each file
  // written is complete.
  EXPECT_EQ(written.size(), 16u);
  for (const std::string& name : written) EXPECT_EQ(fs::file_size(Out(name)), zeros.size()) << name;
}

TEST_F(Extraction, NamesThatAreNotUtf8AreReadAsWindows1252AndTooLongOnesLeftOut) {
  // 300 bytes is over the 255-byte name limit of common Linux file systems.
  const std::string longName(300, 'n');
  const std::string archive =
      Put("names.tar", WriteArchive("tar", {{"caf\xE9.bin", "latin"}, {longName, "long"}}));
  state.setup.groups.resize(13);
  state.setup.groups[kGroupArchive].Extensions = " zip tar ";
  const ExtractionReport report = Unpack(archive);
  // The byte 0xE9 is taken as Windows-1252 'é' and written as its UTF-8 pair C3 A9.
  EXPECT_EQ(test::ReadFile(Out("caf\xC3\xA9.bin")), "latin");
  ASSERT_EQ(report.leftOut.size(), 1u);
  EXPECT_EQ(report.leftOut[0].name, longName);
  EXPECT_EQ(report.leftOut[0].reason, "the name is too long for the file system");
  EXPECT_EQ(report.firstProblem, kUnpackLeftOut);
}

TEST_F(Extraction, NotAnArchiveAndAnUnknownExtension) {
  ExtractionReport report = Unpack(Put("fake.zip", "this is no zip at all"));
  EXPECT_EQ(report.firstProblem, kUnpackNotArchive);
  EXPECT_EQ(report.MessageText(), "fake.zip is not an archive Zephyrdeck can read.");
  // 7z is not in the default archive group, so the report has no problem but nothing is unpacked.
  report = Unpack(Put("game.7z", WriteArchive("7zip", {{"a", "b"}})));
  EXPECT_TRUE(report.AllWritten());
  EXPECT_FALSE(Exists(Out("a")));
  // Added to the archive group, 7z unpacks.
  state.setup.groups.resize(13);
  state.setup.groups[kGroupArchive].Extensions = " zip rar 7z ";
  EXPECT_TRUE(Unpack(temp.File("in/game.7z")).AllWritten());
  EXPECT_EQ(test::ReadFile(Out("a")), "b");
}

TEST_F(Extraction, ToScratchWithTheHourglassOrAMessageWhenThereIsNoScratchFolder) {
  test::TempDir tmp;
  test::ScopedEnvironment tmpdir("TMPDIR", tmp.Path().c_str());
  const std::string archive = Put("games.zip", WriteArchive("zip", {{"game.smc", "rom"}}));
  // A missing archive fails before the busy state is touched, so only the next call's on and off
  // are recorded.
  EXPECT_FALSE(ExtractToScratch(state, temp.File("in/missing.zip")));
  ASSERT_TRUE(ExtractToScratch(state, archive));
  const std::string scratch = tmp.Folder() + "Zphrdck-" + std::to_string(::getuid()) + "/";
  EXPECT_EQ(test::ReadFile(scratch + "game.smc"), "rom");
  // The hourglass and the disabled main window are both set for the run and undone after it.
  EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.mainWindowEnabled, (std::vector<bool>{false, true}));

  // Something else in the scratch folder's place: the user is told, nothing is unpacked.
  fs::remove_all(scratch);
  // A plain file takes the scratch folder's place, so no folder can be used there.
  test::WriteFile(tmp.File("Zphrdck-" + std::to_string(::getuid())), "planted");
  EXPECT_FALSE(ExtractToScratch(state, archive));
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "Zephyrdeck couldn't unpack the archive: there is no folder it may use for "
            "unpacking (" +
                tmp.Folder() + ").");
}

}  // namespace
}  // namespace zd
