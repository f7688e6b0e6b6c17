#pragma once
// The database's search string of file names, "|name/index|name/index|...", searched without
// regard to case. Kept as its pieces between the "|"s plus a hash of every text that can stand
// between a "|" and a "/", so that finding, adding and renaming take constant time however
// many files a folder holds, with exactly the results a search of the whole string gives.
// A name holding "|" cuts the string at unusual places; then the plain string is kept and
// searched instead.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zd {

class ItemSearchIndex {
 public:
  // The empty string: nothing loaded.
  void Clear();
  // "|" followed by name + "/" + position + "|" for every name.
  void Rebuild(const std::vector<std::string>& fileNames);
  // The same for `count` names that `nameOf(i)` gives, without a copy of them.
  template <typename NameOf>
  void Rebuild(size_t count, const NameOf& nameOf) {
    Clear();
    started_ = true;
    pieces_.reserve(count);
    starts_.reserve(count);
    for (size_t i = 0; i < count; ++i) Append(nameOf(i), static_cast<int>(i));
  }
  // Appends name + "/" + index + "|", starting an empty string with "|".
  void Append(std::string_view fileName, int index);
  // Rewrites the first entry that starts "|" + findName + "/" up to its closing "|" as
  // "|" + newName + "/" + index + "|"; false when there is none.
  bool ReplaceEntry(std::string_view findName, std::string_view newName, int index);

  bool IsEmpty() const { return plainMode_ ? plain_.empty() : !started_; }
  // Whether "|" + fileName + "/" occurs.
  bool Contains(std::string_view fileName) const;
  // The number after the first "|" + fileName + "/" up to the next "|"; -1 when there is no
  // such entry or what follows is not a number.
  int Find(std::string_view fileName) const;
  // The search string itself.
  std::string Text() const;

 private:
  void Register(size_t piece);
  void Unregister(size_t piece);
  // Switches to searching the plain string.
  void UsePlainString();
  int FindInPlain(std::string_view fileName) const;

  // The pieces that start with one text, ascending. Nearly every text starts one piece only,
  // which is kept without a list of its own: a folder of many files costs no list a file.
  class PieceSet {
   public:
    size_t Front() const { return first_; }
    void Insert(size_t piece);
    // Removes one occurrence of `piece`; false when none is left.
    bool Erase(size_t piece);

   private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t first_ = kNone;
    std::vector<size_t> rest_;  // ascending, none below first_
  };

  bool started_ = false;
  std::vector<std::string> pieces_;  // the texts between the "|"s, in order
  // Lower-case text in front of each "/" of a piece -> the pieces that start so.
  std::unordered_map<std::string, PieceSet> starts_;

  bool plainMode_ = false;
  std::string plain_;
};

}  // namespace zd
