/*
 * Exercises the file helpers against real files in temporary folders: reading and writing text,
 * recognising program headers, listing and searching folders, and deleting trees. Helpers that
 * talk to the user get an AppState built on a ScriptedHost. The host records every message box and
 * hands back answers queued beforehand with Answer, so a test can check both the texts shown and
 * what each answer leads to. Tree searches accept a poll callback that is asked at each folder and
 * can stop the walk. Some checks rely on the host system: address-space limits, file modes and the
 * /proc and /sys folders.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "Sanitizers.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/ZdError.h"
#include "shell/modFileFunctions.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

TEST(FileFunctions, CutAtNul) {
  // Only the bytes before the first NUL are kept; a string without a NUL comes back whole.
  EXPECT_EQ(CutAtNul(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(CutAtNul("abc"), "abc");
}

TEST(FileFunctions, ReadTextFileCutKeeps65536BytesAndMarksTheCut) {
  test::TempDir dir;
  // size is the file's length in bytes, and mark asks for the cut note to be appended when the
  // file was longer than 65536 bytes. That is why a file of exactly 65536 bytes gets no note even
  // with mark set.
  struct Case {
    size_t size;
    bool mark;
    std::string expected;
  } cases[] = {
      {65536, true, std::string(65536, 'a')},
      {65537, false, std::string(65536, 'a')},
      {65537, true, std::string(65536, 'a') + "<br>Cut at 64k by Zephyrdeck"},
      {10, true, std::string(10, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.mark ? " marked" : ""));
    // The same file is rewritten in each round, so every case reads only its own content.
    test::WriteFile(dir.File("t.txt"), std::string(c.size, 'a'));
    EXPECT_EQ(ReadTextFileCut(dir.File("t.txt"), c.mark), c.expected);
  }
  // A cut through a character leaves the whole character out.
  test::WriteFile(dir.File("u.txt"), std::string(65535, 'a') + "\xC3\xA9" + "b");
  // 65535 single-byte characters plus a two-byte sequence reach the 65536 limit halfway through
  // that sequence. The whole sequence is therefore dropped and 65535 bytes remain; the trailing b
  // lies past the limit anyway.
  EXPECT_EQ(ReadTextFileCut(dir.File("u.txt"), false), std::string(65535, 'a'));
  // Windows-1252 text is read as such.
  test::WriteFile(dir.File("w.txt"), "Caf\xE9");
  // The lone byte 0xE9 is not valid UTF-8, so the text is decoded as Windows-1252 and comes back
  // as the two UTF-8 bytes C3 A9.
  EXPECT_EQ(ReadTextFileCut(dir.File("w.txt"), false), "Caf\xC3\xA9");
  // Failures give "".
  EXPECT_EQ(ReadTextFileCut(dir.File("missing.txt"), true), "");
  EXPECT_EQ(ReadTextFileCut(dir.Folder(), true), "");
}

TEST(FileFunctions, ReadTextFileCutReadsOnlyTheStartOfAHugeFile) {
  test::TempDir dir;
  const std::string path = dir.File("huge.txt");
  test::WriteFile(path, "Huge");
  fs::resize_file(path, uintmax_t{64} << 30);  // 64 GiB, sparse: it takes no room on disk
  // Reading all of it would take far more memory than the limit set here; what is shown
  // needs only its first 64 KiB.
  if (test::kAddressSanitizer) GTEST_SKIP() << "the address space cannot be limited under ASan";
  // The current address-space limit is saved so it can be restored right after the call, whatever
  // the call does.
  rlimit before{};
  ::getrlimit(RLIMIT_AS, &before);
  rlimit limited = before;
  // Only the soft limit is lowered, to 2 << 30 = 2 GiB, far below the 64 GiB a full read would
  // need.
  limited.rlim_cur = rlim_t{2} << 30;
  ::setrlimit(RLIMIT_AS, &limited);
  std::string text;
  // Hitting the lowered limit would show up as a thrown allocation failure, so a call that does
  // not throw has read only the start.
  EXPECT_NO_THROW(text = ReadTextFileCut(path, true));
  ::setrlimit(RLIMIT_AS, &before);
  // The 4 bytes of text are followed by the zeros of the sparse extension: 4 + 65532 = 65536
  // bytes, then the mark because the file is longer. The zeros are kept rather than cut at the
  // first NUL. On failure only the size is printed, since the text is mostly NULs.
  EXPECT_TRUE(text == "Huge" + std::string(65532, '\0') + kTextFileCutMark) << text.size();
}

TEST(FileFunctions, ReadAndWriteTextFiles) {
  test::TempDir dir;
  // WriteTextFile ends the text with CRLF, and ReadTextFile returns the file's bytes unchanged,
  // that ending included.
  WriteTextFile(dir.File("a.txt"), "line");
  EXPECT_EQ(test::ReadFile(dir.File("a.txt")), "line\r\n");
  EXPECT_EQ(ReadTextFile(dir.File("a.txt")), "line\r\n");
  // Unlike ReadTextFileCut, these two throw ZdError when the file cannot be read or written.
  EXPECT_THROW(ReadTextFile(dir.File("missing.txt")), ZdError);
  EXPECT_THROW(WriteTextFile(dir.Folder(), "x"), ZdError);
}

TEST(FileFunctions, IsDosProgramLooksAtTheHeader) {
  test::TempDir dir;
  // 64 bytes beginning with MZ, all the rest zero: the shape this test expects to be judged a
  // program for the system, not a DOS program.
  std::string windowsProgram = "MZ" + std::string(62, '\0');
  std::string dosProgram = windowsProgram;
  // A nonzero byte at offset 40 falls within bytes 34 to 59, which the test expects to mark a DOS
  // program.
  dosProgram[40] = 1;
  std::string swapped = dosProgram;
  // The reversed ZM signature is accepted as well.
  swapped[0] = 'Z';
  swapped[1] = 'M';
  std::string dataJustOutside = windowsProgram;
  // Bytes 33 and 60 lie just outside 34 to 59, so setting them changes nothing.
  dataJustOutside[33] = 1;
  dataJustOutside[60] = 1;
  std::string lastByteInside = windowsProgram;
  // Byte 59 is the last one inside the range, so setting it alone makes the file a DOS program.
  lastByteInside[59] = 1;
  struct Case {
    const char* name;
    std::string bytes;
    bool dos;
  } cases[] = {
      {"program for the system", windowsProgram, false},
      {"DOS program", dosProgram, true},
      {"ZM signature", swapped, true},
      {"data only outside bytes 34 to 59", dataJustOutside, false},
      {"data in byte 59", lastByteInside, true},
      {"short file", "MZ", false},
      {"not a program", "#!/bin/sh\n" + std::string(60, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(dir.File("p.exe"), c.bytes);
    EXPECT_EQ(IsDosProgram(dir.File("p.exe")), c.dos);
  }
  // A missing path and a folder both give false rather than an error.
  EXPECT_FALSE(IsDosProgram(dir.File("missing.exe")));
  EXPECT_FALSE(IsDosProgram(dir.Folder()));
}

TEST(FileFunctions, GetShortPathNameIsThePathOrError53) {
  // GetShortPathName reports failures through the host's message box, so the test reads the report
  // back with TakeMessages.
  test::ScriptedHost host;
  AppState state(host);
  test::TempDir dir;
  test::WriteFile(dir.File("long name.smc"), "x");
  // An existing path comes back unchanged, blank included.
  EXPECT_EQ(GetShortPathName(state, dir.File("long name.smc")), dir.File("long name.smc"));
  // A missing path returns "" and shows exactly one error report, which names the function, the
  // number 53 and its text.
  EXPECT_EQ(GetShortPathName(state, dir.File("missing")), "");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("Function: modFileFunctions.GetShortPathName\r\n"),
            std::string::npos);
  EXPECT_NE(messages[0].text.find("Error Number: 53\r\n"), std::string::npos);
  EXPECT_NE(messages[0].text.find("File not found"), std::string::npos);
}

TEST(FileFunctions, ListFilesByPatternAndAttribute) {
  test::TempDir dir;
  test::WriteFile(dir.File("a.smc"), "x");
  test::WriteFile(dir.File(".hidden.smc"), "x");
  fs::create_directory(dir.File("sub.smc"));
  test::WriteFile(dir.File("b.zip"), "x");
  // Splits a result of the form |a|b| into its names: it must start with a bar, each name lies
  // between two bars, and the names are sorted because directory order is not fixed.
  auto names = [](std::string list) {
    std::vector<std::string> found;
    EXPECT_EQ(list.substr(0, 1), "|");
    // at starts just past the leading bar, and a last piece without a closing bar is ignored. For
    // example, "|a|b|" gives "a" (at 1, next 2), then "b" (at 3, next 4), and stops at 5.
    for (size_t at = 1, next; (next = list.find('|', at)) != std::string::npos; at = next + 1)
      found.push_back(list.substr(at, next - at));
    std::sort(found.begin(), found.end());
    return found;
  };
  using Names = std::vector<std::string>;
  // The pattern matches regardless of case. kAttrArchive yields regular files, the dot file
  // included, but neither the folder sub.smc nor b.zip.
  EXPECT_EQ(names(ListFiles(dir.File("*.SMC"), kAttrArchive)), (Names{".hidden.smc", "a.smc"}));
  // kAttrDirectory yields only folders.
  EXPECT_EQ(names(ListFiles(dir.File("*.smc"), kAttrDirectory)), (Names{"sub.smc"}));
  // A leading dot counts as hidden for kAttrHidden, so a.smc, b.zip and sub.smc are left out.
  EXPECT_EQ(names(ListFiles(dir.File("*"), kAttrHidden)), (Names{".hidden.smc"}));
  // No match and a missing folder both give just the leading bar.
  EXPECT_EQ(ListFiles(dir.File("*.7z"), kAttrArchive), "|");
  EXPECT_EQ(ListFiles(dir.File("missing/*"), kAttrArchive), "|");
}

TEST(FileFunctions, FindFolderAndFileInTreeSearchDepthFirst) {
  test::TempDir dir;
  fs::create_directories(dir.File("emus/Snes9X 1.43/cfg"));
  fs::create_directories(dir.File("emus/other/zsnes"));
  test::WriteFile(dir.File("emus/Snes9X 1.43/snes9x.exe"), "x");
  test::WriteFile(dir.File("emus/other/zsnes/ZSNESW.EXE"), "x");
  test::WriteFile(dir.File("emus/other/zsnes/snes9x.exe"), "x");

  // Folder names match regardless of case, and * spans the rest of the name, blank included.
  EXPECT_EQ(FindFolder("snes9x*", dir.Folder()), dir.File("emus/Snes9X 1.43"));
  // # stands for one digit, as in the like patterns.
  EXPECT_EQ(FindFolder("snes#x*", dir.File("emus")), dir.File("emus/Snes9X 1.43"));
  // A bracket class matches one of its letters, so [xyz]snes matches zsnes.
  EXPECT_EQ(FindFolder("[xyz]snes", dir.Folder()), dir.File("emus/other/zsnes"));
  EXPECT_EQ(FindFolder("nothing", dir.Folder()), "");

  // File names also match regardless of case.
  EXPECT_EQ(FindFileInTree("zsnesw.exe", dir.Folder()), dir.File("emus/other/zsnes/ZSNESW.EXE"));
  EXPECT_EQ(FindFileInTree("missing.exe", dir.Folder()), "");
  // The third argument restricts the result to a copy found under a matching folder, compared
  // regardless of case, so the copy under zsnes is chosen over the other one.
  EXPECT_EQ(FindFileInTreeUnder("snes9x.exe", dir.Folder(), "ZSNES"),
            dir.File("emus/other/zsnes/snes9x.exe"));
  EXPECT_EQ(FindFileInTreeUnder("snes9x.exe", dir.Folder(), "nowhere"), "");
}

TEST(FileFunctions, TreeSearchesAskTheirPollAtEveryFolderAndStopWhenItSaysSo) {
  test::TempDir dir;
  // Five folders under the root: a, a/b, a/b/c, d, d/e; the file is in the last one.
  fs::create_directories(dir.File("a/b/c"));
  fs::create_directories(dir.File("d/e"));
  test::WriteFile(dir.File("d/e/target.bin"), "x");
  using Search = std::function<std::string(const TreeSearchPoll&)>;
  struct Case {
    const char* name;
    Search search;
    std::string found;
  } cases[] = {
      {"file",
       [&](const TreeSearchPoll& poll) { return FindFileInTree("target.bin", dir.Folder(), poll); },
       dir.File("d/e/target.bin")},
      {"file under",
       [&](const TreeSearchPoll& poll) {
         return FindFileInTreeUnder("target.bin", dir.Folder(), "/e", poll);
       },
       dir.File("d/e/target.bin")},
      {"folder", [&](const TreeSearchPoll& poll) { return FindFolder("e", dir.Folder(), poll); },
       dir.File("d/e")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int polls = 0;
    // A poll that always answers true counts how many times a full search asks before finding the
    // target.
    EXPECT_EQ(c.search([&] { return ++polls > 0; }), c.found);
    const int pollsToFind = polls;
    // At least two asks: the root and at least one folder below it.
    EXPECT_GE(pollsToFind, 2);
    // Stopped at the first folder, or half-way: nothing is found, and no folder is read after.
    for (int stopAt : {1, pollsToFind / 2 + 1}) {
      polls = 0;
      // The poll answers false on its stopAt-th call. The search must then return "" and ask no
      // more, so the count equals stopAt; for example, pollsToFind 6 gives stops at 1 and 4.
      EXPECT_EQ(c.search([&] { return ++polls < stopAt; }), "");
      EXPECT_EQ(polls, stopAt);
    }
  }
}

TEST(FileFunctions, TreeSearchesPassOverLinksAndTheKernelsFileSystems) {
  test::TempDir dir;
  test::TempDir elsewhere;
  fs::create_directories(dir.File("emus"));
  test::WriteFile(elsewhere.File("linked.exe"), "x");
  // The link leads into a second temporary folder outside dir, where the only copy of linked.exe
  // lives.
  fs::create_directory_symlink(elsewhere.Path(), dir.File("emus/link"));
  // Neither search goes through the link, nor does FindFolder match the link itself by name.
  EXPECT_EQ(FindFileInTree("linked.exe", dir.Folder()), "");
  EXPECT_EQ(FindFolder("link", dir.Folder()), "");

  struct Case {
    std::string folder;
    bool pseudo;
  } cases[] = {{"/proc", true}, {"/proc/self", true}, {"/sys", true}, {dir.Folder(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Folders this machine lacks are skipped rather than failed.
    if (!fs::is_directory(c.folder)) continue;
    EXPECT_EQ(IsPseudoFileSystemFolder(c.folder), c.pseudo);
  }
}

// Every test starts from a scratch folder holding a subfolder, two plain files and one read-only
// file, so DelTree has both plain and read-only entries to deal with.
class DelTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = dir.File("scratch");
    fs::create_directories(folder + "/sub");
    test::WriteFile(folder + "/plain.bin", "x");
    test::WriteFile(folder + "/sub/inner.bin", "x");
    // locked.bin is made read-only (mode 0444) on the next line, which is what makes DelTree ask
    // about it.
    test::WriteFile(folder + "/locked.bin", "x");
    ::chmod((folder + "/locked.bin").c_str(), 0444);
  }
  // Returns the text of every message shown so far, clearing the host's record through
  // TakeMessages.
  std::vector<std::string> Questions() {
    std::vector<std::string> texts;
    for (const auto& message : host.TakeMessages()) texts.push_back(message.text);
    return texts;
  }

  test::ScriptedHost host;
  AppState state{host};
  test::TempDir dir;
  std::string folder;
};

TEST_F(DelTreeTest, NoToTheFirstQuestionTouchesNothing) {
  // The first question confirms the whole folder; answering No ends DelTree before anything is
  // removed.
  host.Answer(kIdNo);
  DelTree(state, folder + "/");
  // The path is repeated in the question exactly as given, trailing slash included.
  EXPECT_EQ(Questions(),
            std::vector<std::string>{"About to deltree: " + folder + "/\r\n\r\nProceed?"});
  EXPECT_TRUE(fs::exists(folder + "/plain.bin"));
  EXPECT_TRUE(fs::exists(folder + "/sub/inner.bin"));
}

TEST_F(DelTreeTest, YesToEverythingRemovesTheWholeTree) {
  for (int i = 0; i < 3; ++i) host.Answer(kIdYes);  // the folder, the subfolder, the read-only file
  DelTree(state, folder + "/");
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 3u);
  // Only the first message's style is checked here: it is a yes/no question.
  EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(DelTreeTest, NoForAReadOnlyFileKeepsItAndItsFolder) {
  host.Answer(kIdYes);  // the folder
  // Directory order decides which of the two comes first.
  bool subFirst = false;
  // The two later questions come in directory order, so the loop finds out whether sub or
  // locked.bin is listed first. The test relies on DelTree reading the folder in that same order.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() == "sub") {
      subFirst = true;
      break;
    }
    if (entry.path().filename() == "locked.bin") break;
  }
  // If sub comes first, Yes goes to the subfolder and No to the locked file; otherwise the order
  // is reversed.
  host.Answer(subFirst ? kIdYes : kIdNo);
  host.Answer(subFirst ? kIdNo : kIdYes);
  DelTree(state, folder);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 3u);
  // The question about the locked file is the second or the third message, depending on that
  // order.
  const auto& lockedQuestion = messages[subFirst ? 2 : 1];
  EXPECT_EQ(lockedQuestion.text,
            "The file " + folder + "/locked.bin is read only. Are you sure you want to delete it?");
  EXPECT_EQ(lockedQuestion.style, kMbYesNo | kMbExclamation);
  // Refusing one file keeps that file, and with it the scratch folder, while everything else, sub
  // included, is removed.
  EXPECT_TRUE(fs::exists(folder + "/locked.bin"));
  EXPECT_FALSE(fs::exists(folder + "/plain.bin"));
  EXPECT_FALSE(fs::exists(folder + "/sub"));
}

TEST_F(DelTreeTest, HiddenFilesAskAndLinksAreNeverFollowed) {
  test::TempDir outside;
  test::WriteFile(outside.File("precious"), "keep");
  // The link inside sub points at a folder outside the tree, holding a file that must survive.
  fs::create_directory_symlink(outside.Path(), folder + "/sub/link");
  test::WriteFile(folder + "/sub/.dot", "x");
  ::chmod((folder + "/locked.bin").c_str(), 0644);
  for (int i = 0; i < 3; ++i) host.Answer(kIdYes);  // folder, subfolder, hidden file
  // With locked.bin made writable again just above, the only extra question is the one for the
  // hidden dot file in sub.
  DelTree(state, folder);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[2].text,
            "The file " + folder + "/sub/.dot is hidden. Are you sure you want to delete it?");
  EXPECT_FALSE(fs::exists(folder));
  // The link is removed without being followed, so the file it pointed at keeps its content.
  EXPECT_EQ(test::ReadFile(outside.File("precious")), "keep");
}

TEST_F(DelTreeTest, AnEmptyPathOrAMissingFolderDoesNothing) {
  // An empty path returns at once, without any question.
  DelTree(state, "");
  host.ExpectNoMoreMessages();
  // A missing folder still gets the confirmation question; after Yes there is nothing to remove
  // and nothing more is asked.
  host.Answer(kIdYes);
  DelTree(state, dir.File("missing"));
  EXPECT_EQ(host.TakeMessages().size(), 1u);
}

}  // namespace
}  // namespace zd
