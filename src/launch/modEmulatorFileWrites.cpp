/*
 * Writes option entries into an emulator's own settings file. A configured path has its tokens
 * replaced and is made absolute. EmulatorFileRefusal and IsInsideFolder check where the path
 * leads, and TakeMultiLineEntries drops entries that would add lines. AllowedToWriteOutside asks
 * once per profile and path. WriteEmulatorFile applies every entry to the decoded text in the
 * file's style, and replaces the file only when the text or code page changed.
 */
#include "launch/modEmulatorFileWrites.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "shell/ProfileSections.h"
#include "shell/TextLines.h"
#include "shell/clsCfgWriter.h"
#include "shell/modConfigStyles.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace fs = std::filesystem;

namespace {

std::string ReplaceNoCase(std::string text, const std::string& token, const std::string& with) {
  // The next search starts after the inserted text, so a value that itself holds the token is not
  // replaced again. Replacing "%home%" with "/h/%home%" happens once.
  for (size_t at = FindNoCase(text, token); at != std::string::npos;
       at = FindNoCase(text, token, at + with.size()))
    text.replace(at, token.size(), with);
  return text;
}

bool HoldsParentStep(const fs::path& path) {
  for (const fs::path& part : path)
    if (part == "..") return true;
  return false;
}

std::string EnvironmentFolder(const char* name) {
  const char* value = std::getenv(name);
  // An unset or empty variable gives an empty folder, so its token is replaced by nothing.
  return value && *value ? AddBackslash(value) : "";
}

// The text as the settings writer stores it: ending in one line break of its own kind.
std::string Finished(const std::string& text) {
  return EndWithOneLineBreak(text, LineBreakOf(text));
}

// One write's change to the text, as the settings writer makes it for the style.
std::string ApplyEntry(const std::string& text, int style, const EmulatorFileEntry& entry) {
  switch (style) {
    case kCfgStyleFlat:
      return Finished(FlatFileWrite(text, entry.key, entry.value));
    case kCfgStyleOptions:
      return Finished(OptionFileWrite(text, entry.section, entry.key, entry.value));
    case kCfgStyleRemoveOption: {
      std::optional<std::string> removed = OptionFileRemove(text, entry.section, entry.key);
      return removed ? Finished(*removed) : text;
    }
    default:
      return text;
  }
}

}  // namespace

ConfigPathFolders CurrentConfigPathFolders(const std::string& emulatorFolder) {
  ConfigPathFolders folders;
  folders.emulatorFolder = AddBackslash(emulatorFolder);
  folders.home = EnvironmentFolder("HOME");
  folders.configHome = EnvironmentFolder("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME wins. Without it the folder is HOME with ".config/" appended, and with neither
  // it stays empty.
  if (folders.configHome.empty() && !folders.home.empty())
    folders.configHome = folders.home + ".config/";
  return folders;
}

std::string ResolveConfigPath(const std::string& configPath, const ConfigPathFolders& folders) {
  std::string path = ReplaceNoCase(configPath, "%emupath%", folders.emulatorFolder);
  path = ReplaceNoCase(path, "%home%", folders.home);
  path = ReplaceNoCase(path, "%config%", folders.configHome);
  // A path not starting with "/" after replacement is taken as relative to the emulator folder, so
  // "cfg/x.ini" gets the emulator folder in front. An empty path stays empty.
  if (!path.empty() && path[0] != '/') path = folders.emulatorFolder + path;
  return path;
}

FileRefusal EmulatorFileRefusal(const std::string& path) {
  if (HoldsParentStep(path))
    return {"The path " + path + " holds \"..\", so nothing is written into it."};
  std::error_code failure;
  fs::path real = fs::canonical(path, failure);
  // A failed canonical call, or anything but a regular file, is reported as missing with the
  // second field set to true, unlike the ".." refusals.
  if (failure || !fs::is_regular_file(real))
    return {path + " does not exist, so nothing is written into it.", true};
  if (HoldsParentStep(real))
    return {"The path " + path + " leads through \"..\", so nothing is written into it."};
  return {};
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
  std::error_code failure;
  fs::path real = fs::canonical(path, failure);
  if (failure) return false;
  fs::path realFolder = fs::canonical(folder, failure);
  if (failure) return false;
  std::string inside = AddBackslash(realFolder.string());
  // Both sides are made canonical before the text prefix comparison. A path or folder that cannot
  // be resolved is never inside.
  return real.string().starts_with(inside);
}

std::vector<std::string> TakeMultiLineEntries(std::vector<EmulatorFileEntry>& entries,
                                              const std::string& path) {
  std::vector<std::string> refusals;
  std::vector<EmulatorFileEntry> kept;
  for (EmulatorFileEntry& entry : entries) {
    const std::string all = entry.section + entry.key + entry.value;
    // The three-character string puts a NUL among the refused characters. Section, key and value
    // are checked together.
    if (all.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) {
      kept.push_back(std::move(entry));
      continue;
    }
    refusals.push_back("The value of " + entry.field +
                       " holds a line break, which would add lines to " + path +
                       "; it is not written.");
  }
  // Accepted entries keep their order, and each refused entry yields one message naming its field.
  entries = std::move(kept);
  return refusals;
}

FileText ApplyEntries(FileText file, int style, const std::vector<EmulatorFileEntry>& entries) {
  // The ini style stores all entries through one ProfileSections built from the whole file; other
  // styles go entry by entry.
  if (style == kCfgStyleIni) {
    ProfileSections profile(file);
    for (const EmulatorFileEntry& entry : entries)
      profile.Store(entry.section, entry.key, entry.value);
    return profile.File();
  }
  for (const EmulatorFileEntry& entry : entries) {
    file.text = ApplyEntry(file.text, style, entry);
    // A file kept in Windows-1252 is stored as UTF-8 once a character has no byte there, and
    // read back as UTF-8 when its bytes happen to be valid UTF-8.
    if (file.windows1252) file = DecodeFileTextKeepingCodePage(EncodeFileText(file.text, true));
  }
  return file;
}

void WriteEmulatorFile(AppState& state, const std::string& path, int style,
                       const std::vector<EmulatorFileEntry>& entries) {
  // An over-long ini value only brings up a warning for that entry; it is still written.
  if (style == kCfgStyleIni)
    for (const EmulatorFileEntry& entry : entries)
      if (Utf8Length(entry.value) > kIniWriteWarningLength)
        ShowMessage(state, kTextValueTooLong, kMbOk | kMbCritical, kTitleValueTooLong);
  const FileText before = DecodeFileTextKeepingCodePage(ReadFileBytes(path));
  const FileText after = ApplyEntries(before, style, entries);
  // An unchanged text and code page leaves the file untouched, with no rewrite.
  if (after.text == before.text && after.windows1252 == before.windows1252) return;
  ReplaceFileAtomically(path, EncodeFileText(after.text, after.windows1252));
}

std::string AllowWriteQuestion(const std::string& profileName, const std::string& path) {
  return "The profile of " + profileName + " writes options into\n" + path + "\nAllow this?";
}

bool AllowedToWriteOutside(AppState& state, const std::string& profileName,
                           const std::string& path) {
  // Only the exact path last allowed for this profile skips the question. A new path asks again,
  // and a yes replaces the stored path.
  if (ReadProfileKey(state, state.appDir + kSettingsFile, kAllowedWritesSection, profileName) ==
      path)
    return true;
  // Any answer but yes refuses and stores nothing.
  if (ShowMessage(state, AllowWriteQuestion(profileName, path), kMbYesNo | kMbQuestion) != kIdYes)
    return false;
  WriteProfileKey(state, state.appDir + kSettingsFile, kAllowedWritesSection, profileName, path);
  return true;
}

}  // namespace zd
