#pragma once
// Many writes into one INI text, leaving it as a series of WritePrivateProfileString calls
// would leave the file, worked out in memory: the text is kept cut into its sections, so that
// a write reads and rebuilds only the section it changes, and the file is read and stored
// once however many keys a launch sets.
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/TextEncoding.h"

namespace zd {

class ProfileSections {
 public:
  // The file's text as DecodeFileTextKeepingCodePage reads it.
  explicit ProfileSections(const FileText& file);

  // [section] key set as ProfileStore sets it in the whole text. A text kept in Windows-1252 is
  // then read back as its stored bytes would be: as UTF-8 from then on once a character has
  // no byte there, or once those bytes happen to be valid UTF-8.
  void Store(const std::string& section, const std::string& key, const std::string& value);

  FileText File() const;

 private:
  struct Part {
    // A section line and the lines up to the next one; the first part holds the lines in
    // front of the first section, when there are any.
    std::string text;
    std::string foldedName;  // the section's name as LowerForCompare gives it
    // While the text is kept in Windows-1252: whether each character has a byte there, and
    // whether those bytes read as valid UTF-8.
    bool hasBytes = true;
    bool bytesAreUtf8 = true;
  };

  static std::vector<Part> Cut(const std::string& text, bool inFrontOfSections);
  std::string LineBreak() const;
  void Replace(size_t index, const std::string& text);
  static void Judge(Part& part);
  void Count(const Part& part, bool add);
  void ReadBackStoredBytes();
  void IndexSections();

  std::vector<Part> parts_;
  std::unordered_map<std::string, size_t> firstPart_;  // folded name -> its first part
  bool windows1252_ = false;
  size_t partsWithoutBytes_ = 0;  // counted while windows1252_
  size_t partsNotUtf8_ = 0;
};

}  // namespace zd
