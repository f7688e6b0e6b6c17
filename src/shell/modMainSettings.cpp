#include "shell/modMainSettings.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"
#include "shell/modMessages.h"
#include "shell/modStartup.h"

namespace zd {

namespace {

std::vector<std::string> ProfileLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string bytes;
  try {
    bytes = ReadFileBytes(file);
  } catch (const ZdError&) {
    return lines;
  }
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool IsSection(const std::string& line, const std::string& section) {
  return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
         EqualsNoCase(line.substr(1, line.size() - 2), section);
}

bool IsKey(const std::string& line, const std::string& key) {
  const size_t equals = line.find('=');
  return equals != std::string::npos && EqualsNoCase(line.substr(0, equals), key);
}

}  // namespace

std::string ReadProfileKey(AppState&, const std::string& file, const std::string& section,
                           const std::string& key) {
  bool inSection = false;
  for (const std::string& line : ProfileLines(file)) {
    if (!line.empty() && line.front() == '[') {
      inSection = IsSection(line, section);
    } else if (inSection && IsKey(line, key)) {
      return line.substr(line.find('=') + 1);
    }
  }
  return "";
}

void WriteProfileKey(AppState& state, const std::string& file, const std::string& section,
                     const std::string& key, const std::string& value) {
  std::vector<std::string> lines = ProfileLines(file);
  bool inSection = false;
  bool written = false;
  size_t sectionEnd = lines.size();
  for (size_t i = 0; i < lines.size() && !written; ++i) {
    if (!lines[i].empty() && lines[i].front() == '[') {
      if (inSection) {
        sectionEnd = i;
        break;
      }
      inSection = IsSection(lines[i], section);
      if (inSection) sectionEnd = lines.size();
    } else if (inSection && IsKey(lines[i], key)) {
      lines[i] = key + "=" + value;
      written = true;
    }
  }
  if (!written) {
    if (!inSection) {
      if (!lines.empty() && !lines.back().empty()) lines.push_back("");
      lines.push_back("[" + section + "]");
      sectionEnd = lines.size();
    }
    lines.insert(lines.begin() + static_cast<long>(sectionEnd), key + "=" + value);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  RunStep(state, "clsCfgWriter.WriteData", [&] { ReplaceFileAtomically(file, text); });
}

namespace {

std::string SettingsFile(const AppState& state) { return state.appDir + kSettingsFile; }

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ReadOrDefault(AppState& state, const char* key, const char* fallback) {
  std::string value = ReadProfileKey(state, SettingsFile(state), "Updates", key);
  return value.empty() ? fallback : value;
}

}  // namespace

void ReadSkinPointer(AppState& state) {
  const std::string value = ReadProfileKey(state, state.appDir + kVisualsFile, "PointTo", "Skin");
  SkinPointer pointer = ResolveSkinPointer(value, state.appDir, IsRegularFile);
  state.skinFolder = pointer.folder;
  state.skinFileName = pointer.fileName;
}

void WriteAppDirInfo(AppState& state) {
  std::string folder = state.configDir;
  if (!folder.empty() && folder.back() != '/') folder += '/';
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
  return places;
}

void WriteLastPlaces(AppState& state) {
  const std::string file = SettingsFile(state);
  WriteProfileKey(state, file, "Preferences", "Last Mode", LastModeText(state.listMode));
  WriteProfileKey(state, file, "Preferences", "Last Folder", state.currentFolder);
  WriteProfileKey(state, file, "Preferences", "Last Arcade", state.currentArcadeFile);
  WriteProfileKey(state, file, "Preferences", "Last Mame", state.currentMameFile);
}

void RunSaturdayCheck(AppState& state, std::chrono::year_month_day today,
                      const std::function<void()>& openUpdatesBoard) {
  const std::string file = SettingsFile(state);
  SaturdayDecision decision = DecideSaturdayQuestion(today, "");
  if (!decision.recordDate) return;
  decision = DecideSaturdayQuestion(today, ReadProfileKey(state, file, "Updates", "LastCheck"));
  if (decision.ask) {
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
