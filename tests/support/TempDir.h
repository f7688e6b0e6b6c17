#pragma once
// A temporary folder for one test, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace zd::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the program keeps folders: with a trailing "/".
  std::string Folder() const { return path_.string() + "/"; }
  // A path inside the folder.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whole-file helpers for fixtures.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// A program that a test has the front end start: the script `text` at `path`, its folder made,
// executable by its owner and everyone.
void WriteProgram(const std::string& path, const std::string& text);

// Real files of other projects (archives, rom images), kept in tests/data/ with their licences.
std::string TestData(const std::string& relative);

}  // namespace zd::test
