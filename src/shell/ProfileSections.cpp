#include "shell/ProfileSections.h"

#include <string_view>

#include "shell/TextLines.h"
#include "shell/modPrivateProfile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

// The name of the section whose line begins the text, folded; "" when none does.
std::string FoldedSectionName(std::string_view text) {
  std::optional<std::string> name = ProfileSectionName(text.substr(0, text.find_first_of("\r\n")));
  return name ? LowerForCompare(*name) : "";
}

}  // namespace

ProfileSections::ProfileSections(const FileText& file)
    : parts_(Cut(file.text, true)), windows1252_(file.windows1252) {
  IndexSections();
  if (!windows1252_) return;
  for (Part& part : parts_) {
    Judge(part);
    Count(part, true);
  }
}

// Every line of the text lies in the part of the section above it. A part begins at a line
// start and so only after a line break, which keeps each line, each character and the file's
// first line break whole inside one part.
std::vector<ProfileSections::Part> ProfileSections::Cut(const std::string& text,
                                                        bool inFrontOfSections) {
  std::vector<Part> parts;
  size_t from = 0;
  auto cutAt = [&](size_t to) {
    Part part;
    part.text = text.substr(from, to - from);
    part.foldedName = FoldedSectionName(part.text);
    parts.push_back(std::move(part));
    from = to;
  };
  const std::string_view all(text);
  for (const TextLine& line : SplitLines(text))
    if ((inFrontOfSections || line.start > 0) &&
        ProfileSectionName(all.substr(line.start, line.end - line.start)))
      cutAt(line.start);
  cutAt(text.size());
  return parts;
}

// LineBreakOf the whole text: it looks at the first LF, which a part holds with the character
// in front of it.
std::string ProfileSections::LineBreak() const {
  for (const Part& part : parts_)
    if (part.text.find('\n') != std::string::npos) return LineBreakOf(part.text);
  return LineBreakOf("");
}

void ProfileSections::Store(const std::string& section, const std::string& key,
                            const std::string& value) {
  // A section not in the text is added at its end, after the last part.
  auto found = firstPart_.find(LowerForCompare(section));
  const size_t index = found != firstPart_.end() ? found->second : parts_.size() - 1;
  std::string text = ProfileStore(parts_[index].text, section, key, value, LineBreak());
  // Stored bytes that are not UTF-8 read back as the Windows-1252 characters they stand for.
  if (windows1252_) text = EncodeFileText(text, false);
  Replace(index, text);
  if (windows1252_) ReadBackStoredBytes();
}

// A changed part, cut again where the write made new section lines.
void ProfileSections::Replace(size_t index, const std::string& text) {
  std::vector<Part> parts = Cut(text, index == 0);
  if (windows1252_) {
    Count(parts_[index], false);
    for (Part& part : parts) {
      Judge(part);
      Count(part, true);
    }
  }
  const bool wasLast = index + 1 == parts_.size();
  parts_[index] = std::move(parts[0]);
  if (parts.size() == 1) return;
  parts_.insert(parts_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
  if (!wasLast) return IndexSections();
  for (size_t i = index + 1; i < parts_.size(); ++i) firstPart_.emplace(parts_[i].foldedName, i);
}

void ProfileSections::Judge(Part& part) {
  std::string bytes;
  part.hasBytes = Utf8ToWindows1252(part.text, bytes);
  part.bytesAreUtf8 = part.hasBytes && IsValidUtf8(bytes);
}

void ProfileSections::Count(const Part& part, bool add) {
  auto count = [add](size_t& total) { add ? ++total : --total; };
  if (!part.hasBytes) count(partsWithoutBytes_);
  if (!part.bytesAreUtf8) count(partsNotUtf8_);
}

// The text stored as EncodeFileText stores it and read back as DecodeFileTextKeepingCodePage
// reads it.
void ProfileSections::ReadBackStoredBytes() {
  if (partsWithoutBytes_ > 0) {
    windows1252_ = false;  // stored as UTF-8, and read back as it was
    return;
  }
  if (partsNotUtf8_ > 0) return;  // stored in Windows-1252, and read back as it was
  // The Windows-1252 bytes read as UTF-8: the same lines, with other characters in them.
  for (Part& part : parts_) {
    std::string bytes;
    Utf8ToWindows1252(part.text, bytes);
    part.text = std::move(bytes);
    part.foldedName = FoldedSectionName(part.text);
  }
  windows1252_ = false;
  IndexSections();
}

void ProfileSections::IndexSections() {
  firstPart_.clear();
  for (size_t i = 1; i < parts_.size(); ++i) firstPart_.emplace(parts_[i].foldedName, i);
}

FileText ProfileSections::File() const {
  FileText file;
  size_t size = 0;
  for (const Part& part : parts_) size += part.text.size();
  file.text.reserve(size);
  for (const Part& part : parts_) file.text += part.text;
  file.windows1252 = windows1252_;
  return file;
}

}  // namespace zd
