#include "archives/ArchiverMemberCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "archives/ArchiveSource.h"
#include "archives/modArjNames.h"
#include "archives/modLzhNames.h"
#include "archives/modMemberNames.h"
#include "archives/modRarNames.h"
#include "shell/SetupRecords.h"
#include "shell/ZdError.h"
#include "shell/modTextCase.h"

namespace zd {
namespace {

// How arj ("CRC error!"), lha ("Failure") and unar ("Failed! (Wrong checksum)") tell of a
// member they failed on, in the line that names it.
constexpr std::array<const char*, 8> kFailureWords = {"fail",   "error", "corrupt", "damage",
                                                      "broken", "wrong", "skip",    "truncat"};
// Only the start of an archiver's output is looked at.
constexpr std::streamsize kOutputBytesRead = 4 << 20;

std::vector<ListedMember> ListMembers(int index, const std::string& archivePath) {
  try {
    const FileByteSource source(archivePath);
    if (index == kArchiverArj) return ListArjMembers(source);
    if (index == kArchiverLha) return ListLzhMembers(source);
    return ListRarMembers(source);
  } catch (const ZdError&) {
    return {};
  }
}

std::string Folded(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return LowerForCompare(text);
}

bool NamePart(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || std::isalnum(byte) || c == '_' || c == '-';
}

// Where `name` stands in `line` as a whole name (not inside a longer one), or npos.
size_t FindName(const std::string& line, const std::string& name) {
  for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
    const bool startsName = at == 0 || (!NamePart(line[at - 1]) && line[at - 1] != '.');
    const size_t end = at + name.size();
    // "name.bak" is another name; "name." ends a sentence.
    const bool endsName =
        end == line.size() || (line[end] == '.' ? end + 1 == line.size() || !NamePart(line[end + 1])
                                                : !NamePart(line[end]));
    if (startsName && endsName) return at;
  }
  return std::string::npos;
}

}  // namespace

ArchiverMemberCheck::ArchiverMemberCheck(int index, const std::string& archivePath,
                                         const std::string& output, bool runFailed)
    : runFailed_(runFailed) {
  for (ListedMember& member : ListMembers(index, archivePath)) {
    std::string reason;
    const auto parts = MemberPathParts(member.name, reason);
    if (parts && member.file) listed_[Folded(JoinParts(*parts))] = std::move(member);
  }
  std::ifstream in(output, std::ios::binary);
  std::string text(static_cast<size_t>(kOutputBytesRead), '\0');
  in.read(text.data(), kOutputBytesRead);
  text.resize(static_cast<size_t>(in.gcount()));
  // Progress is drawn over with carriage returns and backspaces: each piece counts as a line.
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::string line = text.substr(start, end - start);
    std::erase(line, '\b');
    if (!line.empty()) lines_.push_back(Folded(line));
    start = end + 1;
  }
}

ArchiverMemberCheck::Word ArchiverMemberCheck::WordOn(const std::string& shown) const {
  const std::string path = Folded(shown);
  const std::string base = path.substr(path.find_last_of('/') + 1);
  Word word = Word::None;
  for (const std::string& line : lines_) {
    size_t at = FindName(line, path);
    size_t length = path.size();
    if (at == std::string::npos) {
      at = FindName(line, base);
      length = base.size();
    }
    if (at == std::string::npos) continue;
    // The name itself may hold a failure word.
    const std::string rest = line.substr(0, at) + " " + line.substr(at + length);
    for (const char* failure : kFailureWords)
      if (rest.find(failure) != std::string::npos) return Word::Failed;
    word = Word::Good;
  }
  return word;
}

std::string ArchiverMemberCheck::WhyNotWhole(const std::string& shown, uint64_t size) const {
  const Word word = WordOn(shown);
  if (word == Word::Failed) return "the archiver reported it damaged";
  if (runFailed_ && word == Word::None) return "the archiver failed and did not report it whole";
  const auto listed = listed_.find(Folded(shown));
  if (listed != listed_.end() && listed->second.size != size)
    return std::to_string(size) + " bytes were unpacked where the archive lists " +
           std::to_string(listed->second.size);
  return "";
}

}  // namespace zd
