#pragma once
// The layouts of the three setup data files: Emulators.zdData (emulator lists and archivers),
// EmuGroups.zdData (groups) and Plugins.zdData (plug-ins).
#include <string>
#include <vector>

#include "shell/RecordReader.h"
#include "shell/RecordWriter.h"
#include "shell/SetupRecords.h"

namespace zd {

inline constexpr const char* kEmulatorsFileName = "Emulators.zdData";
inline constexpr const char* kGroupsFileName = "EmuGroups.zdData";
inline constexpr const char* kPluginsFileName = "Plugins.zdData";
inline constexpr const char* kEmulatorsHeader = "Zephyrdeck Setup data file v0.2";
inline constexpr const char* kPluginsHeader = "Zephyrdeck Plugins information file v0.2";

// Whether Emulators.zdData starts with its header text (any letter case), or with zeros as a
// new file does. A file too short for the header is judged by the bytes it has.
bool EmulatorsHeaderAccepted(const std::string& bytes);

RecordWriter EncodeEmulatorsFile(const std::vector<EmulatorList>& lists,
                                 const ArchiverTable& archivers);
RecordWriter EncodeGroupsFile(const std::vector<EmuGroup>& groups);
RecordWriter EncodePluginsFile(const std::vector<Plugin>& plugins);

// The decoders fill their output as far as the file goes, then throw ZdError 62 when it ends
// inside a record, so that whatever came before stays loaded.
// A reader of a file reads it no further than the records reach.
void DecodeEmulatorsFile(RecordReader reader, std::vector<EmulatorList>& lists,
                         ArchiverTable& archivers);
// Reads at least 13 groups; a file cut short keeps only the groups it holds.
void DecodeGroupsFile(RecordReader reader, std::vector<EmuGroup>& groups);
void DecodePluginsFile(RecordReader reader, std::vector<Plugin>& plugins);

}  // namespace zd
