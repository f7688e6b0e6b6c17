#pragma once
// Rewriting a file safely: the new contents go to a temporary file in the same folder, which
// is then renamed over the old one. A crash, a full disk or a refused write leaves the old
// file whole; the failure is thrown as a ZdError.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// The longest file name, in bytes, that the usual Linux file systems take.
inline constexpr size_t kLongestFileName = 255;

// Whether a replacement waits until its bytes are on the disk before the rename. A scratch file
// that is made again whenever it is needed (a rendered page) need not: a crash can only lose
// it, and readers still never see half of it.
enum class FileSync { kToDisk, kScratch };

// Replaces (or creates) the file at `path` with `bytes`. The file keeps its permissions and,
// when it is a symbolic link, the link stays and its target gets the new contents.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                           FileSync sync = FileSync::kToDisk);

// The whole file's bytes; throws a ZdError when it cannot be read (a folder included).
std::string ReadFileBytes(const std::string& path);
// At most the first `maxBytes` bytes, read so far and no further.
std::string ReadFileStart(const std::string& path, size_t maxBytes);
// The same, but nullopt when the file does not exist; any other failure is thrown.
std::optional<std::string> ReadFileBytesIfPresent(const std::string& path);

// A file's bytes, nullopt when it does not exist. A file beyond `largest` bytes is refused
// before anything is read, and one that grows past it while it is read is refused too: ZdError
// with `tooLargeText`.
std::optional<std::string> ReadFileIfPresentUpTo(const std::string& path, int64_t largest,
                                                 const std::string& tooLargeText);

// No settings file of an emulator, a skin or the program comes near this size; a bigger one
// is not what it claims to be, and reading it whole would cost its size in memory.
inline constexpr int64_t kLargestSettingsFile = 16 * 1024 * 1024;
// What the user is told about a settings file beyond that size.
std::string SettingsFileTooLargeText(const std::string& path);
// A settings file's bytes, nullopt when it does not exist. A file beyond kLargestSettingsFile
// is refused before anything is read: ZdError with SettingsFileTooLargeText.
std::optional<std::string> ReadSettingsFileIfPresent(const std::string& path);
// Whether the file at `path` exists and is beyond kLargestSettingsFile.
bool IsSettingsFileTooLarge(const std::string& path);

}  // namespace zd
