#pragma once
// The [Zephyrdeck Info] block of an emulator profile: what the emulator is called, how it is
// started and how the options chosen on the profile's page reach it.
#include <string>

#include "shell/AppState.h"

namespace zd {

inline constexpr char kProfileInfoSection[] = "Zephyrdeck Info";

// How the options reach the emulator.
inline constexpr int kModeNotApplied = 0;
inline constexpr int kModeParameters = 1;
inline constexpr int kModeEmulatorFile = 2;
inline constexpr int kModeFileAndParameters = 3;

struct ProfileInfo {
  std::string Name;
  std::string Group;
  std::string ExeName;
  std::string ParamOrder;
  int Mode = kModeNotApplied;  // 1 to 3; anything else stored is 0
  std::string ConfigPath;
  int ConfigStyle = 0;
  // The stored ConfigStyle when it is a number outside 0 to 3 (nothing is written then).
  std::string badConfigStyle;
};

// The block read from a profile's text. Missing keys are "".
ProfileInfo ParseProfileInfo(const std::string& profileText);
// The block read from the profile file; a file that cannot be read is thrown.
ProfileInfo ReadProfileInfo(const std::string& profilePath);

}  // namespace zd
