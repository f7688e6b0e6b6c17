#pragma once
// The parts of a path and what is found there. Folders are written with a trailing "/".
#include <string>

namespace zd {

// Appends "/" unless the path is empty or already ends with one.
std::string AddBackslash(const std::string& path);
// The path without its trailing "/" ("/" itself stays).
std::string RemoveTrailingSlash(const std::string& path);
// The file name part of a path (after the last "/").
std::string FileNameOf(const std::string& path);
// The folder part of a path, ending with "/" ("" for a bare name).
std::string FolderOf(const std::string& path);
// The text after the last "." (the whole text when there is none).
std::string GetExtension(const std::string& text);
// True when the path names a folder, or a regular file; links are followed and "" is neither.
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

}  // namespace zd
