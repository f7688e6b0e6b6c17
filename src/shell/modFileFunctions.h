#pragma once
// File routines shared by every part of the program. Names are compared without regard to
// letter case. Reading and writing routines throw a ZdError unless said otherwise.
#include <functional>
#include <string>

#include "shell/AppState.h"
#include "shell/modReplaceFile.h"

namespace zd {

// File attributes as the program's lists and questions know them.
inline constexpr int kAttrReadOnly = 1;  // not writable by the user
inline constexpr int kAttrHidden = 2;    // name starts with "."
inline constexpr int kAttrSystem = 4;    // never set here
inline constexpr int kAttrDirectory = 16;
inline constexpr int kAttrArchive = 32;  // a file that is not a folder

inline constexpr size_t kTextFileCutLength = 65536;
inline constexpr const char* kTextFileCutMark = "<br>Cut at 64k by Zephyrdeck";

// The text in front of its first NUL character, or the whole text.
std::string CutAtNul(const std::string& text);
// The whole file as UTF-8 text (read as Windows-1252 when it is not UTF-8).
std::string ReadTextFile(const std::string& path);
// At most the first 65,536 bytes of the file (never a broken character), with the cut mark
// when `mark` is set and the file was longer. Any failure gives "".
std::string ReadTextFileCut(const std::string& path, bool mark);
// Replaces the file's contents with the text and CR LF, through a temporary file.
void WriteTextFile(const std::string& path, const std::string& text,
                   FileSync sync = FileSync::kToDisk);

// The attributes of the entry at `path` (kAttr... bits); -1 when it does not exist.
int FileAttributes(const std::string& path);
// "|" then "name|" for every entry matching the wildcard pattern ("/roms/*.smc") that has at
// least one attribute of the mask, in directory order.
std::string ListFiles(const std::string& pattern, int attributeMask);
// A folder of the kernel's own file systems (proc, sysfs, cgroup ...): the tree searches below
// pass over them, as they never follow links.
bool IsPseudoFileSystemFolder(const std::string& folder);
// Whether a file system type (statfs's f_type) is one of those.
bool IsPseudoFileSystemType(unsigned long type);
// Called by the tree searches below before each folder they read; false ends the search at
// once with nothing found. Long searches let window events run through it.
using TreeSearchPoll = std::function<bool()>;
// The first folder below `root`, depth first in directory order, whose name matches the Like
// pattern; its path (without trailing "/"), or "".
std::string FindFolder(const std::string& namePattern, const std::string& root,
                       const TreeSearchPoll& poll = {});
// The file in `root`, else in its subfolders depth first; its path, or "".
std::string FindFileInTree(const std::string& fileName, const std::string& root,
                           const TreeSearchPoll& poll = {});
// As FindFileInTree, passing over files in folders whose path does not contain `folderText`.
std::string FindFileInTreeUnder(const std::string& fileName, const std::string& root,
                                const std::string& folderText, const TreeSearchPoll& poll = {});

// True for a program with an "MZ" header that has data where programs for Windows keep zeros.
bool IsDosProgram(const std::string& path);
// The path itself when it exists (there are no short names here); else error 53 is reported
// at "modFileFunctions.GetShortPathName" and "" returned.
std::string GetShortPathName(AppState& state, const std::string& path);

// Deletes the folder with everything in it after asking; read-only and hidden files are
// deleted only when the user says Yes to each. Links are removed, never followed. Reports
// nothing: what could not be deleted stays.
void DelTree(AppState& state, const std::string& folder);
void DeleteScratchFolder(AppState& state);

}  // namespace zd
