#pragma once
// A skin file held in memory for one load or save: a skin has hundreds of keys, so the file
// is read once and, after the changes, written once (beside itself, then renamed over),
// with the same reading and writing rules as every other INI file of the program.
#include <string>

#include "shell/AppState.h"

namespace zd {

class SkinIniFile {
 public:
  // Reads the file; a missing file reads as empty. A file that cannot be read is thrown.
  explicit SkinIniFile(std::string path);

  const std::string& Path() const { return path_; }
  // The value, "" when the section or key is absent.
  std::string Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Writes the changed text; false (the user has been told) when that failed.
  bool Save(AppState& state);

 private:
  std::string path_;
  std::string text_;
  bool windows1252_ = false;
};

}  // namespace zd
