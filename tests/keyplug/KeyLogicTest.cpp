// The key editor's logic: stored values, scan codes from X11 key codes, key names, the moves
// of the current control and the repeats of a held key.
#include <gtest/gtest.h>

#include <climits>

#include "keyplug/KeyDefinition.h"
#include "keyplug/KeyEditor.h"
#include "keyplug/ScanCodes.h"

namespace zd::keyplug {
namespace {

// Each text is expected to give its value only when the whole text is a signed decimal number that
// fits in 32 bits. Trailing letters, a fraction, a hex prefix, an empty text and INT32_MAX + 1 are
// all expected to give 0, so a result of 0 cannot tell a stored zero from an entry that was
// refused.
TEST(KeyplugValues, StoredTextsGiveWholeNumbersOfThirtyTwoBitsElseZero) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"30", 30},
      {"0", 0},
      {"255", 255},
      {"-5", -5},
      {"+7", 7},
      {"", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1.5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"99999999999999", 0},
      {"0x1E", 0},
  };
  for (const Case& c : cases) {
    // The text goes into every failure message, so a failing row among the fourteen can be told
    // apart.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseKeyValue(c.text), c.value);
  }
}

// Plain keys are expected to give the X11 code minus 8: A is 38 - 8 = 30, and F12 is 96 - 8 = 88.
// The cursor block, keypad Enter, keypad /, right Ctrl and right Alt are expected to give the code
// of the key they share it with: Up at 111 gives 72, as keypad 8 does from 80, and right Ctrl at
// 105 gives Left Ctrl's 29. Codes 0 and 8 are expected to give 0.
TEST(KeyplugScanCodes, X11KeyCodesGiveSetOneCodesWithTheExtendedKeysTranslated) {
  struct Case {
    const char* key;
    uint32_t x11;
    int setOne;
  } cases[] = {
      {"A", 38, 30},
      {"Escape", 9, 1},
      {"Tab", 23, 15},
      {"Enter", 36, 28},
      {"Space", 65, 57},
      {"digit 1", 10, 2},
      {"Left Shift", 50, 42},
      {"F1", 67, 59},
      {"keypad minus", 82, 74},
      {"keypad 8", 80, 72},
      {"keypad 2", 88, 80},
      {"Home", 110, 71},
      {"Up", 111, 72},
      {"Page Up", 112, 73},
      {"Left", 113, 75},
      {"Right", 114, 77},
      {"End", 115, 79},
      {"Down", 116, 80},
      {"Page Down", 117, 81},
      {"Insert", 118, 82},
      {"Delete", 119, 83},
      {"keypad Enter", 104, 28},
      {"keypad /", 106, 53},
      {"right Ctrl", 105, 29},
      {"right Alt", 108, 56},
      {"no native code", 0, 0},
      {"below the offset", 8, 0},
      {"F12", 96, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ScanCodeFromX11(c.x11), c.setOne);
  }
}

// Where a code is shared, the name is the navigation key's: 72 is "Up", not keypad 8. Keypad minus
// (74), keypad plus (78), digit 1 (2), F1 (59) and codes outside 0..255 are expected to give
// "undefined!", and 0 gives "Not selected". Names are compared exactly, so the capitals in "Page
// up" and "page down" must stay as written.
TEST(KeyplugScanCodes, KeyNamesFollowTheVirtualKeyOfTheCode) {
  struct Case {
    int32_t code;
    const char* name;
  } cases[] = {
      {0, "Not selected"}, {30, "A"},           {16, "Q"},           {50, "M"},
      {28, "Enter"},       {57, "space"},       {72, "Up"},          {75, "Left"},
      {77, "Right"},       {80, "Down"},        {71, "Home"},        {79, "End"},
      {73, "Page up"},     {81, "page down"},   {82, "Insert"},      {83, "Delete"},
      {76, "center"},      {74, "undefined!"},  {78, "undefined!"},  {52, "."},
      {53, "/"},           {39, ";"},           {51, ","},           {26, "{"},
      {27, "}"},           {43, "\\"},          {40, "'"},           {2, "undefined!"},
      {59, "undefined!"},  {255, "undefined!"}, {256, "undefined!"}, {-1, "undefined!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(KeyNameOfScanCode(c.code), c.name);
  }
}

// Each case starts with every control holding 44. A taken key stores its code and moves on, Tab
// stores 0 and moves on, and a key that is not taken returns false and leaves both the code and
// the current control alone. From the last control, 15, a move wraps to 0.
TEST(KeyplugEditor, KeysMoveTheCurrentControlAsThePartSays) {
  struct Case {
    const char* what;
    int startAt;
    int scanCode;
    bool changes;
    int32_t stored;  // the control's code afterwards
    int currentAfter;
  } cases[] = {
      {"A on Left stores 30", 0, 30, true, 30, 1},
      {"Tab on DiagDownRight clears it and wraps", 15, 15, true, 0, 0},
      {"Escape keeps the code", 4, 1, true, 44, 5},
      {"digit 1 changes nothing", 2, 2, false, 44, 2},
      {"F1 changes nothing", 2, 59, false, 44, 2},
      {"Shift changes nothing", 2, 42, false, 44, 2},
      {"keypad minus is taken", 3, 74, true, 74, 4},
      {"Up (keypad 8's code) is taken", 3, 72, true, 72, 4},
      {"Enter is taken", 6, 28, true, 28, 7},
      {"space is taken", 6, 57, true, 57, 7},
      {"Ctrl changes nothing", 6, 29, false, 44, 6},
      {"grave accent changes nothing", 6, 41, false, 44, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table and editor for each case, so no case sees the codes another one stored.
    KeyTable keys;
    keys.fill(44);
    KeyEditor editor(keys);
    while (editor.Current() != c.startAt) ASSERT_TRUE(editor.Press(1));
    EXPECT_EQ(editor.Press(c.scanCode), c.changes);
    EXPECT_EQ(editor.Keys()[c.startAt], c.stored);
    EXPECT_EQ(editor.Current(), c.currentAfter);
  }
}

// Rows 0 to 6 show the controls current - 3 to current + 3, and row 3 is always the current one.
// With control 0 current, rows 0 to 2 have no control and are empty.
TEST(KeyplugEditor, RowsShowThreeControlsEachSideOfTheCurrentOne) {
  KeyTable keys{};
  keys[0] = 30;
  // A stored code with no name still shows, as "undefined!"; control 2 stays 0 and shows "Not
  // selected".
  keys[1] = 300;
  KeyEditor editor(keys);
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(editor.Row(row).empty) << row;
  const EditorRow current = editor.Row(3);
  EXPECT_TRUE(current.current);
  EXPECT_EQ(current.controlName, "Left");
  EXPECT_EQ(current.scanCode, "30");
  EXPECT_EQ(current.keyName, "A");
  const EditorRow next = editor.Row(4);
  EXPECT_FALSE(next.current);
  EXPECT_EQ(next.controlName, "Right");
  EXPECT_EQ(next.keyName, "undefined!");
  EXPECT_EQ(editor.Row(5).keyName, "Not selected");

  // A click on a visible row makes its control current; an empty row changes nothing.
  EXPECT_FALSE(editor.ClickRow(0));
  // Row 6 is control 0 + 3 = 3 (Down), which becomes current; row 7 lies outside the seven rows.
  EXPECT_TRUE(editor.ClickRow(6));
  EXPECT_EQ(editor.Current(), 3);
  EXPECT_EQ(editor.Row(3).controlName, "Down");
  EXPECT_FALSE(editor.ClickRow(7));
  // Twelve Escapes move from 3 to 15, the last control. That leaves rows 4 to 6 (controls 16 to
  // 18) empty, so clicking row 4 changes nothing.
  for (int i = 0; i < 12; ++i) editor.Press(1);
  EXPECT_EQ(editor.Current(), 15);
  EXPECT_TRUE(editor.Row(6).empty);
  EXPECT_FALSE(editor.ClickRow(4));
}

// Only a press that follows a release of the same code at a different timestamp counts as a first
// press. A flagged repeat, a second press without a release, and a release and press sharing a
// timestamp (the pairs X11 auto-repeat sends) do not count. In the fourth case the press at 900
// counts again because its release was at 700.
TEST(KeyplugRepeats, AHeldKeyCountsOnceHoweverTheServerRepeatsIt) {
  struct Event {
    bool press;
    uint32_t code;
    uint64_t time;
    bool flagged;
    bool first;  // for presses: counted as a first press
  };
  struct Case {
    const char* what;
    std::vector<Event> events;
  } cases[] = {
      {"press, release, press again",
       {{true, 38, 10, false, true}, {false, 38, 90, false, false}, {true, 38, 200, false, true}}},
      {"Qt's flagged repeat", {{true, 38, 10, false, true}, {true, 38, 40, true, false}}},
      {"a press without a release in between",
       {{true, 38, 10, false, true}, {true, 38, 40, false, false}}},
      {"an unflagged release and press with one timestamp",
       {{true, 38, 10, false, true},
        {false, 38, 500, false, false},
        {true, 38, 500, false, false},
        {false, 38, 533, false, false},
        {true, 38, 533, false, false},
        {false, 38, 700, false, false},
        {true, 38, 900, false, true}}},
      {"another key's release with the same timestamp",
       {{true, 38, 10, false, true}, {false, 38, 20, false, false}, {true, 39, 20, false, true}}},
      {"two keys held together",
       {{true, 38, 10, false, true},
        {true, 39, 12, false, true},
        {false, 38, 30, false, false},
        {true, 38, 31, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The filter's state carries over between the events of one case but starts fresh for each
    // case.
    KeyRepeatFilter filter;
    int index = 0;
    for (const Event& event : c.events) {
      // The event's position in the case is added to each failure message.
      SCOPED_TRACE(index++);
      if (event.press)
        EXPECT_EQ(filter.IsFirstPress(event.code, event.time, event.flagged), event.first);
      else
        filter.Released(event.code, event.time);
    }
  }
}

}  // namespace
}  // namespace zd::keyplug
