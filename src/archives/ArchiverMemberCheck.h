#pragma once
// Which files an archiver program left in its private folder are whole members: the archiver
// did not report them failed, and their size is the one the archive's own headers give. A
// member the archiver failed on may have been written in part (lha writes what it read of a
// cut-off member, unar leaves a file with a wrong checksum); it never goes into the destination.
#include <map>
#include <string>
#include <vector>

#include "archives/ListedMember.h"

namespace zd {

class ArchiverMemberCheck {
 public:
  // `index`: the archiver table's entry (ARJ, RAR, LHA) that ran on `archivePath`; `output`:
  // the file holding what it printed; `runFailed`: it ended with a failure or was ended.
  ArchiverMemberCheck(int index, const std::string& archivePath, const std::string& output,
                      bool runFailed);

  // Why the file unpacked as `shown` ("dir/name") is not whole, "" when it is.
  std::string WhyNotWhole(const std::string& shown, uint64_t size) const;

 private:
  enum class Word { None, Good, Failed };
  // What the output lines that name the member say of it.
  Word WordOn(const std::string& shown) const;

  std::map<std::string, ListedMember> listed_;  // files by their path, letters folded
  std::vector<std::string> lines_;              // the output's lines, folded, "\" as "/"
  bool runFailed_;
};

}  // namespace zd
