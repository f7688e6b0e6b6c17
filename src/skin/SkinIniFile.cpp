/*
 * Reads a skin file once into memory, remembering whether it was Windows-1252, answers lookups and
 * stores against that text, and writes it back in the same encoding in one atomic replacement.
 */
#include "skin/SkinIniFile.h"

#include "shell/TextEncoding.h"
#include "shell/clsCfgWriter.h"
#include "shell/modMessages.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"

namespace zd {

SkinIniFile::SkinIniFile(std::string path) : path_(std::move(path)) {
  // A missing file becomes empty text through value_or; the code page found here is kept so Save
  // encodes the text back the way it was read.
  FileText file = DecodeFileTextKeepingCodePage(ReadSettingsFileIfPresent(path_).value_or(""));
  text_ = std::move(file.text);
  windows1252_ = file.windows1252;
}

std::string SkinIniFile::Get(const std::string& section, const std::string& key) const {
  return ProfileLookup(text_, section, key).value_or("");
}

void SkinIniFile::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  text_ = ProfileStore(text_, section, key, value);
}

bool SkinIniFile::Save(AppState& state) {
  try {
    ReplaceFileAtomically(path_, EncodeFileText(text_, windows1252_));
    return true;
  } catch (const ZdError& error) {
    // An error without a system code is reported as EIO, so the message names some cause.
    int code = error.SystemCode() != 0 ? error.SystemCode() : EIO;
    ShowMessage(state, IniWriteFailedText(code), kMbOk);
    return false;
  }
}

}  // namespace zd
