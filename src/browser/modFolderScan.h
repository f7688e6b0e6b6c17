#pragma once
// Walking a folder for the rom list: which entries count, which extensions are wanted.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd {

// System files that are never listed, whatever the groups' extensions say.
inline constexpr char kNeverListedNames[] =
    " win386.swp iosys.bin os977571.bin pagefile.sys .. . dblspace.bin drvspace.bin ";

inline constexpr int64_t kFileSizeUnknown = -1;
inline constexpr int64_t kFileGone = -2;  // no such file, or no plain file

struct FolderFile {
  std::string name;
  std::string extension;  // " smc ": lower case, one space on either side
  int64_t size = 0;       // kFileSizeUnknown until asked for
};

struct FolderEntries {
  std::vector<FolderFile> files;     // in the order the file system gives them
  std::vector<std::string> folders;  // subfolder names, in the same order
  // Every file with an extension, wanted or not: each may have a record in the database.
  size_t filesWithExtension = 0;
};

// The extension lists of the displayed groups, lower case, joined in group order.
std::string WantedExtensions(const std::vector<EmuGroup>& groups);

// A system file name (any letter case) or "." and "..".
bool IsNeverListed(const std::string& name);

// " " + the text after the last "." without surrounding spaces, lower case, + " "; "" when
// the name has no "." or nothing follows it.
std::string ExtensionKeyOf(const std::string& name);

// The files of `folder` whose extension occurs in `wanted`, and its subfolders when
// `listFolders`. Never-listed names and hidden entries (names starting with ".") are passed
// over; `expectedFiles`, when known, saves growing the list. Throws ZdError when the folder
// cannot be read.
FolderEntries ReadFolderEntries(const std::string& folder, const std::string& wanted,
                                bool listFolders, size_t expectedFiles = 0);

// The size of each file of `files` whose size is kFileSizeUnknown, looked up in the folder
// opened as `folderDescriptor`: kFileGone for a name that is no plain file there.
void StatFolderFiles(int folderDescriptor, std::vector<FolderFile>& files);

}  // namespace zd
