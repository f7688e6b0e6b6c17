#pragma once
// A program folder for the benches that run the whole front end: zdtool's demo home (ZD_TOOL
// names zdtool), and with `romCount` a last folder, shown at the start, that holds that many
// roms.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace zd::bench {

inline std::string MakeDemoHome(const std::string& root, const std::string& name, int romCount) {
  const std::string home = root + "/" + name + "/";
  const std::string command =
      std::string("'") + ZD_TOOL + "' demo-home '" + home + "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "zdtool demo-home failed\n");
  if (romCount > 0) {
    const std::string roms = home + "Many roms/";
    std::filesystem::create_directories(roms);
    const std::string header("NES\x1A\x02\x01\0\0\0\0\0\0\0\0\0\0", 16);
    for (int i = 0; i < romCount; ++i) {
      char file[48];
      std::snprintf(file, sizeof file, "homebrew game %05d.nes", i);
      std::ofstream(roms + file, std::ios::binary) << header;
    }
    std::ofstream(home + "Zephyrdeck.ini", std::ios::binary)
        << "[Preferences]\r\nLast Mode=1\r\nLast Folder=" << roms << "\r\n";
  }
  return home;
}

// Builds the home's index of software lists as a first start of the program would, so that a
// bench of the program at rest does not measure that one-off reading (seconds of work at a low
// priority) as its idle time.
inline void BuildListIndex(const std::string& home, const std::string& anyRom) {
  const std::string command = std::string("'") + ZD_TOOL + "' identify --home '" + home + "' '" +
                              anyRom + "' > /dev/null 2>&1";
  // Its status tells whether the rom was known; the index is written either way.
  [[maybe_unused]] const int status = std::system(command.c_str());
}

}  // namespace zd::bench
