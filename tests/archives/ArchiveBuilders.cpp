/*
 * Builds archive images in memory for the reader tests, as byte strings put together from Le16 and
 * Le32 fields and raw bytes. Each format has small block builders, and its Build function joins
 * them in file order. ZIP gets local headers, data and a central directory. RAR4 and RAR5 get a
 * marker, a main block, file blocks and an end block. LZH gets entries at one header level and a
 * closing zero, and ARJ a main header, entries and an end header. ArjWithStoredName, RunIn and
 * HaveProgram work through the shell and, for the first, the arj program.
 */
#include "ArchiveBuilders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zd::test {

std::string BuildZip(const std::vector<ZipMember>& members, const ZipLayout& layout) {
  std::string body;  // everything after the prefix
  std::string directory;
  // With offsetsCountPrefix each recorded offset is shifted by the prefix length: a 100-byte stub
  // puts the first local header's offset at 100, while false records 0 as if the stub were absent.
  // The prefix bytes themselves are always put in front at the end.
  const uint32_t base = layout.offsetsCountPrefix ? static_cast<uint32_t>(layout.prefix.size()) : 0;
  for (const ZipMember& member : members) {
    // Taken before this member is appended, so it is where its local header starts.
    const uint32_t offset = base + static_cast<uint32_t>(body.size());
    // Flag bit 3 says the sizes come after the data; the local header then stores 0 for both
    // sizes.
    const uint16_t flags = member.dataDescriptor ? 0x0008 : 0;
    const uint32_t size = static_cast<uint32_t>(member.data.size());
    const uint32_t storedSize = member.dataDescriptor ? 0 : size;
    // Local header: 30 fixed bytes plus the name, with the CRC and times left zero and no extra
    // field.
    std::string local = std::string("PK\x03\x04", 4) + Le16(20) + Le16(flags) + Le16(0) + Le32(0) +
                        Le32(0) + Le32(storedSize) + Le32(storedSize) +
                        Le16(static_cast<uint16_t>(member.name.size())) + Le16(0) + member.name;
    // Zeroing keeps the length, so every offset already worked out still points to the right
    // place; only the central directory then names the member.
    if (layout.emptyLocalHeaders) local.assign(local.size(), '\0');
    body += local + member.data;
    // The descriptor carries a zero CRC and the real sizes.
    if (member.dataDescriptor)
      body += std::string("PK\x07\x08", 4) + Le32(0) + Le32(size) + Le32(size);
    // Zip64: the overflowed fields hold 0xFFFFFFFF, their values follow in the extra field.
    const uint32_t overflow = 0xFFFFFFFF;
    // Extra field id 1 with 24 data bytes: uncompressed size, compressed size and local header
    // offset, each an 8-byte value written as a low Le32 and a zero high Le32.
    const std::string extra = layout.zip64Directory
                                  ? Le16(1) + Le16(24) + Le32(size) + Le32(0) + Le32(size) +
                                        Le32(0) + Le32(offset) + Le32(0)
                                  : "";
    const uint32_t shownSize = layout.zip64Directory ? overflow : size;
    // Central entry: 46 fixed bytes, then the name and the extra field, whose length is recorded
    // so that a reader can skip it.
    directory += std::string("PK\x01\x02", 4) + Le16(20) + Le16(20) + Le16(flags) + Le16(0) +
                 Le32(0) + Le32(0) + Le32(shownSize) + Le32(shownSize) +
                 Le16(static_cast<uint16_t>(member.name.size())) +
                 Le16(static_cast<uint16_t>(extra.size())) + Le16(0) + Le16(0) + Le16(0) + Le32(0) +
                 Le32(layout.zip64Directory ? overflow : offset) + member.name + extra;
  }
  // Without a central directory, the entries built above are dropped and no end record is written,
  // which leaves only local headers and data.
  if (layout.centralDirectory) {
    // The directory starts where the body ends, shifted like the member offsets.
    const uint32_t directoryOffset = base + static_cast<uint32_t>(body.size());
    // Cut to 16 bits, so more than 65535 members wrap in the end record.
    const uint16_t count = static_cast<uint16_t>(members.size());
    body += directory + std::string("PK\x05\x06", 4) + Le16(0) + Le16(0) + Le16(count) +
            Le16(count) + Le32(static_cast<uint32_t>(directory.size())) + Le32(directoryOffset) +
            Le16(0);
  }
  return layout.prefix + body;
}

namespace {

// ZIP and ARJ both check their data and headers with this CRC-32.
uint32_t Crc32(const std::string& bytes) {
  // Reflected CRC-32: start at all ones, shift out one bit at a time and XOR the polynomial when
  // the dropped bit was 1 (0 - 1 gives an all-ones mask), then invert at the end.
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// A stored (uncompressed) member's local header, and its central directory entry.
std::string StoredLocalHeader(const std::string& name, const std::string& data) {
  const uint32_t size = static_cast<uint32_t>(data.size());
  // Unlike BuildZip, the CRC here is real, so a reader that tests data accepts the member.
  return std::string("PK\x03\x04", 4) + Le16(10) + Le16(0) + Le16(0) + Le32(0) + Le32(Crc32(data)) +
         Le32(size) + Le32(size) + Le16(static_cast<uint16_t>(name.size())) + Le16(0) + name;
}

std::string StoredDirectoryEntry(const std::string& name, const std::string& data,
                                 uint32_t offset) {
  const uint32_t size = static_cast<uint32_t>(data.size());
  return std::string("PK\x01\x02", 4) + Le16(10) + Le16(10) + Le16(0) + Le16(0) + Le32(0) +
         Le32(Crc32(data)) + Le32(size) + Le32(size) + Le16(static_cast<uint16_t>(name.size())) +
         Le16(0) + Le16(0) + Le16(0) + Le16(0) + Le32(0) + Le32(offset) + name;
}

// Count, size and offset are cut to the end record's 16- and 32-bit fields.
std::string EndOfDirectory(size_t count, size_t directorySize, size_t directoryOffset) {
  return std::string("PK\x05\x06", 4) + Le16(0) + Le16(0) + Le16(static_cast<uint16_t>(count)) +
         Le16(static_cast<uint16_t>(count)) + Le32(static_cast<uint32_t>(directorySize)) +
         Le32(static_cast<uint32_t>(directoryOffset)) + Le16(0);
}

}  // namespace

std::string BuildZipSharingOneHeader(const std::vector<std::string>& names,
                                     const std::string& data) {
  // names must not be empty: the one local header, at offset 0, takes the first name.
  const std::string body = StoredLocalHeader(names.front(), data) + data;
  std::string directory;
  // Every entry points to offset 0, so all the names share that one header and its data.
  for (const std::string& name : names) directory += StoredDirectoryEntry(name, data, 0);
  // The directory begins right after the one member, at body.size().
  return body + directory + EndOfDirectory(names.size(), directory.size(), body.size());
}

std::string BuildZipOfNestedMembers(const std::vector<std::string>& names,
                                    const std::string& kernel) {
  // From the innermost member out: each member's data is the next one's header and data.
  std::vector<std::string> data(names.size());
  std::string inner = kernel;
  // Counts down from the last name so that each member wraps the one after it. For names A and B
  // with kernel K, data[1] = K, data[0] = header(B)+K, and inner ends as header(A)+header(B)+K.
  for (size_t i = names.size(); i-- > 0;) {
    data[i] = inner;
    inner = StoredLocalHeader(names[i], data[i]) + data[i];
  }
  std::string directory;
  size_t offset = 0;
  // Member i's local header begins after the headers of the members before it, because each
  // member's data opens with the next header. With one-letter names each header is 31 bytes, which
  // puts B at 31.
  for (size_t i = 0; i < names.size(); ++i) {
    directory += StoredDirectoryEntry(names[i], data[i], static_cast<uint32_t>(offset));
    offset += StoredLocalHeader(names[i], data[i]).size();
  }
  // inner is member 0's whole image, so the directory follows it.
  return inner + directory + EndOfDirectory(names.size(), directory.size(), inner.size());
}

std::string Rar4MainHeader(uint16_t flags) {
  // 13 bytes: zero CRC, type byte, flags, size and six zero bytes.
  return Le16(0) + "\x73" + Le16(flags) + Le16(13) + std::string(6, '\0');
}

std::string Rar4FileBlock(const Rar4Member& member, uint8_t type) {
  // The long-block bit is always set, and the caller's flags are ORed onto it.
  const uint16_t flags = static_cast<uint16_t>(0x8000 | member.flags);
  std::string fields = Le32(static_cast<uint32_t>(member.data.size())) +  // packed size
                       Le32(static_cast<uint32_t>(member.data.size())) +  // unpacked size
                       std::string(1, '\x02') + Le32(0) + Le32(0) + "\x14" + "\x30" +
                       Le16(static_cast<uint16_t>(member.nameField.size())) + Le32(0x20);
  if (member.flags & 0x0100) fields += Le32(0) + Le32(0);  // high halves of the sizes
  fields += member.nameField + member.fieldsAfterName;
  // Counts the 7 leading bytes (CRC, type, flags, size) and every field, fieldsAfterName included,
  // but not the data; it is cut to 16 bits.
  const uint16_t size = static_cast<uint16_t>(7 + fields.size());
  // The data follows the header directly, matching the packed size written above.
  return Le16(0) + std::string(1, static_cast<char>(type)) + Le16(flags) + Le16(size) + fields +
         member.data;
}

std::string Rar4EndBlock() { return Le16(0) + "\x7B" + Le16(0x4000) + Le16(7); }

std::string BuildRar4(const std::vector<Rar4Member>& members) {
  // The length is given because the marker holds a zero byte that would end a C string.
  std::string archive = std::string(kRar4Marker, 7) + Rar4MainHeader();
  for (const Rar4Member& member : members) archive += Rar4FileBlock(member);
  return archive + Rar4EndBlock();
}

std::string Vint(uint64_t value) {
  std::string bytes;
  do {
    // Seven bits per byte, lowest first, with the high bit set while more follow. For example, 300
    // gives 0xAC then 0x02, and 0 still gives one zero byte because the loop runs at least once.
    uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value) byte |= 0x80;
    bytes += static_cast<char>(byte);
  } while (value);
  return bytes;
}

std::string Rar5Block(uint64_t type, const std::string& fields, const std::string& data) {
  // Header flag 0x02 is set only when there is data, and only then is the data size written.
  std::string header = Vint(type) + Vint(data.empty() ? 0 : 0x02);
  if (!data.empty()) header += Vint(data.size());
  header += fields;
  // The size vint counts type, flags, the optional data size and the fields, but not the CRC or
  // itself. For example, Rar5Block(5, Vint(0)) yields a zero CRC, then 0x03, 0x05, 0x00, 0x00.
  return Le32(0) + Vint(header.size()) + header + data;
}

std::string Rar5FileFields(const std::string& name, bool directory) {
  // The first vint is 1 for a directory and 0 for a file; the name comes after its length.
  return Vint(directory ? 0x01 : 0x00) + Vint(0) + Vint(0x20) + Vint(0) + Vint(1) +
         Vint(name.size()) + name;
}

std::string BuildRar5(const std::vector<std::string>& names) {
  // Block types 1, 2 and 5 open, hold and close the archive here; every file block carries the
  // four bytes of the word data.
  std::string archive = std::string(kRar5Marker, 8) + Rar5Block(1, Vint(0));
  for (const std::string& name : names) archive += Rar5Block(2, Rar5FileFields(name), "data");
  return archive + Rar5Block(5, Vint(0));
}

namespace {

// An empty name marks a folder entry; every other member gets -lh0-, and the builders give it
// equal packed and original sizes.
std::string LzhMethod(const LzhMember& member) { return member.name.empty() ? "-lhd-" : "-lh0-"; }

// An extended header of levels 1 and 2: type, data, and the size of the next one.
std::string LzhExtended(uint8_t type, const std::string& data, uint16_t nextSize) {
  // One type byte, the data, then the two-byte size of the header that follows.
  return std::string(1, static_cast<char>(type)) + data + Le16(nextSize);
}

// The extended headers of a member, each followed by the size of the next.
std::string LzhExtendedHeaders(const std::vector<std::pair<uint8_t, std::string>>& headers) {
  std::string out;
  for (size_t i = 0; i < headers.size(); ++i) {
    // A header's size counts its type byte, its data and its own two-byte next-size field, hence
    // +3. A 5-byte name gives 8, and the last header gets 0 to end the chain.
    const uint16_t next =
        i + 1 < headers.size() ? static_cast<uint16_t>(headers[i + 1].second.size() + 3) : 0;
    out += LzhExtended(headers[i].first, headers[i].second, next);
  }
  return out;
}

}  // namespace

namespace {

// The CRC-16 (polynomial 0xA001) that LZH keeps of each member's data.
uint16_t LzhCrc16(const std::string& data) {
  // Reflected CRC-16 starting from 0: each byte is XORed into the low end, then eight shifts apply
  // 0xA001 whenever the dropped bit is 1.
  uint16_t crc = 0;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc =
          (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
  }
  return crc;
}

}  // namespace

std::string LzhHeaderLevel0(const LzhMember& member) {
  // Level 0 has no extended headers, so the folder and the name are joined into the one name
  // field, whose length must fit in one byte.
  const std::string name = member.folder + member.name;
  std::string header = LzhMethod(member) + Le32(static_cast<uint32_t>(member.data.size())) +
                       Le32(static_cast<uint32_t>(member.data.size())) + Le32(0) + "\x20" +
                       std::string(1, '\0') + std::string(1, static_cast<char>(name.size())) +
                       name + Le16(LzhCrc16(member.data));
  // The checksum is the low byte of the sum of every header byte after the two leading ones; the
  // first of those two holds the header length.
  unsigned sum = 0;
  for (unsigned char byte : header) sum += byte;
  return std::string(1, static_cast<char>(header.size())) + static_cast<char>(sum & 0xFF) + header +
         member.data;
}

std::string LzhHeaderLevel1(const LzhMember& member) {
  std::vector<std::pair<uint8_t, std::string>> extended;
  // Level 1 keeps the file name in the base header and puts only a nonempty folder in an extended
  // header of type 0x02.
  if (!member.folder.empty()) extended.push_back({0x02, member.folder});
  const std::string extendedBytes = LzhExtendedHeaders(extended);
  // The base header's last field gives the first extended header's size, or 0 when there is none.
  const uint16_t firstSize =
      extended.empty() ? 0 : static_cast<uint16_t>(extended[0].second.size() + 3);
  // The packed size counts the extended headers as well as the data, since both follow the base
  // header.
  const uint32_t compressed = static_cast<uint32_t>(extendedBytes.size() + member.data.size());
  std::string header = LzhMethod(member) + Le32(compressed) +
                       Le32(static_cast<uint32_t>(member.data.size())) + Le32(0) + "\x20" + "\x01" +
                       std::string(1, static_cast<char>(member.name.size())) + member.name +
                       Le16(0) + "U" + Le16(firstSize);
  // The checksum byte is left zero here, unlike level 0.
  return std::string(1, static_cast<char>(header.size())) + '\0' + header + extendedBytes +
         member.data;
}

std::string LzhHeaderLevel2(const LzhMember& member) {
  // Level 2 always starts its chain with a type 0x00 header holding two zero bytes, so firstSize
  // is 5; the name and the folder, when present, follow it.
  std::vector<std::pair<uint8_t, std::string>> extended = {{0x00, Le16(0)}};
  if (!member.name.empty()) extended.push_back({0x01, member.name});
  if (!member.folder.empty()) extended.push_back({0x02, member.folder});
  const std::string extendedBytes = LzhExtendedHeaders(extended);
  const uint16_t firstSize = static_cast<uint16_t>(extended[0].second.size() + 3);
  // 26 fixed bytes: the two-byte total, the five-byte method, three four-byte fields, two single
  // bytes, a two-byte zero, U and the two-byte firstSize; the data is not counted.
  const uint16_t total = static_cast<uint16_t>(26 + extendedBytes.size());
  return Le16(total) + LzhMethod(member) + Le32(static_cast<uint32_t>(member.data.size())) +
         Le32(static_cast<uint32_t>(member.data.size())) + Le32(0) + "\x20" + "\x02" + Le16(0) +
         "U" + Le16(firstSize) + extendedBytes + member.data;
}

std::string BuildLzh(int level, const std::vector<LzhMember>& members) {
  std::string archive;
  // Any level other than 0 or 1 builds level-2 entries.
  for (const LzhMember& member : members)
    archive += level == 0   ? LzhHeaderLevel0(member)
               : level == 1 ? LzhHeaderLevel1(member)
                            : LzhHeaderLevel2(member);
  // A zero byte where the next header's size would be ends the archive.
  return archive + std::string(1, '\0');
}

std::string ArjHeader(const std::string& name, const std::string& data, uint8_t firstHeaderSize,
                      uint8_t flags, const std::vector<std::string>& extendedHeaders) {
  // The fixed fields add up to 30 bytes, counting the first size byte itself.
  std::string basic =
      std::string(1, static_cast<char>(firstHeaderSize)) + "\x0B\x01\x02" +
      std::string(1, static_cast<char>(flags)) + std::string(1, '\0') + std::string(1, '\0') +
      std::string(1, '\0') + Le32(0) + Le32(static_cast<uint32_t>(data.size())) +
      Le32(static_cast<uint32_t>(data.size())) + Le32(0) + Le16(0) + Le16(0) + Le16(0);
  // Pads with zeros up to firstHeaderSize (34 adds 4 bytes, 46 adds 16) or cuts a smaller size
  // short, so the stated size and the bytes agree.
  basic.resize(firstHeaderSize, '\0');
  // The name and an empty comment, each ended by a zero byte.
  basic += name + std::string(1, '\0') + std::string(1, '\0');
  // The basic header size covers the fixed part, the name and the comment; its CRC is left zero.
  std::string header = Le16(0xEA60) + Le16(static_cast<uint16_t>(basic.size())) + basic + Le32(0);
  for (const std::string& extended : extendedHeaders)
    header += Le16(static_cast<uint16_t>(extended.size())) + extended + Le32(0);
  // A zero size ends the extended headers, and the data follows directly.
  return header + Le16(0) + data;
}

std::string ArjEndHeader() { return Le16(0xEA60) + Le16(0); }

std::string BuildArj(const std::vector<std::string>& names, uint8_t firstHeaderSize) {
  // The first header stands for the archive itself and has no data.
  std::string archive = ArjHeader("GAMES.ARJ", "", firstHeaderSize);
  for (const std::string& name : names) archive += ArjHeader(name, "data", firstHeaderSize);
  return archive + ArjEndHeader();
}

std::string ArjWithStoredName(const std::string& folder, const std::string& placeholder,
                              const std::string& storedName, const std::string& data) {
  // The file is written before the length check, so the placeholder exists in folder even when
  // nothing is returned.
  std::ofstream(folder + "/" + placeholder, std::ios::binary) << data;
  // Equal lengths let the name be swapped in place without moving any size or offset that arj
  // recorded.
  if (storedName.size() != placeholder.size() ||
      !RunIn(folder, "arj a made.arj '" + placeholder + "'"))
    return "";
  std::ifstream in(folder + "/made.arj", std::ios::binary);
  std::string arj((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Requiring the zero after the name matches the stored name field with its terminator.
  const size_t name = arj.find(placeholder + std::string(1, '\0'));
  if (name == std::string::npos) return "";
  arj.replace(name, storedName.size(), storedName);
  // The basic header: id 0xEA60, its size, the header itself and its CRC-32.
  const size_t header = arj.rfind("\x60\xEA", name);
  // The two bytes after the id give the basic header size, low byte first.
  const size_t size = static_cast<unsigned char>(arj[header + 2]) |
                      static_cast<unsigned char>(arj[header + 3]) << 8;
  // The CRC covers only the basic header bytes and sits in the four bytes after them, low byte
  // first, so the changed name checks out again.
  const uint32_t crc = Crc32(arj.substr(header + 4, size));
  for (int i = 0; i < 4; ++i) arj[header + 4 + size + i] = static_cast<char>(crc >> (8 * i));
  return arj;
}

bool RunIn(const std::string& folder, const std::string& command) {
  // The folder goes in single quotes, and output and errors are thrown away, so only the exit
  // status comes back.
  const std::string line = "cd '" + folder + "' && " + command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool HaveProgram(const std::string& name) {
  // command -v succeeds when the shell can find the name.
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace zd::test
