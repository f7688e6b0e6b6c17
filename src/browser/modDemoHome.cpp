/*
 * Builds a demo home. Small made-up rom images for several consoles are written with a read-me
 * into the home's "Roms/" folder; some are laid out here from raw header bytes, the rest come from
 * the rom-image builders. Any homebrew files in the data folder are then copied beside them, and a
 * settings file that opens that folder is created if none exists. WriteFile creates each file's
 * folders before writing, so nested demo paths can be written.
 */
#include "browser/modDemoHome.h"

#include <filesystem>

#include "browser/modRomImages.h"
#include "shell/ZdError.h"
#include "shell/modProgramFolder.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

// A Master System image: the "TMR SEGA" signature with region and size at 0x7FF0.
std::string MasterSystemImage() {
  // 32 KB of zeros (0x8000), so the 16 bytes placed at 0x7FF0 end exactly at the image's last
  // byte.
  std::string image(0x8000, '\0');
  PutBytesAt(image, 0x7FF0, std::string("TMR SEGA\0\0\x5A\xA5\x26\x70\x00\x4C", 16));
  return image;
}

// An iNES image: 16-byte header, one 16 KB program bank, one 8 KB character bank.
std::string NesImage() {
  std::string image = std::string("NES\x1A\x01\x01\x01\x00", 8) + std::string(8, '\0');
  // The eight given bytes plus eight zeros make the 16-byte header; resize pads with zeros to 16 +
  // 0x4000 + 0x2000 = 24592 bytes.
  image.resize(16 + 0x4000 + 0x2000, '\0');
  // 16 skips the header and 0x3FFC is four bytes before the end of the 16 KB program bank, so the
  // two bytes land at offsets 16396 and 16397.
  PutBytesAt(image, 16 + 0x3FFC, std::string("\x00\xC0", 2));  // reset vector
  return image;
}

// An 8 KB (0x2000) image, all zeros except its last two bytes at 0x1FFE.
std::string PcEngineImage() {
  std::string image(0x2000, '\0');
  PutBytesAt(image, 0x1FFE, std::string("\x00\xE0", 2));  // reset vector
  return image;
}

// Puts 512 zero bytes in front, so every offset of the image moves up by 512.
std::string WithCopierHeader(const std::string& image) { return std::string(512, '\0') + image; }

// A paragraph is one line: the details pane wraps it to its own width.
constexpr char kReadMe[] =
    "Welcome to the Zephyrdeck demo\r\n"
    "\r\n"
    "Double-click a game to play it; close the emulator to come back here. Three of them are "
    "real homebrew: \"Sample program\" for the Mega Drive, built from the SGDK samples (MIT "
    "licence), and for the NES \"Nesert golfing\" by Brad Smith (CC BY 4.0) and "
    "\"Megamountain\" by Adrian Makes Games (CC BY-SA 4.0). Their licences are in the Demo "
    "folder of the program folder.\r\n"
    "\r\n"
    "The other roms were made by Zephyrdeck itself: small images with the headers real "
    "cartridges carry, so the list shows their names, pictures and details. None of them runs "
    "a game.\r\n"
    "\r\n"
    "Your own games: Roms > Change Folder (Ctrl+L). Your own emulators: Program > Setup.\r\n";

// Parent folders are created first, so paths such as "More games/ember isle.smc" can be written.
// If that fails, ZdError is thrown with the error's value and the path before anything is written.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code failure;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failure);
  if (failure) throw ZdError::FromErrno(failure.value(), path);
  ReplaceFileAtomically(path, bytes);
}

// Real games, shipped with their licences in the data folder.
constexpr char kHomebrewFolder[] = "Demo/Homebrew/";

void CopyHomebrew(const std::string& from, const std::string& roms) {
  std::error_code failure;
  // The error_code form keeps a missing or unreadable folder from throwing.
  std::filesystem::directory_iterator walk(from, failure);
  // A data folder without the homebrew still makes a demo of the made-up images.
  if (failure) return;
  for (const auto& entry : walk) {
    // Entries that are not regular files, or whose type cannot be read, are skipped.
    if (!entry.is_regular_file(failure)) continue;
    // Each file keeps its own name in the rom folder, replacing a demo file of the same name.
    WriteFile(roms + entry.path().filename().string(), ReadFileBytes(entry.path().string()));
  }
}

}  // namespace

std::string DemoReadMe() { return kReadMe; }

// Listed in write order; the guide text is one of the files, so it is written into the rom folder
// beside the images.
std::vector<DemoRom> DemoRoms() {
  return {
      {"comet courier.bin", GenesisBin("COMET COURIER", "COMET COURIER", 0x10000)},
      {"harbor knights.smd", GenesisSmd(GenesisBin("HARBOR KNIGHTS", "HARBOR KNIGHTS"))},
      {"lantern valley.sfc", BuildSnesImage({.title = "LANTERN VALLEY"})},
      {"pocket orchard.gb", BuildGameBoyImage("POCKET ORCHARD")},
      {"skyline rally.v64", SwapBytePairs(BuildN64Image("SKYLINE RALLY"))},
      {"prism tower.vb", BuildVirtualBoyImage("PRISM TOWER")},
      {"tidepool quest.sms", MasterSystemImage()},
      {"brickyard bob.nes", NesImage()},
      {"neon drift.pce", PcEngineImage()},
      {kDemoGuideFile, kReadMe},
      {"More games/ember isle.smc", WithCopierHeader(BuildSnesImage({.title = "EMBER ISLE"}))},
  };
}

std::string MakeDemoHome(const std::string& home, const std::string& dataFolder) {
  // An empty data folder skips both this seeding and the homebrew copy.
  if (!dataFolder.empty()) SeedProgramFolder(dataFolder, home);
  CreateApplicationFolders(home);
  const std::string roms = home + "Roms/";
  // Every demo rom is rewritten on each call; the homebrew copied next overwrites any made-up file
  // with the same name.
  for (const DemoRom& rom : DemoRoms()) WriteFile(roms + rom.path, rom.bytes);
  if (!dataFolder.empty()) CopyHomebrew(dataFolder + kHomebrewFolder, roms);
  const std::string settings = home + "Zephyrdeck.ini";
  // An error from exists counts as no file, so the settings are then written.
  std::error_code ignored;
  if (!std::filesystem::exists(settings, ignored))
    WriteFile(settings, "[Preferences]\r\nLast Mode=1\r\nLast Folder=" + roms + "\r\n");
  return roms;
}

}  // namespace zd
