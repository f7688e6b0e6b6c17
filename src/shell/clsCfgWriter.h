#pragma once
// Reads and writes one value of a text settings file. Set the fields, then call GetData or
// WriteData; nothing is cached, every call reads (and rewrites) the file.
//   ConfigType 0: the program's INI files (see modPrivateProfile)
//   ConfigType 1: flat "key = value" files;  2: "[section]" / "-key value" option files
//   ConfigType 3: option files, WriteData removes the key's line
// Styles 1 to 3 throw a ZdError when the file cannot be read or written; style 0 tells the
// user and returns false. Every rewrite goes through a temporary file, so a failure leaves
// the old file whole.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "shell/AppState.h"

namespace zd {

inline constexpr int kCfgStyleIni = 0;
inline constexpr int kCfgStyleFlat = 1;
inline constexpr int kCfgStyleOptions = 2;
inline constexpr int kCfgStyleRemoveOption = 3;

inline constexpr const char* kTextCantGetWhileRemoving =
    "Can't get data while set to remove a key!";
inline constexpr const char* kTextValueTooLong =
    "The length of a string that was to be written exceeded 1024 bytes, you may loose some data.";
inline constexpr const char* kTitleValueTooLong = "Limitations";
inline constexpr const char* kTextIniWriteFailed = "Windows config write failed! Error: ";
// The message of a refused write: the error number and the system's text for it
// ("Windows config write failed! Error: 13 (Permission denied)").
std::string IniWriteFailedText(int code);

// Characters of a style 0 value that a read returns (the rest is cut), and the length above
// which a write warns.
inline constexpr size_t kIniReadBufferCharacters = 2560;
inline constexpr size_t kIniWriteWarningLength = 1024;

class clsCfgWriter {
 public:
  explicit clsCfgWriter(AppState& state) : state_(state) {}
  clsCfgWriter(AppState& state, std::string fileName, std::string header, std::string keyName,
               int32_t configType = kCfgStyleIni)
      : FileName(std::move(fileName)),
        Header(std::move(header)),
        KeyName(std::move(keyName)),
        ConfigType(configType),
        state_(state) {}

  std::string FileName;
  std::string Header;
  std::string KeyName;
  std::string KeyData;
  int32_t ConfigType = kCfgStyleIni;

  // Sets KeyData from the file; leaves it alone when the file does not exist.
  void GetData();
  // Style 0: the stored value as GetData reads it; nullopt when the file or key is missing or
  // the file cannot be read.
  std::optional<std::string> FindData();
  // Stores KeyData (or, for style 3, removes the key). False when a style 0 write failed
  // or the file is too large to be a settings file (the user has been told).
  bool WriteData();

 private:
  // A file beyond the largest settings file is neither read nor written; the user is told.
  bool RefusedAsTooLarge();

  AppState& state_;
};

}  // namespace zd
