/*
 * Holds the state of the group wizard and turns it into an emulator group record. The constructor
 * copies the record into editable fields: extension words, names, icons and the rom-name box
 * texts. The setters, Next and Back change these fields and the current panel. Finish writes them
 * into result_, which happens only when Next is pressed on the summary panel. The rom-name boxes
 * stay text until then, and ReadBoxNumber checks them on leaving that panel, on testing and on
 * finishing; the rom last tested is kept in the app state.
 */
#include "setup/GroupWizard.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "browser/RomFile.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modFileFunctions.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

constexpr const char* kCrLf = "\r\n";

constexpr const char* kTextNothingToRemove = "Nothing to remove!";
constexpr const char* kTextNeedNumbers =
    "Sorry, you have to enter numbers into the Offset and Name Length fields.";
constexpr const char* kTextNumbersTooLarge =
    "Sorry, the Offset and Name Length fields take numbers up to 2147483647.";
constexpr const char* kTextSameFile = "Use the same file as last time?";
constexpr const char* kTitlePickRom = "Select rom";
constexpr const char* kFilterAllFiles = "All files (*.*)|*.*|";
constexpr const char* kTextNameRead = "Romname read was:";
constexpr const char* kTextReadFailed = "Something went wrong when trying to read the name.";
constexpr const char* kTextAbortingRead = "Aborting read.";
constexpr const char* kTextNotReadingName = "Not reading an internal name.";

constexpr const char* kNoNameText = "-255";

// Summary lines: headings start with one blank, indented lines with six; a separator is a
// blank and 30 hyphens, an empty line three blanks.
std::string Heading(const std::string& text) { return " " + text + kCrLf; }
std::string Indented(const std::string& text) { return "      " + text + kCrLf; }
std::string Separator() { return " " + std::string(30, '-') + kCrLf; }
std::string BlankLine() { return std::string("   ") + kCrLf; }

// CR and LF count as blanks too, so typed or pasted lines split and trim like spaces.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string& text) {
  size_t first = 0;
  size_t end = text.size();
  while (first < end && IsBlank(text[first])) ++first;
  while (end > first && IsBlank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

// Runs of blanks separate words, and the appended blank flushes the last word, so "nes  fds" gives
// {"nes","fds"} and an all-blank text gives none.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + ' ') {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

}  // namespace

BoxNumber ReadBoxNumber(const std::string& text, int32_t* value) {
  const std::string number = Trimmed(text);
  size_t at = number.starts_with('-') ? 1 : 0;
  // An empty box or a lone "-" is not a number.
  if (at == number.size()) return BoxNumber::kNotANumber;
  int64_t magnitude = 0;
  for (; at < number.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(number[at]))) return BoxNumber::kNotANumber;
    magnitude = magnitude * 10 + (number[at] - '0');
    // Checked on every digit, so magnitude never exceeds ten times the bound and int64 cannot
    // overflow however long the text is; "99999999999" stops at its tenth digit. The bound is one
    // above the int32 maximum so that "-2147483648" fits.
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return BoxNumber::kTooLarge;
  }
  const int64_t signedValue = number.starts_with('-') ? -magnitude : magnitude;
  // Only an unsigned 2147483648 is over the limit here; with a "-" the same digits are the int32
  // minimum. `value` is written only for kNumber.
  if (signedValue > std::numeric_limits<int32_t>::max()) return BoxNumber::kTooLarge;
  if (value) *value = static_cast<int32_t>(signedValue);
  return BoxNumber::kNumber;
}

std::string ReadRomNameBytes(const std::string& path, int32_t offset, int32_t length) {
  // Negative values are refused before the file is opened.
  if (offset < 0) throw ZdError(63, "Bad record number");
  if (length < 0) throw ZdError(kErrInvalidCall, "Invalid procedure call or argument");
  RomFile file(path);
  // The offset has to lie inside the file only when bytes are asked for; with a zero length this
  // check is skipped and ReadInside gets the offset as it is.
  if (length > 0 && offset >= file.Size())
    throw ZdError(kErrInputPastEnd, "Input past end of file");
  return file.ReadInside(offset, length);
}

GroupWizard::GroupWizard(AppState& state, Host& host, const EmuGroup& record,
                         GroupWizardHooks hooks)
    : state_(state),
      host_(host),
      hooks_(std::move(hooks)),
      result_(record),
      icons_(host, StandardTitle(state.exeName), hooks_.pictureSize) {
  // Only the edit fields are filled here; result_ keeps the record as handed in until Finish.
  Fill(record);
}

void GroupWizard::Fill(const EmuGroup& record) {
  // Extensions are held as separate words; Finish joins them back with blanks.
  for (const std::string& token : Words(record.Extensions)) extensions_.push_back(token);
  longName_ = record.Name;
  shortName_ = record.ShortName;
  icons_.Load(record.LargeIconPath, record.SmallIconPath, false);
  // A length of 0 or kNameOffsetNone means no name is read; the boxes then show kNoNameText, the
  // alphanumeric test is cleared, and the stored offset is ignored.
  if (record.NameLength != kNameOffsetNone && record.NameLength != 0) {
    readName_ = true;
    lengthText_ = std::to_string(record.NameLength);
    offsetText_ = std::to_string(record.NameOffset);
    alphaTest_ = record.AlphaTest;
  } else {
    readName_ = false;
    alphaTest_ = false;
    lengthText_ = kNoNameText;
    offsetText_ = kNoNameText;
  }
}

WizardMove GroupWizard::Next() {
  // Only numbers too large keep the user on the rom-name panel; text that is no number passes here
  // and becomes kNameOffsetNone in Finish.
  if (panel_ == kWizardPanelRomName && !RomNameBoxesFit()) return WizardMove::kStayed;
  // Next on the summary finishes instead of moving, so panel_ never goes past kWizardPanelSummary.
  if (panel_ == kWizardPanelSummary) {
    Finish();
    return WizardMove::kFinished;
  }
  ++panel_;
  return WizardMove::kMoved;
}

WizardMove GroupWizard::Back() {
  // Back on the first panel closes the wizard; finished_ stays false and Result() is still the
  // record handed in.
  if (panel_ == kWizardPanelWelcome) return WizardMove::kClosed;
  --panel_;
  return WizardMove::kMoved;
}

int GroupWizard::AddExtensions(const std::string& typed) {
  int added = 0;
  for (std::string word : Words(typed)) {
    if (word.starts_with("*."))
      word.erase(0, 2);
    else if (word.starts_with('.'))
      word.erase(0, 1);
    // A word of only "*." or "." becomes empty and is skipped.
    if (word.empty()) continue;
    // Case is ignored, and each added word is listed before the next one is checked, so "NES nes
    // .fds" adds two.
    const bool listed = std::any_of(extensions_.begin(), extensions_.end(),
                                    [&](const std::string& e) { return EqualsNoCase(e, word); });
    if (listed) continue;
    extensions_.push_back(word);
    ++added;
  }
  return added;
}

bool GroupWizard::RemoveExtension(int index) {
  if (extensions_.empty()) {
    Tell(kTextNothingToRemove, kMbOk | kMbExclamation);
    return false;
  }
  // An empty list tells the user, but an index out of range fails without a message.
  if (index < 0 || index >= static_cast<int>(extensions_.size())) return false;
  extensions_.erase(extensions_.begin() + index);
  return true;
}

bool GroupWizard::RomNameBoxesFit() {
  if (!readName_) return true;
  // Text that is no number passes here; only kTooLarge in either box refuses, and nothing is
  // checked while no name is read.
  if (ReadBoxNumber(offsetText_) != BoxNumber::kTooLarge &&
      ReadBoxNumber(lengthText_) != BoxNumber::kTooLarge)
    return true;
  Tell(kTextNumbersTooLarge, kMbOk | kMbExclamation);
  return false;
}

void GroupWizard::Test() {
  int32_t offset = 0;
  int32_t length = 0;
  const BoxNumber offsetNumber = ReadBoxNumber(offsetText_, &offset);
  const BoxNumber lengthNumber = ReadBoxNumber(lengthText_, &length);
  // Unlike leaving the panel, testing needs both boxes to hold numbers, and then both to fit.
  if (offsetNumber == BoxNumber::kNotANumber || lengthNumber == BoxNumber::kNotANumber) {
    Tell(kTextNeedNumbers, kMbOk | kMbExclamation);
    return;
  }
  if (!RomNameBoxesFit()) return;

  std::string& rom = state_.wizardTestRom;
  // The same-file question is asked only when a rom was tested before. Answering No, or having no
  // earlier rom, opens the file dialog in that rom's folder.
  const bool useLast = !rom.empty() && Tell(kTextSameFile, kMbYesNo | kMbQuestion) == kIdYes;
  if (!useLast) {
    std::string chosen = host_.FileDialog({kTitlePickRom, kFilterAllFiles, FolderOf(rom), false});
    // An empty choice ends the test and keeps the previous rom.
    if (chosen.empty()) return;
    rom = chosen;
  }
  try {
    // The bytes are decoded as file text and cut at the first NUL, so nothing from that byte on is
    // shown.
    const std::string name = CutAtNul(DecodeFileText(ReadRomNameBytes(rom, offset, length)));
    Tell(std::string(kTextNameRead) + kCrLf + kCrLf + name, kMbOk | kMbInformation);
  } catch (...) {
    const ZdError error = ToZdError(std::current_exception());
    Tell(std::string(kTextReadFailed) + kCrLf + kCrLf + "Error: " + std::to_string(error.Number()) +
             kCrLf + "Desc: " + error.Description() + kCrLf + kCrLf + kTextAbortingRead,
         kMbOk | kMbExclamation);
  }
}

std::string GroupWizard::Summary() const {
  std::string listed;
  for (const std::string& extension : extensions_)
    listed += (listed.empty() ? "" : " ") + Trimmed(extension);
  std::string text;
  text += Heading("Group information") + Separator();
  text += Indented("Group Name: " + longName_) + Indented("Short Group Name: " + shortName_);
  text += BlankLine() + Heading("Extensions") + Separator() + Indented(listed);
  text += BlankLine() + Heading("Icons") + Separator();
  text += Indented("Large Icon: " + icons_.LargeIconPath()) +
          Indented("Small Icon: " + icons_.SmallIconPath());
  text += BlankLine() + Heading("Internal rom name:") + Separator();
  // The box texts are shown as typed, not as Finish will store them.
  if (readName_)
    text += Indented("Offset: " + offsetText_) + Indented("Length: " + lengthText_);
  else
    text += Indented(kTextNotReadingName);
  text += BlankLine();
  return text;
}

void GroupWizard::Finish() {
  finished_ = true;
  result_.Name = longName_;
  result_.ShortName = shortName_;
  result_.Displayed = true;
  // The extension text starts with a blank and each extension is followed by one, so {"nes","fds"}
  // gives " nes fds ".
  result_.Extensions = " ";
  for (const std::string& extension : extensions_) result_.Extensions += Trimmed(extension) + " ";
  result_.LargeIconPath = icons_.LargeIconPath();
  result_.SmallIconPath = icons_.SmallIconPath();
  int32_t offset = kNameOffsetNone;
  int32_t length = kNameOffsetNone;
  if (readName_) {
    // A box that is no number or too large stores kNameOffsetNone; when no name is read, both
    // fields get kNameOffsetNone.
    if (ReadBoxNumber(offsetText_, &offset) != BoxNumber::kNumber) offset = kNameOffsetNone;
    if (ReadBoxNumber(lengthText_, &length) != BoxNumber::kNumber) length = kNameOffsetNone;
  }
  result_.NameOffset = offset;
  result_.NameLength = length;
  result_.AlphaTest = alphaTest_;
}

int GroupWizard::Tell(const std::string& text, int style) {
  return host_.MessageBox(text, style, StandardTitle(state_.exeName));
}

}  // namespace zd
