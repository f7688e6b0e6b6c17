// Unpacking RAR volume sets, and ARJ, LHA and old RAR archives through the real archiver
// programs (arj, lha, unar), hostile ones included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ArchiveBuilders.h"
#include "ExtractionFixtures.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "archives/modUnArchive.h"
#include "shell/AppState.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// A host that puts the missing volume in place when it is asked for, then answers OK.
class VolumeFetchingHost : public test::ScriptedHost {
 public:
  // `from` is the volume's source path and `to` its place in the input folder. An empty `from`
  // means there is nothing to copy.
  std::string from, to;
  // The copy is made before the scripted answer is returned, so the volume is there when the
  // unpacker acts on OK. Clearing `from` makes every later question only answer.
  int MessageBox(const std::string& text, int style, const std::string& title) override {
    if (!from.empty()) fs::copy_file(from, to);
    from.clear();
    return ScriptedHost::MessageBox(text, style, title);
  }
};

// Entry 0 of the two parallel lists is the ARJ archiver (arj with "x -y"), then unar with -D, then
// lha with x. The ArchiverFailuresAreTold test relies on index 0 being ARJ.
class ExtractionPrograms : public ::testing::Test {
 protected:
  // host is declared before state, so it already exists when state is built around it.
  ExtractionPrograms() : state(host) {
    fs::create_directories(temp.File("in"));
    destination = temp.Folder() + "out/";
    state.setup.archivers.ProgramPaths = {"arj", "unar", "lha"};
    state.setup.archivers.ExtractParams = {"x -y", "-D", "x"};
  }
  // Copies real test archives into the input folder; the first one's path.
  std::string Copy(const std::vector<std::string>& names) {
    // copy_file throws when the target exists, so callers must start from an empty "in" folder.
    for (const std::string& name : names)
      fs::copy_file(test::TestData("archives/" + name), temp.File("in/" + name));
    return temp.File("in/" + names.front());
  }
  ExtractionReport Unpack(const std::string& archive) {
    return UnpackArchive(state, archive, destination);
  }
  std::set<std::string> Unpacked() { return test::PathsUnder(destination); }

  test::TempDir temp;
  VolumeFetchingHost host;
  AppState state;
  std::string destination;
};

// Each case uses a different volume naming: .partN.rar for RAR 3 and RAR 5, and .rar/.r00/.r01 for
// old RAR. All of them must give the same three paths.
TEST_F(ExtractionPrograms, RarVolumeSetsOfEachNaming) {
  const std::set<std::string> vols = {"vols", "vols/bigfile.txt", "vols/smallfile.txt"};
  struct Case {
    std::vector<std::string> volumes;
    std::set<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{"rar3-vols.part1.rar", "rar3-vols.part2.rar", "rar3-vols.part3.rar"}, vols},
      {{"rar5-vols.part1.rar", "rar5-vols.part2.rar", "rar5-vols.part3.rar"}, vols},
      {{"rar3-old.rar", "rar3-old.r00", "rar3-old.r01"}, vols},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volumes.front());
    // Both folders are cleared so the copies do not collide and the last case's files are not
    // counted again.
    fs::remove_all(destination);
    fs::remove_all(temp.File("in"));
    fs::create_directories(temp.File("in"));
    const ExtractionReport report = Unpack(Copy(c.volumes));
    EXPECT_TRUE(report.AllWritten()) << report.MessageText();
    EXPECT_EQ(Unpacked(), c.expected);
  }
  // bigfile.txt is from the last case. More than 200000 bytes shows that the member was joined
  // across the volumes, not cut at the first.
  EXPECT_GT(fs::file_size(destination + "vols/bigfile.txt"), 200000u);
}

TEST_F(ExtractionPrograms, AMissingMiddleVolumeIsAskedForWithOkAndWithCancel) {
  const std::string first = Copy({"rar3-vols.part1.rar", "rar3-vols.part3.rar"});
  const std::string question =
      "Please insert the disk containing: " + temp.File("in/rar3-vols.part2.rar") +
      ", and click OK, or Cancel to stop the operation.";
  // OK after the volume was put in place: everything is unpacked.
  host.from = test::TestData("archives/rar3-vols.part2.rar");
  host.to = temp.File("in/rar3-vols.part2.rar");
  // One OK is queued, and the host puts part2 in place while asking.
  host.Answer(kIdOk);
  ExtractionReport report = Unpack(first);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, question);
  // The question offers OK and Cancel with the exclamation icon.
  EXPECT_EQ(messages[0].style, kMbOkCancel | kMbExclamation);
  EXPECT_TRUE(report.AllWritten()) << report.MessageText();
  EXPECT_EQ(Unpacked(), (std::set<std::string>{"vols", "vols/bigfile.txt", "vols/smallfile.txt"}));

  // OK while it is still missing asks again; Cancel keeps what the first volume holds, and
  // the member that goes on into the missing one leaves nothing.
  fs::remove(temp.File("in/rar3-vols.part2.rar"));
  fs::remove_all(destination);
  host.Answer(kIdOk);
  host.Answer(kIdCancel);
  report = Unpack(first);
  EXPECT_EQ(host.TakeMessages().size(), 2u);
  EXPECT_EQ(report.firstProblem, kUnpackTruncated);
  ASSERT_FALSE(report.notes.empty());
  EXPECT_EQ(report.notes[0],
            "The volume rar3-vols.part2.rar was not there: what the volumes before it hold was "
            "unpacked.");
  // bigfile spans into the missing volume, so no path may contain its name.
  for (const std::string& path : Unpacked()) EXPECT_EQ(path.find("bigfile"), std::string::npos);
}

TEST_F(ExtractionPrograms, OldRarArchivesTheLibraryRefusesGoToTheRarArchiver) {
  // This RAR 2.02 archive must unpack whole through a configured program.
  const ExtractionReport report = Unpack(Copy({"rar202-comment-nopsw.rar"}));
  EXPECT_TRUE(report.AllWritten()) << report.MessageText();
  EXPECT_EQ(Unpacked(), (std::set<std::string>{"FILE1.TXT", "FILE2.TXT"}));
}

TEST_F(ExtractionPrograms, ArjAndLhaWithFolders) {
  // The programs are asserted, not skipped, so a machine without them fails here.
  ASSERT_TRUE(test::HaveProgram("arj") && test::HaveProgram("lha"));
  fs::create_directories(temp.File("src/sub"));
  test::WriteFile(temp.File("src/top.txt"), "top");
  test::WriteFile(temp.File("src/sub/deep.txt"), "deep");
  // The quotes stop the shell from expanding '*', leaving arj to match it. -r adds the subfolder
  // and its output is discarded.
  ASSERT_TRUE(test::RunIn(temp.File("src"), "arj a -r ../in/folders.arj '*' >/dev/null"));
  ExtractionReport report = Unpack(temp.File("in/folders.arj"));
  EXPECT_TRUE(report.AllWritten()) << report.MessageText();
  EXPECT_EQ(Unpacked(), (std::set<std::string>{"top.txt", "sub", "sub/deep.txt"}));
  EXPECT_EQ(test::ReadFile(destination + "sub/deep.txt"), "deep");

  fs::remove_all(destination);
  report = Unpack(Copy({"test_read_format_lha_header2.lzh"}));
  EXPECT_TRUE(report.AllWritten()) << report.MessageText();
  EXPECT_EQ(Unpacked(), (std::set<std::string>{"dir", "dir2", "dir2/symlink1", "dir2/symlink2",
                                               "file1", "file2"}));
  // The stored relative target is kept as written.
  EXPECT_EQ(fs::read_symlink(destination + "dir2/symlink1"), "../file1");
  // Nothing of the archiver's private folder stays.
  for (const std::string& path : Unpacked()) EXPECT_NE(path.rfind(".zd", 0), 0u) << path;
}

TEST_F(ExtractionPrograms, HostileArjAndLhaLeaveNothingOutside) {
  // An arj archive whose member is renamed "../evil" with its header checksum made good.
  fs::create_directories(temp.File("src"));
  const std::string arj = test::ArjWithStoredName(temp.File("src"), "ab_evil", "../evil", "evil");
  // An empty string means the archive could not be built.
  ASSERT_FALSE(arj.empty());
  test::WriteFile(temp.File("in/evil.arj"), arj);

  // An LHA symlink pointing out of the folder.
  std::string lzh = test::ReadFile(test::TestData("archives/test_read_format_lha_header0.lzh"));
  const size_t target = lzh.find("symlink1|..\\file1");
  ASSERT_NE(target, std::string::npos);
  // Nine bytes past the match is just after "symlink1|". The 8-byte "..\\file1" becomes
  // "..\\..\\e1", which has the same length, so no offset in the file moves.
  lzh.replace(target + 9, 8, "..\\..\\e1");
  // The edit broke a header checksum, so each header's sum is rebuilt. Byte 0 is taken as the
  // header length and byte 1 as the low byte of the sum of that many bytes from offset 2. The walk
  // stops at a zero length byte or when 22 or fewer bytes remain.
  for (size_t at = 0; at + 22 < lzh.size() && lzh[at] != 0;) {
    const size_t headerSize = static_cast<unsigned char>(lzh[at]);
    unsigned sum = 0;
    for (size_t i = at + 2; i < at + 2 + headerSize; ++i) sum += static_cast<unsigned char>(lzh[i]);
    lzh[at + 1] = static_cast<char>(sum & 0xFF);
    // The packed size is read from bytes 7 to 9, low byte first. With a length of 40 and 100
    // packed bytes, the next header starts 142 bytes on.
    const size_t packed = static_cast<unsigned char>(lzh[at + 7]) |
                          static_cast<unsigned char>(lzh[at + 8]) << 8 |
                          static_cast<unsigned char>(lzh[at + 9]) << 16;
    at += 2 + headerSize + packed;
  }
  test::WriteFile(temp.File("in/evil.lzh"), lzh);

  // Taken before unpacking so that anything written outside the destination shows up as a
  // difference.
  const std::set<std::string> before = test::PathsUnder(temp.Folder());
  for (const char* archive : {"in/evil.arj", "in/evil.lzh"}) {
    SCOPED_TRACE(archive);
    fs::remove_all(destination);
    const ExtractionReport report = Unpack(temp.File(archive));
    for (const std::string& path : Unpacked()) EXPECT_NE(path.rfind(".zd", 0), 0u) << path;
    std::set<std::string> after = test::PathsUnder(temp.Folder());
    // Paths starting with "out" (the destination) are dropped, because only what lies outside it
    // is compared.
    std::erase_if(after, [](const std::string& path) { return path.rfind("out", 0) == 0; });
    EXPECT_EQ(after, before);
    if (std::string(archive) == "in/evil.lzh") {
      EXPECT_FALSE(fs::is_symlink(destination + "dir2/symlink1"));
      EXPECT_TRUE(fs::is_symlink(destination + "dir2/symlink2"));
      // symlink1 now climbs two levels out and is the one member left out. symlink2 still points
      // inside and is made.
      ASSERT_EQ(report.leftOut.size(), 1u) << report.MessageText();
      EXPECT_EQ(report.leftOut[0].name, "dir2/symlink1");
      EXPECT_EQ(report.leftOut[0].reason, "a link pointing out of the folder");
    }
  }
}

TEST_F(ExtractionPrograms, ArchiverFailuresAreTold) {
  // No program set up: the message names the archiver and the Setup page.
  state.setup.archivers.ProgramPaths[0] = "";
  const std::string broken = temp.File("in/broken.arj");
  test::WriteFile(broken, "this is no arj archive");
  ExtractionReport report = Unpack(broken);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            "No ARJ archiver is set up, so this archive cannot be unpacked. Choose the ARJ "
            "program on the Archivers page of Setup.");
  EXPECT_FALSE(report.AllWritten());

  // A program that fails: its status and last output lines.
  state.setup.archivers.ProgramPaths[0] = "arj";
  report = Unpack(broken);
  EXPECT_EQ(report.firstProblem, kUnpackDamaged);
  ASSERT_EQ(report.notes.size(), 1u);
  // The note must start with the exit status. The CRLF checked next separates it from the
  // program's last output lines.
  EXPECT_EQ(report.notes[0].rfind("The ARJ archiver ended with exit status ", 0), 0u)
      << report.notes[0];
  EXPECT_NE(report.notes[0].find("\r\n"), std::string::npos) << report.notes[0];
  EXPECT_TRUE(Unpacked().empty());
}

}  // namespace
}  // namespace zd
