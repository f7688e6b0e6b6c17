#pragma once
// A held direction repeats as a held key does: one step when it is pressed, another after
// a pause, then steady steps, faster once it has been held for a second. Times are the
// caller's milliseconds, so the logic runs without a clock or a controller.
#include <cstdint>
#include <optional>

#include "controller/PadButtons.h"

namespace zd {

struct PadRepeatTiming {
  int64_t firstDelayMs = 400;    // from the press to the first repeat
  int64_t slowIntervalMs = 150;  // between repeats in the first second
  int64_t fastAfterMs = 1000;    // held this long, repeats come faster
  int64_t fastIntervalMs = 50;
};

class PadRepeat {
 public:
  explicit PadRepeat(PadRepeatTiming timing = {}) : timing_(timing) {}

  // The direction held now (none: every direction let go). A new direction steps at once
  // and returns it; the same direction held on, or none, returns nothing.
  std::optional<PadDirection> Hold(std::optional<PadDirection> direction, int64_t nowMs);
  // The repeat step due by `nowMs`, if any. At most one step a call: a caller held up for
  // a while gets one step, not a burst.
  std::optional<PadDirection> Due(int64_t nowMs);
  std::optional<PadDirection> Held() const { return held_; }

 private:
  PadRepeatTiming timing_;
  std::optional<PadDirection> held_;
  int64_t pressedAt_ = 0;
  int64_t nextAt_ = 0;
};

}  // namespace zd
