/*
 * Streams one list file through expat into the index, a block at a time, and reports each problem
 * against the file. ReadListFile opens and checks the file, then ListParser's callbacks follow the
 * element depth. The root decides software list or DAT; depth 2 opens an entry or the DAT header;
 * depth 3 fills texts, DAT roms and parts; deeper roms belong to a software list's part. A part's
 * roms become one joined hash, and an entry goes into the index with its hashes when its element
 * ends. A ZdError thrown anywhere rolls the index back to where the file began.
 */
#include "identify/SoftwareListReader.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "shell/ZdError.h"

namespace zd {
namespace {

// Each read asks for up to 1 MiB, and expat's buffer is sized to match.
constexpr int kReadBlock = 1 << 20;

bool Is(const XML_Char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Attributes come as name, value pairs ending at a null name, hence the step of two.
const XML_Char* Attribute(const XML_Char** attributes, const char* wanted) {
  for (; attributes[0]; attributes += 2)
    if (Is(attributes[0], wanted)) return attributes[1];
  return nullptr;
}

bool ParseHex(const char* text, size_t digits, uint8_t* out) {
  // The text must be exactly two hex digits per byte, in either letter case. "1a2b3c4d" for 4
  // bytes gives 1a 2b 3c 4d in that order, while a null text, another length or any other
  // character fails.
  if (!text || std::strlen(text) != digits * 2) return false;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < digits; ++i) {
    int high = value(text[2 * i]), low = value(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

// "524288", "0x80000"
bool ParseSize(const char* text, uint64_t& size) {
  // Base 0 takes decimal or "0x" hexadecimal, errno catches overflow, and *end refuses anything
  // left over. Without the empty check, "" would read as 0 with nothing left.
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 0);
  if (errno || *end) return false;
  size = value;
  return true;
}

// The kind stays kUnknown until the root names one; Run then refuses a file whose root never did.
enum class Kind { kUnknown, kSoftwareList, kDat };

// A rom of the entry being read.
struct RomSeen {
  uint32_t crc32 = 0;
  uint64_t size = 0;
  std::array<uint8_t, 20> sha1{};
  // hasSha1 is false when the attribute is missing or malformed; sha1 then stays all zero and the
  // rom counts by CRC32 and size only.
  bool hasSha1 = false;
  bool badDump = false;
  bool characterRom = false;  // of a "chr" data area
};

// One parser reads one file. The destructor frees the expat parser, so copying is deleted to keep
// two objects from freeing the same one.
class ListParser {
 public:
  ListParser(const std::string& path, SoftwareListIndex& index)
      : path_(path), index_(index), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) throw ZdError(7, "Out of memory");
    // The object is expat's user data so the static callbacks can reach it.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &ListParser::OnStart, &ListParser::OnEnd);
    XML_SetCharacterDataHandler(parser_, &ListParser::OnText);
    // No entity is declared, so none is ever expanded, and no outside file is ever read.
    XML_SetEntityDeclHandler(parser_, &ListParser::OnEntityDeclaration);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
  }
  ~ListParser() { XML_ParserFree(parser_); }
  ListParser(const ListParser&) = delete;
  ListParser& operator=(const ListParser&) = delete;

  // The number of entries; throws the problem's text as a ZdError.
  int Run(int descriptor) {
    // Reads into expat's own buffer. A read of 0 bytes is passed as the final one so expat checks
    // that the document ended, and then the loop stops. Reads cut short by a signal are tried
    // again, and a refused entity makes XML_ParseBuffer fail here too.
    for (;;) {
      void* buffer = XML_GetBuffer(parser_, kReadBlock);
      if (!buffer) throw ZdError(7, "Out of memory");
      ssize_t got;
      do got = ::read(descriptor, buffer, kReadBlock);
      while (got < 0 && errno == EINTR);
      if (got < 0) throw ZdError::FromErrno(errno, path_);
      if (XML_ParseBuffer(parser_, static_cast<int>(got), got == 0) != XML_STATUS_OK)
        throw ZdError(kErrBadFileMode, ErrorText());
      if (got == 0) break;
    }
    // The file parsed, but its root was neither softwarelist nor datafile.
    if (kind_ == Kind::kUnknown)
      throw ZdError(kErrBadFileMode, "neither a software list nor a DAT file");
    return entries_;
  }

  std::vector<std::string> Unhashed() const { return unhashed_; }

 private:
  // The refusal text comes first because, once the parser is stopped, expat's own code only says
  // that parsing was aborted.
  std::string ErrorText() const {
    std::string where = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": ";
    if (!refusal_.empty()) return where + refusal_;
    return where + XML_ErrorString(XML_GetErrorCode(parser_));
  }

  static void XMLCALL OnEntityDeclaration(void* self, const XML_Char* name, int, const XML_Char*,
                                          int, const XML_Char*, const XML_Char* systemId,
                                          const XML_Char*, const XML_Char*) {
    auto* parser = static_cast<ListParser*>(self);
    parser->refusal_ = std::string(systemId ? "the external entity \"" : "the entity \"") + name +
                       "\" is declared; entities are refused";
    // Stopping without resuming makes the current parse call fail.
    XML_StopParser(parser->parser_, XML_FALSE);
  }

  static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
    auto* parser = static_cast<ListParser*>(self);
    // Text is kept only while text_ points at a field. Expat may hand one element's text over in
    // several pieces, hence the append.
    if (parser->text_) parser->text_->append(text, static_cast<size_t>(length));
  }

  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<ListParser*>(self)->Start(name, attributes);
  }
  static void XMLCALL OnEnd(void* self, const XML_Char* name) {
    static_cast<ListParser*>(self)->End(name);
  }

  void Start(const XML_Char* name, const XML_Char** attributes) {
    // Every element is counted, including ignored ones, so End must step the depth back for each.
    ++depth_;
    if (depth_ == 1) {
      if (Is(name, "softwarelist")) {
        kind_ = Kind::kSoftwareList;
        const XML_Char* listName = Attribute(attributes, "name");
        // A list without a name gets an empty text.
        list_ = index_.AddText(listName ? listName : "");
      } else if (Is(name, "datafile")) {
        kind_ = Kind::kDat;
      }
      return;
    }
    if (kind_ == Kind::kUnknown) return;
    if (depth_ == 2) {
      // A new entry clears all that the previous entry left.
      if (Is(name, "software") || Is(name, "game") || Is(name, "machine")) {
        inEntry_ = true;
        const XML_Char* entryName = Attribute(attributes, "name");
        entryName_ = entryName ? entryName : "";
        description_.clear(), year_.clear(), publisher_.clear(), serial_.clear(), altTitle_.clear();
        roms_.clear();
        partsOfEntry_.clear();
      } else if (Is(name, "header")) {
        inHeader_ = true;
      }
      return;
    }
    if (depth_ == 3 && inHeader_ && Is(name, "name")) {
      datName_.clear();
      text_ = &datName_;
      return;
    }
    if (!inEntry_) return;
    if (depth_ == 3) {
      // Inside an entry at depth 3, "part" starts a fresh set of roms. A DAT's roms sit at this
      // depth and are data of their own.
      if (Is(name, "description"))
        text_ = &description_;
      else if (Is(name, "year"))
        text_ = &year_;
      else if (Is(name, "publisher") || Is(name, "manufacturer"))
        text_ = &publisher_;
      else if (Is(name, "serial"))
        text_ = &serial_;
      else if (Is(name, "info"))
        TakeInfo(attributes);
      else if (Is(name, "part"))
        roms_.clear();
      else if (Is(name, "rom") && kind_ == Kind::kDat)
        TakeRom(attributes, true);
      return;
    }
    // Deeper elements matter only in a software list. A data area named "chr" marks the roms that
    // follow as character roms until the next data area.
    if (kind_ != Kind::kSoftwareList) return;
    if (Is(name, "dataarea")) {
      const XML_Char* area = Attribute(attributes, "name");
      inCharacterArea_ = area && Is(area, "chr");
    } else if (Is(name, "rom")) {
      TakeRom(attributes, false);
    }
  }

  void End(const XML_Char* name) {
    // Clearing text_ on every end keeps text outside the element from being collected.
    text_ = nullptr;
    if (depth_ == 2) {
      if (inEntry_) FinishEntry();
      inEntry_ = false;
      inHeader_ = false;
    } else if (depth_ == 3 && inEntry_ && kind_ == Kind::kSoftwareList && Is(name, "part")) {
      FinishPart();
    } else if (depth_ == 3 && inHeader_ && Is(name, "name")) {
      // The DAT's name becomes the list text of the entries read after the header. Before the
      // header, list_ is the empty place {0, 0}.
      list_ = index_.AddText(datName_);
    }
    --depth_;
  }

  void TakeInfo(const XML_Char** attributes) {
    const XML_Char* infoName = Attribute(attributes, "name");
    const XML_Char* value = Attribute(attributes, "value");
    // Only serial and alt_title are taken; an info without both a name and a value is ignored.
    if (!infoName || !value) return;
    if (Is(infoName, "serial"))
      serial_ = value;
    else if (Is(infoName, "alt_title"))
      altTitle_ = value;
  }

  // A rom of a software list's part, or of a DAT's game.
  void TakeRom(const XML_Char** attributes, bool ownData) {
    const XML_Char* status = Attribute(attributes, "status");
    RomSeen rom;
    uint8_t crc[4];
    // A rom marked "nodump" may still carry a CRC32 of nothing ("00000000", size 0): a stand-in,
    // never the data of any file.
    bool hashed = !(status && Is(status, "nodump")) &&
                  ParseHex(Attribute(attributes, "crc"), 4, crc) &&
                  ParseSize(Attribute(attributes, "size"), rom.size);
    if (!hashed) {
      // A rom continued, loaded again or filled in ("continue", "reload", "fill": a load flag
      // and no name) adds no data of its own; any other rom without a CRC32 (not dumped)
      // leaves its part without a whole to match.
      bool noDataOfItsOwn = Attribute(attributes, "loadflag") && !Attribute(attributes, "name");
      // For a DAT rom (ownData), a rom without a hash is simply left out; its game may end with no
      // hash at all.
      if (!ownData && !noDataOfItsOwn) partUnhashed_ = true;
      return;
    }
    // The CRC32 is read big-endian: "1a2b3c4d" gives 0x1a2b3c4d.
    rom.crc32 = uint32_t(crc[0]) << 24 | uint32_t(crc[1]) << 16 | uint32_t(crc[2]) << 8 | crc[3];
    rom.hasSha1 = ParseHex(Attribute(attributes, "sha1"), 20, rom.sha1.data());
    rom.badDump = status && Is(status, "baddump");
    // A DAT's roms never count as character roms.
    rom.characterRom = !ownData && inCharacterArea_;
    roms_.push_back(rom);
  }

  // A software list's part: the data of all its roms in order is what a file of it holds.
  void FinishPart() {
    // An iNES file holds the program rom before the character rom, whichever the list names
    // first.
    std::stable_sort(roms_.begin(), roms_.end(), [](const RomSeen& a, const RomSeen& b) {
      // false sorts before true and the sort is stable, so program roms keep their order and the
      // character roms follow in theirs.
      return a.characterRom < b.characterRom;
    });
    // A part with no roms, or with a rom not dumped, adds no hash.
    if (!roms_.empty() && !partUnhashed_) {
      IndexHash hash;
      // Starting from the CRC32 of no data, each combine appends one rom's CRC32 as if its data
      // followed the data so far. For roms A then B, the result is the CRC32 of A's bytes then
      // B's, and the size is their sum.
      uLong crc = crc32_z(0, nullptr, 0);
      for (const RomSeen& rom : roms_) {
        crc = crc32_combine64(crc, rom.crc32, static_cast<z_off64_t>(rom.size));
        hash.size += rom.size;
        if (rom.badDump) hash.flags |= kHashBadDump;
      }
      hash.crc32 = static_cast<uint32_t>(crc);
      // Only a single rom gives a SHA-1, since the SHA-1 of joined data cannot be made from the
      // roms' own.
      if (roms_.size() == 1 && roms_[0].hasSha1) {
        hash.sha1 = roms_[0].sha1;
        hash.flags |= kHashHasSha1;
      }
      partsOfEntry_.push_back(hash);
    }
    // The rom set and the unhashed flag are reset so the next part starts clean.
    roms_.clear();
    partUnhashed_ = false;
  }

  void FinishEntry() {
    // Each hashed DAT rom is a hash of its own. A game with none is named in unhashed_ and added
    // nowhere, while a software-list entry is added even with no hashes.
    if (kind_ == Kind::kDat) {
      for (const RomSeen& rom : roms_) {
        IndexHash hash;
        hash.crc32 = rom.crc32;
        hash.size = rom.size;
        hash.sha1 = rom.sha1;
        hash.flags = static_cast<uint8_t>((rom.hasSha1 ? kHashHasSha1 : 0) |
                                          (rom.badDump ? kHashBadDump : 0));
        partsOfEntry_.push_back(hash);
      }
      if (partsOfEntry_.empty()) {
        unhashed_.push_back(entryName_);
        return;
      }
    }
    // Every text is added again for each entry, even when equal to an earlier one.
    IndexEntry entry;
    entry.list = list_;
    entry.name = index_.AddText(entryName_);
    entry.description = index_.AddText(description_);
    entry.year = index_.AddText(year_);
    entry.publisher = index_.AddText(publisher_);
    entry.serial = index_.AddText(serial_);
    entry.altTitle = index_.AddText(altTitle_);
    uint32_t number = index_.AddEntry(entry);
    for (IndexHash& hash : partsOfEntry_) {
      // Every hash takes the number of the entry just added.
      hash.entry = number;
      index_.AddHash(hash);
    }
    ++entries_;
  }

  const std::string& path_;
  SoftwareListIndex& index_;
  XML_Parser parser_;
  Kind kind_ = Kind::kUnknown;
  int depth_ = 0;
  bool inEntry_ = false;
  bool inHeader_ = false;
  bool partUnhashed_ = false;
  bool inCharacterArea_ = false;
  std::string* text_ = nullptr;  // where the text of the element being read goes
  IndexText list_;
  std::string datName_, entryName_, description_, year_, publisher_, serial_, altTitle_;
  std::vector<RomSeen> roms_;
  std::vector<IndexHash> partsOfEntry_;
  std::vector<std::string> unhashed_;
  std::string refusal_;
  int entries_ = 0;
};

// Closes the file when it leaves scope, including when an exception is thrown.
struct Descriptor {
  int value = -1;
  ~Descriptor() {
    if (value >= 0) ::close(value);
  }
};

}  // namespace

int ReadListFile(const std::string& path, SoftwareListIndex& index,
                 std::vector<ListProblem>& problems) {
  // The mark is taken before anything is read, so a rollback removes only this file's additions.
  SoftwareListIndex::Mark mark = index.End();
  try {
    Descriptor file;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the regular-file check then
    // refuses it.
    file.value = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.value < 0) throw ZdError::FromErrno(errno, path);
    struct stat status {};
    if (::fstat(file.value, &status) != 0) throw ZdError::FromErrno(errno, path);
    if (!S_ISREG(status.st_mode)) throw ZdError(kErrBadFileMode, "not a regular file");
    // The size is checked before a single byte is parsed.
    if (status.st_size > kLargestListFile)
      throw ZdError(kErrBadFileMode, "larger than any list (" + std::to_string(status.st_size) +
                                         " bytes); not read");
    ListParser parser(path, index);
    int entries = parser.Run(file.value);
    // Games without hashes are reported even when the file as a whole was read.
    for (const std::string& game : parser.Unhashed())
      problems.push_back({path, "\"" + game + "\" has no CRC32 of any rom; passed over"});
    return entries;
  } catch (const ZdError& error) {
    index.Rollback(mark);
    problems.push_back({path, error.Description() + "; the file is passed over"});
    return 0;
  }
}

}  // namespace zd
