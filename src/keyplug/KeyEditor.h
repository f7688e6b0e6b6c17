#pragma once
// What the key editor does with a key, apart from any window: the key table, the current
// control, and the seven rows it shows around it.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "keyplug/KeyDefinition.h"

namespace zd::keyplug {

inline constexpr int kVisibleRows = 7;
inline constexpr int kCurrentRow = 3;

struct EditorRow {
  bool empty = true;  // no control at this row
  bool current = false;
  std::string controlName;
  std::string scanCode;  // decimal
  std::string keyName;
};

class KeyEditor {
 public:
  explicit KeyEditor(const KeyTable& keys = {}) : keys_(keys) {}

  // A first press of the key with this set-1 code: an assignable code is stored, Escape
  // keeps the current code, Tab clears it; each then moves on (past the last control to the
  // first). Returns false when the code changed nothing.
  bool Press(int scanCode);
  // Clicking row 0 to 6 makes its control current; false for a row without a control.
  bool ClickRow(int row);

  EditorRow Row(int row) const;
  int Current() const { return current_; }
  const KeyTable& Keys() const { return keys_; }

 private:
  void MoveOn() { current_ = (current_ + 1) % kControlCount; }
  int IndexOfRow(int row) const { return current_ + row - kCurrentRow; }

  KeyTable keys_;
  int current_ = 0;
};

// Tells first presses from a held key's repeats. X servers repeat a held key as a release and
// a press with one timestamp, which Qt flags as repeats only when both arrive together; so a
// press also counts as a repeat when its key had no release since its last press, or when
// the event just before it was its key's release with the same timestamp.
class KeyRepeatFilter {
 public:
  bool IsFirstPress(uint32_t nativeCode, uint64_t timestamp, bool flaggedAsRepeat);
  void Released(uint32_t nativeCode, uint64_t timestamp);

 private:
  struct Release {
    uint32_t code;
    uint64_t timestamp;
  };
  std::set<uint32_t> down_;
  std::optional<Release> lastEventRelease_;  // set only while the last event was a release
};

}  // namespace zd::keyplug
