// Editing the main window's skin: dragging by the moving rectangle and defining it, the
// selection, keyboard nudging and resizing, popup placement, the selection frame.
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "skin/clsSkinEditor.h"
#include "skin/modSkinEditing.h"

namespace zd {
namespace {

using test::ScriptedHost;

// editor holds state and layout, so those members come before it and are built first; each test
// starts from the built-in layout.
class SkinEditingTest : public ::testing::Test {
 protected:
  SkinEditingTest() : state(host), layout(BuiltInLayout()), editor(state, layout) {}

  // Takes every pending message and requires exactly one, so a message too many or too few fails
  // the test.
  void ExpectMessage(const std::string& text, int style) {
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, text);
    EXPECT_EQ(messages[0].style, style);
  }

  ScriptedHost host;
  AppState state;
  SkinLayout layout;
  clsSkinEditor editor;
};

// The rectangle's edges do not count: a press drags only with the left button and with x and y
// strictly between the edges. With the 0..588 by 0..40 strip, x of 0 or 588 and y of 0 or 40 do
// nothing.
TEST_F(SkinEditingTest, PressesDragOnlyStrictlyInsideTheMovingRectangle) {
  struct Row {
    const char* what;
    MoveRectangle rect;
    double x, y;
    bool left;
    SurfacePress expected;
  };
  const MoveRectangle titleStrip{0, 0, 588, 40};
  // The built-in skin has no rectangle: the window's outer size in twips, the whole window.
  const MoveRectangle whole{0, 0, 647 * 15, 490 * 15};
  const Row rows[] = {
      {"inside", titleStrip, 100, 20, true, SurfacePress::Drag},
      {"left border", titleStrip, 0, 20, true, SurfacePress::Nothing},
      {"right border", titleStrip, 588, 20, true, SurfacePress::Nothing},
      {"top border", titleStrip, 100, 0, true, SurfacePress::Nothing},
      {"bottom border", titleStrip, 100, 40, true, SurfacePress::Nothing},
      {"below", titleStrip, 100, 41, true, SurfacePress::Nothing},
      {"right button", titleStrip, 100, 20, false, SurfacePress::Nothing},
      {"whole window, bottom right corner", whole, 646, 489, true, SurfacePress::Drag},
      {"whole window, middle", whole, 300, 200, true, SurfacePress::Drag},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    layout.MoveRect = row.rect;
    EXPECT_EQ(editor.PressOnSurface(row.x, row.y, row.left), row.expected);
  }
}

// Two clicks in any order give the rectangle spanning them, with the smaller coordinates as left
// and top. Fractional clicks are rounded, so 300.4 and 40.6 become 300 and 41.
TEST_F(SkinEditingTest, DefiningTheMovingRectangleInEitherOrderGivesTheSameRectangle) {
  struct Row {
    double x1, y1, x2, y2;
  };
  const Row rows[] = {{10, 5, 300.4, 40.6}, {300, 41, 10, 5}, {10, 41, 300, 5}, {300, 5, 10, 41}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x1);
    // Reset for each row so the final check sees only this definition; defining the rectangle must
    // not mark the skin changed.
    state.bSkinChanged = false;
    editor.BeginMoveRectDefinition();
    ExpectMessage(
        "First, click somewhere on the main window to define the top left corner of the rectangle. "
        "Then click again to define the bottom right corner.\n\n"
        "Remember to save the skin to keep this rectangle set.",
        kMbOk | kMbInformation);
    EXPECT_EQ(editor.MoveRectStep(), 1);
    // Any button sets a corner, and no press drags meanwhile.
    EXPECT_EQ(editor.PressOnSurface(row.x1, row.y1, false), SurfacePress::CornerStored);
    ExpectMessage("Now click the mouse somewhere to set the bottom right rectangle corner.",
                  kMbOk | kMbInformation);
    EXPECT_EQ(editor.PressOnSurface(row.x2, row.y2, true), SurfacePress::CornerStored);
    ExpectMessage(
        "Window moving region defined!\n\nRemember to save to skin to save the rectangle!",
        kMbOk | kMbInformation);
    EXPECT_EQ(editor.MoveRectStep(), 0);
    EXPECT_EQ(layout.MoveRect, (MoveRectangle{10, 5, 300, 41}));
    EXPECT_FALSE(state.bSkinChanged);
  }
}

// A second start while step 1 is pending only warns and keeps the step.
TEST_F(SkinEditingTest, ASecondDefinitionWhileOneIsUnderWayOnlyWarns) {
  editor.BeginMoveRectDefinition();
  host.TakeMessages();
  editor.BeginMoveRectDefinition();
  ExpectMessage("You haven't finished defining the window moving rectangle!",
                kMbOk | kMbExclamation);
  EXPECT_EQ(editor.MoveRectStep(), 1);
}

// Selection works only in edit mode and holds one object. Names match in any letter case and are
// reported in the layout's spelling, and picking the selected object again ends the selection.
TEST_F(SkinEditingTest, SelectionTakesOneObjectAtATime) {
  // Outside edit mode nothing is selected.
  EXPECT_FALSE(editor.FlagMoveControl("cGlCbRoms"));
  EXPECT_FALSE(editor.SelectionActive());

  editor.SetEditMode(true);
  EXPECT_EQ(host.statusTexts.back(), "Reminder: Control-Right click an item to select it.");
  EXPECT_FALSE(editor.FlagMoveControl("lvwRoms"));  // the list is selected through picLvw
  EXPECT_FALSE(editor.FlagMoveControl("picWbIcon"));
  EXPECT_TRUE(editor.FlagMoveControl("cglcbroms"));
  EXPECT_EQ(editor.Selected(), "cGlCbRoms");
  EXPECT_EQ(host.statusTexts.back(), "Selected control: cGlCbRoms");
  // A second object while one is selected changes nothing.
  EXPECT_FALSE(editor.FlagMoveControl("webDetails"));
  EXPECT_EQ(editor.Selected(), "cGlCbRoms");
  EXPECT_EQ(editor.SelectedObject(), "cGlCbRoms");
  // The first one again ends the selection.
  EXPECT_TRUE(editor.FlagMoveControl("cGlCbRoms"));
  EXPECT_FALSE(editor.SelectionActive());
  EXPECT_EQ(editor.SelectedObject(), "");
  EXPECT_EQ(host.statusTexts.back(), "No control selected.");

  // Every object of the editable set can be selected, the window itself included.
  for (const SkinObject& object : layout.objects) {
    // Each object is selected and then released by the second call, which leaves nothing selected
    // for the next one.
    SCOPED_TRACE(object.name);
    EXPECT_TRUE(editor.FlagMoveControl(object.name));
    EXPECT_TRUE(editor.FlagMoveControl(object.name));
  }

  // Leaving edit mode ends the selection but keeps the properties window's object.
  editor.FlagMoveControl("lblStatus");
  editor.SetEditMode(false);
  EXPECT_FALSE(editor.SelectionActive());
  EXPECT_EQ(editor.SelectedObject(), "lblStatus");
}

// Ctrl moves, Shift resizes, both together do both, and Alt raises the step from 1 to 4 pixels;
// for example Ctrl+Alt+Up takes top from 200 to 196. An arrow without Ctrl or Shift gives nullopt.
TEST_F(SkinEditingTest, ArrowKeysMoveAndResize) {
  const SkinRect start{100, 200, 50, 30};
  struct Row {
    const char* what;
    ArrowKey key;
    EditModifiers modifiers;
    std::optional<SkinRect> expected;
  };
  const Row rows[] = {
      {"Ctrl+Left", ArrowKey::Left, {true, false, false}, SkinRect{99, 200, 50, 30}},
      {"Ctrl+Down", ArrowKey::Down, {true, false, false}, SkinRect{100, 201, 50, 30}},
      {"Shift+Right", ArrowKey::Right, {false, true, false}, SkinRect{100, 200, 51, 30}},
      {"Shift+Up", ArrowKey::Up, {false, true, false}, SkinRect{100, 200, 50, 29}},
      {"Ctrl+Alt+Up", ArrowKey::Up, {true, false, true}, SkinRect{100, 196, 50, 30}},
      {"Ctrl+Shift+Alt+Right", ArrowKey::Right, {true, true, true}, SkinRect{104, 200, 54, 30}},
      {"Ctrl+Shift+Left", ArrowKey::Left, {true, true, false}, SkinRect{99, 200, 49, 30}},
      {"plain arrow", ArrowKey::Right, {false, false, false}, std::nullopt},
      {"Alt alone", ArrowKey::Right, {false, false, true}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(NudgedRect(start, row.key, row.modifiers), row.expected);
  }
  // A size never goes below zero; the move part still happens.
  EXPECT_EQ(NudgedRect({10, 10, 2, 0}, ArrowKey::Left, {true, true, true}),
            (SkinRect{6, 10, 2, 0}));
  EXPECT_EQ(NudgedRect({10, 10, 2, 0}, ArrowKey::Up, {false, true, false}),
            (SkinRect{10, 10, 2, 0}));
}

// Left puts the menu's right edge at 16 - 2 = 14 with the flag set. Underneath puts it at y 112 +
// 70 + 2 = 184, and Right puts it at x 16 + 74 + 2 = 92. Any other align value gives nullopt.
TEST_F(SkinEditingTest, PopupMenusOpenBesideTheButton) {
  const SkinRect button{16, 112, 74, 70};
  struct Row {
    int align;
    std::optional<PopupPlace> expected;
  };
  const Row rows[] = {
      {kAlignLeft, PopupPlace{14, 112, true}},  // right edge 2 pixels left of the button
      {kAlignUnderneath, PopupPlace{16, 184, false}},
      {kAlignRight, PopupPlace{92, 112, false}},
      {3, std::nullopt},
      {-1, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.align);
    EXPECT_EQ(PopupPlacement(row.align, button), row.expected);
  }
}

// The first ChoosePopupAlign call here leaves bSkinChanged false and the second one sets it; both
// calls store their value.
TEST_F(SkinEditingTest, OnlyLaterPopupPositionChoicesMarkTheSkin) {
  editor.ChoosePopupAlign(1);  // the skin load's choice
  EXPECT_FALSE(state.bSkinChanged);
  EXPECT_EQ(layout.PopupAlign, 1);
  editor.ChoosePopupAlign(0);
  EXPECT_TRUE(state.bSkinChanged);
  EXPECT_EQ(layout.PopupAlign, 0);
}

// For {100, 50, 20, 10}, the outline starts one pixel outside the object at 99, 49 and ends at 100
// + 20 = 120 and 50 + 10 = 60. Each byte of the outline colour is 0xFF minus the given colour's
// byte: 0xFFFFFF - 0x130A06 = 0xECF5F9.
TEST_F(SkinEditingTest, SelectionFrameSurroundsTheObject) {
  SelectionFrameShapes frame = SelectionFrame({100, 50, 20, 10}, 0x00130A06);
  EXPECT_EQ(frame.left, 99);
  EXPECT_EQ(frame.top, 49);
  EXPECT_EQ(frame.right, 120);
  EXPECT_EQ(frame.bottom, 60);
  EXPECT_EQ(frame.outlineColour, 0x00ECF5F9u);
  ASSERT_EQ(frame.squares.size(), 8u);
  // Black squares of 3 pixels around each corner, white ones of 2 inside them.
  EXPECT_EQ(frame.squares[0].left, 97);
  EXPECT_EQ(frame.squares[0].colour, 0u);
  EXPECT_EQ(frame.squares[1].left, 98);
  EXPECT_EQ(frame.squares[1].colour, 0x00FFFFFFu);
  // The last square ends 2 pixels beyond the bottom right corner, at 122 and 62.
  EXPECT_EQ(frame.squares[7].right, 122);
  EXPECT_EQ(frame.squares[7].bottom, 62);
}

// Each icon sits 5 pixels in from a left edge and 17 pixels above a bottom edge: 290 + 5 = 295 and
// 90 + 251 - 17 = 324 for the pane, and 5 and 490 - 17 = 473 for the window.
TEST_F(SkinEditingTest, ReferenceIconsSitAtTheBottomLeftCorners) {
  ReferenceIconPlaces places = AlignItemsPlaces({290, 90, 345, 251}, 490);
  EXPECT_EQ(places.webLeft, 295);
  EXPECT_EQ(places.webTop, 324);
  EXPECT_EQ(places.windowLeft, 5);
  EXPECT_EQ(places.windowTop, 473);
}

}  // namespace
}  // namespace zd
