/*
 * Splits paths at their last "/" and asks the file system what a path names; folders are kept with
 * a trailing "/", which AddBackslash adds and RemoveTrailingSlash takes away.
 */
#include "shell/modPathNames.h"

#include <filesystem>
#include <system_error>

namespace zd {

std::string AddBackslash(const std::string& path) {
  // An empty path stays empty rather than becoming the root "/".
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

std::string RemoveTrailingSlash(const std::string& path) {
  if (path.size() > 1 && path.back() == '/') return path.substr(0, path.size() - 1);
  return path;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string GetExtension(const std::string& text) {
  size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  // The error_code form reports a failure as false instead of throwing.
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

bool IsFile(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

}  // namespace zd
