#include "shell/clsCfgWriter.h"

#include <optional>

#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modConfigStyles.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

// The file's text; nullopt when it does not exist. Any other failure is thrown.
std::optional<FileText> ReadIfPresent(const std::string& path) {
  std::optional<std::string> bytes = ReadSettingsFileIfPresent(path);
  if (!bytes) return std::nullopt;
  return DecodeFileTextKeepingCodePage(std::move(*bytes));
}

void Rewrite(const std::string& path, const std::string& text, bool windows1252) {
  std::string finished = EndWithOneLineBreak(text, LineBreakOf(text));
  ReplaceFileAtomically(path, EncodeFileText(finished, windows1252));
}

// The value a style 0 read hands back: up to the first NUL, at most what the read buffer
// holds (its last place is the terminating NUL).
std::string FitIniReadBuffer(const std::string& value) {
  std::string text = value.substr(0, value.find('\0'));
  return Utf8Left(text, kIniReadBufferCharacters - 1);
}

}  // namespace

std::string IniWriteFailedText(int code) {
  const std::string text = GetApiErrorText(code);
  return kTextIniWriteFailed + std::to_string(code) + (text.empty() ? "" : " (" + text + ")");
}

bool clsCfgWriter::RefusedAsTooLarge() {
  if (!IsSettingsFileTooLarge(FileName)) return false;
  ShowMessage(state_, SettingsFileTooLargeText(FileName), kMbOk | kMbExclamation);
  return true;
}

void clsCfgWriter::GetData() {
  if (!FileExists(FileName)) return;
  if (RefusedAsTooLarge()) {
    KeyData = "";
    return;
  }
  switch (ConfigType) {
    case kCfgStyleIni:
      KeyData = FitIniReadBuffer(GetPrivateProfileString(Header, KeyName, FileName));
      break;
    case kCfgStyleFlat:
      KeyData = FlatFileRead(ReadIfPresent(FileName).value_or(FileText{}).text, KeyName);
      break;
    case kCfgStyleOptions:
      KeyData = OptionFileRead(ReadIfPresent(FileName).value_or(FileText{}).text, Header, KeyName);
      break;
    case kCfgStyleRemoveOption:
      ShowMessage(state_, kTextCantGetWhileRemoving, kMbOk);
      KeyData = "";
      break;
    default:
      KeyData = "";
      break;
  }
}

std::optional<std::string> clsCfgWriter::FindData() {
  // A file that cannot be read (too large among them) holds nothing; the write that may follow
  // tells the user.
  std::optional<std::string> value = LookupPrivateProfileString(Header, KeyName, FileName);
  if (!value) return std::nullopt;
  return FitIniReadBuffer(*value);
}

bool clsCfgWriter::WriteData() {
  if (RefusedAsTooLarge()) return false;
  switch (ConfigType) {
    case kCfgStyleIni: {
      if (Utf8Length(KeyData) > kIniWriteWarningLength)
        ShowMessage(state_, kTextValueTooLong, kMbOk | kMbCritical, kTitleValueTooLong);
      int failure = WritePrivateProfileString(Header, KeyName, KeyData, FileName);
      if (failure == 0) return true;
      ShowMessage(state_, IniWriteFailedText(failure), kMbOk);
      return false;
    }
    case kCfgStyleFlat: {
      FileText file = ReadIfPresent(FileName).value_or(FileText{});
      Rewrite(FileName, FlatFileWrite(file.text, KeyName, KeyData), file.windows1252);
      return true;
    }
    case kCfgStyleOptions: {
      FileText file = ReadIfPresent(FileName).value_or(FileText{});
      Rewrite(FileName, OptionFileWrite(file.text, Header, KeyName, KeyData), file.windows1252);
      return true;
    }
    case kCfgStyleRemoveOption: {
      // Removing from a file that does not exist writes nothing.
      std::optional<FileText> file = ReadIfPresent(FileName);
      if (!file) return true;
      std::optional<std::string> updated = OptionFileRemove(file->text, Header, KeyName);
      if (updated) Rewrite(FileName, *updated, file->windows1252);
      return true;
    }
    default:
      return true;
  }
}

}  // namespace zd
