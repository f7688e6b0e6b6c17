#pragma once
// A text that nearly every record of a list leaves empty: one pointer's room in the record, the
// text itself on the heap only when it is set. A list of 100,000 records then carries 8 bytes
// for it a record where a string takes 32, and saves, loads and searches walk less memory.
// Reads as a const std::string&; assigning an empty text lets the heap text go.
#include <memory>
#include <string>
#include <string_view>

namespace zd {

class RareText {
 public:
  RareText() = default;
  RareText(std::string text) { *this = std::move(text); }      // NOLINT: reads as a string
  RareText(const char* text) : RareText(std::string(text)) {}  // NOLINT
  RareText(const RareText& other)
      : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  RareText(RareText&&) noexcept = default;
  ~RareText() = default;

  RareText& operator=(const RareText& other) {
    if (!other.text_)
      text_.reset();
    else if (text_)
      *text_ = *other.text_;  // also when assigned to itself
    else
      text_ = std::make_unique<std::string>(*other.text_);
    return *this;
  }
  RareText& operator=(RareText&&) noexcept = default;
  RareText& operator=(std::string text) {
    if (text.empty())
      text_.reset();
    else if (text_)
      *text_ = std::move(text);
    else
      text_ = std::make_unique<std::string>(std::move(text));
    return *this;
  }
  RareText& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }  // NOLINT: reads as a string
  operator std::string_view() const { return str(); }    // NOLINT
  bool empty() const { return !text_; }
  size_t size() const { return text_ ? text_->size() : 0; }
  const char* c_str() const { return str().c_str(); }
  void clear() { text_.reset(); }

  friend bool operator==(const RareText& a, const RareText& b) { return a.str() == b.str(); }
  friend bool operator==(const RareText& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const char* b) { return a.str() == b; }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  // Never an empty string: an empty text holds none.
  std::unique_ptr<std::string> text_;
};

}  // namespace zd
