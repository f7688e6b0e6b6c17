// Game controllers made in SDL itself, read as the front end reads them: steps and commands,
// repeats on the caller's clock, plugs and unplugs, an unknown controller told of once, the
// program folder's mappings, and nothing read while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TempDir.h"
#include "VirtualPad.h"
#include "controller/PadReader.h"

namespace zd {
namespace {

using test::VirtualPad;

// Keeps the direction of each step event in the order Read returned them and drops every other
// kind; the three helpers below filter the same way for commands, notice texts and pad changes.
std::vector<PadDirection> Steps(const std::vector<PadEvent>& events) {
  std::vector<PadDirection> steps;
  for (const PadEvent& event : events)
    if (event.kind == PadEvent::Kind::kStep) steps.push_back(event.direction);
  return steps;
}
std::vector<PadCommand> Commands(const std::vector<PadEvent>& events) {
  std::vector<PadCommand> commands;
  for (const PadEvent& event : events)
    if (event.kind == PadEvent::Kind::kCommand) commands.push_back(event.command);
  return commands;
}
std::vector<std::string> Notices(const std::vector<PadEvent>& events) {
  std::vector<std::string> notices;
  for (const PadEvent& event : events)
    if (event.kind == PadEvent::Kind::kNotice) notices.push_back(event.text);
  return notices;
}
// True when any event in the batch reports that the set of connected pads changed, wherever in the
// batch it sits.
bool PadsChanged(const std::vector<PadEvent>& events) {
  return std::any_of(events.begin(), events.end(),
                     [](const PadEvent& e) { return e.kind == PadEvent::Kind::kPadsChanged; });
}

class PadReaderTest : public ::testing::Test {
 protected:
  test::TempDir home_;
  // With this timing a held direction steps at once, again 400 ms later, then every 150 ms, and
  // every 50 ms once it has been held for 1000 ms; the reader tests below trace these numbers on
  // the clock they pass to Read.
  PadRepeatTiming timing_{400, 150, 1000, 50};
};

TEST_F(PadReaderTest, ButtonsGiveTheirCommandsAndTheDpadStepsAndRepeats) {
  VirtualPad pad("Couch Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  // The pad exists before the reader starts, yet the first Read still reports a change of pads, so
  // a pad plugged in early is announced like one plugged in later.
  EXPECT_TRUE(PadsChanged(reader.Read(0)));
  EXPECT_EQ(reader.ConnectedNames(), std::vector<std::string>{"Couch Pad"});

  struct Case {
    SDL_GameControllerButton button;
    PadCommand command;
  };
  const std::vector<Case> cases = {
      {SDL_CONTROLLER_BUTTON_A, PadCommand::kAccept},
      {SDL_CONTROLLER_BUTTON_B, PadCommand::kBack},
      {SDL_CONTROLLER_BUTTON_X, PadCommand::kHeaderPage},
      {SDL_CONTROLLER_BUTTON_Y, PadCommand::kFavourite},
      {SDL_CONTROLLER_BUTTON_START, PadCommand::kProgramMenu},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadCommand::kPageUp},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadCommand::kPageDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    pad.Press(c.button);
    // Each press yields the mapped command and also a raw button event that carries the pad's name
    // and the SDL button, so one batch holds both kinds.
    const std::vector<PadEvent> pressed = reader.Read(10);
    EXPECT_EQ(Commands(pressed), std::vector<PadCommand>{c.command});
    const auto tested = std::find_if(pressed.begin(), pressed.end(), [](const PadEvent& e) {
      return e.kind == PadEvent::Kind::kButton;
    });
    ASSERT_NE(tested, pressed.end());
    EXPECT_EQ(tested->text, "Couch Pad");
    EXPECT_EQ(static_cast<int>(tested->button), static_cast<int>(c.button));
    pad.Release(c.button);
    EXPECT_TRUE(Commands(reader.Read(20)).empty()) << "a release does nothing";
  }

  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  // Pressed at 1000 on the caller's clock: the step comes at once, and Holding reports the
  // direction as still down.
  EXPECT_EQ(Steps(reader.Read(1000)), std::vector<PadDirection>{PadDirection::kDown});
  EXPECT_TRUE(reader.Holding());
  EXPECT_TRUE(Steps(reader.Read(1399)).empty());
  // 1400 is 400 ms after the press, the first repeat.
  EXPECT_EQ(Steps(reader.Read(1400)), std::vector<PadDirection>{PadDirection::kDown});
  // At 2100 the 150 ms repeats due at 1550 to 2000 have all passed, yet only one step comes back;
  // the pad has by then been held over a second, so the next step is due 50 ms later, at 2150.
  EXPECT_EQ(Steps(reader.Read(2100)), std::vector<PadDirection>{PadDirection::kDown});
  EXPECT_EQ(Steps(reader.Read(2150)), std::vector<PadDirection>{PadDirection::kDown})
      << "held past a second: every 50 ms";
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  // After the release neither a near nor a far read repeats, and Holding turns false.
  EXPECT_TRUE(Steps(reader.Read(2200)).empty());
  EXPECT_TRUE(Steps(reader.Read(5000)).empty());
  EXPECT_FALSE(reader.Holding());
}

TEST_F(PadReaderTest, TheLeftStickStepsLikeTheDpad) {
  VirtualPad pad("Stick Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  reader.Read(0);
  // Negative Y is up; -12000 stays short of the press point that StickState puts at 16000 from
  // rest, while the later -30000 passes it.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -12000);
  EXPECT_TRUE(Steps(reader.Read(10)).empty()) << "a stick barely pushed is at rest";
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  EXPECT_EQ(Steps(reader.Read(20)), std::vector<PadDirection>{PadDirection::kUp});
  // 400 ms after the step at 20, the stick held up repeats just like a held button.
  EXPECT_EQ(Steps(reader.Read(420)), std::vector<PadDirection>{PadDirection::kUp});
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  // Back at 0 the direction is released, so the push to 32767 at 700 is a fresh step at once
  // instead of a repeat.
  EXPECT_TRUE(Steps(reader.Read(600)).empty());
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  EXPECT_EQ(Steps(reader.Read(700)), std::vector<PadDirection>{PadDirection::kDown});
}

TEST_F(PadReaderTest, APadQuickerThanAReadStillSteps) {
  VirtualPad pad("Quick Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  reader.Read(0);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
  SDL_PumpEvents();                            // the press is delivered...
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_UP);  // ...and the release before the next read
  // The pad was already released when Read ran, but the queued press still yields one step, and
  // since the release is seen too, nothing is left held to repeat.
  EXPECT_EQ(Steps(reader.Read(10)), std::vector<PadDirection>{PadDirection::kUp});
  EXPECT_FALSE(reader.Holding());
}

TEST_F(PadReaderTest, APadUnpluggedMidMoveStopsTheMoveAndAnotherPlugsInLater) {
  auto pad = std::make_unique<VirtualPad>("First Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  reader.Read(0);
  pad->Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Steps(reader.Read(10)), std::vector<PadDirection>{PadDirection::kDown});
  pad->Unplug();
  const std::vector<PadEvent> unplugged = reader.Read(20);
  // The unplug shows as a change of pads, empties the connected names and ends the held direction.
  EXPECT_TRUE(PadsChanged(unplugged));
  EXPECT_TRUE(reader.ConnectedNames().empty());
  EXPECT_FALSE(reader.Holding());
  EXPECT_TRUE(Steps(reader.Read(2000)).empty()) << "no repeat of a pad that is gone";

  // A pad plugged in later is picked up by the next read, and its buttons work at once.
  VirtualPad second("Second Pad");
  EXPECT_TRUE(PadsChanged(reader.Read(2100)));
  EXPECT_EQ(reader.ConnectedNames(), std::vector<std::string>{"Second Pad"});
  second.Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Commands(reader.Read(2200)), std::vector<PadCommand>{PadCommand::kAccept});
}

// The same unmapped controller is plugged in twice; notices from both rounds are gathered and the
// final check expects exactly one, while in each round its press gives no command and it never
// shows among the connected names.
TEST_F(PadReaderTest, AControllerWithoutAMappingIsToldOfOnceAndIgnored) {
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  std::vector<std::string> notices;
  for (int plug = 0; plug < 2; ++plug) {
    SCOPED_TRACE(plug);
    VirtualPad stranger("Stranger Stick", VirtualPad::Kind::kUnmapped);
    // The clock moves 100 ms a round, so the second round's reads at 100 and 110 come after the
    // first round's at 0 and 10.
    const std::vector<PadEvent> events = reader.Read(plug * 100);
    for (const std::string& notice : Notices(events)) notices.push_back(notice);
    stranger.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Commands(reader.Read(plug * 100 + 10)).empty());
    EXPECT_TRUE(reader.ConnectedNames().empty());
  }
  EXPECT_EQ(notices, std::vector<std::string>{
                         "Controller \"Stranger Stick\" has no button mapping and is not used; a "
                         "line for it in gamecontrollerdb.txt in the program folder makes it "
                         "work."});
}

TEST_F(PadReaderTest, TheProgramFoldersMappingsMakeAnUnknownControllerWork) {
  VirtualPad stranger("Mapped Stranger", VirtualPad::Kind::kUnmapped);
  // Its button 0 is B and button 1 is A here.
  test::WriteFile(
      home_.File("gamecontrollerdb.txt"),
      "# mappings\n" + stranger.Guid() + ",Mapped Stranger,a:b1,b:b0,dpdown:b12,platform:Linux,\n");
  // The mapping file is written before the reader exists, so it is already in place when the
  // reader starts; it names the pad by its GUID and swaps its first two buttons.
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  const std::vector<PadEvent> plugged = reader.Read(0);
  // With its mapping found, the pad gives no notice when plugged in and counts as connected.
  EXPECT_TRUE(Notices(plugged).empty());
  EXPECT_EQ(reader.ConnectedNames().size(), 1u);
  stranger.Press(static_cast<SDL_GameControllerButton>(0));
  // Raw button 0 is B in the mapping line, so the press gives kBack rather than kAccept.
  EXPECT_EQ(Commands(reader.Read(10)), std::vector<PadCommand>{PadCommand::kBack});
}

TEST_F(PadReaderTest, NothingIsReadWhilePausedAndButtonsHeldAtTheResumeCountOnlyWhenPressedAgain) {
  VirtualPad pad("Shared Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  reader.Read(0);
  // From Pause on, Read returns an empty batch whatever the pad does.
  reader.Pause();
  // The emulator's game: presses and releases, and buttons still down when it ends.
  pad.Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(reader.Read(10).empty());
  pad.Release(SDL_CONTROLLER_BUTTON_B);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  EXPECT_TRUE(reader.Read(20).empty());
  reader.Resume();
  // After Resume, buttons and stick that are still down from the paused time give neither commands
  // nor steps, nor do their releases, and the pad stays connected.
  std::vector<PadEvent> resumed = reader.Read(30);
  EXPECT_TRUE(Commands(resumed).empty());
  EXPECT_TRUE(Steps(resumed).empty());
  EXPECT_EQ(reader.ConnectedNames(), std::vector<std::string>{"Shared Pad"});
  pad.Release(SDL_CONTROLLER_BUTTON_A);
  pad.Release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  resumed = reader.Read(40);
  EXPECT_TRUE(Commands(resumed).empty());
  EXPECT_TRUE(Steps(resumed).empty());
  EXPECT_TRUE(Steps(reader.Read(2000)).empty()) << "the stick still pushed from the game";
  // Only after the stick has returned to rest does it count again; a fresh press of A then gives
  // kAccept as usual.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  reader.Read(2100);
  pad.Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(Commands(reader.Read(2200)), std::vector<PadCommand>{PadCommand::kAccept});
}

TEST_F(PadReaderTest, APadPluggedOrUnpluggedWhilePausedIsSeenAtTheResume) {
  // The first pad leaves and a second arrives while the reader is paused; the first read after
  // Resume reports the change, lists only the new pad, and START on it works.
  auto first = std::make_unique<VirtualPad>("Leaving Pad");
  PadReader reader(home_.Folder(), timing_);
  ASSERT_TRUE(reader.Start());
  reader.Read(0);
  reader.Pause();
  first->Unplug();
  VirtualPad second("Arriving Pad");
  reader.Resume();
  EXPECT_TRUE(PadsChanged(reader.Read(10)));
  EXPECT_EQ(reader.ConnectedNames(), std::vector<std::string>{"Arriving Pad"});
  second.Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Commands(reader.Read(20)), std::vector<PadCommand>{PadCommand::kProgramMenu});
}

}  // namespace
}  // namespace zd
