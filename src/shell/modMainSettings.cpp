/*
 * Reads and writes the front end's named settings and a few raw INI keys, and supplies the
 * built-in defaults for empty addresses. Each write of a value goes through RunStep, so a failure
 * is reported under "clsCfgWriter.WriteData" and the caller goes on. The last rom's file name is
 * escaped by FileNameSetting before it is stored and restored by FileNameFromSetting when it is
 * read, so it survives the text file byte for byte.
 */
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
// Only ZD_DEFAULT_HOMEPAGE is tested: a build that defines it must define all four, and a build
// that defines none gets four empty addresses.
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
  clsCfgWriter ini(state, file, section, key);
  ini.GetData();
  return ini.KeyData;
}

void WriteProfileKey(AppState& state, const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value) {
  clsCfgWriter ini(state, file, section, key);
  ini.KeyData = value;
  // A failed write is reported inside RunStep and not thrown, so this returns normally either way.
  RunStep(state, "clsCfgWriter.WriteData", [&] { ini.WriteData(); });
}

namespace {

std::string ReadOrDefault(AppState& state, const Setting& setting, const char* fallback) {
  std::string value = ReadSettingText(state, setting);
  // A missing value and an empty one are treated alike: both give the fallback, so the setting
  // cannot hold an empty address.
  return value.empty() ? fallback : value;
}

// Stored as Setup's options are, a failed write reported where it happened.
void WriteSetting(AppState& state, const Setting& setting, const std::string& value) {
  RunStep(state, "clsCfgWriter.WriteData", [&] { WriteSettingText(state, setting, value); });
}

}  // namespace

void ReadSkinPointer(AppState& state) {
  const std::string value = ReadSettingText(state, kSettingSkinPointer);
  SkinPointer pointer = ResolveSkinPointer(value, state.appDir, IsFile);
  state.SkinFolder = pointer.folder;
  state.SkinFileName = pointer.fileName;
}

void WriteAppDirInfo(AppState& state) {
  const std::string folder = AddBackslash(state.configDir);
  // A new account may not have its configuration folder yet.
  std::error_code error;
  // create_directories also makes missing parents and treats an existing folder as no error; a
  // real failure is thrown before anything is written.
  std::filesystem::create_directories(folder, error);
  if (error) throw ZdError::FromErrno(error.value(), folder);
  WriteSetting(state, kSettingAppDir, state.appDir);
}

LastPlaces ReadLastPlaces(AppState& state) {
  LastPlaces places;
  places.mode = ParseLastMode(ReadSettingText(state, kSettingLastMode));
  places.folder = ReadSettingText(state, kSettingLastFolder);
  places.arcadeFile = ReadSettingText(state, kSettingLastArcade);
  places.mameFile = ReadSettingText(state, kSettingLastMame);
  // Only the rom is escaped when it is written, so only the rom is decoded here.
  places.rom = FileNameFromSetting(ReadSettingText(state, kSettingLastRom));
  return places;
}

std::string FileNameSetting(const std::string& fileName) {
  // The settings file is text: bytes of a name that is not UTF-8 would be read as characters.
  const bool utf8 = IsValidUtf8(fileName);
  // first and last keep the blanks inside the name and escape only those at either end: " a b "
  // becomes "%20a b%20".
  const size_t first = fileName.find_first_not_of(" \t");
  const size_t last = fileName.find_last_not_of(" \t");
  std::string value;
  for (size_t i = 0; i < fileName.size(); ++i) {
    const auto c = static_cast<unsigned char>(fileName[i]);
    // All blanks: first is npos, so every one of them is at an end.
    const bool blankAtEnd = (c == ' ' || c == '\t') && (i < first || i > last);
    // An escaped byte becomes "%" and two upper-case hex digits, high half first; "%" itself gives
    // "%25", so a stored "%" always starts an escape.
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
    // i + 2 < size is checked before either digit is read, so a "%" in the last two places is
    // copied as it is; lower-case digits are accepted too.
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
  // Each key is its own write: if one fails it is reported and the rest are still written.
  WriteSetting(state, kSettingLastMode, LastModeText(state.listMode));
  WriteSetting(state, kSettingLastFolder, state.currentFolder);
  WriteSetting(state, kSettingLastArcade, state.currentArcadeFile);
  WriteSetting(state, kSettingLastMame, state.currentMameFile);
  WriteSetting(state, kSettingLastRom, FileNameSetting(currentRom));
}

namespace {
constexpr const char* kDescending = "Descending";
}  // namespace

ListSort ReadListSort(AppState& state) {
  ListSort sort;
  sort.column = ReadChoiceSetting(state, kSettingSortColumn);
  // Only "Descending", in any letter case, turns the order around; anything else reads as
  // ascending.
  sort.descending = EqualsNoCase(ReadSettingText(state, kSettingSortOrder), kDescending);
  return sort;
}

void WriteListSort(AppState& state, const ListSort& sort) {
  RunStep(state, "clsCfgWriter.WriteData",
          [&] { WriteChoiceSetting(state, kSettingSortColumn, sort.column); });
  WriteSetting(state, kSettingSortOrder, sort.descending ? kDescending : "Ascending");
}

void RunSaturdayCheck(AppState& state, std::chrono::year_month_day today,
                      const std::function<void()>& openUpdatesBoard) {
  // The first decision, given no stored date, only settles whether today is to be recorded at all;
  // the stored date is read only when it is.
  SaturdayDecision decision = DecideSaturdayQuestion(today, "");
  if (!decision.recordDate) return;
  decision = DecideSaturdayQuestion(today, ReadSettingText(state, kSettingLastCheck));
  // Without an update service there is no board to read; the date is still recorded.
  if (decision.ask && UpdateServiceConfigured(state)) {
    if (ShowMessage(state, kSaturdayQuestion, kMbYesNo | kMbQuestion) == kIdYes && openUpdatesBoard)
      openUpdatesBoard();
  }
  // The date is written whether the question was asked, answered No, or skipped for want of an
  // update service.
  WriteSetting(state, kSettingLastCheck, CheckDateText(today));
}

std::string GetHomepageLocation(AppState& state) {
  return ReadOrDefault(state, kSettingHomepageLocation, kDefaultHomepageLocation);
}
std::string GetUpdatesWebsite(AppState& state) {
  return ReadOrDefault(state, kSettingUpdatesWebsite, kDefaultUpdatesWebsite);
}
std::string GetSkinsPageLocation(AppState& state) {
  return ReadOrDefault(state, kSettingSkinsPageLocation, kDefaultSkinsPageLocation);
}
std::string GetDatafileLocation(AppState& state) {
  return ReadOrDefault(state, kSettingDatafileLocation, kDefaultDatafileLocation);
}

std::string GetDefaultFontTag(AppState& state) {
  std::string tag = ReadSettingText(state, kSettingDefaultFontTag);
  // An empty tag is replaced by the default and written back, so afterwards the file holds the tag
  // in use.
  if (tag.empty()) {
    tag = kDefaultFontTag;
    WriteSetting(state, kSettingDefaultFontTag, tag);
  }
  return tag;
}

}  // namespace zd
