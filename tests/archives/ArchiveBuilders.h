#pragma once
// Builders of archive images for the directory reader tests: just the headers the readers
// look at, with checksums left zero (the readers test none) except where a program unpacks them.
#include <cstdint>
#include <string>
#include <vector>

#include "LittleEndian.h"

namespace zd::test {

struct ZipMember {
  std::string name;
  std::string data;
  bool dataDescriptor = false;  // sizes follow the data; the local header holds zeros
};
struct ZipLayout {
  std::string prefix;              // a self-extractor stub in front
  bool centralDirectory = true;    // false: local headers only
  bool offsetsCountPrefix = true;  // false: offsets as if the prefix were not there
  bool emptyLocalHeaders = false;  // local headers zeroed: only the directory names members
  bool zip64Directory = false;     // directory sizes and offsets in Zip64 extra fields
};
std::string BuildZip(const std::vector<ZipMember>& members, const ZipLayout& layout = {});

// ZIP files whose members share their data, with true checksums, so that a reader that tests
// them unpacks them: a central directory whose entries all point at the one stored member
// (named by the first name) ...
std::string BuildZipSharingOneHeader(const std::vector<std::string>& names,
                                     const std::string& data);
// ... and members stored one inside another: each one's data is the next one's local header
// and data, the last one's is `kernel`.
std::string BuildZipOfNestedMembers(const std::vector<std::string>& names,
                                    const std::string& kernel);

// RAR 1.5-4.x.
inline constexpr char kRar4Marker[] = "Rar!\x1A\x07\x00";
struct Rar4Member {
  Rar4Member(std::string nameField, std::string data, uint16_t flags = 0,
             std::string fieldsAfterName = "")
      : nameField(std::move(nameField)),
        data(std::move(data)),
        flags(flags),
        fieldsAfterName(std::move(fieldsAfterName)) {}
  std::string nameField;  // the stored name field, as it stands
  std::string data;
  uint16_t flags = 0;           // added to the long-block flag
  std::string fieldsAfterName;  // salt, extended time ... (counted in the header size)
};
std::string Rar4MainHeader(uint16_t flags = 0);
std::string Rar4FileBlock(const Rar4Member& member, uint8_t type = 0x74);
std::string Rar4EndBlock();
// Marker, main header, the members and the end block.
std::string BuildRar4(const std::vector<Rar4Member>& members);

// RAR5.
inline constexpr char kRar5Marker[] = "Rar!\x1A\x07\x01\x00";
std::string Vint(uint64_t value);
// A block: CRC32, size, type, header flags, the data size when there is data, the fields.
std::string Rar5Block(uint64_t type, const std::string& fields, const std::string& data = "");
std::string Rar5FileFields(const std::string& name, bool directory = false);
std::string BuildRar5(const std::vector<std::string>& names);

// LZH/LHA.
struct LzhMember {
  std::string name;    // file name; empty for a folder entry
  std::string folder;  // level 1 and 2: kept in an extended header, "a\xFFb\xFF" form
  std::string data;
};
// Level 0 has its header sum and data CRC filled in, so that lha unpacks it too.
std::string LzhHeaderLevel0(const LzhMember& member);
std::string LzhHeaderLevel1(const LzhMember& member);
std::string LzhHeaderLevel2(const LzhMember& member);
// The entries at one level and the closing zero byte.
std::string BuildLzh(int level, const std::vector<LzhMember>& members);

// ARJ: a header with `firstHeaderSize` fixed bytes (30 in old versions, 34 with the extended
// file position, 46 in current ones), the name, an empty comment, the CRC, the extended headers
// (each given without its size and CRC) and the data.
std::string ArjHeader(const std::string& name, const std::string& data,
                      uint8_t firstHeaderSize = 30, uint8_t flags = 0,
                      const std::vector<std::string>& extendedHeaders = {});
std::string ArjEndHeader();
// Main header, the entries and the end header.
std::string BuildArj(const std::vector<std::string>& names, uint8_t firstHeaderSize = 30);

// A real ARJ archive made by `arj a` in `folder` of one member named `placeholder` holding
// `data`, whose stored name is then replaced by `storedName` (of the same length) with the
// header's CRC made good again: names arj itself would never store. Empty when arj fails.
std::string ArjWithStoredName(const std::string& folder, const std::string& placeholder,
                              const std::string& storedName, const std::string& data = "data");

// Runs a shell command in `folder`; true when it exited with 0.
bool RunIn(const std::string& folder, const std::string& command);
// True when a program of that name is on PATH.
bool HaveProgram(const std::string& name);

}  // namespace zd::test
