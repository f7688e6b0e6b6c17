/*
 * Loads the three setup files of the program folder into SetupTables, saves them again, and
 * answers the setup dialog's lookups by name. Reading goes file by file, and each file is read in
 * its own RunStep, so a failure in one file is reported under the loading location while the
 * others still load. After reading, the tables are topped up to their minimum shapes: at least
 * kMinEmulatorLists lists, each with at least one record; at least one plug-in; and complete
 * built-in groups. AddEmu relies on those placeholder records. Saving writes each file in a
 * separate step and also returns false when any one of them fails.
 */
#include "emulators/modSetupData.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "emulators/modSetupFiles.h"
#include "shell/AppState.h"
#include "shell/RecordReader.h"
#include "shell/SettingTable.h"
#include "shell/SoundEvents.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modPatterns.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

// This is the location under which RunStep reports every failing loading step.
constexpr const char* kLoadLocation = "frmMain.LoadEmuIndex";

struct BuiltInDefaults {
  const char* name;
  const char* shortName;
  const char* extensions;
  // These values are copied into the group as they are. CompleteBuiltInGroups uses them only where
  // the stored value is 0.
  int32_t nameOffset;
  int32_t nameLength;
  // The number becomes both icon paths ("n" followed by the number) and the IconIndex.
  int icon;
  bool alphaTest;
};

// The extension lists also hold .gen, .gbc and .z64, the names most dumps of those consoles
// carry today.
constexpr BuiltInDefaults kBuiltIn[kBuiltInGroupCount] = {
    {"Arcade", "arcade", " zdArcade ", -255, -255, 23, false},
    {"Sega Genesis", "genesis", " smd md bin gen ", -1, -1, 13, false},
    {"Nintendo Gameboy", "gameboy", " gb gbc ", 308, 15, 10, false},
    {"Sega Master System", "sms", " sms ", -255, -255, 18, false},
    {"Nintendo Entertainment System", "nes", " nes ", -255, -255, 15, false},
    {"PC Engine / Turbo Graphix 16", "pce", " pce ", -255, -255, 16, true},
    {"Super Nintendo Entertainment System", "snes", " smc swc fig sfc 1 078 058 ", -3, -3, 19,
     false},
    {"Nintendo Virtual Boy", "vb", " vb ", -4, -4, 22, false},
    {"Nintendo 64", "n64", " n64 v64 u64 z64 ", -2, -2, 14, false},
    {"Mame", "mame", " ", -255, -255, 12, false},
    {"Text file", "text", " diz txt doc me ", -255, -255, 20, false},
    {"Folder", "folder", " ", -255, -255, 9, false},
    {"Compressed archive", "zip", " zip rar arj lzh lha ", -255, -255, 21, false},
};

std::string FilePath(const AppState& state, const char* name) {
  return AddBackslash(state.appDir) + name;
}

// A reader of the file; an empty one when it does not exist (a missing file reads as an
// empty one).
RecordReader OpenIfPresent(const std::string& path) {
  std::error_code ignored;
  // An error while checking counts as absent, so the file is read as empty and not reported.
  if (!std::filesystem::exists(path, ignored)) return RecordReader(std::string());
  return RecordReader::FromFile(path);
}

void RemoveIfPresent(const std::string& path) {
  std::error_code failure;
  // std::filesystem::remove with an error code treats a missing file as no error, so only a real
  // failure to remove throws.
  std::filesystem::remove(path, failure);
  if (failure) throw ZdError::FromErrno(failure.value(), path);
}

// A file that ends inside its records: what came before stays loaded, the rest is reported.
ZdError CutFileError(const std::string& path) {
  // Because the decoders push records into the tables as they read, the records before the cut
  // stay in place.
  return ZdError(kErrInputPastEnd, "The file " + path +
                                       " ends inside its records; what it held up to there was "
                                       "loaded, the rest starts empty");
}

template <typename Decode>
void DecodeReportingCut(const std::string& path, const RecordReader& file, Decode decode) {
  // An empty reader (a missing or zero-length file) is never decoded, so its tables stay empty for
  // the defaults below.
  if (file.Size() == 0) return;
  try {
    decode();
  } catch (const ZdError& error) {
    // Any other error passes on unchanged. A read past the end becomes the cut-file error, which
    // names the path.
    if (error.Number() != kErrInputPastEnd) throw;
    throw CutFileError(path);
  }
}

std::string OldSetupFileText() {
  return "Sorry, you have an old version of the setup data file, which is incompatible with "
         "this version of Zephyrdeck.\r\n\r\nZephyrdeck has to delete this file. If you want to "
         "back it up, now's your chance. After you're done, click OK";
}

// A table that holds only records with no name and no program path counts as no plug-ins.
bool PluginTableExists(const std::vector<Plugin>& plugins) {
  for (const Plugin& plugin : plugins)
    if (!plugin.Name.empty() || !plugin.ProgramPath.empty()) return true;
  return false;
}

}  // namespace

EmuGroup BuiltInGroup(int number) {
  // The number is not checked, so the caller must keep it below kBuiltInGroupCount.
  const BuiltInDefaults& d = kBuiltIn[number];
  EmuGroup group;
  group.Name = d.name;
  group.ShortName = d.shortName;
  group.Extensions = d.extensions;
  group.Displayed = true;
  group.LargeIconPath = "n" + std::to_string(d.icon);
  group.SmallIconPath = "n" + std::to_string(d.icon);
  group.IconIndex = d.icon;
  group.NameOffset = d.nameOffset;
  group.NameLength = d.nameLength;
  group.AlphaTest = d.alphaTest;
  return group;
}

void CompleteBuiltInGroups(std::vector<EmuGroup>& groups) {
  // Groups that a short file lacks are added here as empty records, and the loop below fills them
  // from the defaults.
  if (groups.size() < static_cast<size_t>(kBuiltInGroupCount)) groups.resize(kBuiltInGroupCount);
  for (int n = 0; n < kBuiltInGroupCount; ++n) {
    EmuGroup& group = groups[n];
    const EmuGroup defaults = BuiltInGroup(n);
    if (group.Name.empty()) group.Name = defaults.Name;
    if (group.ShortName.empty()) group.ShortName = defaults.ShortName;
    if (group.Extensions.empty()) group.Extensions = defaults.Extensions;
    // Zero means unset. For example, a Gameboy group stored with NameOffset 0 gets 308, and one
    // stored with 5 keeps 5.
    if (group.NameOffset == 0) group.NameOffset = defaults.NameOffset;
    if (group.NameLength == 0) group.NameLength = defaults.NameLength;
    // AlphaTest is always taken from the defaults, and Displayed is always forced to true,
    // whatever the file held.
    group.AlphaTest = defaults.AlphaTest;
    if (group.LargeIconPath.empty()) group.LargeIconPath = defaults.LargeIconPath;
    if (group.SmallIconPath.empty()) group.SmallIconPath = defaults.SmallIconPath;
    if (group.IconIndex == 0) group.IconIndex = defaults.IconIndex;
    group.Displayed = true;
  }
}

SetupTables ReadSetupTables(AppState& state, bool mayDelete) {
  SetupTables tables;

  // 1-3: emulator lists and archivers.
  std::string emulatorsPath = FilePath(state, kEmulatorsFileName);
  // The reader starts empty, so if opening fails inside the step, the header check and the
  // decoding see an empty file.
  RecordReader emulators{std::string()};
  std::string start;
  RunStep(state, kLoadLocation, [&] {
    emulators = OpenIfPresent(emulatorsPath);
    RecordReader header = emulators;  // the header is looked at before any record is read
    // The min covers files shorter than the header. A zero-byte file yields an empty start, which
    // is accepted because all of its zero bytes are zero.
    start = header.ReadBytes(std::min(header.Size(), std::strlen(kEmulatorsHeader)));
  });
  if (!EmulatorsHeaderAccepted(start)) {
    // The reader is emptied so that none of a rejected file is decoded, whether or not the file is
    // deleted.
    emulators = RecordReader(std::string());
    if (mayDelete) {
      // The message is shown before removing the file, which gives the user a chance to copy it
      // first.
      ShowMessage(state, OldSetupFileText(), kMbOk | kMbCritical);
      RunStep(state, kLoadLocation, [&] { RemoveIfPresent(emulatorsPath); });
    } else {
      RunStep(state, kLoadLocation, [&] {
        // Throwing inside RunStep reports the rejected file as a failing step while the file stays
        // on disk, and loading goes on with empty lists.
        throw ZdError(kErrInvalidFileFormat,
                      emulatorsPath + " is a setup data file of another version");
      });
    }
  }
  RunStep(state, kLoadLocation, [&] {
    DecodeReportingCut(emulatorsPath, emulators, [&] {
      DecodeEmulatorsFile(emulators, tables.emulatorLists, tables.archivers);
    });
  });
  // The table is padded to kMinEmulatorLists lists, and then each list gets one empty record if it
  // has none, the placeholder that AddEmu reuses.
  if (tables.emulatorLists.size() < static_cast<size_t>(kMinEmulatorLists))
    tables.emulatorLists.resize(kMinEmulatorLists);
  for (EmulatorList& list : tables.emulatorLists)
    if (list.Emulators.empty()) list.Emulators.emplace_back();

  // 4: plug-ins.
  std::string pluginsPath = FilePath(state, kPluginsFileName);
  RunStep(state, kLoadLocation, [&] {
    RecordReader plugins = OpenIfPresent(pluginsPath);
    DecodeReportingCut(pluginsPath, plugins, [&] { DecodePluginsFile(plugins, tables.plugins); });
  });
  // A single empty plug-in record stands for "no plug-ins"; PluginTableExists treats it as none on
  // save.
  if (tables.plugins.empty()) tables.plugins.emplace_back();

  // 5-6: groups, with the built-in ones completed.
  std::string groupsPath = FilePath(state, kGroupsFileName);
  RunStep(state, kLoadLocation, [&] {
    RecordReader groups = OpenIfPresent(groupsPath);
    DecodeReportingCut(groupsPath, groups, [&] { DecodeGroupsFile(groups, tables.groups); });
  });
  // Completion runs even after a failed or cut groups file, so the built-in groups always exist.
  CompleteBuiltInGroups(tables.groups);
  return tables;
}

void LoadEmuIndex(AppState& state) { state.setup = ReadSetupTables(state); }

void SavePluginTable(AppState& state, const std::vector<Plugin>& plugins) {
  std::string path = FilePath(state, kPluginsFileName);
  // When there are no plug-ins, the file is removed and Plugins.ini is left untouched.
  if (!PluginTableExists(plugins)) {
    RemoveIfPresent(path);
    return;
  }
  EncodePluginsFile(plugins).SaveTo(path);
  for (const Plugin& plugin : plugins) {
    // Each plug-in's settings are keyed by its Name.
    WriteSettingText(state, kSettingPluginEmulators, plugin.EmulatorSwitches, plugin.Name);
    WriteSettingText(state, kSettingPluginMisc, plugin.Misc, plugin.Name);
  }
}

bool SaveItems(AppState& state, const SetupTables& dialogTables) {
  const char* location = "frmSetup.SaveItems";
  // Each file is written in its own RunStep, so one failure does not stop the others, and &= keeps
  // any false result.
  bool saved = RunStep(state, location, [&] {
    state.GetHost().PlaySoundEvent(kSoundEventSaveSettings);
    EncodeEmulatorsFile(dialogTables.emulatorLists, dialogTables.archivers)
        .SaveTo(FilePath(state, kEmulatorsFileName));
    // This runs only after SaveTo returns, so archivers are taken into the program-wide table only
    // when Emulators.zdData was written.
    state.setup.archivers = dialogTables.archivers;
  });
  saved &= RunStep(state, location, [&] { SavePluginTable(state, dialogTables.plugins); });
  saved &= RunStep(state, location, [&] {
    EncodeGroupsFile(dialogTables.groups).SaveTo(FilePath(state, kGroupsFileName));
  });
  return saved;
}

int AddEmu(std::vector<EmulatorList>& lists, int group, const std::string& name) {
  if (!IsFilled_Emus(lists, group)) return -1;
  std::vector<Emulator>& emulators = lists[group].Emulators;
  for (size_t i = 0; i < emulators.size(); ++i)
    if (MatchesLike(emulators[i].Name, name)) return static_cast<int>(i);
  size_t index = emulators.size();
  if (emulators.empty()) {
    emulators.emplace_back();
    index = 0;
  } else if (emulators.size() == 1 && emulators[0].ExeName.empty() && emulators[0].Name.empty()) {
    index = 0;
  } else {
    emulators.emplace_back();
  }
  emulators[index].Name = name;
  return static_cast<int>(index);
}

bool IsFilled_Emus(const std::vector<EmulatorList>& lists, int group) {
  return group >= 0 && group < static_cast<int>(lists.size());
}

int FindGroup(const std::vector<EmuGroup>& groups, const std::string& text) {
  // Name is tried before ShortName, group by group, so an earlier group matched by its ShortName
  // beats a later one matched by its Name.
  for (size_t i = 0; i < groups.size(); ++i)
    if (MatchesLike(groups[i].Name, text) || MatchesLike(groups[i].ShortName, text))
      return static_cast<int>(i);
  return -1;
}

}  // namespace zd
