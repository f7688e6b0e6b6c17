#include "browser/ItemSearchIndex.h"

#include <algorithm>
#include <charconv>

#include "shell/modTextCase.h"

namespace zd {

namespace {

// A stored index is a decimal number; anything else is no number.
int ParseIndex(std::string_view text) {
  int value = -1;
  if (text.empty()) return -1;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc() || end != text.data() + text.size()) return -1;
  return value;
}

std::string Entry(std::string_view fileName, int index) {
  char number[16];
  char* end = std::to_chars(number, number + sizeof number, index).ptr;
  std::string entry;
  entry.reserve(fileName.size() + 1 + static_cast<size_t>(end - number));
  entry.append(fileName).append(1, '/').append(number, end);
  return entry;
}

bool HasBar(std::string_view text) { return text.find('|') != std::string_view::npos; }

}  // namespace

void ItemSearchIndex::PieceSet::Insert(size_t piece) {
  if (first_ == kNone) {
    first_ = piece;
    return;
  }
  if (piece < first_) std::swap(piece, first_);
  rest_.insert(std::upper_bound(rest_.begin(), rest_.end(), piece), piece);
}

bool ItemSearchIndex::PieceSet::Erase(size_t piece) {
  if (piece == first_) {
    if (rest_.empty()) {
      first_ = kNone;
      return false;
    }
    first_ = rest_.front();
    rest_.erase(rest_.begin());
    return true;
  }
  auto it = std::lower_bound(rest_.begin(), rest_.end(), piece);
  if (it != rest_.end() && *it == piece) rest_.erase(it);
  return true;
}

void ItemSearchIndex::Clear() {
  started_ = false;
  pieces_.clear();
  starts_.clear();
  plainMode_ = false;
  plain_.clear();
}

void ItemSearchIndex::Rebuild(const std::vector<std::string>& fileNames) {
  Rebuild(fileNames.size(), [&](size_t i) -> std::string_view { return fileNames[i]; });
}

void ItemSearchIndex::Append(std::string_view fileName, int index) {
  if (!plainMode_ && HasBar(fileName)) UsePlainString();
  if (plainMode_) {
    if (plain_.empty()) plain_ = "|";
    plain_ += Entry(fileName, index) + "|";
    return;
  }
  started_ = true;
  pieces_.push_back(Entry(fileName, index));
  Register(pieces_.size() - 1);
}

bool ItemSearchIndex::ReplaceEntry(std::string_view findName, std::string_view newName, int index) {
  if (!plainMode_ && (HasBar(findName) || HasBar(newName))) UsePlainString();
  if (plainMode_) {
    std::string pattern = "|" + std::string(findName) + "/";
    size_t at = FindNoCase(plain_, pattern);
    if (at == std::string::npos) return false;
    size_t close = plain_.find('|', at + pattern.size());
    size_t end = close == std::string::npos ? plain_.size() : close + 1;
    plain_.replace(at, end - at, "|" + Entry(newName, index) + "|");
    return true;
  }
  auto found = starts_.find(LowerForCompare(findName));
  if (found == starts_.end()) return false;
  size_t piece = found->second.Front();
  Unregister(piece);
  pieces_[piece] = Entry(newName, index);
  Register(piece);
  return true;
}

bool ItemSearchIndex::Contains(std::string_view fileName) const {
  if (plainMode_ || HasBar(fileName))
    return FindNoCase(Text(), "|" + std::string(fileName) + "/") != std::string::npos;
  return starts_.count(LowerForCompare(fileName)) != 0;
}

int ItemSearchIndex::Find(std::string_view fileName) const {
  if (IsEmpty()) return -1;
  if (plainMode_ || HasBar(fileName)) return FindInPlain(fileName);
  auto found = starts_.find(LowerForCompare(fileName));
  if (found == starts_.end()) return -1;
  const std::string& piece = pieces_[found->second.Front()];
  return ParseIndex(std::string_view(piece).substr(fileName.size() + 1));
}

int ItemSearchIndex::FindInPlain(std::string_view fileName) const {
  std::string text = Text();
  std::string pattern = "|" + std::string(fileName) + "/";
  size_t at = FindNoCase(text, pattern);
  if (at == std::string::npos) return -1;
  size_t from = at + pattern.size();
  size_t close = text.find('|', from);
  return ParseIndex(std::string_view(text).substr(
      from, close == std::string::npos ? std::string::npos : close - from));
}

std::string ItemSearchIndex::Text() const {
  if (plainMode_) return plain_;
  if (!started_) return "";
  std::string text = "|";
  for (const std::string& piece : pieces_) {
    text += piece;
    text += '|';
  }
  return text;
}

void ItemSearchIndex::Register(size_t piece) {
  const std::string& text = pieces_[piece];
  for (size_t slash = text.find('/'); slash != std::string::npos;
       slash = text.find('/', slash + 1)) {
    starts_[LowerForCompare(std::string_view(text).substr(0, slash))].Insert(piece);
  }
}

void ItemSearchIndex::Unregister(size_t piece) {
  const std::string& text = pieces_[piece];
  for (size_t slash = text.find('/'); slash != std::string::npos;
       slash = text.find('/', slash + 1)) {
    auto found = starts_.find(LowerForCompare(std::string_view(text).substr(0, slash)));
    if (found == starts_.end()) continue;
    if (!found->second.Erase(piece)) starts_.erase(found);
  }
}

void ItemSearchIndex::UsePlainString() {
  plain_ = Text();
  plainMode_ = true;
  started_ = false;
  pieces_.clear();
  starts_.clear();
}

}  // namespace zd
