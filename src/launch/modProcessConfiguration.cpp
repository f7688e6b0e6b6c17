/*
 * Turns a rom's stored choices for one emulator into the "%params%" text and, where the profile's
 * mode asks for it, entries for the emulator's own configuration file. ProcessConfiguration finds
 * the emulator, reads its profile and loads the rom's records. PlanConfiguration then decides
 * everything without side effects, and CarryOutPlan reports refusals, asks leave for writes
 * outside the emulator's folder and writes. The parameters come back whether or not anything was
 * written.
 */
#include "launch/modProcessConfiguration.h"

#include "launch/modRomConfiguration.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"

namespace zd {

namespace {

std::string StyleRefusal(const ProfileInfo& profile) {
  return "The profile of " + profile.Name + " gives ConfigStyle " + profile.badConfigStyle +
         ", which is not 0, 1, 2 or 3; nothing is written into its file.";
}

// Keeps the trailing slash: "/opt/emu/run" gives "/opt/emu/", and a name without a slash gives "".
std::string FolderOf(const std::string& programPath) {
  size_t slash = programPath.rfind('/');
  return slash == std::string::npos ? "" : programPath.substr(0, slash + 1);
}

void ReportRefusals(AppState& state, const std::vector<std::string>& refusals) {
  if (refusals.empty()) return;
  std::string text;
  // Refusals are joined by newlines so the user sees one message box, not one per refusal.
  for (const std::string& refusal : refusals) text += (text.empty() ? "" : "\n") + refusal;
  ShowMessage(state, text, kMbOk | kMbExclamation);
}

}  // namespace

ConfigurationPlan PlanConfiguration(const ProfileInfo& profile,
                                    const std::vector<SettingRecord>& records,
                                    const ConfigPathFolders& folders) {
  ConfigurationPlan plan;
  ConvertedSettings converted = ConvertSettings(records, profile.Mode);
  plan.parameters = converted.parameters;
  plan.refusals = converted.refusals;
  plan.entries = std::move(converted.entries);
  // Without file entries nothing else is checked: mayWrite stays false and only parameters and
  // refusals matter.
  if (plan.entries.empty()) return plan;

  // An invalid ConfigStyle drops every entry so nothing is written, but the parameters still go
  // through.
  if (!profile.badConfigStyle.empty()) {
    plan.refusals.push_back(StyleRefusal(profile));
    plan.entries.clear();
    return plan;
  }
  plan.style = profile.ConfigStyle;
  plan.targetPath = ResolveConfigPath(profile.ConfigPath, folders);
  // Its returned lines join the refusals; mayWrite is computed after this call, from the entries
  // as they stand then.
  std::vector<std::string> lines = TakeMultiLineEntries(plan.entries, plan.targetPath);
  plan.refusals.insert(plan.refusals.end(), lines.begin(), lines.end());
  const FileRefusal refusal = EmulatorFileRefusal(plan.targetPath);
  plan.mayWrite = refusal.text.empty() && !plan.entries.empty();
  // A missing target goes to missingFile for the status line, not among refusals; any other
  // refusal text is reported with the rest. Either way mayWrite is false.
  if (refusal.missing)
    plan.missingFile = refusal.text;
  else if (!refusal.text.empty())
    plan.refusals.push_back(refusal.text);
  plan.insideEmulatorFolder = IsInsideFolder(plan.targetPath, folders.emulatorFolder);
  return plan;
}

std::string CarryOutPlan(AppState& state, const std::string& profileName,
                         const ConfigurationPlan& plan) {
  // A file that is not there is no fault of the user's choices: the status line says so.
  if (!plan.missingFile.empty()) state.GetHost().SetStatus(plan.missingFile);
  ReportRefusals(state, plan.refusals);
  if (!plan.mayWrite) return plan.parameters;
  // Without the user's leave for a target outside the emulator's folder, only a status note is
  // left and the parameters are still used.
  if (!plan.insideEmulatorFolder && !AllowedToWriteOutside(state, profileName, plan.targetPath)) {
    state.GetHost().SetStatus("The options were not written into " + plan.targetPath + ".");
    return plan.parameters;
  }
  WriteEmulatorFile(state, plan.targetPath, plan.style, plan.entries);
  return plan.parameters;
}

std::string ProcessConfiguration(AppState& state, const ConfigurationRequest& request) {
  std::string parameters;
  RunStep(state, kProcessConfigurationLocation, [&] {
    // An out-of-range group or emulator index, an emulator without a profile, or a profile whose
    // mode is kModeNotApplied ends the step with empty parameters.
    const EmulatorList* list =
        request.group >= 0 && request.group < static_cast<int>(state.setup.emulatorLists.size())
            ? &state.setup.emulatorLists[request.group]
            : nullptr;
    if (!list || request.emulator < 0 ||
        request.emulator >= static_cast<int>(list->Emulators.size()))
      return;
    const Emulator& emulator = list->Emulators[request.emulator];
    if (emulator.ProfilePath.empty()) return;
    const ProfileInfo profile = ReadProfileInfo(emulator.ProfilePath);
    if (profile.Mode == kModeNotApplied) return;

    RomConfiguration configuration;
    configuration.useDefault = request.useDefault;
    // `ask` is false, so a launch never offers the default's choices: it reads the rom's file or,
    // with useDefault, the default file.
    LoadRomConfiguration(state, configuration, EmulatorConfigurationFolder(state, emulator.Name),
                         request.romFileName, false);
    const ConfigurationPlan plan = PlanConfiguration(
        profile, configuration.records, CurrentConfigPathFolders(FolderOf(emulator.ProgramPath)));
    // The profile's name, or the emulator's when the profile has none, is what
    // AllowedToWriteOutside is asked about.
    parameters = CarryOutPlan(state, profile.Name.empty() ? emulator.Name : profile.Name, plan);
  });
  return parameters;
}

}  // namespace zd
