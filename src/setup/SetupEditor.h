#pragma once
// What the setup dialog edits: copies of the groups, the emulator lists, the archivers, the
// plug-ins and the options of Appearances.ini, with every operation of its pages. Questions go
// through the host; no file changes before Save.
#include <string>
#include <vector>

#include "setup/SetupOptions.h"
#include "setup/modAutoSetup.h"
#include "shell/AppState.h"
#include "shell/modDialogFilter.h"

namespace zd {

inline constexpr const char* kTextTypeEmulatorName = "Type in the name of the emulator";
inline constexpr const char* kTextNothingToRemove =
    "Sorry, you can't remove an item when there aren't any present!";
inline constexpr const char* kTextNothingToDefault =
    "Sorry, you need to have an emulator present to set a default!";
// "Default emulator: none": the group has no emulator to start.
inline constexpr const char* kTextNoDefaultEmulator = "none";
// A name offset (and its length) that reads no name from the rom.
inline constexpr const char* kTextNameNotUsed = "not used";
// What "New" puts in "Param order:": the rom as one argument, then the configured parameters.
inline constexpr const char* kNewEmulatorParamOrder = "\"%rompath%%rom%\" %params%";
// Asked on OK, followed by the emulators ("group: name") whose template names no rom.
inline constexpr const char* kTextNoRomInTemplate =
    "The \"Param order:\" of these emulators has no %rom%, so they would start without the rom:";
inline constexpr const char* kTextSaveAnyway = "Save anyway?";
inline constexpr const char* kFilterPrograms =
    "Executable files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat|All files (*.*)|*.*|";
inline constexpr const char* kFilterArchiverPrograms =
    "Executable files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat";
inline constexpr const char* kFilterProfiles = "HTML Profiles (*.htm*)|*.htm*|All Files (*.*)|*.*|";
inline constexpr const char* kFilterPictures = kPictureFileFilter;
inline constexpr const char* kTitlePickBackground = "Select background image";
inline constexpr const char* kTitlePickMediaFolder = "Select folder for screenshots, sounds, etc.";

// The archiver drop-down's entries, in archiver table order.
inline constexpr const char* kArchiverNames[] = {"Arj", "Rar", "Lha"};

// The Emu Groups page's "Name Offset:" and "Name Length:": the numbers, or kTextNameNotUsed
// when the offset reads no name.
std::string NameOffsetText(const EmuGroup& group);
std::string NameLengthText(const EmuGroup& group);

enum class EmulatorField { ProgramPath, ExeName, ParamOrder, ProfilePath };

class SetupEditor {
 public:
  // Copies the groups and the plug-in table the program holds; LoadItems reads the rest.
  explicit SetupEditor(AppState& state);

  // Emulators.zdData into the copies (every list it holds, and one for each group) and the
  // options of Appearances.ini. A setup file of another version is shown and deleted.
  void LoadItems();
  // Identifies the plug-ins of the "Plugins" folder; without any the loaded table stays.
  void LoadPlugins();

  const SetupTables& Tables() const { return tables_; }
  SetupOptions& Options() { return options_; }
  const SetupOptions& Options() const { return options_; }

  // ---- Emulators page
  int SelectedGroup() const { return group_; }
  int SelectedEmulator() const { return emulator_; }
  // Selects the group and its first emulator.
  void SelectGroup(int group);
  void SelectEmulator(int index);
  // The drop-down's entries: every emulator's name, or one empty entry.
  std::vector<std::string> EmulatorNames() const;
  // Arcade, folders and archives have no emulators to set up.
  bool EmulatorControlsEnabled() const;
  // The text boxes: only for an emulator that has a name.
  bool EmulatorFieldsEnabled() const;
  // "Default emulator: Snes9x", "Default emulator: none" without emulators.
  std::string DefaultEmulatorText() const;
  // The selected emulator, or nullptr when the group has no list.
  const Emulator* CurrentEmulator() const;
  void SetEmulatorField(EmulatorField field, const std::string& text);
  // "New": asks for a name and adds it, starting from kNewEmulatorParamOrder; true when one
  // was added (and selected). A name already there selects that emulator as it is.
  bool NewEmulator();
  // "Remove": asks first; true when the emulator was removed. The default stays on the same
  // emulator (0 when it was the one removed).
  bool RemoveEmulator();
  // "Default": the selected emulator becomes the group's default.
  void SetDefaultEmulator();
  // "Select emulator": a picked program sets the path and the exe name.
  bool SelectEmulatorProgram();
  // "..." beside "Profile:".
  bool SelectProfile();
  // "Find emulator": the program's name (asked for when "Exe name:" is empty), on the system,
  // else in a start folder; the result, "" when not found, goes to "Path:". False when the
  // user cancelled a question.
  bool FindEmulator(const SearchHooks& hooks);
  // "Auto": the profiles' emulators found on the system or in a start folder, added or
  // updated; the summary is shown. Returns its lines.
  std::vector<std::string> AutoEmulators(const SearchHooks& hooks);
  // The first run's finds, added as Auto adds them; returns the summary's lines.
  std::vector<std::string> AddFoundEmulators(const std::vector<FoundEmulator>& found);

  // ---- Archivers page
  int SelectedArchiver() const { return archiver_; }
  void SelectArchiver(int archiver);
  void SetArchiverPath(const std::string& path);
  void SetArchiverParam(const std::string& param);
  // "Select archiver".
  bool SelectArchiverProgram();
  // "Find archiver": the selected archiver's programs on the system, else in a start folder.
  bool FindArchiver(const SearchHooks& hooks);
  // "Auto" on the Archivers page.
  void AutoArchivers(const SearchHooks& hooks);

  // ---- Interface page
  // "Pick..." of the media folder; true when one was chosen.
  bool PickMediaFolder();
  // "Pick..." of the background; true when an existing picture was chosen.
  bool PickBackground();

  // ---- Emu Groups page
  const EmuGroup& Group(int group) const { return tables_.groups.at(group); }
  // The wizard's result for a new group: appended with an emulator list of its own number.
  void AddGroup(const EmuGroup& record);
  // The wizard's result for an existing group.
  void ReplaceGroup(int group, const EmuGroup& record);

  // ---- Plugins page
  int SelectedPlugin() const { return plugin_; }
  void SelectPlugin(int plugin);
  void SetPluginTick(int emulator, bool ticked);
  void ConfigurePlugin();
  void AboutPlugin();

  // ---- OK
  // The emulators ("group: name") whose template names no rom: they would start bare.
  std::vector<std::string> EmulatorsWithoutRom() const;
  // Before Save: with such emulators, asks whether to save anyway; false on No.
  bool ConfirmSave();
  // Writes the three setup files and the options; false when a step failed (reported).
  bool Save();
  // Whether the saved groups read a folder differently: a group added, or its extensions or
  // name reader changed.
  bool GroupsChangeFolderReading() const;

 private:
  Emulator* EditedEmulator();

  AppState& state_;
  SetupTables tables_;
  std::vector<EmuGroup> loadedGroups_;
  SetupOptions options_;
  int group_ = 0;
  int emulator_ = 0;
  int archiver_ = 0;
  int plugin_ = 0;
  // Remembered while the dialog is open.
  std::string programFolder_;
  std::string archiverFolder_;
  std::string pictureFolder_;
  std::string emulatorStartFolder_;
  std::string archiverStartFolder_;
};

}  // namespace zd
