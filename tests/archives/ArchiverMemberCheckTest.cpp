// Which files an archiver program wrote count as whole members: its word on each, and the
// sizes the archive's headers give.
#include <gtest/gtest.h>

#include "ArchiveBuilders.h"
#include "TempDir.h"
#include "archives/ArchiverMemberCheck.h"
#include "shell/SetupRecords.h"

namespace zd {
namespace {

TEST(ArchiverMemberCheck, TheArchiversWordAndTheListedSizeDecide) {
  test::TempDir temp;
  const std::string archive = temp.File("set.lzh");
  // Three level-0 members whose listed sizes are 4, 4 and 5000; the checks below compare against
  // these.
  test::WriteFile(archive, test::BuildLzh(0, {{"GOOD.TXT", "", "good"},
                                              {"ERROR.TXT", "", "fine"},
                                              {"SUB\\BIG.BIN", "", std::string(5000, 'b')}}));
  struct Case {
    const char* name;
    std::string output;
    bool runFailed;
    std::string shown;
    uint64_t size;
    std::string why;
  };
  const std::string good = "good.txt\t- Melting  :  .\rgood.txt\t- Melted  \n";
  // The cases cover five situations. A wrong size is reported against the listed size. A good run
  // counts an unnamed member whole, while a failed run does not. A failure word inside a member's
  // own name, or on another member's line, does not count against it. A name the archive does not
  // list gets no reason.
  const std::vector<Case> cases = {
      {"reported good, listed size", good, false, "good.txt", 4, ""},
      {"reported good, other size", good, false, "good.txt", 3,
       "3 bytes were unpacked where the archive lists 4"},
      {"a folder in the name, \\ in the output", "SUB\\BIG.BIN - Melted\n", true, "sub/big.bin",
       5000, ""},
      {"reported failed", good + "sub/big.bin\t- Failure  \n", true, "sub/big.bin", 5000,
       "the archiver reported it damaged"},
      {"a failed run that names it not", good, true, "sub/big.bin", 5000,
       "the archiver failed and did not report it whole"},
      {"a good run that names it not", "", false, "sub/big.bin", 5000, ""},
      {"a failure word in its own name", "Extracting ERROR.TXT \b\b\b\b100%OK\n", true, "ERROR.TXT",
       4, ""},
      {"another member's failure", good + "Extracting GOOD.TXT.BAK CRC error!\n", true, "good.txt",
       4, ""},
      {"not listed", "extra.txt OK\n", false, "extra.txt", 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(temp.File("output.log"), c.output);
    // A new check is built for each case, reading that case's output log along with the archive's
    // headers.
    const ArchiverMemberCheck check(kArchiverLha, archive, temp.File("output.log"), c.runFailed);
    // An empty reason means the file counts as a whole member.
    EXPECT_EQ(check.WhyNotWhole(c.shown, c.size), c.why);
  }
}

}  // namespace
}  // namespace zd
