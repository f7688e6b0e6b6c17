/*
 * Turns a held direction into steps: Hold steps once on a new direction and sets the first repeat,
 * and Due paces the repeats after that.
 */
#include "controller/PadRepeat.h"

namespace zd {

std::optional<PadDirection> PadRepeat::Hold(std::optional<PadDirection> direction, int64_t nowMs) {
  if (direction == held_) return std::nullopt;
  held_ = direction;
  if (!direction) return std::nullopt;
  pressedAt_ = nowMs;
  nextAt_ = nowMs + timing_.firstDelayMs;
  return direction;
}

std::optional<PadDirection> PadRepeat::Due(int64_t nowMs) {
  if (!held_ || nowMs < nextAt_) return std::nullopt;
  // With default timing, a press at 0, and Due called on time: steps at 400, 550, 700, 850 and
  // 1000, then every 50.
  const bool fast = nowMs - pressedAt_ >= timing_.fastAfterMs;
  nextAt_ = nowMs + (fast ? timing_.fastIntervalMs : timing_.slowIntervalMs);
  return held_;
}

}  // namespace zd
