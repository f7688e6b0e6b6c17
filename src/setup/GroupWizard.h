#pragma once
// What the group wizard edits: one emulator group record, walked through in six panels (welcome,
// names, extensions, icons, the name read from the rom, summary). The record handed in is not
// touched; "Next >>" on the summary finishes and Result() holds the new record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/AppState.h"
#include "widgets/WizardIcons.h"
#include "widgets/WizardMove.h"

namespace zd {

// The panels, in the order they are shown.
inline constexpr int kWizardPanelWelcome = 0;
inline constexpr int kWizardPanelNames = 1;
inline constexpr int kWizardPanelExtensions = 2;
inline constexpr int kWizardPanelIcons = 3;
inline constexpr int kWizardPanelRomName = 4;
inline constexpr int kWizardPanelSummary = 5;
inline constexpr int kWizardPanelCount = 6;

// What the box texts of the wizard's rom-name panel hold.
enum class BoxNumber { kNumber, kNotANumber, kTooLarge };

// What only the window system can tell the wizard.
struct GroupWizardHooks {
  // Width and height of the picture in the file; false when it is no picture that can be read.
  PictureSizeReader pictureSize;
};

class GroupWizard {
 public:
  // Fills the panels from `record` (an empty record for a new group, a copy for an edit).
  // Questions and messages go to `host`; the rom last tested is kept in `state`.
  GroupWizard(AppState& state, Host& host, const EmuGroup& record, GroupWizardHooks hooks);

  int Panel() const { return panel_; }
  // The next panel; on the summary it finishes.
  WizardMove Next();
  // The previous panel; on the welcome panel it closes without a result.
  WizardMove Back();
  bool Finished() const { return finished_; }
  // The record as finishing made it (the record handed in until then).
  const EmuGroup& Result() const { return result_; }

  // Names.
  const std::string& LongName() const { return longName_; }
  const std::string& ShortName() const { return shortName_; }
  void SetLongName(const std::string& name) { longName_ = name; }
  void SetShortName(const std::string& name) { shortName_ = name; }

  // Extensions. "Add" takes every word of the typed text as an extension, without a leading
  // "." or "*."; words already listed are left out. Returns how many were added.
  const std::vector<std::string>& Extensions() const { return extensions_; }
  int AddExtensions(const std::string& typed);
  // Removes the extension at `index`; with an empty list the user is told there is nothing to
  // remove. Returns whether one was removed.
  bool RemoveExtension(int index);

  // Icons.
  WizardIcons& Icons() { return icons_; }
  const WizardIcons& Icons() const { return icons_; }

  // The name read from the rom.
  bool ReadName() const { return readName_; }
  void SetReadName(bool readName) { readName_ = readName; }
  // The offset and length boxes, the alphanumeric check box; visible only while ReadName().
  bool NameControlsVisible() const { return readName_; }
  const std::string& OffsetText() const { return offsetText_; }
  const std::string& LengthText() const { return lengthText_; }
  void SetOffsetText(const std::string& text) { offsetText_ = text; }
  void SetLengthText(const std::string& text) { lengthText_ = text; }
  bool AlphaTest() const { return alphaTest_; }
  void SetAlphaTest(bool alphaTest) { alphaTest_ = alphaTest; }
  // "Test": reads the name from a rom the user picks (or the one tested before) and shows it.
  void Test();

  // The summary panel's text, line by line, each line ending in CR LF.
  std::string Summary() const;

 private:
  void Fill(const EmuGroup& record);
  // Whether the rom-name boxes may be left: a number too large for the record is refused.
  bool RomNameBoxesFit();
  void Finish();
  // A message box with the standard title; returns the button pressed.
  int Tell(const std::string& text, int style);

  AppState& state_;
  Host& host_;
  GroupWizardHooks hooks_;
  EmuGroup result_;
  int panel_ = kWizardPanelWelcome;
  bool finished_ = false;

  std::string longName_;
  std::string shortName_;
  std::vector<std::string> extensions_;
  WizardIcons icons_;
  bool readName_ = false;
  std::string offsetText_;
  std::string lengthText_;
  bool alphaTest_ = false;
};

// The number a rom-name box holds: an optional "-" and digits, with blanks around them.
BoxNumber ReadBoxNumber(const std::string& text, int32_t* value = nullptr);
// Reads `length` bytes at `offset` of the file, or as many as the file holds from there.
// Throws ZdError when the file cannot be read or the offset lies past its end.
std::string ReadRomNameBytes(const std::string& path, int32_t offset, int32_t length);

}  // namespace zd
