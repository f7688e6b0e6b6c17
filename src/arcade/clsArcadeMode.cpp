/*
 * Carries out the Roms menu's mode switches and arcade-set file commands, leaving every window
 * change to the hooks the main window supplies; each hook left empty is skipped. SelectMode tries
 * to open arcade or Mame mode and falls back to normal mode through SwitchToNormal when no set or
 * program loads. The file commands get a set name from AskForSet, which starts in the program's Db
 * folder and adds the set extension, then hand it to loadArcade. The scan command runs a scan file
 * over the current set and then reloads it.
 */
#include "arcade/clsArcadeMode.h"

#include <filesystem>

#include "arcade/modArcadeSet.h"
#include "arcade/modAutoScan.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

std::string MameNotSetUpMessage(const std::string& program) {
  const std::string what = program.empty()
                               ? std::string(kTextMameHasNoEmulator)
                               : kTextMameProgramIs + ("\"" + program + "\"") + kTextNoSuchProgram;
  return std::string(kTextMameNotSetUpProperly) + "\r\n\r\n" + what + "\r\n\r\n" +
         kTextWhereMameIsSetUp;
}

std::string WithArcadeExtension(const std::string& path) {
  if (path.empty()) return path;
  const std::string name = FileNameOf(path);
  const std::string extension = kArcadeExtension;
  // Only the file-name part is tested, so dots in folder names do not count. A name ending in
  // kArcadeExtension in any case is returned as is, any other dotted name such as "set.old" is
  // kept too, and only a dotless name like "set" gets the extension.
  if (name.size() >= extension.size() &&
      LowerForCompare(name.substr(name.size() - extension.size())) == LowerForCompare(extension))
    return path;
  if (name.find('.') != std::string::npos) return path;
  return path + extension;
}

clsArcadeMode::clsArcadeMode(AppState& state, ArcadeModeHooks hooks)
    : state_(state), hooks_(std::move(hooks)) {}

std::string clsArcadeMode::AskForSet(const std::string& title, bool save) {
  FileDialogRequest request;
  request.title = title;
  request.filter = kArcadeFilter;
  request.initialFolder = state_.appDir + "Db/";
  request.save = save;
  // The dialog's default suffix is the extension without its leading dot.
  if (save) request.defaultSuffix = std::string(kArcadeExtension).substr(1);
  return WithArcadeExtension(state_.GetHost().FileDialog(request));
}

void clsArcadeMode::SwitchToNormal() {
  if (hooks_.checkModeEntry) hooks_.checkModeEntry(kModeEntryNormal);
  if (hooks_.enableArcadeCommands) hooks_.enableArcadeCommands(false);
  if (hooks_.showFolder) hooks_.showFolder();
}

void clsArcadeMode::SelectMode(int index) {
  if (hooks_.checkModeEntry) hooks_.checkModeEntry(index);
  // Arcade commands go off first and back on only for arcade mode, so Mame mode leaves them off.
  if (hooks_.enableArcadeCommands) hooks_.enableArcadeCommands(false);
  if (index == kModeEntryArcade) {
    if (hooks_.enableArcadeCommands) hooks_.enableArcadeCommands(true);
    std::string file = state_.currentArcadeFile;
    // A remembered set whose file no longer exists counts as none, and the user is asked.
    if (file.empty() || !IsFile(file)) {
      const int answer = ShowMessage(state_, kTextCreateArcadeSet, kMbYesNoCancel | kMbQuestion);
      // Any answer other than Yes or No leaves file empty, which ends in normal mode.
      file.clear();
      if (answer == kIdYes)
        file = AskForSet(kTitleNewArcadeFile, true);
      else if (answer == kIdNo)
        file = AskForSet(kTitleLoadArcadeFile, false);
    }
    // Returning here is the only way arcade mode stays selected; an empty or refused file falls
    // through to SwitchToNormal.
    if (!file.empty() && hooks_.loadArcade && hooks_.loadArcade(file)) return;
  } else if (index == kModeEntryMame) {
    const std::string program = hooks_.mameProgram ? hooks_.mameProgram() : "";
    // A program that is gone counts as none: the list goes back to normal mode.
    if (!program.empty() && hooks_.loadMame && hooks_.loadMame(program)) return;
    ShowMessage(state_, MameNotSetUpMessage(program), kMbOk | kMbExclamation);
  } else {
    // Returns early because the fallback below would call checkModeEntry a second time.
    if (hooks_.showFolder) hooks_.showFolder();
    return;
  }
  SwitchToNormal();
}

void clsArcadeMode::NewArcadeFile() {
  const std::string file = AskForSet(kTitleNewArcadeFile, true);
  if (file.empty()) return;
  // Paths are compared lexically without touching the disk, so "Db/./a" and "Db/a" count as the
  // same set; the open set is reloaded instead of erased.
  if (!state_.currentArcadeFile.empty() &&
      std::filesystem::path(file).lexically_normal() ==
          std::filesystem::path(state_.currentArcadeFile).lexically_normal()) {
    ShowMessage(state_, kTextSetIsOpen, kMbOk | kMbExclamation);
    if (hooks_.loadArcade) hooks_.loadArcade(state_.currentArcadeFile);
    return;
  }
  // Only a set is replaced: any other file of that name is left as it is and refused.
  if (IsFile(file) && IsArcadeSetFile(file)) {
    // Removing the old set first means loadArcade below finds no file under that name.
    RunStep(state_, "frmMain.mnuRomsArcadeNew_Click", [&] { std::filesystem::remove(file); });
  }
  if (hooks_.loadArcade) hooks_.loadArcade(file);
}

void clsArcadeMode::LoadArcadeFile() {
  const std::string file = AskForSet(kTitleSelectArcadeFile, false);
  if (!file.empty() && hooks_.loadArcade) hooks_.loadArcade(file);
}

}  // namespace zd

namespace zd {

void clsArcadeMode::ScanForArcadeRoms() {
  if (!HasScanFiles(state_)) {
    ShowTimedMessage(state_, kTextNoScanFiles);
    return;
  }
  // With no hook, no choice, a path that is not a file, or no current-set hook, the command ends
  // with nothing changed.
  const std::string file = hooks_.chooseScanFile ? hooks_.chooseScanFile() : "";
  if (file.empty() || !IsFile(file) || !hooks_.currentSet) return;
  RunStep(state_, "frmMain.mnuRomsArcadeScan_Click",
          [&] { ProcessScanFile(state_, hooks_.currentSet(), file); });
  // Showing the set again writes the added entries to its file.
  if (hooks_.loadArcade) hooks_.loadArcade(state_.currentArcadeFile);
}

}  // namespace zd
