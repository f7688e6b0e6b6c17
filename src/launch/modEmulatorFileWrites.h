#pragma once
// Writing a launch's entries into an emulator's own configuration file: where the profile's
// ConfigPath leads, whether the program may write there, and one read and one replace of the
// file that give the same bytes as writing the entries one by one.
#include <optional>
#include <string>
#include <vector>

#include "launch/modSettingsConversion.h"
#include "shell/TextEncoding.h"

namespace zd {

struct AppState;

inline constexpr char kAllowedWritesSection[] = "Profile Writes";

struct ConfigPathFolders {
  std::string emulatorFolder;  // ends with "/"
  std::string home;            // the user's home, ends with "/"
  std::string configHome;      // $XDG_CONFIG_HOME, else ~/.config/, ends with "/"
};

// The folders of this user and `emulatorFolder`.
ConfigPathFolders CurrentConfigPathFolders(const std::string& emulatorFolder);

// ConfigPath with "%emupath%", "%home%" and "%config%" (any case) replaced; a relative path
// belongs to the emulator's folder.
std::string ResolveConfigPath(const std::string& configPath, const ConfigPathFolders& folders);

// Why the program will not write into the file at `path`: a path holding "..", before or after
// its links are followed, or a file that does not exist (it is never made: emulators take a
// file without their own keys as damaged).
struct FileRefusal {
  std::string text;  // "" when the file may be written
  bool missing = false;
};
FileRefusal EmulatorFileRefusal(const std::string& path);
// Whether the file, with its links followed, lies inside the folder.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// The entries whose values would add lines to the file, each named in a text, taken out.
std::vector<std::string> TakeMultiLineEntries(std::vector<EmulatorFileEntry>& entries,
                                              const std::string& path);

// The text after writing the entries in `style`, as writing them one by one would leave it;
// `windows1252` follows how each of those writes would have stored the file. `file` is read
// as DecodeFileTextKeepingCodePage reads it.
FileText ApplyEntries(FileText file, int style, const std::vector<EmulatorFileEntry>& entries);

// Reads the file once, applies the entries and replaces it once. Throws a ZdError when the file
// cannot be read or written. A style 0 value over 1,024 characters is warned about as the
// settings writer warns.
void WriteEmulatorFile(AppState& state, const std::string& path, int style,
                       const std::vector<EmulatorFileEntry>& entries);

// The question asked before a profile first writes outside its emulator's folder.
std::string AllowWriteQuestion(const std::string& profileName, const std::string& path);
// Asks once per profile and path; the answer Yes is kept in Zephyrdeck.ini.
bool AllowedToWriteOutside(AppState& state, const std::string& profileName,
                           const std::string& path);

}  // namespace zd
