/*
 * Decides which switch a run carries and carries out the runs that show no window. " /launch"
 * swaps a rom's joypad definitions into Snes9X's keyboard sections and records the replaced keys
 * in configurations.ini, and " /postprocess" writes them back through RestoreKeptKeys.
 * ValidatePluginData picks the file and section an editor opens. Each windowless run catches
 * ZdError, writes one line to `err` and returns false.
 */
#include "keyplug/modDeclaresAndConstants.h"

#include "keyplug/KeyDefinition.h"
#include "keyplug/modKeptKeys.h"
#include "shell/PluginProtocol.h"
#include "shell/ZdError.h"
#include "shell/modPrivateProfile.h"
#include "shell/modTextCase.h"

namespace zd::keyplug {

namespace {

// In the order they are looked for.
constexpr std::pair<const char*, Switch> kSwitches[] = {
    {"/configureglobal", Switch::ConfigureGlobal},
    {"/launch", Switch::Launch},
    {"/postprocess", Switch::PostProcess},
    {"/configurerom", Switch::ConfigureRom},
    {"/identify", Switch::Identify},
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// A switch counts if its text appears anywhere in the joined line, even inside a longer argument.
// With both "/launch" and "/identify" present, "/launch" wins because kSwitches lists it first.
Switch FindSwitch(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += argument + " ";
  for (const auto& [text, found] : kSwitches)
    if (FindNoCase(line, text) != std::string::npos) return found;
  return Switch::None;
}

std::string IdentificationVersion(int major, int minor, int revision) {
  // Minor and revision have no separator between them, so version 1, 1, 0 gives "1.10".
  return std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
}

void WriteIdentification(const PluginFolders& folders) {
  IniFile info = IniFile::Load(FileInFolder(folders.plugins, kPluginInfoFileName));
  const std::pair<const char*, std::string> entries[] = {
      {"Name", "Snes9X Keyboard Defn."},
      {"Emugroup", "Snes"},
      {"Emulator", "Snes9X"},
      {"Author", "Nebulon"},
      {"Version", IdentificationVersion(kVersionMajor, kVersionMinor, kVersionRevision)},
      {"Comments", ""},
  };
  // All entries are changed in the loaded text, including the empty Comments value, and the file
  // is written once.
  for (const auto& [key, value] : entries)
    info.text = ProfileStore(info.text, "Plugin", key, value);
  info.Save();
}

bool CopyRomKeysForLaunch(const PluginFolders& folders, std::ostream& err) {
  try {
    const PluginRun run = ReadPluginRun(folders);
    if (!IsUsableRomName(run.romName)) {
      err << kProgramName << ": " << kTextDataInvalid << " The rom name " << Quoted(run.romName)
          << " cannot name a definition; nothing was copied.\n";
      return false;
    }
    if (!IsAbsoluteFolder(run.cfgPath)) {
      err << kProgramName << ": " << kTextDataInvalid << " The emulator's folder "
          << Quoted(run.cfgPath) << " is not an absolute path; nothing was copied.\n";
      return false;
    }
    // Keys a launch before this one kept (its post-process never came) go back first.
    RestoreKeptKeys(folders, std::nullopt);
    // The restore above runs in every mode. Only a rom launch goes on to swap keys; any other mode
    // succeeds here.
    if (run.mode != kModeRom) return true;

    // configurations.ini is loaded only after the restore has saved its own copy, so this text no
    // longer holds older kept keys.
    IniFile configurations = IniFile::Load(ConfigurationsPath(folders));
    IniFile snes9x = IniFile::Load(Snes9xIniPath(run.cfgPath));
    KeptKeys kept{snes9x.path, {}};
    for (int joypad = 1; joypad <= kJoypadCount; ++joypad) {
      const std::string source = RomSection(run.romName, joypad);
      // A rom without a definition for this joypad leaves Snes9X's keys alone.
      if (ProfileLookup(configurations.text, source, kControlNames[0]).value_or("").empty())
        continue;
      const std::string target = KeyboardSection(joypad);
      // The keys are read before the store replaces them, so `kept` holds Snes9X's own keys for
      // this joypad.
      kept.joypads[joypad] = ReadKeyTexts(snes9x.text, target);
      snes9x.text =
          StoreKeyTexts(std::move(snes9x.text), target, ReadKeyTexts(configurations.text, source));
    }
    if (kept.joypads.empty()) return true;

    const std::string withoutKept = configurations.text;
    configurations.text = StoreKeptKeys(configurations.text, kept);
    // The kept keys are saved before snes9x.ini. If the run stops between the two saves, the kept
    // keys still equal the file's current keys, so putting them back changes nothing.
    configurations.Save();
    try {
      snes9x.Save();
    } catch (const ZdError&) {
      // A failed snes9x.ini save means its keys were never replaced. The kept keys therefore leave
      // configurations.ini again before the error reaches the outer handler.
      configurations.text = withoutKept;
      configurations.Save();
      throw;
    }
    return true;
  } catch (const ZdError& error) {
    err << kProgramName << ": " << error.Description() << "\n";
    return false;
  }
}

bool PutBackAfterLaunch(const PluginFolders& folders, std::ostream& err) {
  try {
    // There is no file filter here: whatever snes9x.ini the kept keys name gets them back, and
    // finding none still counts as success.
    RestoreKeptKeys(folders, std::nullopt);
    return true;
  } catch (const ZdError& error) {
    err << kProgramName << ": " << error.Description() << "\n";
    return false;
  }
}

std::optional<EditorTarget> ValidatePluginData(const PluginFolders& folders, bool perRom,
                                               std::string* why) {
  auto refuse = [&](const std::string& reason) -> std::optional<EditorTarget> {
    if (why) *why = reason;
    return std::nullopt;
  };
  PluginRun run;
  try {
    run = ReadPluginRun(folders);
  } catch (const ZdError& error) {
    return refuse(error.Description());
  }
  if (run.id != kPluginDataId) return refuse("no [Plugin ID] ID of the front end");
  EditorTarget target;
  target.perRom = perRom;
  if (perRom) {
    if (!IsUsableRomName(run.romName)) return refuse("the rom name cannot name a definition");
    target.romName = run.romName;
    target.file = ConfigurationsPath(folders);
    target.section = RomSection(run.romName, 1);
  } else {
    if (!IsAbsoluteFolder(run.cfgPath)) return refuse("the emulator's folder is not absolute");
    target.file = Snes9xIniPath(run.cfgPath);
    target.section = KeyboardSection(1);
  }
  return target;
}

}  // namespace zd::keyplug
