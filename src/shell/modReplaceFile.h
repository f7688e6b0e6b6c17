#pragma once
// Rewriting a file safely: the new contents go to a temporary file in the same folder, which
// is then renamed over the old one. A crash, a full disk or a refused write leaves the old
// file whole; the failure is thrown as a ZdError.
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// The longest file name, in bytes, that the usual Linux file systems take.
inline constexpr size_t kLongestFileName = 255;

// Replaces (or creates) the file at `path` with `bytes`. The file keeps its permissions and,
// when it is a symbolic link, the link stays and its target gets the new contents.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The whole file's bytes; throws a ZdError when it cannot be read (a folder included).
std::string ReadFileBytes(const std::string& path);
// At most the first `maxBytes` bytes, read so far and no further.
std::string ReadFileStart(const std::string& path, size_t maxBytes);
// The same, but nullopt when the file does not exist; any other failure is thrown.
std::optional<std::string> ReadFileBytesIfPresent(const std::string& path);

}  // namespace zd
