/*
 * Reads display names from rom headers. ReadRomName dispatches on a group's name offset: a
 * kNameOffset* value picks a console reader, and any other positive offset and length reads raw
 * bytes there. The Genesis reader may show a message box, so it needs AppState, and
 * ReadRomNameQuietly returns nullopt for it; the other readers need only an open RomFile. The
 * Genesis and Super Nintendo readers fall back to a marker plus the file name when the header text
 * does not look like a name. RomListName turns a read name into the one the list shows.
 */
#include "browser/modRomNameRetreival.h"

#include <algorithm>
#include <filesystem>

#include "browser/GenesisLayout.h"
#include "browser/RomFile.h"
#include "browser/SnesHeader.h"
#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modMessages.h"
#include "shell/modPathNames.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// These prefixes mark a name taken from the file name because the header held no usable one.
constexpr const char* kGenesisMarker = "*Genesis: ";
constexpr const char* kSnesMarker = "*Snes: ";
constexpr int64_t kGenesisDomesticName = 0x120;
constexpr int64_t kGenesisOverseasName = 0x150;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

template <typename Allowed>
bool EveryCharacter(const std::string& text, Allowed allowed) {
  // Each character is upper-cased before the test, so lower-case letters pass. Empty text passes,
  // since all_of is true on an empty range.
  return std::all_of(text.begin(), text.end(), [&](char c) { return allowed(UpperAscii(c)); });
}

bool IsUpperLetterOrSpace(char c) { return (c >= 'A' && c <= 'Z') || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty for an empty text, which the character tests then accept.
std::string FirstCharacter(const std::string& text) { return text.substr(0, 1); }

std::string ReadNameIn(const RomFile& file, int64_t offset, int64_t length) {
  // The read is clamped to the bytes left in the file. Example: a 100-byte file, offset 90 and
  // length 20 reads 10 bytes; an offset at or past the end returns "".
  int64_t inside = std::min(length, file.Size() - offset);
  if (inside <= 0) return {};
  return TrimSpaces(file.ReadAt(offset, inside));
}

// Byte orders of Nintendo 64 images, told by their first four bytes.
enum class N64Order { kBigEndian, kByteSwapped, kLittleEndian };

N64Order DetectN64Order(const std::string& firstWord) {
  if (firstWord == std::string("\x80\x37\x12\x40", 4)) return N64Order::kBigEndian;
  if (firstWord == std::string("\x40\x12\x37\x80", 4)) return N64Order::kLittleEndian;
  // "\x37\x80\x40\x12" and anything unknown: read as byte-swapped, the form most images of
  // unknown origin have.
  return N64Order::kByteSwapped;
}

std::string ToBigEndian(std::string bytes, N64Order order) {
  // Reversing every 2 bytes undoes the pair swap and every 4 bytes undoes little-endian words; a
  // group of 1 leaves big-endian bytes as they are. A trailing part shorter than a group is left
  // unchanged.
  size_t group = order == N64Order::kByteSwapped ? 2 : order == N64Order::kLittleEndian ? 4 : 1;
  for (size_t at = 0; at + group <= bytes.size(); at += group)
    std::reverse(bytes.begin() + static_cast<long>(at),
                 bytes.begin() + static_cast<long>(at + group));
  return bytes;
}

std::string MarkerName(const char* marker, const std::string& path) {
  return marker + Capitalise(FileNameOf(path));
}

// Names that the header pads with spaces in the middle.
std::string CorrectGenesisName(const std::string& name) {
  // Only these exact paddings are collapsed, matched after Capitalise: 15 spaces for the first
  // title, 13 for the sequels.
  if (name == "Sonic the" + std::string(15, ' ') + "hedgehog") return "Sonic the hedgehog";
  if (name == "Sonic the" + std::string(13, ' ') + "hedgehog 2") return "Sonic the hedgehog 2";
  if (name == "Sonic the" + std::string(13, ' ') + "hedgehog 3") return "Sonic the hedgehog 3";
  return name;
}

// The halves layout's domestic name.
std::string MdNameIn(const RomFile& file) {
  // "*Invalid Rom*" starts with '*', so GenesisNameFrom rejects it and shows the marker name.
  if (file.Size() < 512) return "*Invalid Rom*";
  return TrimSpaces(ReadGenesisBytes(file, GenesisLayout::kMd, kGenesisDomesticName, 42));
}

// The list's Genesis name from the name read, or the marker when it is none.
std::string GenesisNameFrom(const std::string& name, const std::string& path) {
  // Only the first character is tested. An empty name passes, because IsLetterText accepts empty
  // text.
  if (!IsLetterText(FirstCharacter(name))) return MarkerName(kGenesisMarker, path);
  return CorrectGenesisName(Capitalise(DecodeFileText(name)));
}

std::string GenesisNameOf(AppState& state, const RomFile& file, const std::string& path) {
  std::string extension = GetExtension(FileNameOf(path));
  GenesisLayout layout = GenesisLayoutOf(file, path);
  // The halves layout uses the domestic name; every other layout reads the overseas name below.
  if (layout == GenesisLayout::kMd) return GenesisNameFrom(MdNameIn(file), path);
  // Only the bin layout with an unexpected extension warns, and the name is read anyway.
  if (layout == GenesisLayout::kBin && !EqualsNoCase(extension, "bin") &&
      !EqualsNoCase(extension, "gen") && !EqualsNoCase(extension, "md"))
    ShowMessage(state,
                "I didn't recognize the extension for a genesis rom format! I'm assuming it's "
                "a bin file!\r\nIf it seems wrong, i'll indicate with a *",
                kMbOk | kMbExclamation);
  return GenesisNameFrom(TrimSpaces(ReadGenesisBytes(file, layout, kGenesisOverseasName, 48)),
                         path);
}

std::string SnesNameOf(const RomFile& file, const std::string& path) {
  // Files too small to hold a header get the marker without a search.
  if (file.Size() < kSnesMinimumSize) return MarkerName(kSnesMarker, path);
  SnesSearch search = FindSnesHeader(file, IsNameText, false);
  const std::string& title = search.record.title;
  // A header the search took is used as it is; one not found is still used when its title starts
  // like a name. Any other result gives the marker.
  bool usable = search.result == SnesSearchResult::kTaken ||
                (search.result == SnesSearchResult::kNotFound && IsNameText(FirstCharacter(title)));
  if (!usable) return MarkerName(kSnesMarker, path);
  return Capitalise(DecodeFileText(title));
}

std::string N64NameOf(const RomFile& file) {
  // The first four bytes decide the order. 0x20 and 20 are multiples of 4, so the title's groups
  // line up with the image's.
  N64Order order = DetectN64Order(file.ReadAt(0, 4));
  return TrimSpaces(DecodeFileText(ToBigEndian(file.ReadAt(0x20, 20), order)));
}

std::string VirtualBoyNameOf(const RomFile& file) {
  // 0x220 is the 544 bytes before the end that the header speaks of.
  return DecodeFileText(ReadNameIn(file, file.Size() - 0x220, 20));
}

}  // namespace

bool HasNameMethod(int32_t nameOffset, int32_t nameLength) {
  // Offsets in this range select a built-in reader and need no length; any other offset needs a
  // positive offset and a positive length.
  if (nameOffset >= kNameOffsetVirtualBoy && nameOffset <= kNameOffsetGenesis) return true;
  return nameOffset > 0 && nameLength > 0;
}

std::string ReadRomName(AppState& state, const std::string& path, int32_t nameOffset,
                        int32_t nameLength) {
  // A missing Genesis image is told about rather than thrown about.
  if (nameOffset == kNameOffsetGenesis) return GetGenesisName(state, path);
  // A group with no name method gets "" without the file being opened.
  if (!HasNameMethod(nameOffset, nameLength)) return {};
  RomFile file(path);
  return ReadRomName(state, file, path, nameOffset, nameLength);
}

std::string ReadRomName(AppState& state, const RomFile& file, const std::string& path,
                        int32_t nameOffset, int32_t nameLength) {
  if (nameOffset == kNameOffsetGenesis) return GenesisNameOf(state, file, path);
  // Dereferencing is sound here: the Genesis offset, the only one giving nullopt, returned above.
  return *ReadRomNameQuietly(file, path, nameOffset, nameLength);
}

std::optional<std::string> ReadRomNameQuietly(const RomFile& file, const std::string& path,
                                              int32_t nameOffset, int32_t nameLength) {
  // Built-in readers are picked before the length check, so their nameLength is ignored.
  switch (nameOffset) {
    case kNameOffsetGenesis:
      return std::nullopt;
    case kNameOffsetN64:
      return N64NameOf(file);
    case kNameOffsetSnes:
      return SnesNameOf(file, path);
    case kNameOffsetVirtualBoy:
      return VirtualBoyNameOf(file);
    default:
      break;
  }
  // For example, offset 0 or length 0 gives "".
  if (!HasNameMethod(nameOffset, nameLength)) return std::string();
  return DecodeFileText(ReadNameIn(file, nameOffset, nameLength));
}

std::string GetGenesisName(AppState& state, const std::string& path) {
  std::error_code ignored;
  // A missing ".md" file is told about by the halves reader.
  if (EqualsNoCase(GetExtension(FileNameOf(path)), "md") && !std::filesystem::exists(path, ignored))
    return GenesisNameFrom(ReadMdName(state, path), path);
  // Every other Genesis case opens the file; per the header, RomFile throws ZdError if it cannot.
  RomFile file(path);
  return GenesisNameOf(state, file, path);
}

std::string ReadMdName(AppState& state, const std::string& path) {
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) {
    ShowMessage(state,
                "A file that Zephyrdeck tried to open doesn't exist. If you encountered this "
                "problem, please email me! It shouldn't happen!");
    // The empty name then goes through GenesisNameFrom in GetGenesisName.
    return {};
  }
  RomFile file(path);
  return MdNameIn(file);
}

std::string GetSnesName(const std::string& path) {
  RomFile file(path);
  return SnesNameOf(file, path);
}

std::string GetN64Name(const std::string& path) {
  RomFile file(path);
  return N64NameOf(file);
}

std::string GetVirtualBoyName(const std::string& path) {
  RomFile file(path);
  return VirtualBoyNameOf(file);
}

std::string ReadNameAt(int64_t offset, int64_t length, const std::string& path) {
  RomFile file(path);
  return ReadNameIn(file, offset, length);
}

std::string RomListName(std::string_view readName, std::string_view fileName) {
  // Cut at the first zero byte, then trimmed: "  ZELDA\0junk" gives "ZELDA".
  const std::string_view name = TrimSpacesView(readName.substr(0, readName.find('\0')));
  if (!name.empty()) return Capitalise(name);
  // Only the last extension goes: "game.v1.z64" gives "game.v1". A name without a dot is kept
  // whole, as rfind returns npos.
  return Capitalise(fileName.substr(0, fileName.rfind('.')));
}

bool IsLetterText(const std::string& text) { return EveryCharacter(text, IsUpperLetterOrSpace); }

bool IsNameText(const std::string& text) {
  return EveryCharacter(
      text, [](char c) { return IsUpperLetterOrSpace(c) || IsDigit(c) || c == '.' || c == '-'; });
}

}  // namespace zd
