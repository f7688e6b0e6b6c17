#pragma once
// The setup records: emulators and their per-group lists, emulator groups, plug-ins and the
// archiver table, and the program-wide tables that hold them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zd {

// Group numbers with a fixed meaning.
inline constexpr int kGroupArcade = 0;
inline constexpr int kGroupGenesis = 1;
inline constexpr int kGroupGameboy = 2;
inline constexpr int kGroupSnes = 6;
inline constexpr int kGroupVirtualBoy = 7;
inline constexpr int kGroupN64 = 8;
inline constexpr int kGroupMame = 9;
inline constexpr int kGroupText = 10;
inline constexpr int kGroupFolder = 11;
inline constexpr int kGroupArchive = 12;
inline constexpr int kBuiltInGroupCount = 13;
// There is always an emulator list for each of the group numbers 0 to 20.
inline constexpr int kMinEmulatorLists = 21;

// NameOffset values that pick a built-in header reader instead of a fixed offset.
inline constexpr int32_t kNameOffsetGenesis = -1;
inline constexpr int32_t kNameOffsetN64 = -2;
inline constexpr int32_t kNameOffsetSnes = -3;
inline constexpr int32_t kNameOffsetVirtualBoy = -4;
// No name is read (any other negative value means the same).
inline constexpr int32_t kNameOffsetNone = -255;

struct Emulator {
  std::string Name;
  std::string ProgramPath;
  std::string ExeName;
  std::string ParamOrder;  // "%rompath%%rom% %params%"
  std::string ProfilePath;
  bool operator==(const Emulator&) const = default;
};

// The emulators of one group. Never empty in memory: a group without emulators holds one
// record whose fields are all empty.
struct EmulatorList {
  std::vector<Emulator> Emulators{Emulator{}};
  int16_t DefaultEmulator = 0;

  // A group has emulators when its first record has a name.
  bool HasEmulators() const { return !Emulators.empty() && !Emulators[0].Name.empty(); }
  bool operator==(const EmulatorList&) const = default;
};

struct EmuGroup {
  std::string Name;        // "Super Nintendo Entertainment System"
  std::string ShortName;   // "snes"; plug-ins name their group by it
  std::string Extensions;  // " smc swc fig sfc 1 078 058 ", lower case, space around each
  bool Displayed = false;
  std::string LargeIconPath;  // picture path, or "n" + built-in picture number
  std::string SmallIconPath;
  int32_t IconIndex = 0;
  int32_t NameOffset = 0;  // byte offset of the display name, or a kNameOffset* value
  int32_t NameLength = 0;
  bool AlphaTest = false;
  bool operator==(const EmuGroup&) const = default;
};

struct Plugin {
  std::string Name;
  std::string ProgramPath;
  int16_t Group = -1;  // group number served, -1 for none
  std::string Author;
  std::string Version;
  std::string Comments;
  std::string EmulatorSwitches;  // settings string: "emu0" ... = "True"/"False"
  std::string Misc;
  bool operator==(const Plugin&) const = default;
};

// Index into the archiver table.
inline constexpr int kArchiverArj = 0;
inline constexpr int kArchiverRar = 1;
inline constexpr int kArchiverLha = 2;

struct ArchiverTable {
  std::array<std::string, 3> ProgramPaths;
  std::array<std::string, 3> ExtractParams;
  bool operator==(const ArchiverTable&) const = default;
};

// The program-wide setup tables. Group number, list index and table position are the same.
struct SetupTables {
  std::vector<EmuGroup> groups;
  std::vector<EmulatorList> emulatorLists;
  std::vector<Plugin> plugins;  // one empty record stands for "no plug-ins"
  ArchiverTable archivers;

  // The group record for a number, or nullptr when there is none.
  const EmuGroup* Group(int number) const {
    return number >= 0 && number < static_cast<int>(groups.size()) ? &groups[number] : nullptr;
  }
};

}  // namespace zd
