/*
 * Makes a uniquely named folder under the system temp folder for each TempDir, and deletes it with
 * its contents when the object ends. Also holds whole-file read and write helpers that throw
 * std::runtime_error when a file cannot be opened, and builds paths into the checked-in test data.
 */
#include "TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "TestPaths.h"

namespace zd::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zdtest-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the string's own buffer becomes the created folder's
  // name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors are ignored because a destructor must not throw; a folder that is already gone just
  // ends the loop.
  std::error_code ignored;
  // Tests may leave read-only files or folders behind; make them removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  // The file was truncated on opening, so a second write replaces its contents rather than
  // appending to them.
  out << bytes;
}

void WriteProgram(const std::string& path, const std::string& text) {
  const std::filesystem::path file(path);
  // WriteFile makes no folders, so the parent is created first.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  WriteFile(path, text);
  // Mode 0755: the owner gets read, write and execute, while group and others get read and
  // execute, so the script can be started.
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TestData(const std::string& relative) {
  return std::string(ZD_TESTDATA) + "/" + relative;
}

}  // namespace zd::test
