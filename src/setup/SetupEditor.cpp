/*
 * Holds the setup dialog's working copies of the groups, emulator lists, archivers, plug-ins and
 * options, and carries out each page's actions on them. The constructor copies the groups and
 * plug-ins from the program state and keeps the loaded groups aside. LoadItems then reads the
 * emulator lists, archivers and options, and it must run before any emulator-page call, because
 * those calls index emulatorLists by the selected group. The page methods share the selection
 * indexes group_, emulator_, archiver_ and plugin_, and every emulator edit goes through
 * EditedEmulator. Questions and file dialogs go through the host; on OK, ConfirmSave, Save and
 * GroupsChangeFolderReading run in that order.
 */
#include "setup/SetupEditor.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "emulators/modSetupData.h"
#include "launch/modCommandLine.h"
#include "platform/ProgramRules.h"
#include "plugins/modPluginPage.h"
#include "plugins/modReadPlugins.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"

namespace zd {

namespace {

// -255, and any negative value that picks no built-in header reader.
bool ReadsNoName(int32_t nameOffset) { return nameOffset < kNameOffsetVirtualBoy; }

// Two groups read a folder alike when their extensions and their name reader (offset and length)
// match; fields such as Name are not compared, so renaming a group is not a change here.
bool ReadsFolderAlike(const EmuGroup& a, const EmuGroup& b) {
  return a.Extensions == b.Extensions && a.NameOffset == b.NameOffset &&
         a.NameLength == b.NameLength;
}

}  // namespace

// Both texts test the offset, not the length: a group whose offset reads no name shows "not used"
// for its length too, whatever length it stores.
std::string NameOffsetText(const EmuGroup& group) {
  return ReadsNoName(group.NameOffset) ? kTextNameNotUsed : std::to_string(group.NameOffset);
}

std::string NameLengthText(const EmuGroup& group) {
  return ReadsNoName(group.NameOffset) ? kTextNameNotUsed : std::to_string(group.NameLength);
}

// loadedGroups_ keeps the groups as they were when the dialog opened, for
// GroupsChangeFolderReading; the picture dialog first opens in the program folder.
SetupEditor::SetupEditor(AppState& state)
    : state_(state), loadedGroups_(state.setup.groups), pictureFolder_(state.appDir) {
  tables_.groups = state.setup.groups;
  tables_.plugins = state.setup.plugins;
  // One blank entry keeps the plug-in table from ever being empty, so SelectPlugin's clamp always
  // lands on a real entry.
  if (tables_.plugins.empty()) tables_.plugins.emplace_back();
}

void SetupEditor::LoadItems() {
  DebugLog("Loading Items");
  // Only the emulator lists and archivers are taken from what was read; the groups and plug-ins
  // keep the copies the constructor made.
  SetupTables read = ReadSetupTables(state_);
  tables_.emulatorLists = std::move(read.emulatorLists);
  tables_.archivers = read.archivers;
  // A list for every group: one added later must not borrow the list of another number.
  if (tables_.emulatorLists.size() < tables_.groups.size())
    tables_.emulatorLists.resize(tables_.groups.size());
  options_ = ReadSetupOptions(state_);
  // Replacing the lists invalidates the old selection, so it returns to group 0 and its first
  // emulator.
  SelectGroup(0);
}

void SetupEditor::LoadPlugins() {
  DebugLog("Loading plugins");
  std::vector<Plugin> identified = ReadPlugins(state_, tables_.groups);
  // An empty result keeps the table copied at construction, which holds at least one entry.
  if (!identified.empty()) tables_.plugins = std::move(identified);
  DebugLog("Adding plugins");
  SelectPlugin(0);
}

// ---------------------------------------------------------------- Emulators page

void SetupEditor::SelectGroup(int group) {
  group_ = group;
  emulator_ = 0;
}

void SetupEditor::SelectEmulator(int index) {
  // Without a list for the group the selection is left unchanged; otherwise the index is clamped
  // into the list, so with 3 emulators 5 becomes 2 and -1 becomes 0.
  if (!IsFilled_Emus(tables_.emulatorLists, group_)) return;
  const int count = static_cast<int>(tables_.emulatorLists[group_].Emulators.size());
  emulator_ = std::clamp(index, 0, count - 1);
}

std::vector<std::string> SetupEditor::EmulatorNames() const {
  if (!IsFilled_Emus(tables_.emulatorLists, group_)) return {""};
  const EmulatorList& list = tables_.emulatorLists[group_];
  // A list whose last entry has no name, such as the single blank entry RemoveEmulator leaves
  // behind, shows as one empty entry.
  if (list.Emulators.back().Name.empty()) return {""};
  std::vector<std::string> names;
  for (const Emulator& emulator : list.Emulators) names.push_back(emulator.Name);
  return names;
}

bool SetupEditor::EmulatorControlsEnabled() const {
  // Arcade, folder and archive groups are ruled out by their group numbers, so they stay disabled
  // whatever their lists hold.
  return group_ != kGroupArcade && group_ != kGroupFolder && group_ != kGroupArchive &&
         IsFilled_Emus(tables_.emulatorLists, group_);
}

bool SetupEditor::EmulatorFieldsEnabled() const {
  const Emulator* emulator = CurrentEmulator();
  return EmulatorControlsEnabled() && emulator && !emulator->Name.empty();
}

std::string SetupEditor::DefaultEmulatorText() const {
  std::string name;
  if (IsFilled_Emus(tables_.emulatorLists, group_)) {
    const EmulatorList& list = tables_.emulatorLists[group_];
    const int index = list.DefaultEmulator;
    // DefaultEmulator is stored apart from the list and is range-checked; an out-of-range or
    // unnamed default gives "Default emulator: none".
    if (index >= 0 && index < static_cast<int>(list.Emulators.size()))
      name = list.Emulators[index].Name;
  }
  return std::string("Default emulator: ") + (name.empty() ? kTextNoDefaultEmulator : name);
}

const Emulator* SetupEditor::CurrentEmulator() const {
  if (!IsFilled_Emus(tables_.emulatorLists, group_)) return nullptr;
  const std::vector<Emulator>& emulators = tables_.emulatorLists[group_].Emulators;
  // An index past the end of the list yields nullptr instead of reading out of range.
  return emulator_ < static_cast<int>(emulators.size()) ? &emulators[emulator_] : nullptr;
}

Emulator* SetupEditor::EditedEmulator() {
  // The const_cast yields an element of tables_, which this non-const method may change, and it
  // happens only after EmulatorFieldsEnabled has found a named emulator in an enabled group.
  return EmulatorFieldsEnabled() ? const_cast<Emulator*>(CurrentEmulator()) : nullptr;
}

void SetupEditor::SetEmulatorField(EmulatorField field, const std::string& text) {
  Emulator* emulator = EditedEmulator();
  // When no emulator can be edited, the text is dropped without a message.
  if (!emulator) return;
  switch (field) {
    case EmulatorField::ProgramPath:
      emulator->ProgramPath = text;
      break;
    case EmulatorField::ExeName:
      emulator->ExeName = text;
      break;
    case EmulatorField::ParamOrder:
      emulator->ParamOrder = text;
      break;
    case EmulatorField::ProfilePath:
      emulator->ProfilePath = text;
      break;
  }
}

bool SetupEditor::NewEmulator() {
  if (!EmulatorControlsEnabled()) return false;
  bool accepted = false;
  std::string name = state_.GetHost().InputBox(kTextTypeEmulatorName, "", "", &accepted);
  if (!accepted || name.empty()) return false;
  // The list is copied before AddEmu so that a new entry can be told apart from an existing one
  // with the same name.
  const std::vector<Emulator> before = tables_.emulatorLists[group_].Emulators;
  const int index = AddEmu(tables_.emulatorLists, group_, name);
  // A negative index means AddEmu added nothing.
  if (index < 0) return false;
  emulator_ = index;
  // An index past the old size, or one that lands on a formerly blank entry, counts as added; for
  // example, before = {blank} with AddEmu returning 0 is added. Only then is the template set, so
  // picking an existing name keeps its own ParamOrder.
  const bool added = index >= static_cast<int>(before.size()) || before[index].Name.empty();
  if (added) tables_.emulatorLists[group_].Emulators[index].ParamOrder = kNewEmulatorParamOrder;
  return true;
}

bool SetupEditor::RemoveEmulator() {
  if (!EmulatorControlsEnabled()) return false;
  EmulatorList& list = tables_.emulatorLists[group_];
  if (!list.HasEmulators()) {
    ShowTimedMessage(state_, kTextNothingToRemove);
    return false;
  }
  const std::string name = list.Emulators[emulator_].Name;
  if (ShowMessage(state_, "Are you sure you want to remove " + name + "?",
                  kMbYesNo | kMbQuestion) != kIdYes)
    return false;
  // Later entries shift down one. For example, with default 3 and emulator 1 removed, the default
  // follows to 2; removing emulator 3 itself sets it to 0.
  list.Emulators.erase(list.Emulators.begin() + emulator_);
  // The list is never left empty: a blank entry is put back, and EmulatorNames shows it as one
  // empty entry.
  if (list.Emulators.empty()) list.Emulators.emplace_back();
  // The default keeps naming the same emulator; a rom without its own choice starts it.
  if (list.DefaultEmulator == emulator_)
    list.DefaultEmulator = 0;
  else if (list.DefaultEmulator > emulator_)
    --list.DefaultEmulator;
  // Index 0 always exists after the blank refill above.
  emulator_ = 0;
  return true;
}

void SetupEditor::SetDefaultEmulator() {
  if (!EmulatorControlsEnabled()) return;
  EmulatorList& list = tables_.emulatorLists[group_];
  if (!list.HasEmulators()) {
    ShowTimedMessage(state_, kTextNothingToDefault);
    return;
  }
  // The stored default is 16-bit, so the selected index is narrowed.
  list.DefaultEmulator = static_cast<int16_t>(emulator_);
}

bool SetupEditor::SelectEmulatorProgram() {
  Emulator* emulator = EditedEmulator();
  if (!emulator) return false;
  std::string path = state_.GetHost().FileDialog(
      {"Where's " + emulator->Name + "?", kFilterPrograms, programFolder_, false});
  if (path.empty()) return false;
  emulator->ProgramPath = path;
  // ExeName takes the picked file's name, which Find emulator later searches for.
  emulator->ExeName = FileNameOf(path);
  // The next program dialog starts in this folder for as long as the dialog stays open.
  programFolder_ = FolderOf(path);
  return true;
}

bool SetupEditor::SelectProfile() {
  Emulator* emulator = EditedEmulator();
  if (!emulator) return false;
  std::string path = state_.GetHost().FileDialog(
      {"Where's " + emulator->Name + "?", kFilterProfiles, state_.appDir, false});
  if (path.empty()) return false;
  emulator->ProfilePath = path;
  return true;
}

bool SetupEditor::FindEmulator(const SearchHooks& hooks) {
  Emulator* emulator = EditedEmulator();
  if (!emulator) return false;
  // The local copy is written back to ExeName only when a path comes back; with no result, ExeName
  // and ProgramPath stay as they were.
  std::string exeName = emulator->ExeName;
  std::optional<std::string> path =
      FindEmulatorProgram(state_.GetHost(), ReadProgramRules(state_.appDir + kProgramRulesFile),
                          exeName, emulatorStartFolder_, hooks);
  if (!path) return false;
  emulator->ExeName = exeName;
  emulator->ProgramPath = *path;
  return true;
}

std::vector<std::string> SetupEditor::AutoEmulators(const SearchHooks& hooks) {
  // Works on tables_ directly, so whatever it adds is part of what Save writes.
  return AutoAddEmulators(state_, tables_, hooks);
}

std::vector<std::string> SetupEditor::AddFoundEmulators(const std::vector<FoundEmulator>& found) {
  // The summary is shown in an information box before its lines are returned.
  std::vector<std::string> lines = zd::AddFoundEmulators(tables_, found);
  state_.GetHost().MessageBox(AddedEmulatorsMessage(lines), kMbInformation, "");
  return lines;
}

// ---------------------------------------------------------------- Archivers page

void SetupEditor::SelectArchiver(int archiver) {
  // The clamp keeps archiver_ a valid index into the archiver arrays and into kArchiverNames.
  archiver_ = std::clamp(archiver, kArchiverArj, kArchiverLha);
}

void SetupEditor::SetArchiverPath(const std::string& path) {
  // Writes the slot of the selected archiver, so SelectArchiver decides which program changes.
  tables_.archivers.ProgramPaths[archiver_] = path;
}

void SetupEditor::SetArchiverParam(const std::string& param) {
  tables_.archivers.ExtractParams[archiver_] = param;
}

bool SetupEditor::SelectArchiverProgram() {
  std::string path =
      state_.GetHost().FileDialog({std::string("Where's ") + kArchiverNames[archiver_] + "?",
                                   kFilterArchiverPrograms, archiverFolder_, false});
  if (path.empty()) return false;
  SetArchiverPath(path);
  archiverFolder_ = FolderOf(path);
  return true;
}

bool SetupEditor::FindArchiver(const SearchHooks& hooks) {
  std::optional<FoundArchiver> found =
      FindArchiverProgram(state_.GetHost(), archiver_, archiverStartFolder_, hooks);
  if (!found) return false;
  // The path is stored even when empty, which clears the box; only a non-empty find also replaces
  // the extract parameter with the one found alongside it.
  SetArchiverPath(found->path);
  if (!found->path.empty()) SetArchiverParam(found->extractParam);
  return true;
}

void SetupEditor::AutoArchivers(const SearchHooks& hooks) {
  // Fills the archivers in the copy in one pass; the selection does not change.
  AutoFindArchivers(state_.GetHost(), tables_.archivers, hooks);
}

// ---------------------------------------------------------------- Interface page

bool SetupEditor::PickMediaFolder() {
  std::string folder = state_.GetHost().BrowseForFolder(kTitlePickMediaFolder, options_.mediaDir);
  if (folder.empty()) return false;
  // The folder is stored with a trailing backslash.
  options_.mediaDir = AddBackslash(folder);
  return true;
}

bool SetupEditor::PickBackground() {
  std::string path =
      state_.GetHost().FileDialog({kTitlePickBackground, kFilterPictures, pictureFolder_, false});
  std::error_code ignored;
  // A cancelled dialog, or a path that is not an existing regular file, changes nothing; the
  // error_code overload keeps the check from throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return false;
  options_.backgroundImage = path;
  pictureFolder_ = FolderOf(path);
  return true;
}

// ---------------------------------------------------------------- Emu Groups page

void SetupEditor::AddGroup(const EmuGroup& record) {
  tables_.groups.push_back(record);
  // The new group's list is the one at its own number, however many lists the file held.
  const size_t number = tables_.groups.size() - 1;
  // For example, with 5 groups and 3 lists, adding a sixth group grows the lists to 6, so group 5
  // gets its own empty list and lists 3 and 4 come in blank.
  if (tables_.emulatorLists.size() <= number) tables_.emulatorLists.resize(number + 1);
}

void SetupEditor::ReplaceGroup(int group, const EmuGroup& record) {
  // A group number out of range is ignored.
  if (group >= 0 && group < static_cast<int>(tables_.groups.size())) tables_.groups[group] = record;
}

// ---------------------------------------------------------------- Plugins page

void SetupEditor::SelectPlugin(int plugin) {
  // The table is never empty (see the constructor), so the upper bound is at least 0.
  plugin_ = std::clamp(plugin, 0, static_cast<int>(tables_.plugins.size()) - 1);
}

void SetupEditor::SetPluginTick(int emulator, bool ticked) {
  // Ticks or unticks the emulator for the selected plug-in, in the copy only.
  zd::SetPluginTick(tables_.plugins[plugin_], emulator, ticked);
}

void SetupEditor::ConfigurePlugin() {
  // The current emulator may be nullptr when the group has no list.
  zd::ConfigurePlugin(state_, tables_.plugins, plugin_, tables_.emulatorLists, CurrentEmulator());
}

void SetupEditor::AboutPlugin() { zd::AboutPlugin(state_, tables_.plugins, plugin_); }

// ---------------------------------------------------------------- OK

std::vector<std::string> SetupEditor::EmulatorsWithoutRom() const {
  std::vector<std::string> lines;
  // Every list is scanned, including lists beyond the group table, whose lines carry just the
  // emulator name; blank placeholder entries are skipped. For example, a group "SNES" with an
  // emulator "Foo" whose template lacks the rom gives "SNES: Foo".
  for (size_t group = 0; group < tables_.emulatorLists.size(); ++group)
    for (const Emulator& emulator : tables_.emulatorLists[group].Emulators)
      if (!emulator.Name.empty() && !TemplateNamesToken(emulator.ParamOrder, kTokenRom))
        lines.push_back(
            (group < tables_.groups.size() ? tables_.groups[group].Name + ": " : std::string()) +
            emulator.Name);
  return lines;
}

bool SetupEditor::ConfirmSave() {
  const std::vector<std::string> lines = EmulatorsWithoutRom();
  if (lines.empty()) return true;
  std::string question = std::string(kTextNoRomInTemplate) + "\n";
  for (const std::string& line : lines) question += "\n" + line;
  question += std::string("\n\n") + kTextSaveAnyway;
  // Only an explicit Yes goes on to Save.
  return ShowMessage(state_, question, kMbYesNo | kMbQuestion) == kIdYes;
}

bool SetupEditor::Save() {
  // Each step reports its own failure and the next one runs.
  bool saved = SaveItems(state_, tables_);
  // With &= the options are still written after the tables fail, and the result is false if either
  // step failed.
  saved &= WriteSetupOptions(state_, options_);
  return saved;
}

bool SetupEditor::GroupsChangeFolderReading() const {
  // A different count, such as an added group, is a change without comparing any fields; otherwise
  // the groups are compared position by position.
  if (tables_.groups.size() != loadedGroups_.size()) return true;
  for (size_t i = 0; i < loadedGroups_.size(); ++i)
    if (!ReadsFolderAlike(tables_.groups[i], loadedGroups_[i])) return true;
  return false;
}

}  // namespace zd
