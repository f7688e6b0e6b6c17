// The object properties window's logic: the objects it offers, the fields each kind of
// object uses, reading the fields from an object and writing them back, the picture rule,
// the geometry boxes, and a round trip of every field through a saved skin.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "skin/clsSkinEditor.h"
#include "skin/modObjectProperties.h"
#include "skin/modSkinFile.h"

namespace zd {
namespace {

using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

using Names = std::vector<std::string>;

// Each row fixes, for one built-in object, the field set that GetUpdate reports: its kind, its
// colour names with their values, which of font, picture and caption are enabled, and its
// rectangle as decimal strings.
TEST(ObjectPropertiesTest, EachKindShowsItsOwnFieldsAndColours) {
  const SkinLayout layout = BuiltInLayout();
  struct Row {
    const char* name;
    PropertyKind kind;
    Names colourNames;
    std::vector<uint32_t> colours;
    bool font, picture, caption;
    SkinRect rect;
  };
  // The upper-case "CGLCBEXIT" row shows that objects are looked up in any letter case.
  const Row rows[] = {
      {"cGlCbProgram",
       PropertyKind::Button,
       {"colourBackColour", "colourHighlight", "colourLowLight", "colourTextOverColour",
        "colourTextStdColour"},
       {0, 0x00FFC0C0, 0x00800000, 0x00C0FFFF, 0x00FFFFFF},
       true,
       true,
       true,
       {16, 112, 74, 70}},
      {"CGLCBEXIT",
       PropertyKind::Button,
       {"colourBackColour", "colourHighlight", "colourLowLight", "colourTextOverColour",
        "colourTextStdColour"},
       {0, 0x00FFC0C0, 0x00600000, 0x00C0FFFF, 0x00FFFFFF},
       true,
       true,
       true,
       {616, 8, 17, 17}},
      {"frmMain",
       PropertyKind::MainWindow,
       {"BackColor", "ForeColor"},
       {0, 0x00FFFFFF},
       true,
       true,
       false,
       {0, 0, 647, 490}},
      // The rom list's container: its own rectangle, the list's colours and font.
      {"picLvw",
       PropertyKind::RomList,
       {"BackColor", "ForeColor"},
       {0, 0x00FFFFFF},
       true,
       false,
       false,
       {154, 352, 471, 99}},
      {"lblStatus",
       PropertyKind::StatusLine,
       {"BackColor", "ForeColor"},
       {0, 0x00FFFFFF},
       true,
       false,
       false,
       {116, 462, 521, 15}},
      // The details pane: the four geometry boxes only.
      {"webDetails", PropertyKind::Details, {}, {}, false, false, false, {290, 90, 345, 251}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ObjectFields fields = GetUpdate(layout, row.name);
    EXPECT_TRUE(fields.selected);
    EXPECT_EQ(fields.kind, row.kind);
    EXPECT_FALSE(fields.objectName.empty());
    EXPECT_EQ(fields.colourNames, row.colourNames);
    EXPECT_EQ(fields.colours, row.colours);
    EXPECT_EQ(fields.fontEnabled, row.font);
    EXPECT_EQ(fields.pictureEnabled, row.picture);
    EXPECT_EQ(fields.captionEnabled, row.caption);
    // Alignment is enabled exactly when the caption is, so the row needs no column of its own.
    EXPECT_EQ(fields.alignEnabled, row.caption);
    // Geometry comes back as text because the dialog's boxes hold strings; to_string gives the
    // expected form, for example 112 becomes "112".
    EXPECT_EQ(fields.left, std::to_string(row.rect.left));
    EXPECT_EQ(fields.top, std::to_string(row.rect.top));
    EXPECT_EQ(fields.width, std::to_string(row.rect.width));
    EXPECT_EQ(fields.height, std::to_string(row.rect.height));
    // The built-in pictures are not files: the box stays clear.
    EXPECT_FALSE(fields.pictureTicked);
    EXPECT_TRUE(fields.picturePath.empty());
  }
}

// Letter case is ignored. picLvw is singled out as the rom list while other "pic" names are
// picture boxes, and an unknown prefix or an empty name gives None.
TEST(ObjectPropertiesTest, KindsFollowTheFirstThreeLettersOfTheName) {
  struct Row {
    const char* name;
    PropertyKind kind;
  };
  const Row rows[] = {
      {"cGlCbRoms", PropertyKind::Button},     {"CGLcbAnything", PropertyKind::Button},
      {"frmMain", PropertyKind::MainWindow},   {"lvwRoms", PropertyKind::RomList},
      {"PICLVW", PropertyKind::RomList},       {"picOther", PropertyKind::PictureBox},
      {"lblStatus", PropertyKind::StatusLine}, {"webDetails", PropertyKind::Details},
      {"txtTop", PropertyKind::None},          {"", PropertyKind::None}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(PropertyKindOf(row.name), row.kind);
  }
  // A picture box would have three colours, though no editable object is one.
  EXPECT_EQ(FieldsOfKind(PropertyKind::PictureBox).colourEntries.size(), 3u);
}

// frmMain comes last, after the controls. lvwRoms is absent because the list is edited through
// picLvw.
TEST(ObjectPropertiesTest, TheObjectListFollowsTheControlOrderWithTheMainWindowLast) {
  const Names names = EditableObjectNames(BuiltInLayout());
  const Names expected = {"cGlCbProgram",    "cGlCbEmulators", "cGlCbRoms",     "cGlCbGo",
                          "cGlCbConfig",     "cGlCbPlugins",   "cGlCbMedia",    "cGlCbDetails",
                          "cGlCbMyComputer", "cGlCbUpDir",     "cGlCbMinimize", "cGlCbExit",
                          "webDetails",      "picLvw",         "lblStatus",     "frmMain"};
  EXPECT_EQ(names, expected);
}

// An empty name, a name that cannot be edited or a name missing from the layout all give an
// unselected field set; applying that set must return false and change no object.
TEST(ObjectPropertiesTest, NothingSelectedGivesNoFields) {
  const SkinLayout layout = BuiltInLayout();
  for (const char* name : {"", "lvwRoms", "picWbIcon", "cGlCbNothing"}) {
    SCOPED_TRACE(name);
    const ObjectFields fields = GetUpdate(layout, name);
    EXPECT_FALSE(fields.selected);
    SkinLayout changed = layout;
    EXPECT_FALSE(ApplyObjectProperties(changed, name, fields));
    // The comparison is against the untouched layout, so any partial write would show up.
    EXPECT_EQ(changed.objects, layout.objects);
  }
}

// IsGeometryText only requires a non-empty run of digits, while ReadGeometryBox also requires a
// value of at most 32767. Leading zeros are allowed, so the 22-character row reads as 32767. The
// 20-digit row is too large even for a signed 64-bit integer, and it must be rejected rather than
// wrap.
TEST(ObjectPropertiesTest, GeometryBoxesTakeWholeNumbersBelow32768) {
  struct Row {
    const char* text;
    bool isText;
    std::optional<int> value;
  };
  const Row rows[] = {
      {"", false, std::nullopt},
      {"0", true, 0},
      {"12", true, 12},
      {"007", true, 7},
      {"32767", true, 32767},
      {"32768", true, std::nullopt},
      {"40000", true, std::nullopt},
      {"12345678901234567890", true, std::nullopt},
      {"0000000000000000032767", true, 32767},
      {"-5", false, std::nullopt},
      {"1a", false, std::nullopt},
      {" 5", false, std::nullopt},
      {"5.0", false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsGeometryText(row.text), row.isText);
    EXPECT_EQ(ReadGeometryBox(row.text), row.value);
  }
}

// Each box is judged on its own. The empty left, the out-of-range top and the non-numeric width
// keep the layout's values, only the valid height 33 is applied, and the call still returns true.
TEST(ObjectPropertiesTest, BoxesWithoutAValidValueAreNotApplied) {
  SkinLayout layout = BuiltInLayout();
  ObjectFields fields = GetUpdate(layout, "cGlCbRoms");
  fields.left = "";
  fields.top = "40000";
  fields.width = "12a";
  fields.height = "33";
  ASSERT_TRUE(ApplyObjectProperties(layout, "cGlCbRoms", fields));
  EXPECT_EQ(layout.Find("cGlCbRoms")->rect, (SkinRect{16, 258, 74, 33}));
}

TEST(ObjectPropertiesTest, TheRomListsColoursAndFontGoToItsContainer) {
  SkinLayout layout = BuiltInLayout();
  ObjectFields fields = GetUpdate(layout, "picLvw");
  fields.colours = {0x00203040, 0x8000000F};
  fields.font = {"DejaVu Serif", true, true, 11.4, false, true, 700};
  fields.left = "150";
  ASSERT_TRUE(ApplyObjectProperties(layout, "picLvw", fields));
  const SkinObject& list = *layout.Find("picLvw");
  EXPECT_EQ(list.backColour, 0x00203040u);
  EXPECT_EQ(list.foreColour, 0x8000000Fu);  // a system colour stays a reference
  EXPECT_EQ(list.font, (SkinFont{"DejaVu Serif", true, true, 11, false, true, 700}));
  EXPECT_EQ(list.rect, (SkinRect{150, 352, 471, 99}));
  const ObjectFields again = GetUpdate(layout, "picLvw");
  EXPECT_EQ(again.colours, fields.colours);
  EXPECT_EQ(again.left, "150");
}

// The details pane has no colour, font, picture or caption fields, so everything except the four
// boxes is ignored. Comparing the whole object with a copy whose only change is rect proves this,
// picture path included.
TEST(ObjectPropertiesTest, TheDetailsPaneTakesOnlyItsGeometry) {
  SkinLayout layout = BuiltInLayout();
  const SkinObject before = *layout.Find("webDetails");
  ObjectFields fields = GetUpdate(layout, "webDetails");
  fields.colours = {0x00FF0000, 0x0000FF00};
  fields.font.name = "DejaVu Serif";
  fields.pictureTicked = true;
  fields.picturePath = "/etc/hostname";
  fields.caption = "Pane";
  fields.left = "300";
  fields.top = "95";
  fields.width = "340";
  fields.height = "250";
  ASSERT_TRUE(ApplyObjectProperties(layout, "webDetails", fields));
  SkinObject expected = before;
  expected.rect = {300, 95, 340, 250};
  EXPECT_EQ(*layout.Find("webDetails"), expected);
}

// Sizes are rounded to the nearest whole point: 8.25 gives 8, 9.75 gives 10 and 12.6 gives 13,
// while 0.3 gives 1 rather than 0.
TEST(ObjectPropertiesTest, FontSizesAreKeptInWholePoints) {
  struct Row {
    double chosen;
    double kept;
  };
  const Row rows[] = {{8.25, 8}, {9.75, 10}, {12, 12}, {12.6, 13}, {0.3, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chosen);
    SkinLayout layout = BuiltInLayout();
    ObjectFields fields = GetUpdate(layout, "lblStatus");
    fields.font.size = row.chosen;
    ASSERT_TRUE(ApplyObjectProperties(layout, "lblStatus", fields));
    EXPECT_EQ(layout.Find("lblStatus")->font.size, row.kept);
  }
}

// Writes a real chosen.png into a temporary folder, because a ticked path to a file that does not
// exist is dropped on apply.
class ObjectPictureTest : public ::testing::Test {
 protected:
  ObjectPictureTest() {
    picture = dir.File("chosen.png");
    WriteFile(picture, "picture bytes");
  }
  TempDir dir;
  std::string picture;
};

// Each row starts from a given tag with showsPicture set, then applies the tick and path. For a
// button, clearing the box over a file tag removes the picture and turns off usePictures, while
// the non-file tag "i" is left alone. The main window only drops a file tag and keeps showing its
// picture.
TEST_F(ObjectPictureTest, TheBoxDecidesThePictureButTheBuiltInOneIsKept) {
  struct Row {
    const char* what;
    const char* object;
    std::string tagBefore;
    bool ticked;
    std::string path;
    std::string tagAfter;
    bool shows;
    bool usePictures;
  };
  const std::string missing = dir.File("gone.png");
  const Row rows[] = {
      {"a button's built-in picture, box clear", "cGlCbProgram", "i", false, "", "i", true, true},
      {"a button's chosen picture", "cGlCbProgram", "i", true, picture, picture, true, true},
      {"a button's picture removed", "cGlCbProgram", picture, false, picture, "", false, false},
      {"a button's ticked missing file", "cGlCbRoms", picture, true, missing, "", false, false},
      {"the window's built-in picture, box clear", "frmMain", "i", false, "", "i", true, true},
      {"the window forgets only its tag", "frmMain", picture, false, picture, "", true, true},
      {"the window's chosen picture", "frmMain", "i", true, picture, picture, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SkinLayout layout = BuiltInLayout();
    // object refers into layout, so the checks after applying see the updated object.
    SkinObject& object = *layout.Find(row.object);
    object.pictureTag = row.tagBefore;
    object.showsPicture = true;
    ObjectFields fields = GetUpdate(layout, row.object);
    fields.pictureTicked = row.ticked;
    fields.picturePath = row.path;
    ASSERT_TRUE(ApplyObjectProperties(layout, row.object, fields));
    EXPECT_EQ(object.pictureTag, row.tagAfter);
    EXPECT_EQ(object.showsPicture, row.shows);
    EXPECT_EQ(object.button.usePictures, row.usePictures);
  }
}

// A tag naming an existing file ticks the box and fills the path. PictureDialogFolder then starts
// in that file's folder, and it falls back to its second argument when the path is empty or the
// file does not exist.
TEST_F(ObjectPictureTest, AnExistingPictureShowsTickedAndTheDialogStartsBesideIt) {
  SkinLayout layout = BuiltInLayout();
  layout.Find("cGlCbGo")->pictureTag = picture;
  const ObjectFields fields = GetUpdate(layout, "cGlCbGo");
  EXPECT_TRUE(fields.pictureTicked);
  EXPECT_EQ(fields.picturePath, picture);
  EXPECT_EQ(PictureDialogFolder(fields.picturePath, "/skins/x/"), dir.Folder());
  EXPECT_EQ(PictureDialogFolder("", "/skins/x/"), "/skins/x/");
  EXPECT_EQ(PictureDialogFolder(dir.File("no/such/file.png"), "/skins/x/"), "/skins/x/");
}

// Converting to the dialog's font and back must keep all seven fields, size and weight included.
TEST(ObjectPropertiesTest, FontsCrossToTheDialogWithAllSevenFields) {
  const SkinFont font{"DejaVu Sans Mono", true, true, 12, true, true, 800};
  const DialogFont dialog = ToDialogFont(font);
  EXPECT_EQ(dialog, (DialogFont{"DejaVu Sans Mono", true, true, 12, true, true, 800}));
  EXPECT_EQ(FromDialogFont(dialog), font);
}

// The editor starts with nothing to adopt. After lblStatus is selected, ForgetSelectedObject
// clears only the properties window's object while the frame stays active, and AdoptSelection then
// takes the framed object back.
TEST(ObjectPropertiesTest, ReopeningWithAFrameWorksOnTheSelectedObject) {
  ScriptedHost host;
  AppState state(host);
  SkinLayout layout = BuiltInLayout();
  clsSkinEditor editor(state, layout);
  EXPECT_FALSE(editor.AdoptSelection());
  editor.SetEditMode(true);
  ASSERT_TRUE(editor.FlagMoveControl("lblStatus"));
  editor.ForgetSelectedObject();
  EXPECT_TRUE(editor.SelectionActive());
  EXPECT_EQ(editor.SelectedObject(), "");
  EXPECT_TRUE(editor.AdoptSelection());
  EXPECT_EQ(editor.SelectedObject(), "lblStatus");
}

// Every field of every kind edited, saved and read back gives the same objects and fields.
TEST(ObjectPropertiesTest, EditedFieldsSurviveSaveAndLoad) {
  TempDir dir;
  ScriptedHost host;
  AppState state(host);
  state.appDir = dir.Folder();
  std::filesystem::create_directories(dir.File("Skins/Edited/pics"));
  const std::string skinFile = dir.File("Skins/Edited/Edited.skn");
  // The file holds only the format section, so every value read back later comes from the save
  // below.
  WriteFile(skinFile, "[Format]\r\nVersion=2\r\n");
  SkinLayout layout = BuiltInLayout();
  LoadSkinFile(state, skinFile, layout);

  // shift gives each object different numbers, so a field saved under the wrong object would not
  // compare equal: the first object gets 11, 21, 31, 41 and the second 12, 22, 32, 42.
  int shift = 1;
  for (const std::string& name : EditableObjectNames(layout)) {
    SCOPED_TRACE(name);
    ObjectFields fields = GetUpdate(layout, name);
    fields.left = std::to_string(10 + shift);
    fields.top = std::to_string(20 + shift);
    fields.width = std::to_string(30 + shift);
    fields.height = std::to_string(40 + shift);
    // Colour i of an object becomes 0x00010203 times (shift + i); for example shift 1 and i 1 give
    // 0x00020406.
    for (size_t i = 0; i < fields.colours.size(); ++i)
      fields.colours[i] = 0x00010203u * static_cast<uint32_t>(shift + i);
    // The size 9.6 is rounded to 10 on apply, so the save and the load both deal in whole points.
    if (fields.fontEnabled)
      fields.font = {"DejaVu Serif",
                     shift % 2 == 0,
                     true,
                     9.6,
                     shift % 3 == 0,
                     true,
                     shift % 2 == 0 ? 700 : 300};
    // Each picture is a real file inside the skin's folder, since a ticked path to a missing file
    // would be dropped.
    if (fields.pictureEnabled) {
      fields.pictureTicked = true;
      fields.picturePath = dir.File("Skins/Edited/pics/" + name + ".png");
      WriteFile(fields.picturePath, "picture");
    }
    if (fields.captionEnabled) fields.caption = "Caption " + std::to_string(shift);
    if (fields.alignEnabled) {
      // shift % 3 and shift % 4 keep the horizontal position in 0..2 and the vertical one in 0..3.
      fields.textPositionH = shift % 3;
      fields.textPositionV = shift % 4;
    }
    ASSERT_TRUE(ApplyObjectProperties(layout, name, fields));
    ++shift;
  }
  ASSERT_TRUE(SaveSkinFile(state, skinFile, layout));
  // Loading into a fresh built-in layout means any field the save left out keeps its built-in
  // value and fails the comparison.
  SkinLayout read = BuiltInLayout();
  LoadSkinFile(state, skinFile, read);
  for (const std::string& name : EditableObjectNames(layout)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(*read.Find(name), *layout.Find(name));
    // Both the stored objects and the dialog's view of them must match.
    EXPECT_EQ(GetUpdate(read, name), GetUpdate(layout, name));
  }
}

}  // namespace
}  // namespace zd
