#pragma once
// What the arcade wizard edits: one entry of an arcade set, walked through in five pages
// (welcome, pictures, emulator and rom, profile, summary). The record handed in is not
// touched; "Finish" on the summary fills Result() and sets Finished().
#include <string>
#include <vector>

#include "browser/clsZdFileDatabase.h"
#include "shell/AppState.h"
#include "widgets/WizardIcons.h"
#include "widgets/WizardMove.h"

namespace zd {

// The pages, in the order they are shown.
inline constexpr int kArcadePageWelcome = 0;
inline constexpr int kArcadePageVisuals = 1;
inline constexpr int kArcadePageEmulator = 2;
inline constexpr int kArcadePageProfile = 3;
inline constexpr int kArcadePageSummary = 4;
inline constexpr int kArcadePageCount = 5;

inline constexpr char kArcadeDefaultParamOrder[] = "%rompath%%rom% %params%";
inline constexpr char kTextArcadeRomNeeded[] =
    "Sorry, the rom field can't be empty: the entry needs it to be listed.\r\n\r\nGo back to the "
    "emulator page and type in the rom.";

// The profiles the profile field offers: the HTML profiles of the program's profile folder,
// full paths sorted by name without regard to letter case.
std::vector<std::string> ArcadeProfileChoices(const AppState& state);
// The emulators the emulator field offers: every emulator the set's entries use, once each,
// in list order.
std::vector<std::string> ArcadeEmulatorChoices(const clsZdFileDatabase& set);

class ArcadeWizard {
 public:
  // Fills the pages from `record` (an empty record for a new entry, a copy for an edit).
  // Messages and file dialogs go to `host`.
  ArcadeWizard(AppState& state, Host& host, const ItemRecord& record,
               PictureSizeReader pictureSize);

  int Page() const { return page_; }
  // The back button's text: "Cancel" on the welcome page, "<< Back" after it.
  std::string BackText() const;
  // The next button's text: "Finish" on the summary, "Next >>" before it.
  std::string NextText() const;
  // The next page; on the summary it finishes, unless the rom field is empty.
  WizardMove Next();
  // The previous page; on the welcome page it closes without a result.
  WizardMove Back();
  bool Finished() const { return finished_; }
  // The record as finishing made it (the record handed in until then).
  const ItemRecord& Result() const { return result_; }

  WizardIcons& Icons() { return icons_; }
  const WizardIcons& Icons() const { return icons_; }

  const std::string& Caption() const { return caption_; }
  const std::string& EmulatorPath() const { return emulatorPath_; }
  const std::string& ParamOrder() const { return paramOrder_; }
  const std::string& Rom() const { return rom_; }
  const std::string& Profile() const { return profile_; }
  void SetCaption(const std::string& text) { caption_ = text; }
  void SetEmulatorPath(const std::string& text) { emulatorPath_ = text; }
  void SetParamOrder(const std::string& text) { paramOrder_ = text; }
  void SetRom(const std::string& text) { rom_ = text; }
  void SetProfile(const std::string& text) { profile_ = text; }

  // "Select" beside the emulator and the profile: a picked file becomes the field's text, its
  // letter case kept. Return whether the field changed.
  bool SelectEmulator();
  bool SelectProfile();

  // The summary page's text: what Finish will store, line by line, each ending in CR LF.
  std::string Summary() const;

 private:
  void Finish();

  AppState& state_;
  Host& host_;
  ItemRecord result_;
  WizardIcons icons_;
  int page_ = kArcadePageWelcome;
  bool finished_ = false;
  std::string caption_;
  std::string emulatorPath_;
  std::string paramOrder_ = kArcadeDefaultParamOrder;
  std::string rom_;
  std::string profile_;
};

}  // namespace zd
