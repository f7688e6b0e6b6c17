/*
 * Reads the [Zephyrdeck Info] block of an emulator profile into a ProfileInfo. The text keys are
 * taken as they stand, and the two numbers are range-checked. ReadProfileInfo decodes the file's
 * bytes and hands the text to ParseProfileInfo.
 */
#include "emulators/ProfileInfo.h"

#include <charconv>
#include <optional>

#include "shell/TextEncoding.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"

namespace zd {

namespace {

// A whole decimal number, or nullopt.
std::optional<long> WholeNumber(const std::string& text) {
  long value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // All of the text must be the number: "12a", " 3" and "" give nullopt, while "-1" parses and is
  // left for the caller's range check.
  if (failure != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return value;
}

}  // namespace

ProfileInfo ParseProfileInfo(const std::string& profileText) {
  auto key = [&](const char* name) {
    return ProfileLookup(profileText, kProfileInfoSection, name).value_or("");
  };
  ProfileInfo info;
  info.Name = key("Name");
  info.Group = key("Group");
  info.ExeName = key("ExeName");
  info.ParamOrder = key("ParamOrder");
  info.ConfigPath = key("ConfigPath");

  std::optional<long> mode = WholeNumber(key("Mode"));
  // A Mode that is no number or lies outside 1 to 3 leaves the default 0.
  if (mode && *mode >= kModeParameters && *mode <= kModeFileAndParameters)
    info.Mode = static_cast<int>(*mode);

  const std::string style = key("ConfigStyle");
  std::optional<long> styleNumber = WholeNumber(style);
  if (styleNumber && *styleNumber >= 0 && *styleNumber <= 3)
    info.ConfigStyle = static_cast<int>(*styleNumber);
  else if (styleNumber)
    info.badConfigStyle = style;
  return info;
}

ProfileInfo ReadProfileInfo(const std::string& profilePath) {
  return ParseProfileInfo(DecodeFileText(ReadFileBytes(profilePath)));
}

}  // namespace zd
