// Skin files: written and read back, version 1 twips, the rules for absent keys in
// Visuals.ini's own skin and in other skin files, redirects, missing pictures.
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "skin/SkinIniFile.h"
#include "skin/modSkinFile.h"

namespace zd {
namespace {

using test::ReadFile;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

class SkinFileTest : public ::testing::Test {
 protected:
  // The fixture's members are built in declaration order, so host exists before state is
  // constructed from it. appDir points at the temporary folder, where Visuals.ini is written.
  // Skins/Blue is created up front so each test can put skin files there without making the folder
  // itself.
  SkinFileTest() : state(host) {
    state.appDir = dir.Folder();
    std::filesystem::create_directories(dir.File("Skins/Blue"));
  }

  // Writes a skin file from INI text and returns its path.
  std::string Skin(const std::string& relative, const std::string& text) {
    std::string path = dir.File(relative);
    WriteFile(path, text);
    return path;
  }

  // Loads onto a fresh copy of the built-in layout, so every value the file does not set starts
  // from the built-in one. The load result is copied out only when the caller passes somewhere to
  // put it.
  SkinLayout Load(const std::string& fileName, SkinLoadResult* result = nullptr) {
    SkinLayout layout = BuiltInLayout();
    SkinLoadResult loaded = LoadSkinFile(state, fileName, layout);
    if (result) *result = loaded;
    return layout;
  }

  TempDir dir;
  ScriptedHost host;
  // Shared by every load and save. Tests set SkinFolder before a save, and read SkinFolder and
  // SkinFileName after a load.
  AppState state;
};

// Every value a skin can hold changed from the built-in one, so a key that is lost or read
// back wrongly shows.
SkinLayout ChangedLayout(const std::string& skinFolder) {
  SkinLayout layout = BuiltInLayout();
  // shift grows by one per object, so no two objects get the same values. The first object gets
  // left+1 and top+2, the second left+2 and top+4. Italic is set on even shifts and underline on
  // multiples of 3, so both states of each flag are saved and read back.
  int shift = 1;
  for (SkinObject& object : layout.objects) {
    object.rect = {object.rect.left + shift, object.rect.top + 2 * shift, object.rect.width + 3,
                   object.rect.height + 1};
    object.font = {"DejaVu Serif", true, shift % 2 == 0, 11, true, shift % 3 == 0, 700};
    if (object.HasColours()) {
      // Back colours differ per object by adding shift. The fore colour is one value with the top
      // bit set, the kind the selection-colour test calls a system colour, so that form is
      // round-tripped as well.
      object.backColour = 0x00102030u + shift;
      object.foreColour = 0x8000000Fu;
    }
    if (object.HasPicture()) {
      // Pictures lie under the skin folder, so the save can store them relative to it, as the
      // check after the save shows.
      object.pictureTag = skinFolder + "pics/" + object.name + ".png";
      object.showsPicture = true;
    }
    if (object.IsButton()) {
      SkinButtonLook& look = object.button;
      look.caption = "&" + object.name;
      // Text positions cycle through 0 to 3 vertically and 0 to 2 horizontally as shift grows.
      look.textPositionV = shift % 4;
      look.textPositionH = shift % 3;
      look.colourBackColour = 0x8000000F;
      look.colourHighlight = 0x00ABCDEFu;
      look.colourLowLight = 0x00000001u;
      look.colourTextOverColour = 0x00C0FFEEu;
      look.colourTextStdColour = 0x00FEDCBAu;
      // These flags are negated rather than set, so each differs from its built-in value whatever
      // that value is.
      look.autoDim = !look.autoDim;
      look.alwaysDrawBevel = true;
      look.useBevels = !look.useBevels;
      look.useDippedControls = true;
      look.usePictures = !look.usePictures;
      look.useUnderlineOnFocus = !look.useUnderlineOnFocus;
    }
    ++shift;
  }
  // The ignore colour is not part of the skin.
  layout.PopupAlign = 1;
  layout.MoveRect = {3, 4, 500, 60};
  layout.ListviewBackgroundEnabled = true;
  layout.ListviewBackgroundPath = skinFolder + "pics/tile.png";
  return layout;
}

TEST_F(SkinFileTest, ASavedSkinReadsBackAsTheSameObjects) {
  const std::string skinFolder = dir.Folder() + "Skins/Blue/";
  std::filesystem::create_directories(skinFolder + "pics");
  SkinLayout saved = ChangedLayout(skinFolder);
  // Every picture is written as a real file first, because a load drops pictures whose files are
  // missing.
  for (const SkinObject& object : saved.objects)
    if (object.HasPicture()) WriteFile(object.pictureTag, "picture");
  WriteFile(saved.ListviewBackgroundPath, "tile");

  state.SkinFolder = skinFolder;
  const std::string file = skinFolder + "Blue.skn";
  // Set beforehand so the check below shows that a successful save clears it.
  state.bSkinChanged = true;
  ASSERT_TRUE(SaveSkinFile(state, file, saved));
  EXPECT_FALSE(state.bSkinChanged);
  // Pictures inside the skin folder are stored relative to it.
  EXPECT_NE(ReadFile(file).find("cGlCbProgram_Picture=pics/cGlCbProgram.png"), std::string::npos);

  // Cleared so the load has to set the folder again from the path of the file it reads.
  state.SkinFolder.clear();
  SkinLayout read = BuiltInLayout();
  // The list background is switched on in the target layout before loading, as in the
  // missing-pictures test, so its path is read back and compared with what was saved.
  read.ListviewBackgroundEnabled = true;
  SkinLoadResult result = LoadSkinFile(state, file, read);
  EXPECT_FALSE(result.defaultSkin);
  EXPECT_FALSE(result.twips);
  EXPECT_EQ(state.SkinFolder, skinFolder);
  EXPECT_EQ(state.SkinFileName, "Blue.skn");
  for (const SkinObject& object : saved.objects) {
    SCOPED_TRACE(object.name);
    const SkinObject* back = read.Find(object.name);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect, object.rect);
    EXPECT_EQ(back->pictureTag, object.pictureTag);
    EXPECT_EQ(back->showsPicture, object.showsPicture);
    if (object.HasColours()) {
      EXPECT_EQ(back->backColour, object.backColour);
      EXPECT_EQ(back->foreColour, object.foreColour);
    }
    if (object.HasFont() || object.IsButton()) {
      EXPECT_EQ(back->font, object.font);
    }
    if (object.IsButton()) {
      SkinButtonLook expected = object.button;
      // The ignore colour is not saved, so the expected look takes whatever the load left there
      // and only the other fields are compared.
      expected.colourIgnore = back->button.colourIgnore;
      EXPECT_EQ(back->button, expected);
    }
  }
  EXPECT_EQ(read.PopupAlign, saved.PopupAlign);
  EXPECT_EQ(read.MoveRect, saved.MoveRect);
  EXPECT_EQ(read.ListviewBackgroundPath, saved.ListviewBackgroundPath);
}

TEST_F(SkinFileTest, EveryStoredKeyHasItsName) {
  const std::string skinFolder = dir.Folder() + "Skins/Blue/";
  std::filesystem::create_directories(skinFolder + "pics");
  WriteFile(skinFolder + "pics/prog.png", "picture");
  WriteFile(skinFolder + "pics/tile.png", "tile");
  state.SkinFolder = skinFolder;

  SkinLayout layout = BuiltInLayout();
  layout.PopupAlign = 0;
  layout.MoveRect = {3, 4, 500, 60};
  layout.ListviewBackgroundPath = skinFolder + "pics/tile.png";
  SkinObject& program = *layout.Find("cGlCbProgram");
  program.rect = {10, 20, 30, 40};
  program.pictureTag = skinFolder + "pics/prog.png";
  program.showsPicture = true;
  // Font fields go in this order: name, bold, italic, size, strikethrough, underline, weight. The
  // expected rows below bear this out.
  program.font = {"DejaVu Serif", true, true, 11, true, true, 700};
  SkinButtonLook& look = program.button;
  // The order matches the rows: caption, vertical position 3, horizontal position 2, then five
  // colours. Next comes a 0 that has no row. The six flags map to AutoDim True, AlwaysDrawBevel
  // True, UseBevels False, UseDippedControls True, UsePictures False and UseUnderlineOnFocus
  // False.
  look = {"&Go", 3,    2,    0x8000000F, 0x00ABCDEF, 0x00000001, 0x00C0FFEE, 0x00FEDCBA,
          0,     true, true, false,      true,       false,      false};
  SkinObject& status = *layout.Find("lblStatus");
  status.backColour = 0x00102030;
  status.foreColour = 0x00A0B0C0;
  status.font = {"DejaVu Sans", false, true, 9, false, true, 400};

  const std::string file = skinFolder + "Blue.skn";
  ASSERT_TRUE(SaveSkinFile(state, file, layout));
  SkinIniFile written(file);
  // Each row gives the expected section, key and exact value text. Positions are in pixels and
  // booleans are True or False. Colours are '#' plus upper-case hex with no leading zeros, so
  // 0x00000001 gives #1 and 0x00ABCDEF gives #ABCDEF. The picture is stored relative to the skin
  // folder.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } rows[] = {
      {"Format", "Version", "2"},
      {"Effects", "Popupmenu", "0"},
      {"frmMain", "RectLeft", "3"},
      {"frmMain", "RectTop", "4"},
      {"frmMain", "RectRight", "500"},
      {"frmMain", "RectBottom", "60"},
      {"frmMain", "cGlCbProgram_Left", "10"},
      {"frmMain", "cGlCbProgram_Top", "20"},
      {"frmMain", "cGlCbProgram_Width", "30"},
      {"frmMain", "cGlCbProgram_Height", "40"},
      {"frmMain", "cGlCbProgram_Picture", "pics/prog.png"},
      {"frmMain", "cGlCbProgram_TextPositionH", "2"},
      {"frmMain", "cGlCbProgram_TextPositionV", "3"},
      {"frmMain", "cGlCbProgram_Caption", "&Go"},
      {"frmMain", "cGlCbProgram_colourBackColour", "#8000000F"},
      {"frmMain", "cGlCbProgram_colourHighlight", "#ABCDEF"},
      {"frmMain", "cGlCbProgram_colourLowLight", "#1"},
      {"frmMain", "cGlCbProgram_colourTextOverColour", "#C0FFEE"},
      {"frmMain", "cGlCbProgram_colourTextStdColour", "#FEDCBA"},
      {"frmMain", "cGlCbProgram_AutoDim", "True"},
      {"frmMain", "cGlCbProgram_AlwaysDrawBevel", "True"},
      {"frmMain", "cGlCbProgram_UseBevels", "False"},
      {"frmMain", "cGlCbProgram_UseDippedControls", "True"},
      {"frmMain", "cGlCbProgram_UsePictures", "False"},
      {"frmMain", "cGlCbProgram_UseUnderlineOnFocus", "False"},
      {"frmMain", "cGlCbProgram_FontName", "DejaVu Serif"},
      {"frmMain", "cGlCbProgram_FontBold", "True"},
      {"frmMain", "cGlCbProgram_FontItalic", "True"},
      {"frmMain", "cGlCbProgram_FontSize", "11"},
      {"frmMain", "cGlCbProgram_Strikethrough", "True"},
      {"frmMain", "cGlCbProgram_Underline", "True"},
      {"frmMain", "cGlCbProgram_Weight", "700"},
      {"frmMain", "lblStatus_Backcolor", "#102030"},
      {"frmMain", "lblStatus_Forecolor", "#A0B0C0"},
      {"frmMain", "lblStatus_FontName", "DejaVu Sans"},
      {"frmMain", "lblStatus_FontBold", "False"},
      {"frmMain", "lblStatus_FontItalic", "True"},
      {"frmMain", "lblStatus_FontSize", "9"},
      {"frmMain", "lblStatus_Strikethrough", "False"},
      {"frmMain", "lblStatus_Underline", "True"},
      {"frmMain", "lblStatus_Weight", "400"},
  };
  // Each key in its section, and spelt exactly so in the file.
  const std::string text = ReadFile(file);
  // Matches the text only as a whole line. A match must start the file or follow '\n', and must
  // end the file or be followed by '\r' or '\n'. So cGlCbProgram_colourLowLight=#1 would not match
  // inside a longer value such as #10, and a file with CRLF line ends still matches.
  auto hasLine = [&text](const std::string& line) {
    // Searching again from at + 1 moves past a match that failed the line checks to the next
    // occurrence.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
      const size_t end = at + line.size();
      if ((at == 0 || text[at - 1] == '\n') &&
          (end == text.size() || text[end] == '\r' || text[end] == '\n'))
        return true;
    }
    return false;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.section) + " " + row.key);
    EXPECT_EQ(written.Get(row.section, row.key), row.value);
    EXPECT_TRUE(hasLine(std::string(row.key) + "=" + row.value));
  }
  // The tiled list picture is stored as chosen.
  EXPECT_EQ(written.Get("frmMain", "ListviewBackground"), layout.ListviewBackgroundPath);
}

TEST_F(SkinFileTest, SavingKeepsOtherKeysAndWritesVersionTwo) {
  // The file has no [Format] section, so the left of 1440 is read as twips.
  std::string file =
      Skin("Skins/Blue/Old.skn",
           "[frmMain]\ncGlCbProgram_Left=1440\nMyNote=kept\n[frmAbout]\nPicture=a.png\n");
  SkinLayout layout = Load(file);
  // 1440 twips at 15 twips per pixel gives 96 pixels.
  EXPECT_EQ(layout.Find("cGlCbProgram")->rect.left, 96);
  // Saving over the same file keeps keys the skin does not know and whole other sections. The old
  // position is replaced by its pixel value under Version 2.
  ASSERT_TRUE(SaveSkinFile(state, file, layout));
  SkinIniFile written(file);
  EXPECT_EQ(written.Get("Format", "Version"), "2");
  EXPECT_EQ(written.Get("frmMain", "cGlCbProgram_Left"), "96");
  EXPECT_EQ(written.Get("frmMain", "MyNote"), "kept");
  EXPECT_EQ(written.Get("frmAbout", "Picture"), "a.png");
  // The window's own keys are its outer rectangle in twips.
  EXPECT_EQ(written.Get("frmMain", "frmMain_Width"), std::to_string(647 * 15));
  // The built-in pictures are not files: their keys are empty.
  EXPECT_EQ(written.Get("frmMain", "cGlCbRoms_Picture"), "");
  // A zero colour is written as #0, with no padding.
  EXPECT_EQ(written.Get("frmMain", "cGlCbExit_colourBackColour"), "#0");
}

TEST_F(SkinFileTest, VersionOneFilesGivePositionsInTwips) {
  struct Row {
    const char* format;
    const char* left;
    int expectedLeft;
    bool twips;
  };
  // Version 1 twips are divided by 15 and rounded to the nearest pixel: 1447 gives 96.47, so 96;
  // 1462 gives 97.47, so 97; -30 gives -2. An empty Version counts as no version. Under Version 2
  // the values are pixels, and the fractional 99.5 rounds to 100.
  const Row rows[] = {
      {"", "1440", 96, true},            // no [Format] Version: twips
      {"Version=\n", "1447", 96, true},  // 96.47 pixels
      {"Version=\n", "1462", 97, true},
      {"Version=\n", "-30", -2, true},
      {"Version=2\n", "1440", 1440, false},
      {"Version=2\n", "99.5", 100, false},
      {"Version=3\n", "120", 120, false},  // unknown versions are read in pixels
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.format) + row.left);
    // Every row writes the same file name, so each load sees only that row's text. The first row's
    // [Format] has no Version key.
    std::string file = Skin("Skins/Blue/v.skn", std::string("[Format]\n") + row.format +
                                                    "[frmMain]\ncGlCbGo_Left=" + row.left +
                                                    "\nfrmMain_Width=9000\n");
    SkinLoadResult result;
    SkinLayout layout = Load(file, &result);
    EXPECT_EQ(result.twips, row.twips);
    EXPECT_EQ(layout.Find("cGlCbGo")->rect.left, row.expectedLeft);
    // The window's own size is in twips in every version.
    EXPECT_EQ(layout.MainWindow().rect.width, 600);
  }
}

TEST_F(SkinFileTest, AbsentKeysKeepOrResetByTheKindOfFile) {
  const std::string program = "cGlCbProgram";
  struct Row {
    const char* what;
    std::function<void(SkinObject&)> change;  // made before the load
    std::function<bool(const SkinObject&, const SkinObject& before)> keptInDefault;
    std::function<bool(const SkinObject&)> resetInSkinFile;  // nullptr: kept there too
  };
  // Each row moves one field of cGlCbProgram away from its built-in value, then checks it after a
  // load with no key, or a bad key, for it. Visuals.ini keeps every field. A skin file resets the
  // caption to empty, both text positions to 1 and bevels to on, hides the picture, and keeps the
  // fields of rows with no reset check. The picture row changes nothing, since the built-in object
  // already shows picture i.
  const Row rows[] = {
      {"caption", [](SkinObject& o) { o.button.caption = "Mine"; },
       [](const SkinObject& o, const SkinObject&) { return o.button.caption == "Mine"; },
       [](const SkinObject& o) { return o.button.caption.empty(); }},
      {"text position V", [](SkinObject& o) { o.button.textPositionV = 3; },
       [](const SkinObject& o, const SkinObject&) { return o.button.textPositionV == 3; },
       [](const SkinObject& o) { return o.button.textPositionV == 1; }},
      {"text position H", [](SkinObject& o) { o.button.textPositionH = 0; },
       [](const SkinObject& o, const SkinObject&) { return o.button.textPositionH == 0; },
       [](const SkinObject& o) { return o.button.textPositionH == 1; }},
      {"bevels", [](SkinObject& o) { o.button.useBevels = false; },
       [](const SkinObject& o, const SkinObject&) { return !o.button.useBevels; },
       [](const SkinObject& o) { return o.button.useBevels; }},
      {"picture", [](SkinObject&) {},
       [](const SkinObject& o, const SkinObject&) { return o.showsPicture && o.pictureTag == "i"; },
       [](const SkinObject& o) { return !o.showsPicture; }},
      {"place",
       [](SkinObject& o) {
         // Both kinds of file keep the place. So the unreadable Left and the out-of-range
         // Top=99999 must both leave this rectangle as it is.
         o.rect = {1, 2, 3, 4};
       },
       [](const SkinObject& o, const SkinObject&) {
         return o.rect == SkinRect{1, 2, 3, 4};
       },
       nullptr},
      {"colours", [](SkinObject& o) { o.button.colourHighlight = 0x123456; },
       [](const SkinObject& o, const SkinObject&) { return o.button.colourHighlight == 0x123456; },
       nullptr},
      {"auto dim", [](SkinObject& o) { o.button.autoDim = false; },
       [](const SkinObject& o, const SkinObject&) { return !o.button.autoDim; }, nullptr},
      {"font", [](SkinObject& o) { o.font.name = "Mono"; },
       [](const SkinObject& o, const SkinObject&) { return o.font.name == "Mono"; }, nullptr},
  };
  // Each kind of file once with no keys at all, once with unreadable values.
  const std::string unreadable =
      "[frmMain]\n" + program + "_Caption=\n" + program + "_TextPositionV=7\n" + program +
      "_TextPositionH=x\n" + program + "_UseBevels=maybe\n" + program + "_Picture=gone.png\n" +
      program + "_Left=left\n" + program + "_Top=99999\n" + program + "_colourHighlight=#XYZ\n" +
      program + "_AutoDim=perhaps\n" + program + "_FontName=\n";
  // The outer loop runs the bare Version 2 file first, then the same file with bad values. The bad
  // values are an empty caption and font name, position 7, non-numeric and out-of-range numbers, a
  // missing picture and a malformed colour.
  for (const std::string& body :
       {std::string("[Format]\nVersion=2\n"), "[Format]\nVersion=2\n" + unreadable}) {
    for (const Row& row : rows) {
      // The bare body is 19 characters long, so its length alone tells the two bodies apart in the
      // trace.
      SCOPED_TRACE(std::string(row.what) + (body.size() > 30 ? " (unreadable)" : " (absent)"));
      for (bool defaultSkin : {true, false}) {
        SCOPED_TRACE(defaultSkin ? "Visuals.ini" : "skin file");
        // Visuals.ini goes in the application folder and a skin file under Skins/Blue.
        std::string file = Skin(defaultSkin ? "Visuals.ini" : "Skins/Blue/Blue.skn", body);
        SkinLayout layout = BuiltInLayout();
        row.change(*layout.Find(program));
        SkinObject before = *layout.Find(program);
        // An empty name loads the default skin, Visuals.ini, and the assert below confirms it
        // through defaultSkin.
        SkinLoadResult result = LoadSkinFile(state, defaultSkin ? "" : file, layout);
        ASSERT_EQ(result.defaultSkin, defaultSkin);
        const SkinObject& after = *layout.Find(program);
        if (defaultSkin || !row.resetInSkinFile) {
          EXPECT_TRUE(row.keptInDefault(after, before));
        } else {
          EXPECT_TRUE(row.resetInSkinFile(after));
        }
        // Removed so the next case, which uses the other kind of file, finds only the file it
        // wrote.
        std::filesystem::remove(file);
      }
    }
  }
}

TEST_F(SkinFileTest, AnEmptyFontNameSkipsEveryFontKeyOfAnObjectWithAFont) {
  std::string file =
      Skin("Skins/Blue/Blue.skn",
           "[frmMain]\nlblStatus_FontName=\nlblStatus_FontSize=20\nlblStatus_FontBold=True\n"
           "picLvw_FontName=Serif\npicLvw_FontSize=14\n"
           "cGlCbGo_FontName=\ncGlCbGo_FontSize=12\n");
  SkinLayout layout = Load(file);
  // lblStatus has an empty font name, so its size and bold keys are skipped too. Its whole font
  // therefore equals the built-in one.
  EXPECT_EQ(layout.Find("lblStatus")->font, BuiltInLayout().Find("lblStatus")->font);
  // picLvw names a font, so its other font keys are applied as well.
  EXPECT_EQ(layout.Find("picLvw")->font.name, "Serif");
  EXPECT_EQ(layout.Find("picLvw")->font.size, 14);
  // A button's caption font takes each key by itself.
  EXPECT_EQ(layout.Find("cGlCbGo")->font.name, "Arial");
  EXPECT_EQ(layout.Find("cGlCbGo")->font.size, 12);
}

TEST_F(SkinFileTest, RedirectsAreFollowedFileAfterFile) {
  // a sits directly under Skins and b in the Blue subfolder, so the folder and file name split
  // differently for each.
  const std::string a = dir.File("Skins/a.skn");
  const std::string b = dir.File("Skins/Blue/b.skn");
  struct Row {
    const char* what;
    std::string visuals;  // [PointTo] Skin of Visuals.ini
    std::string aPointer;
    std::string bPointer;
    std::string requested;
    std::string expected;
    bool defaultSkin;
  };
  // Each file's [PointTo] Skin names the next file, and an empty value ends the chain. A load
  // follows the chain and stops at a missing target or before revisiting a file. So Visuals.ini to
  // a to b to a ends at b, and a pointing at itself ends at a. Only ending at Visuals.ini counts
  // as the default skin.
  const Row rows[] = {
      {"no pointer", "", "", "", "", dir.File("Visuals.ini"), true},
      {"missing file", dir.File("nothing.skn"), "", "", "", dir.File("Visuals.ini"), true},
      {"one step", a, "", "", "", a, false},
      {"two steps", a, b, "", "", b, false},
      {"second pointer missing", a, dir.File("gone.skn"), "", "", a, false},
      {"circle", a, b, a, "", b, false},
      {"pointer to itself", a, a, "", "", a, false},
      {"a named skin file points on", "", b, "", a, b, false},
      {"a missing named file means the current skin", a, "", "", dir.File("no.skn"), a, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All three files are rewritten for every row, so pointers from an earlier row never carry
    // over.
    Skin("Visuals.ini", "[PointTo]\nSkin=" + row.visuals + "\n");
    Skin("Skins/a.skn", "[PointTo]\nSkin=" + row.aPointer + "\n");
    Skin("Skins/Blue/b.skn", "[PointTo]\nSkin=" + row.bPointer + "\n");
    SkinLoadResult result;
    // The requested name is empty except in the last two rows. There the chain starts from a named
    // file, and a missing named file falls back to where Visuals.ini points.
    Load(row.requested, &result);
    EXPECT_EQ(result.file, row.expected);
    EXPECT_EQ(result.defaultSkin, row.defaultSkin);
    // The load splits the final file's path into SkinFolder and SkinFileName.
    EXPECT_EQ(state.SkinFolder + state.SkinFileName, row.expected);
  }
}

TEST_F(SkinFileTest, MissingPicturesLoadWithoutThem) {
  // here.png exists in the skin folder.
  Skin("Skins/Blue/here.png", "png");
  // The program's picture path is missing, and the Roms picture exists relative to the skin
  // folder. The main window's picture is an absolute path that does not exist here, and the list
  // background is missing.
  const std::string text =
      "[Format]\nVersion=2\n[frmMain]\ncGlCbProgram_Picture=nowhere/prog.png\n"
      "cGlCbRoms_Picture=here.png\nfrmMain_Picture=C:\\skins\\blue\\main.bmp\n"
      "ListviewBackground=missing.png\n";
  for (bool defaultSkin : {true, false}) {
    SCOPED_TRACE(defaultSkin ? "Visuals.ini" : "skin file");
    std::string file = Skin(defaultSkin ? "Visuals.ini" : "Skins/Blue/Blue.skn", text);
    // Visuals.ini lives in the application folder, which then serves as the skin folder. The copy
    // gives this case the same existing here.png there.
    if (defaultSkin)
      std::filesystem::copy_file(dir.File("Skins/Blue/here.png"), dir.File("here.png"));
    SkinLayout layout = BuiltInLayout();
    layout.ListviewBackgroundEnabled = true;
    LoadSkinFile(state, defaultSkin ? "" : file, layout);
    const SkinObject& program = *layout.Find("cGlCbProgram");
    EXPECT_EQ(program.showsPicture, defaultSkin);  // kept (built-in) or removed
    // The missing path never replaces the tag; in both cases it stays the built-in i.
    EXPECT_EQ(program.pictureTag, "i");
    EXPECT_TRUE(layout.Find("cGlCbRoms")->showsPicture);
    EXPECT_EQ(layout.Find("cGlCbRoms")->pictureTag, state.SkinFolder + "here.png");
    EXPECT_EQ(layout.MainWindow().showsPicture, defaultSkin);
    // A missing list background empties the path in both kinds of file.
    EXPECT_EQ(layout.ListviewBackgroundPath, "");
    std::filesystem::remove(file);
  }
  // No message: a missing picture is not an error.
}

TEST_F(SkinFileTest, PopupAlignAndMoveRectangleDefaults) {
  struct Row {
    const char* popup;
    int expectedAlign;
    const char* rect;
    MoveRectangle expectedRect;
  };
  // Popupmenu accepts 0 and 1; 3, x and an empty value all give 2. Each side of the rectangle is
  // read on its own. A side that is absent or unreadable takes its default: left 0, top 0, right
  // 9705 (647*15), bottom 7350 (490*15). Large values such as 70000 are kept, and 1.5 rounds to 2.
  const Row rows[] = {
      {"0", 0, "RectLeft=1\nRectTop=2\nRectRight=300\nRectBottom=40\n", {1, 2, 300, 40}},
      {"1", 1, "RectLeft=70000\nRectRight=80000\n", {70000, 0, 80000, 490 * 15}},
      {"3", 2, "RectLeft=x\n", {0, 0, 647 * 15, 490 * 15}},
      {"x", 2, "", {0, 0, 647 * 15, 490 * 15}},
      {"", 2, "RectBottom=1.5\n", {0, 0, 647 * 15, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.popup);
    std::string file = Skin("Skins/Blue/Blue.skn", std::string("[Effects]\nPopupmenu=") +
                                                       row.popup + "\n[frmMain]\n" + row.rect);
    SkinLayout layout = Load(file);
    EXPECT_EQ(layout.PopupAlign, row.expectedAlign);
    EXPECT_EQ(layout.MoveRect, row.expectedRect);
  }
}

TEST_F(SkinFileTest, TheListsSelectionColourIsKeptOrLeftToTheListsColours) {
  struct Row {
    const char* what;
    const char* line;  // the key's line in [frmMain], "" for none
    bool defaultSkin;
    std::optional<uint32_t> before, expected;
  };
  // Colour text may come with or without '#', so FF gives 0xFF. In a skin file an absent,
  // unreadable or empty value clears the colour to none. Visuals.ini keeps the value set before
  // the load.
  const Row rows[] = {
      {"given", "picLvw_SelectionBackcolor=#3A2010\n", false, std::nullopt, 0x003A2010},
      {"given, no hash", "picLvw_SelectionBackcolor=FF\n", true, std::nullopt, 0x000000FF},
      {"system colour", "picLvw_SelectionBackcolor=#8000000D\n", false, std::nullopt, 0x8000000D},
      {"absent in a skin file", "", false, 0x00123456, std::nullopt},
      {"unreadable in a skin file", "picLvw_SelectionBackcolor=#XYZ\n", false, 0x00123456,
       std::nullopt},
      {"empty in a skin file", "picLvw_SelectionBackcolor=\n", false, 0x00123456, std::nullopt},
      {"absent in Visuals.ini", "", true, 0x00123456, 0x00123456},
      {"unreadable in Visuals.ini", "picLvw_SelectionBackcolor=blue\n", true, 0x00123456,
       0x00123456},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string file = Skin(row.defaultSkin ? "Visuals.ini" : "Skins/Blue/Blue.skn",
                                  std::string("[Format]\nVersion=2\n[frmMain]\n") + row.line);
    SkinLayout layout = BuiltInLayout();
    // The value before the load is set only on picLvw, so any other object with a colour after the
    // load would show up below.
    layout.Find("picLvw")->selectionBackColour = row.before;
    LoadSkinFile(state, row.defaultSkin ? "" : file, layout);
    EXPECT_EQ(layout.Find("picLvw")->selectionBackColour, row.expected);
    // Only the list's container has one.
    for (const SkinObject& object : layout.objects) {
      if (object.name != "picLvw") {
        EXPECT_FALSE(object.selectionBackColour) << object.name;
      }
    }
    std::filesystem::remove(file);
  }

  // Saved and read back: a colour as the file's colour text, none as an empty value.
  for (std::optional<uint32_t> colour :
       {std::optional<uint32_t>(0x00C08040), std::optional<uint32_t>()}) {
    SCOPED_TRACE(colour ? "a colour" : "none");
    state.SkinFolder = dir.Folder() + "Skins/Blue/";
    SkinLayout layout = BuiltInLayout();
    layout.Find("picLvw")->selectionBackColour = colour;
    const std::string file = dir.File("Skins/Blue/Saved.skn");
    ASSERT_TRUE(SaveSkinFile(state, file, layout));
    // A colour is saved as '#' plus hex without leading zeros, and no colour as an empty value.
    EXPECT_EQ(SkinIniFile(file).Get("frmMain", "picLvw_SelectionBackcolor"),
              colour ? "#C08040" : "");
    SkinLayout read = BuiltInLayout();
    // Preset to another colour, so reading back none shows that the empty value cleared it.
    read.Find("picLvw")->selectionBackColour = 0x00010203;
    LoadSkinFile(state, file, read);
    EXPECT_EQ(read.Find("picLvw")->selectionBackColour, colour);
  }
}

TEST_F(SkinFileTest, WindowPicturesAreLookedUpInTheSkinFolder) {
  // With the skin folder and file name set, window pictures are read from the Picture key in each
  // window's section of that skin file.
  state.SkinFolder = dir.Folder() + "Skins/Blue/";
  state.SkinFileName = "Blue.skn";
  Skin("Skins/Blue/setup.png", "png");
  Skin("Skins/Blue/about.png", "png");
  Skin("Skins/Blue/Blue.skn",
       "[frmSetup]\nPicture=setup.png\n[frmAbout]\nPicture=C:\\old\\place\\about.png\n"
       "[frmQA]\nPicture=missing.png\n");
  EXPECT_EQ(FindWindowSkinPicture(state, "frmSetup"), state.SkinFolder + "setup.png");
  // The stored absolute path does not exist, but about.png does exist in the skin folder, so the
  // file is found there by its name.
  EXPECT_EQ(FindWindowSkinPicture(state, "frmAbout"), state.SkinFolder + "about.png");
  // A missing picture and a window with no section both give an empty path.
  EXPECT_EQ(FindWindowSkinPicture(state, "frmQA"), "");
  EXPECT_EQ(FindWindowSkinPicture(state, "frmSplash"), "");
  // In low memory the lookup returns empty, even for a picture that exists.
  state.lowMemory = true;
  EXPECT_EQ(FindWindowSkinPicture(state, "frmSetup"), "");
}

}  // namespace
}  // namespace zd
