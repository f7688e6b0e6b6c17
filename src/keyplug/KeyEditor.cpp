/*
 * Holds the key table and the current control: a first press stores, clears or keeps the current
 * code and moves on, a row click picks a control, and Row renders one visible row from both.
 * KeyRepeatFilter separately decides which presses count as first.
 */
#include "keyplug/KeyEditor.h"

#include "keyplug/ScanCodes.h"

namespace zd::keyplug {

bool KeyEditor::Press(int scanCode) {
  if (IsAssignableScanCode(scanCode)) {
    keys_[current_] = scanCode;
  } else if (scanCode == kScanTab) {
    keys_[current_] = 0;
  } else if (scanCode != kScanEscape) {
    return false;
  }
  MoveOn();
  return true;
}

bool KeyEditor::ClickRow(int row) {
  const int index = IndexOfRow(row);
  // Row 3 always shows the current control, so with current_ at 0 a click on row 1 gives index -2
  // and is refused.
  if (row < 0 || row >= kVisibleRows || index < 0 || index >= kControlCount) return false;
  current_ = index;
  return true;
}

EditorRow KeyEditor::Row(int row) const {
  EditorRow shown;
  const int index = IndexOfRow(row);
  if (index < 0 || index >= kControlCount) return shown;
  shown.empty = false;
  shown.current = row == kCurrentRow;
  shown.controlName = kControlNames[index];
  shown.scanCode = std::to_string(keys_[index]);
  shown.keyName = KeyNameOfScanCode(keys_[index]);
  return shown;
}

bool KeyRepeatFilter::IsFirstPress(uint32_t nativeCode, uint64_t timestamp, bool flaggedAsRepeat) {
  const bool pairedWithRelease = lastEventRelease_ && lastEventRelease_->code == nativeCode &&
                                 lastEventRelease_->timestamp == timestamp;
  const bool stillDown = down_.count(nativeCode) != 0;
  down_.insert(nativeCode);
  // Any press ends a release-then-press pair, so only the event right after a release can be
  // matched to it.
  lastEventRelease_.reset();
  return !flaggedAsRepeat && !pairedWithRelease && !stillDown;
}

void KeyRepeatFilter::Released(uint32_t nativeCode, uint64_t timestamp) {
  down_.erase(nativeCode);
  lastEventRelease_ = Release{nativeCode, timestamp};
}

}  // namespace zd::keyplug
