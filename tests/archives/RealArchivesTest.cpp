// The directory readers on archives written by other tools, from the shared test data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArchiveListTestSupport.h"
#include "TempDir.h"

namespace zd {
namespace {

using test::Listed;
using test::Names;

struct RealArchive {
  const char* file;
  Names expected;
};

TEST(RealArchives, ListsTheMembersOfEachFormat) {
  const std::string broken = kNoFilesFoundEntry;
  const std::vector<RealArchive> cases = {
      // ZIP: data descriptors, members named only by the central directory, a 511-byte prefix
      // with offsets adjusted to it.
      {"test_read_format_zip.zip", {"dir/", "file1", "file2"}},
      {"test_read_format_zip_length_at_end.zip", {"hello.txt"}},
      {"test_compat_zip_4.zip", {"foo", "bar", "baz"}},
      {"test_compat_zip_5.zip",
       {"Metadata/Job_PT.xml", "Metadata/MXDC_Empty_PT.xml",
        "Documents/1/Metadata/Page1_Thumbnail.JPG", "Documents/1/Pages/_rels/1.fpage.rels",
        "Documents/1/Pages/1.fpage",
        "Documents/1/Resources/Fonts/3DFDBC8B-4514-41F1-A808-DEA1C79BAC2B.odttf",
        "Documents/1/_rels/FixedDocument.fdoc.rels", "Documents/1/FixedDocument.fdoc",
        "_rels/FixedDocumentSequence.fdseq.rels", "FixedDocumentSequence.fdseq", "_rels/.rels",
        "[Content_Types].xml"}},
      // RAR 1.5 and 2.02 with comments, 3.x with extended times and Unicode names, RAR5.
      {"rar15-comment.rar", {"FILE1.TXT", "FILE2.TXT"}},
      {"rar202-comment-nopsw.rar", {"FILE1.TXT", "FILE2.TXT"}},
      {"test_read_format_rar.rar",
       {"test.txt", "testlink", "testdir\\test.txt", "testdir", "testemptydir"}},
      {"test_read_format_rar_noeof.rar", {"test.txt"}},
      {"test_read_format_rar_encryption_header.rar", {broken}},
      {"unicode2.rar",
       {"\xF0\x9D\x90\x80\xF0\x9D\x90\x81\xF0\x9D\x90\x81\xF0\x9D\x90\x82.txt",
        "\xD1\x83\xD0\xB8\xD0\xB8\xD0\xBE\xD0\xBE\xD1\x82\xD0\xB8\xD0\xB2\xD0\xBB.txt"}},
      {"rar5-subdirs.rar",
       {"sub/dir2/file2.txt", "sub/with space/long fn.txt",
        "sub/\xC3\xBC\xC8\xB5\xC4\xA9\xC3\xB6\xE1\xB8\x8B\xC3\xA8/file.txt", "sub/dir1/file1.txt",
        "sub/dir2", "sub/with space", "sub/empty",
        "sub/\xC3\xBC\xC8\xB5\xC4\xA9\xC3\xB6\xE1\xB8\x8B\xC3\xA8", "sub/dir1", "sub"}},
      {"test_read_format_rar5_stored.rar", {"helloworld.txt"}},
      {"test_read_format_rar5_solid.rar",
       {"test.bin", "test1.bin", "test2.bin", "test3.bin", "test4.bin", "test5.bin", "test6.bin"}},
      {"test_read_format_rar5_unicode.rar",
       {"\xF0\x9F\x91\x8B\xF0\x9F\x8C\x8E.txt",
        "\xE2\x92\xBD\xE2\x93\x90\xE2\x93\xA1\xE2\x93\x93 \xE2\x93\x81\xE2\x93\x98\xE2\x93\x9D"
        "\xE2\x93\x9A.txt",
        "\xF0\x9D\x92\xAE\xF0\x9D\x93\x8E\xF0\x9D\x93\x82\xF0\x9D\x92\xB7\xF0\x9D\x91\x9C\xF0\x9D"
        "\x93\x81\xF0\x9D\x92\xBE\xF0\x9D\x92\xB8 \xF0\x9D\x90\xBF\xF0\x9D\x92\xBE\xF0\x9D\x93\x83"
        "\xF0\x9D\x93\x80.txt"}},
      // Volumes: each volume lists the entries whose headers it holds.
      {"rar3-vols.part1.rar", {"vols\\bigfile.txt"}},
      {"rar3-vols.part3.rar", {"vols\\bigfile.txt", "vols\\smallfile.txt"}},
      {"rar3-old.rar", {"vols\\bigfile.txt"}},
      {"rar5-vols.part1.rar", {"vols/bigfile.txt"}},
      {"rar5-vols.part3.rar", {"vols/bigfile.txt", "vols/smallfile.txt"}},
      {"test_read_format_rar_multivolume.part0004.rar",
       {"LibarchiveAddingTest.html", "testlink", "testdir\\test.txt",
        "testdir\\LibarchiveAddingTest.html", "testdir", "testemptydir"}},
      // LZH levels 0 to 3; level 0 keeps the stored path, the others join folder and name.
      {"test-msdos-l0.lha",
       {"dir1\\", "dir1\\dir1-1\\", "dir1\\dir1-1\\test1.txt", "dir1\\dir1-2\\",
        "dir1\\dir1-2\\test2.txt"}},
      {"test-msdos-l1.lha",
       {"dir1", "dir1/dir1-1", "dir1/dir1-1/test1.txt", "dir1/dir1-2", "dir1/dir1-2/test2.txt"}},
      {"test-msdos-l2.lha",
       {"dir1", "dir1/dir1-1", "dir1/dir1-1/test1.txt", "dir1/dir1-2", "dir1/dir1-2/test2.txt"}},
      {"test_read_format_lha_header0.lzh",
       {"dir\\", "dir2\\", "dir2\\symlink1|..\\file1", "dir2\\symlink2|..\\file2", "file1",
        "file2"}},
      {"test_read_format_lha_header1.lzh",
       {"dir", "dir2", "dir2/symlink1|../file1", "dir2/symlink2|../file2", "file1", "file2"}},
      {"test_read_format_lha_header2.lzh",
       {"dir", "dir2", "dir2/symlink1|../file1", "dir2/symlink2|../file2", "file1", "file2"}},
      {"test_read_format_lha_header3.lzh", {"dir", "dir2", "file1", "file2"}},
      {"test_read_format_lha_withjunk.lzh",
       {"dir", "dir2", "dir2/symlink1|../file1", "dir2/symlink2|../file2", "file1", "file2"}},
      {"lhasa-truncated.lzh", {"GPL-2"}},
      {"lhasa-unixsep.lzh", {"SUBDIR/SUBDIR2/HELLO.TXT"}},
      {"lhasa-badterm.lzh", {"/tmp/\x1B]2;malicious\x07\n"}},
      // ARJ from DOS and Unix hosts (newer headers put more fields before the name), and a
      // malformed header.
      {"bla.arj", {"test1.xml", "test2.xml"}},
      {"bla.unix.arj", {"test1.xml", "test2.xml"}},
      {"zero_sized_headers-fail.arj", {broken}},
  };
  clsArchiveFileList list;
  for (const RealArchive& archive : cases) {
    SCOPED_TRACE(archive.file);
    list.ReadArchive(test::TestData(std::string("archives/") + archive.file));
    EXPECT_EQ(Listed(list), archive.expected);
  }
}

TEST(RealArchives, ArjLongNameIsListedWhole) {
  clsArchiveFileList list;
  list.ReadArchive(test::TestData("archives/long-name.arj"));
  // 2,568 letters, as other tools list it: not cut at 260.
  EXPECT_EQ(Listed(list), Names{std::string(2568, 'a')});
}

TEST(RealArchives, ZipBehindLongStubIsListedFromItsCentralDirectory) {
  // A 1,024-byte stub whose archive kept offsets that do not count it.
  clsArchiveFileList list;
  list.ReadZip(test::TestData("archives/test_read_format_zip_sfx"));
  EXPECT_EQ(Listed(list), (Names{"file0", "build.sh"}));
}

}  // namespace
}  // namespace zd
