/*
 * Backs the five-page wizard that edits one arcade entry. The constructor copies the record's
 * fields into working strings, the setters and the two Select methods change them, and Next and
 * Back move a page counter. Nothing reaches result_ until Next on the summary page passes the rom
 * check and calls Finish, which copies every working field and both icon paths into it. Summary
 * builds the last page's text from the same working fields. Two free functions supply the choices
 * offered by the profile and emulator fields.
 */
#include "arcade/ArcadeWizard.h"

#include <algorithm>
#include <filesystem>

#include "arcade/modAutoScan.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTitleSelectEmulator = "Select emulator";
constexpr const char* kFilterEmulators =
    "Executable files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat|All files (*.*)|*.*|";
constexpr const char* kTitleSelectProfile = "Select profile";
constexpr const char* kFilterProfiles = "HTML Profiles (*.htm*)|*.htm*|All Files (*.*)|*.*|";

// Only space, tab, CR and LF count as blank; an empty text is blank too, because all_of is true on
// an empty range.
bool IsBlankText(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Summary lines: a heading, then its values indented.
std::string Heading(const std::string& text) { return " " + text + kCrLf; }
std::string Indented(const std::string& label, const std::string& value) {
  return "      " + label + ": " + value + kCrLf;
}

// A picture reference as the summary names it.
std::string PictureText(const std::string& reference) {
  // A non-zero number from BuiltInPictureOfPath is shown by number, an empty reference as the
  // standard picture, and anything else as the path itself.
  if (int number = BuiltInPictureOfPath(reference))
    return "built-in picture " + std::to_string(number);
  return reference.empty() ? "(standard picture)" : reference;
}

}  // namespace

std::vector<std::string> ArcadeProfileChoices(const AppState& state) {
  std::vector<std::string> profiles;
  std::error_code error;
  // With the error_code overload, a missing or unreadable folder yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(HtmlProfilesFolder(state), error)) {
    // The extension is lower-cased and matched by its start, so ".htm", ".HTML" and ".html" all
    // qualify.
    const std::string extension = LowerForCompare(entry.path().extension().string());
    if (entry.is_regular_file(error) && extension.rfind(".htm", 0) == 0)
      profiles.push_back(entry.path().string());
  }
  // Sorting on lower-cased full paths puts "a.htm" before "B.htm", although 'B' sorts before 'a'
  // in byte order.
  std::sort(profiles.begin(), profiles.end(), [](const std::string& a, const std::string& b) {
    return LowerForCompare(a) < LowerForCompare(b);
  });
  return profiles;
}

std::vector<std::string> ArcadeEmulatorChoices(const clsZdFileDatabase& set) {
  std::vector<std::string> emulators;
  // Keeps the first occurrence of each emulator in list order and skips entries that have none.
  for (const ItemRecord& item : set.Items()) {
    if (item.ArcadeEmu.empty() ||
        std::find(emulators.begin(), emulators.end(), item.ArcadeEmu) != emulators.end())
      continue;
    emulators.push_back(item.ArcadeEmu);
  }
  return emulators;
}

ArcadeWizard::ArcadeWizard(AppState& state, Host& host, const ItemRecord& record,
                           PictureSizeReader pictureSize)
    : state_(state),
      host_(host),
      result_(record),
      icons_(host, StandardTitle(state.exeName), std::move(pictureSize)) {
  profile_ = record.ArcadeProfile;
  emulatorPath_ = record.ArcadeEmu;
  rom_ = record.FileName;
  // An entry with no parameter order keeps kArcadeDefaultParamOrder, the member's initial value.
  if (!record.ArcadeParamOrder.empty()) paramOrder_ = record.ArcadeParamOrder;
  caption_ = record.RomName;
  icons_.Load(record.IconPath, record.SmallIconPath, true);
}

std::string ArcadeWizard::BackText() const {
  return page_ == kArcadePageWelcome ? "Cancel" : "<< Back";
}

std::string ArcadeWizard::NextText() const {
  return page_ == kArcadePageSummary ? "Finish" : "Next >>";
}

WizardMove ArcadeWizard::Next() {
  // Before the summary, Next only advances; no field is checked on the way.
  if (page_ < kArcadePageSummary) {
    ++page_;
    return WizardMove::kMoved;
  }
  // The list passes over entries without a rom, so such an entry could never be reached again.
  if (IsBlankText(rom_)) {
    // The wizard stays on the summary so the rom can be entered on the emulator page; nothing is
    // stored.
    host_.MessageBox(kTextArcadeRomNeeded, kMbOk | kMbExclamation, StandardTitle(state_.exeName));
    return WizardMove::kStayed;
  }
  Finish();
  return WizardMove::kFinished;
}

WizardMove ArcadeWizard::Back() {
  // Closing from the welcome page never calls Finish, so Result stays the record passed in and
  // Finished stays false.
  if (page_ == kArcadePageWelcome) return WizardMove::kClosed;
  --page_;
  return WizardMove::kMoved;
}

bool ArcadeWizard::SelectEmulator() {
  // The dialog starts in the folder of the current emulator path.
  const std::string path =
      host_.FileDialog({kTitleSelectEmulator, kFilterEmulators, FolderOf(emulatorPath_), false});
  // An empty path from the dialog leaves the field unchanged and returns false.
  if (path.empty()) return false;
  emulatorPath_ = path;
  return true;
}

bool ArcadeWizard::SelectProfile() {
  const std::string path =
      host_.FileDialog({kTitleSelectProfile, kFilterProfiles, FolderOf(profile_), false});
  if (path.empty()) return false;
  profile_ = path;
  return true;
}

std::string ArcadeWizard::Summary() const {
  std::string text;
  // Each group ends with a blank CR LF line, except the emulator group, which comes last.
  text += Heading("Entry") + Indented("Caption", caption_) + Indented("Rom", rom_) + kCrLf;
  text += Heading("Pictures") + Indented("Large", PictureText(icons_.LargeIconPath())) +
          Indented("Small", PictureText(icons_.SmallIconPath())) + kCrLf;
  text += Heading("Emulator") + Indented("Program", emulatorPath_) +
          Indented("Parameter order", paramOrder_) + Indented("Profile", profile_);
  return text;
}

void ArcadeWizard::Finish() {
  finished_ = true;
  result_.ArcadeProfile = profile_;
  result_.ArcadeEmu = emulatorPath_;
  result_.ArcadeParamOrder = paramOrder_;
  result_.RomName = caption_;
  // Icon paths are read from icons_ at finish time, so picture changes made on the visuals page
  // are stored.
  result_.IconPath = icons_.LargeIconPath();
  result_.SmallIconPath = icons_.SmallIconPath();
  result_.FileName = rom_;
}

}  // namespace zd
