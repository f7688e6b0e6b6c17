// A held direction steps at once, again after a pause, then steadily, faster after a second.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "controller/PadRepeat.h"

namespace zd {
namespace {

// One call of Due: the clock value passed in, and the step expected back or none.
struct Poll {
  int64_t at;
  std::optional<PadDirection> expected;
};

TEST(PadRepeatTest, AHeldDirectionRepeatsFasterAfterASecond) {
  const PadRepeatTiming timing{400, 150, 1000, 50};
  PadRepeat repeat(timing);
  // Hold returns the step for a newly held direction at once; Due reports only the repeats after
  // it.
  ASSERT_EQ(repeat.Hold(PadDirection::kDown, 0), PadDirection::kDown);
  // Repeats at 550, 700, 850 and 1000 are each 150 ms after the last step; from 1000 on, with the
  // direction held a full second, the gap shrinks to 50 ms.
  const std::vector<Poll> polls = {
      {0, std::nullopt},
      {399, std::nullopt},
      {400, PadDirection::kDown},
      {549, std::nullopt},
      {550, PadDirection::kDown},
      {700, PadDirection::kDown},
      {850, PadDirection::kDown},
      {999, std::nullopt},
      {1000, PadDirection::kDown},
      // Past the second: every 50 ms.
      {1049, std::nullopt},
      {1050, PadDirection::kDown},
      {1100, PadDirection::kDown},
  };
  for (const Poll& poll : polls) {
    SCOPED_TRACE(poll.at);
    EXPECT_EQ(repeat.Due(poll.at), poll.expected);
  }
}

TEST(PadRepeatTest, PressesReleasesAndLateCallers) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::optional<PadDirection>, int64_t>> holds;
    int64_t dueAt;
    std::optional<PadDirection> lastHoldStep;
    std::optional<PadDirection> due;
  };
  // In the case of another direction, Right at 380 steps at once and restarts the pause, so at 500
  // (past Up's 400 but short of 780) nothing is due.
  const std::vector<Case> cases = {
      {"let go: no repeat",
       {{PadDirection::kUp, 0}, {std::nullopt, 100}},
       5000,
       std::nullopt,
       std::nullopt},
      {"the same direction held on steps once",
       {{PadDirection::kUp, 0}, {PadDirection::kUp, 10}},
       399,
       std::nullopt,
       std::nullopt},
      {"another direction steps at once and starts its own pause",
       {{PadDirection::kUp, 0}, {PadDirection::kRight, 380}},
       500,
       PadDirection::kRight,
       std::nullopt},
      {"pressed again after letting go",
       {{PadDirection::kUp, 0}, {std::nullopt, 10}, {PadDirection::kUp, 20}},
       420,
       PadDirection::kUp,
       PadDirection::kUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadRepeat repeat({400, 150, 1000, 50});
    std::optional<PadDirection> step;
    // Only the return value of the last Hold is kept and compared.
    for (auto [direction, at] : c.holds) step = repeat.Hold(direction, at);
    EXPECT_EQ(step, c.lastHoldStep);
    EXPECT_EQ(repeat.Due(c.dueAt), c.due);
  }
}

TEST(PadRepeatTest, ACallerHeldUpLongGetsOneStepNotABurst) {
  PadRepeat repeat({400, 150, 1000, 50});
  repeat.Hold(PadDirection::kDown, 0);
  // By 3000 many repeats have been missed, yet Due returns one step and counts the next 50 ms from
  // that call, so a second Due at 3000 is empty and the one at 3050 steps.
  EXPECT_EQ(repeat.Due(3000), PadDirection::kDown);
  EXPECT_EQ(repeat.Due(3000), std::nullopt);
  EXPECT_EQ(repeat.Due(3050), PadDirection::kDown);
}

TEST(PadButtonsTest, TheStickHoldsPastItsPressPointAndLetsGoInsideItsRestPoint) {
  struct Case {
    int previous;
    int16_t value;
    int expected;
  };
  // From rest the stick presses at 16000 in either direction, but not at 15999; once held, 9000
  // keeps it and 8000 lets go, so values from 9000 to 15999 keep whatever state came before; a
  // push to the other side flips the state directly.
  const std::vector<Case> cases = {
      {0, 0, 0},      {0, 15999, 0}, {0, 16000, 1},   {0, -16000, -1},
      {1, 9000, 1},   {1, 8000, 0},  {-1, -9000, -1}, {-1, -8000, 0},
      {-1, 20000, 1}, {0, 32767, 1}, {0, -32768, -1}, {1, -100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.previous) + " " + std::to_string(c.value));
    EXPECT_EQ(StickState(c.previous, c.value), c.expected);
  }
}

}  // namespace
}  // namespace zd
