/*
 * Checks the arcade entry wizard. A wizard built from an ItemRecord fills its fields and its
 * picture state. Next and Back move between the welcome page and the summary and report kMoved,
 * kStayed, kClosed or kFinished. Result gives the record that Finish stored, or the untouched
 * entry. A picture is either a built-in number stored as n plus the number, or a file checked
 * against the fixture's Sizes. Dialog answers are queued on the scripted host, and shown messages
 * are drained from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "WizardLogicFixture.h"
#include "arcade/ArcadeWizard.h"
#include "browser/modItemRecord.h"
#include "shell/modMessages.h"

namespace zd {
namespace {

class ArcadeWizardTest : public test::WizardLogicFixture {
 protected:
  // Presses Next until the page is reached. An ASSERT failure returns from this helper only, and
  // the calling test goes on.
  static void WalkTo(ArcadeWizard& wizard, int page) {
    while (wizard.Page() < page) ASSERT_EQ(wizard.Next(), WizardMove::kMoved);
  }

  // Both pictures are built-in picture 7. Misc is a field no page edits, used to check that Finish
  // keeps it.
  static ItemRecord Entry() {
    ItemRecord record;
    record.RomName = "Pac-Man";
    record.FileName = "pacman";
    record.IconPath = "n7";
    record.SmallIconPath = "n7";
    record.ArcadeEmu = "/opt/Mame/mame";
    record.ArcadeParamOrder = "%rom% -window";
    record.ArcadeProfile = "/opt/zd/HtmlProfiles/Mame.htm";
    record.Misc = "kept";
    return record;
  }
};

TEST_F(ArcadeWizardTest, AnEntryFillsEveryPageAndOpensOnItsBuiltInPicture) {
  ArcadeWizard wizard(state, host, Entry(), Sizes());
  EXPECT_EQ(wizard.Page(), kArcadePageWelcome);
  EXPECT_FALSE(wizard.Finished());
  EXPECT_EQ(wizard.Caption(), "Pac-Man");
  EXPECT_EQ(wizard.Rom(), "pacman");
  EXPECT_EQ(wizard.EmulatorPath(), "/opt/Mame/mame");
  EXPECT_EQ(wizard.ParamOrder(), "%rom% -window");
  EXPECT_EQ(wizard.Profile(), "/opt/zd/HtmlProfiles/Mame.htm");
  EXPECT_TRUE(wizard.Icons().FromResource());
  EXPECT_EQ(wizard.Icons().ResourceNumber(), 7);
  // The number's text form has a leading space.
  EXPECT_EQ(wizard.Icons().ResourceNumberText(), " 7");
  EXPECT_EQ(wizard.Icons().LargeIcon(), (WizardIcon{7, ""}));
  // The small built-in picture is the large number plus 100: 7 gives 107.
  EXPECT_EQ(wizard.Icons().SmallIcon(), (WizardIcon{107, ""}));
}

TEST_F(ArcadeWizardTest, OpeningShowsEachPictureReference) {
  const std::string large = Picture("large.png", 40, 40);
  const std::string small = Picture("small.png", 20, 20);
  // A valid nN opens the record on built-in pictures with that number. A small nN also turns a
  // large file into that number, so n9 gives 9 and 109. A file alone shows as {0, path}. A missing
  // file, or a number such as 25 or 0, leaves no picture and number 1.
  struct Case {
    const char* what;
    std::string largePath, smallPath;
    bool fromResource;
    int number;
    WizardIcon largeIcon, smallIcon;
  } cases[] = {
      {"an empty record", "", "", false, 1, {}, {}},
      {"picture files", large, small, false, 1, {0, large}, {0, small}},
      {"a large built-in picture alone", "n12", "", true, 12, {12, ""}, {}},
      {"a large built-in picture beside a small file", "n3", small, true, 3, {3, ""}, {0, small}},
      {"a small built-in picture", large, "n9", true, 9, {9, ""}, {109, ""}},
      {"a missing file", dir.File("gone.png"), "", false, 1, {}, {}},
      {"a number out of range", "n25", "n0", false, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemRecord record;
    record.IconPath = c.largePath;
    record.SmallIconPath = c.smallPath;
    ArcadeWizard wizard(state, host, record, Sizes());
    EXPECT_EQ(wizard.Icons().FromResource(), c.fromResource);
    EXPECT_EQ(wizard.Icons().ResourceNumber(), c.number);
    EXPECT_EQ(wizard.Icons().LargeIcon(), c.largeIcon);
    EXPECT_EQ(wizard.Icons().SmallIcon(), c.smallIcon);
  }
}

// With no stored order the field starts with %rompath%%rom% %params%.
TEST_F(ArcadeWizardTest, AnEmptyRecordStartsWithTheStandardParameterOrder) {
  ArcadeWizard wizard(state, host, ItemRecord{}, Sizes());
  EXPECT_EQ(wizard.ParamOrder(), "%rompath%%rom% %params%");
  EXPECT_EQ(wizard.Caption(), "");
  EXPECT_EQ(wizard.Rom(), "");
}

TEST_F(ArcadeWizardTest, ButtonsNameWhatTheyDoOnEachPage) {
  ArcadeWizard wizard(state, host, Entry(), Sizes());
  // Only the first page's Back reads Cancel, and only the last page's Next reads Finish. There is
  // one pair per page, so texts must grow with kArcadePageCount.
  const std::pair<std::string, std::string> texts[] = {{"Cancel", "Next >>"},
                                                       {"<< Back", "Next >>"},
                                                       {"<< Back", "Next >>"},
                                                       {"<< Back", "Next >>"},
                                                       {"<< Back", "Finish"}};
  for (int page = 0; page < kArcadePageCount; ++page) {
    SCOPED_TRACE(page);
    ASSERT_EQ(wizard.Page(), page);
    EXPECT_EQ(wizard.BackText(), texts[page].first);
    EXPECT_EQ(wizard.NextText(), texts[page].second);
    if (page + 1 < kArcadePageCount) {
      EXPECT_EQ(wizard.Next(), WizardMove::kMoved);
    }
  }
  for (int page = kArcadePageSummary; page > kArcadePageWelcome; --page)
    EXPECT_EQ(wizard.Back(), WizardMove::kMoved);
  EXPECT_EQ(wizard.Page(), kArcadePageWelcome);
}

// Back on the first page closes as a cancel: the edited caption is dropped, Result still equals
// the entry, and no message is shown.
TEST_F(ArcadeWizardTest, BackOnTheWelcomePageClosesWithoutAResult) {
  ArcadeWizard wizard(state, host, Entry(), Sizes());
  wizard.SetCaption("changed");
  EXPECT_EQ(wizard.Back(), WizardMove::kClosed);
  EXPECT_FALSE(wizard.Finished());
  EXPECT_EQ(wizard.Result(), Entry());
  EXPECT_TRUE(host.TakeMessages().empty());
}

TEST_F(ArcadeWizardTest, FinishStoresEveryFieldAndKeepsTheRest) {
  ArcadeWizard wizard(state, host, Entry(), Sizes());
  wizard.SetCaption("Galaga");
  wizard.SetRom("galaga");
  wizard.SetEmulatorPath("/Games/MAME/Mame");
  wizard.SetParamOrder("%rom%");
  wizard.SetProfile("/Games/Profiles/MAME.htm");
  // One resource number sets both pictures, so Finish writes n11 to both paths while Misc stays
  // kept.
  wizard.Icons().SetResourceNumber(11);
  WalkTo(wizard, kArcadePageSummary);
  EXPECT_EQ(wizard.Next(), WizardMove::kFinished);
  EXPECT_TRUE(wizard.Finished());
  ItemRecord expected = Entry();
  expected.RomName = "Galaga";
  expected.FileName = "galaga";
  expected.ArcadeEmu = "/Games/MAME/Mame";
  expected.ArcadeParamOrder = "%rom%";
  expected.ArcadeProfile = "/Games/Profiles/MAME.htm";
  expected.IconPath = "n11";
  expected.SmallIconPath = "n11";
  EXPECT_EQ(wizard.Result(), expected);
}

TEST_F(ArcadeWizardTest, FinishWithoutARomStaysOnTheSummaryAndSaysSo) {
  // A rom made only of spaces counts as none.
  for (const char* rom : {"", "   "}) {
    SCOPED_TRACE(std::string("rom \"") + rom + "\"");
    ArcadeWizard wizard(state, host, ItemRecord{}, Sizes());
    wizard.SetCaption("No rom");
    wizard.SetRom(rom);
    WalkTo(wizard, kArcadePageSummary);
    EXPECT_EQ(wizard.Next(), WizardMove::kStayed);
    EXPECT_EQ(wizard.Page(), kArcadePageSummary);
    EXPECT_FALSE(wizard.Finished());
    // TakeMessages drains the host, so each pass sees only its own warning.
    std::vector<test::RecordedMessage> shown = host.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kTextArcadeRomNeeded);
    EXPECT_EQ(shown[0].style, kMbOk | kMbExclamation);
    // Typing one in lets Finish through.
    wizard.SetRom("dkong");
    EXPECT_EQ(wizard.Next(), WizardMove::kFinished);
    EXPECT_EQ(wizard.Result().FileName, "dkong");
  }
}

// The size checks themselves are the group wizard's too (its tests go through them); here: a
// refusal keeps the entry's built-in picture, and a fitting file replaces it.
TEST_F(ArcadeWizardTest, PickedPicturesReplaceTheEntrysOnlyWhenTheyFit) {
  const std::string narrow = Picture("narrow.png", 41, 40);
  const std::string small = Picture("small.png", 20, 20);
  ArcadeWizard wizard(state, host, Entry(), Sizes());
  // Picking starts from files, yet the refused pick keeps n7. AnswerDialog queues the path that
  // the next file dialog returns.
  wizard.Icons().SetFromResource(false);
  host.AnswerDialog(narrow);
  // The 41 by 40 picture misses the required 40 by 40, so the pick returns false and warns once.
  EXPECT_FALSE(wizard.Icons().PickIcon(true));
  EXPECT_EQ(wizard.Icons().LargeIconPath(), "n7");
  std::vector<test::RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Sorry, the large icon image has to have dimensions of 40x40.\r\n\r\nI'll revert to "
            "the old one.");
  host.AnswerDialog(small);
  EXPECT_TRUE(wizard.Icons().PickIcon(false));
  WalkTo(wizard, kArcadePageSummary);
  ASSERT_EQ(wizard.Next(), WizardMove::kFinished);
  // Only the small picture changed; the large one stays built-in picture 7.
  EXPECT_EQ(wizard.Result().IconPath, "n7");
  EXPECT_EQ(wizard.Result().SmallIconPath, small);
}

TEST_F(ArcadeWizardTest, SelectButtonsKeepThePathsLetterCase) {
  ArcadeWizard wizard(state, host, ItemRecord{}, Sizes());
  // Paths come back with their letter case as picked, and each Select call opens a dialog with its
  // own title.
  host.AnswerDialog("/Games/MAME/MameBinary");
  EXPECT_TRUE(wizard.SelectEmulator());
  EXPECT_EQ(wizard.EmulatorPath(), "/Games/MAME/MameBinary");
  EXPECT_EQ(host.dialogRequests.back().title, "Select emulator");
  host.AnswerDialog("/Games/Profiles/MAME.htm");
  EXPECT_TRUE(wizard.SelectProfile());
  EXPECT_EQ(wizard.Profile(), "/Games/Profiles/MAME.htm");
  EXPECT_EQ(host.dialogRequests.back().title, "Select profile");
  // Cancelled dialogs leave the fields alone.
  host.AnswerDialog("");
  EXPECT_FALSE(wizard.SelectEmulator());
  host.AnswerDialog("");
  EXPECT_FALSE(wizard.SelectProfile());
  EXPECT_EQ(wizard.EmulatorPath(), "/Games/MAME/MameBinary");
  EXPECT_EQ(wizard.Profile(), "/Games/Profiles/MAME.htm");
}

TEST_F(ArcadeWizardTest, TheSummaryNamesWhatFinishWillStore) {
  const std::string large = Picture("large.png", 40, 40);
  ItemRecord record = Entry();
  record.IconPath = large;
  record.SmallIconPath = "";
  ArcadeWizard wizard(state, host, record, Sizes());
  wizard.SetRom("mspacman");
  // Summary lines end with CRLF, and an empty small path reads as the standard picture.
  const std::string summary = wizard.Summary();
  for (const std::string& line :
       {std::string("Caption: Pac-Man\r\n"), std::string("Rom: mspacman\r\n"),
        "Large: " + large + "\r\n", std::string("Small: (standard picture)\r\n"),
        std::string("Program: /opt/Mame/mame\r\n"),
        std::string("Parameter order: %rom% -window\r\n"),
        std::string("Profile: /opt/zd/HtmlProfiles/Mame.htm\r\n")}) {
    SCOPED_TRACE(line);
    EXPECT_NE(summary.find(line), std::string::npos) << summary;
  }
  wizard.Icons().SetFromResource(true);
  // With no nN stored, switching to built-in pictures shows the default number 1.
  EXPECT_NE(wizard.Summary().find("Large: built-in picture 1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// Only .htm and .html files count, in any letter case, and a folder named old.htm is skipped.
// Sorting ignores case, so fbneo.HTML comes before Mame.htm although f sorts after M by byte.
TEST(ArcadeWizardChoicesTest, TheProfileFieldOffersTheHtmlProfilesByName) {
  test::ScriptedHost host;
  AppState state(host);
  test::TempDir home;
  state.appDir = home.Folder();
  // No profile folder yet: nothing to offer, and nothing breaks.
  EXPECT_TRUE(ArcadeProfileChoices(state).empty());
  const std::string folder = home.Folder() + "HtmlProfiles/";
  std::filesystem::create_directories(folder);
  for (const char* name : {"Mame.htm", "fbneo.HTML", "Nebula.htm", "notes.txt", "readme"})
    test::WriteFile(folder + name, "<html></html>");
  std::filesystem::create_directories(folder + "old.htm");
  EXPECT_EQ(ArcadeProfileChoices(state),
            (std::vector<std::string>{folder + "fbneo.HTML", folder + "Mame.htm",
                                      folder + "Nebula.htm"}));
}

// Emulators are listed in order of first use, each once; the *AddEmu* row has no emulator and adds
// nothing.
TEST(ArcadeWizardChoicesTest, TheEmulatorFieldOffersTheEmulatorsTheSetUsesOnceEach) {
  test::ScriptedHost host;
  AppState state(host);
  test::TempDir home;
  clsZdFileDatabase set(state);
  // Nothing has written this file yet, so the set starts empty and holds only the rows added
  // below.
  set.Load(home.File("Arcade.zdArcade"));
  struct Row {
    const char* rom;
    const char* emulator;
  } rows[] = {{"pacman", "/opt/mame/mame"},
              {"*AddEmu*", ""},
              {"mslug", "/usr/games/fbneo"},
              {"galaga", "/opt/mame/mame"},
              {"sf2", "/opt/Mame/mame"}};
  for (const Row& row : rows) {
    ItemRecord entry;
    entry.FileName = row.rom;
    entry.ArcadeEmu = row.emulator;
    StoreItemRecord(set, set.AddItemIndirect(), entry);
  }
  // Paths keep their letter case: two spellings are two programs here.
  EXPECT_EQ(ArcadeEmulatorChoices(set),
            (std::vector<std::string>{"/opt/mame/mame", "/usr/games/fbneo", "/opt/Mame/mame"}));
}

}  // namespace
}  // namespace zd
