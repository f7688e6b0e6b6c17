#include "shell/modMainSettings.h"

#include <sys/stat.h>

#include <filesystem>

#include "shell/TextEncoding.h"
#include "shell/clsCfgWriter.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modReplaceFile.h"
#include "shell/modStartup.h"
#include "shell/modTextCase.h"
#include "shell/modWebAddress.h"

#ifndef ZD_DEFAULT_HOMEPAGE
#define ZD_DEFAULT_HOMEPAGE ""
#define ZD_DEFAULT_SKINS_PAGE ""
#define ZD_DEFAULT_UPDATES_WEBSITE ""
#define ZD_DEFAULT_DATAFILE ""
#endif

namespace zd {

const char* const kDefaultHomepageLocation = ZD_DEFAULT_HOMEPAGE;
const char* const kDefaultUpdatesWebsite = ZD_DEFAULT_UPDATES_WEBSITE;
const char* const kDefaultSkinsPageLocation = ZD_DEFAULT_SKINS_PAGE;
const char* const kDefaultDatafileLocation = ZD_DEFAULT_DATAFILE;

std::string ReadProfileKey(AppState& state, const std::string& file, const std::string& section,
                           const std::string& key) {
  clsCfgWriter ini(state);
  ini.FileName = file;
  ini.Header = section;
  ini.KeyName = key;
  ini.GetData();
  return ini.KeyData;
}

void WriteProfileKey(AppState& state, const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value) {
  clsCfgWriter ini(state);
  ini.FileName = file;
  ini.Header = section;
  ini.KeyName = key;
  ini.KeyData = value;
  RunStep(state, "clsCfgWriter.WriteData", [&] { ini.WriteData(); });
}

namespace {

std::string SettingsFile(const AppState& state) { return state.appDir + kSettingsFile; }

std::string ReadOrDefault(AppState& state, const char* key, const char* fallback) {
  std::string value = ReadProfileKey(state, SettingsFile(state), "Updates", key);
  return value.empty() ? fallback : value;
}

}  // namespace

void ReadSkinPointer(AppState& state) {
  const std::string value = ReadProfileKey(state, state.appDir + kVisualsFile, "PointTo", "Skin");
  SkinPointer pointer = ResolveSkinPointer(value, state.appDir, IsFile);
  state.SkinFolder = pointer.folder;
  state.SkinFileName = pointer.fileName;
}

void WriteAppDirInfo(AppState& state) {
  const std::string folder = AddBackslash(state.configDir);
  // A new account may not have its configuration folder yet.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw ZdError::FromErrno(error.value(), folder);
  WriteProfileKey(state, folder + kAppDirInfoFile, "Information", "AppDir", state.appDir);
}

LastPlaces ReadLastPlaces(AppState& state) {
  const std::string file = SettingsFile(state);
  LastPlaces places;
  places.mode = ParseLastMode(ReadProfileKey(state, file, "Preferences", "Last Mode"));
  places.folder = ReadProfileKey(state, file, "Preferences", "Last Folder");
  places.arcadeFile = ReadProfileKey(state, file, "Preferences", "Last Arcade");
  places.mameFile = ReadProfileKey(state, file, "Preferences", "Last Mame");
  places.rom = FileNameFromSetting(ReadProfileKey(state, file, "Preferences", "Last Rom"));
  return places;
}

std::string FileNameSetting(const std::string& fileName) {
  // The settings file is text: bytes of a name that is not UTF-8 would be read as characters.
  const bool utf8 = IsValidUtf8(fileName);
  const size_t first = fileName.find_first_not_of(" \t");
  const size_t last = fileName.find_last_not_of(" \t");
  std::string value;
  for (size_t i = 0; i < fileName.size(); ++i) {
    const auto c = static_cast<unsigned char>(fileName[i]);
    // All blanks: first is npos, so every one of them is at an end.
    const bool blankAtEnd = (c == ' ' || c == '\t') && (i < first || i > last);
    if (c == '%' || c < 0x20 || c == 0x7f || blankAtEnd || (c >= 0x80 && !utf8)) {
      constexpr char kHex[] = "0123456789ABCDEF";
      value += '%';
      value += kHex[c >> 4];
      value += kHex[c & 15];
    } else {
      value += static_cast<char>(c);
    }
  }
  return value;
}

std::string FileNameFromSetting(const std::string& value) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string name;
  for (size_t i = 0; i < value.size(); ++i) {
    const int high = value[i] == '%' && i + 2 < value.size() ? digit(value[i + 1]) : -1;
    const int low = high >= 0 ? digit(value[i + 2]) : -1;
    if (low >= 0) {
      name += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      name += value[i];  // a "%" not followed by two hex digits stands for itself
    }
  }
  return name;
}

void WriteLastPlaces(AppState& state, const std::string& currentRom) {
  const std::string file = SettingsFile(state);
  WriteProfileKey(state, file, "Preferences", "Last Mode", LastModeText(state.listMode));
  WriteProfileKey(state, file, "Preferences", "Last Folder", state.currentFolder);
  WriteProfileKey(state, file, "Preferences", "Last Arcade", state.currentArcadeFile);
  WriteProfileKey(state, file, "Preferences", "Last Mame", state.currentMameFile);
  WriteProfileKey(state, file, "Preferences", "Last Rom", FileNameSetting(currentRom));
}

namespace {
constexpr int kListColumns = 3;
constexpr const char* kDescending = "Descending";
}  // namespace

ListSort ReadListSort(AppState& state) {
  const std::string file = SettingsFile(state);
  ListSort sort;
  const std::string column = ReadProfileKey(state, file, "Preferences", "Sort Column");
  if (column.size() == 1 && column[0] >= '0' && column[0] < '0' + kListColumns)
    sort.column = column[0] - '0';
  sort.descending =
      EqualsNoCase(ReadProfileKey(state, file, "Preferences", "Sort Order"), kDescending);
  return sort;
}

void WriteListSort(AppState& state, const ListSort& sort) {
  const std::string file = SettingsFile(state);
  WriteProfileKey(state, file, "Preferences", "Sort Column", std::to_string(sort.column));
  WriteProfileKey(state, file, "Preferences", "Sort Order",
                  sort.descending ? kDescending : "Ascending");
}

void RunSaturdayCheck(AppState& state, std::chrono::year_month_day today,
                      const std::function<void()>& openUpdatesBoard) {
  const std::string file = SettingsFile(state);
  SaturdayDecision decision = DecideSaturdayQuestion(today, "");
  if (!decision.recordDate) return;
  decision = DecideSaturdayQuestion(today, ReadProfileKey(state, file, "Updates", "LastCheck"));
  // Without an update service there is no board to read; the date is still recorded.
  if (decision.ask && UpdateServiceConfigured(state)) {
    if (ShowMessage(state, kSaturdayQuestion, kMbYesNo | kMbQuestion) == kIdYes && openUpdatesBoard)
      openUpdatesBoard();
  }
  WriteProfileKey(state, file, "Updates", "LastCheck", CheckDateText(today));
}

std::string GetHomepageLocation(AppState& state) {
  return ReadOrDefault(state, "Homepage Location", kDefaultHomepageLocation);
}
std::string GetUpdatesWebsite(AppState& state) {
  return ReadOrDefault(state, "Updates Website", kDefaultUpdatesWebsite);
}
std::string GetSkinsPageLocation(AppState& state) {
  return ReadOrDefault(state, "Skins Page Location", kDefaultSkinsPageLocation);
}
std::string GetDatafileLocation(AppState& state) {
  return ReadOrDefault(state, "Datafile Location", kDefaultDatafileLocation);
}

std::string GetDefaultFontTag(AppState& state) {
  std::string tag = ReadProfileKey(state, SettingsFile(state), "HTML", "Default font tag");
  if (tag.empty()) {
    tag = kDefaultFontTag;
    WriteProfileKey(state, SettingsFile(state), "HTML", "Default font tag", tag);
  }
  return tag;
}

}  // namespace zd
