/*
 * Exercises the group wizard's logic with no windows involved. A GroupWizard is built from the app
 * state, a scripted host that records message boxes and file dialogs and hands back queued
 * answers, an EmuGroup record and the fixture's size hooks. The wizard fills its panels from the
 * record, moves with Next and Back, checks the rom-name boxes, reads a test name from a rom the
 * user picks, and writes Result when it finishes. Host answers must be queued before the call that
 * shows the box, and TakeMessages empties the log between checks. ReadBoxNumber and
 * BuiltInPictureOfPath are tested directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "WizardLogicFixture.h"
#include "browser/modRomImages.h"
#include "emulators/modSetupData.h"
#include "setup/GroupWizard.h"

namespace zd {
namespace {

using test::WriteFile;

class GroupWizardTest : public test::WizardLogicFixture {
 protected:
  GroupWizardHooks Hooks() { return {Sizes()}; }

  // The one message shown since the last look, with its style.
  void ExpectMessage(const std::string& text, int style) {
    // TakeMessages drains the log, so each check sees only the messages shown since the previous
    // take. Every wizard message carries the "Zephyrdeck" title.
    std::vector<test::RecordedMessage> shown = host.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].style, style);
    EXPECT_EQ(shown[0].title, "Zephyrdeck");
  }

  // A failed ASSERT in this void helper returns only from the helper, so the walk stops but the
  // calling test goes on.
  static void WalkTo(GroupWizard& wizard, int panel) {
    while (wizard.Panel() < panel) ASSERT_EQ(wizard.Next(), WizardMove::kMoved);
  }
};

TEST_F(GroupWizardTest, EditingTheSuperNintendoGroupFillsEveryPanel) {
  GroupWizard wizard(state, host, BuiltInGroup(kGroupSnes), Hooks());
  EXPECT_EQ(wizard.Panel(), kWizardPanelWelcome);
  EXPECT_EQ(wizard.LongName(), "Super Nintendo Entertainment System");
  EXPECT_EQ(wizard.ShortName(), "snes");
  // The record's blank-separated extension string becomes a list in its original order, short
  // entries such as "1" and "078" included.
  EXPECT_EQ(wizard.Extensions(),
            (std::vector<std::string>{"smc", "swc", "fig", "sfc", "1", "078", "058"}));
  // Its small picture "n19" opens the icons in resource mode at 19, both pictures shown.
  EXPECT_TRUE(wizard.Icons().FromResource());
  EXPECT_EQ(wizard.Icons().ResourceNumber(), 19);
  EXPECT_EQ(wizard.Icons().ResourceNumberText(), " 19");
  EXPECT_EQ(wizard.Icons().LargeIcon(), (WizardIcon{19, ""}));
  // The small picture's number is the resource number plus 100, so 19 gives 119. Both path boxes
  // show the same "n19".
  EXPECT_EQ(wizard.Icons().SmallIcon(), (WizardIcon{119, ""}));
  EXPECT_EQ(wizard.Icons().LargeIconPath(), "n19");
  EXPECT_EQ(wizard.Icons().SmallIconPath(), "n19");
  // Its header reader (-3) shows as a name read from the rom.
  EXPECT_TRUE(wizard.ReadName());
  EXPECT_TRUE(wizard.NameControlsVisible());
  // The header reader's -3 is shown unchanged in both boxes, with the read-name tick set and its
  // controls visible.
  EXPECT_EQ(wizard.OffsetText(), "-3");
  EXPECT_EQ(wizard.LengthText(), "-3");
  EXPECT_FALSE(wizard.AlphaTest());
}

TEST_F(GroupWizardTest, FillingTheIconsAndTheRomName) {
  const std::string large = Picture("large.png", 40, 40);
  const std::string small = Picture("small.png", 20, 20);
  // Rules the rows show: a path "n<number>" gives a built-in picture, a readable file gives {0,
  // path}, and a gone file or unknown number gives an empty icon while its path text stays.
  // Resource mode follows the small picture alone: "n5" overrides the large "n3" and sets both to
  // 5 and 105.
  struct Case {
    const char* what;
    std::string largePath, smallPath;
    int32_t offset, length;
    bool alpha;
    WizardIcon largeIcon, smallIcon;
    bool fromResource;
    std::string largeShown, smallShown;
    bool readName;
    std::string offsetText, lengthText;
    bool alphaTicked;
  } cases[] = {
      {"an empty record", "", "", 0, 0, true, {}, {}, false, "", "", false, "-255", "-255", false},
      {"picture files",
       large,
       small,
       308,
       15,
       true,
       {0, large},
       {0, small},
       false,
       large,
       small,
       true,
       "308",
       "15",
       true},
      {"a built-in large picture beside a file",
       "n7",
       small,
       -255,
       12,
       false,
       {7, ""},
       {0, small},
       false,
       "n7",
       small,
       true,
       "-255",
       "12",
       false},
      {"a missing file and an unknown number",
       dir.File("gone.png"),
       "n99",
       -255,
       -255,
       true,
       {},
       {},
       false,
       dir.File("gone.png"),
       "n99",
       false,
       "-255",
       "-255",
       false},
      {"a small built-in picture shows both",
       "n3",
       "n5",
       -255,
       0,
       false,
       {5, ""},
       {105, ""},
       true,
       "n5",
       "n5",
       false,
       "-255",
       "-255",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmuGroup record;
    record.LargeIconPath = c.largePath;
    record.SmallIconPath = c.smallPath;
    record.NameOffset = c.offset;
    record.NameLength = c.length;
    record.AlphaTest = c.alpha;
    // Read name is ticked when either the offset or the length is neither 0 nor -255; -255 with 12
    // ticks it. While it is unticked, both boxes show "-255" and alpha shows unticked, whatever
    // the record held.
    GroupWizard wizard(state, host, record, Hooks());
    EXPECT_EQ(wizard.Icons().LargeIcon(), c.largeIcon);
    EXPECT_EQ(wizard.Icons().SmallIcon(), c.smallIcon);
    EXPECT_EQ(wizard.Icons().FromResource(), c.fromResource);
    EXPECT_EQ(wizard.Icons().LargeIconPath(), c.largeShown);
    EXPECT_EQ(wizard.Icons().SmallIconPath(), c.smallShown);
    EXPECT_EQ(wizard.ReadName(), c.readName);
    EXPECT_EQ(wizard.OffsetText(), c.offsetText);
    EXPECT_EQ(wizard.LengthText(), c.lengthText);
    EXPECT_EQ(wizard.AlphaTest(), c.alphaTicked);
    // These records have no extension string, so every list starts empty.
    EXPECT_TRUE(wizard.Extensions().empty());
  }
}

TEST_F(GroupWizardTest, NextAndBackWalkThePanelsBackPastTheFirstClosesWithoutResult) {
  const EmuGroup record = BuiltInGroup(kGroupGameboy);
  GroupWizard wizard(state, host, record, Hooks());
  // Back on the first panel closes the wizard without finishing, and Result still equals the
  // record it was given.
  EXPECT_EQ(wizard.Back(), WizardMove::kClosed);
  EXPECT_FALSE(wizard.Finished());
  EXPECT_EQ(wizard.Result(), record);
  for (int panel = 1; panel < kWizardPanelCount; ++panel) {
    EXPECT_EQ(wizard.Next(), WizardMove::kMoved);
    EXPECT_EQ(wizard.Panel(), panel);
  }
  // The loop ends on the last panel, the summary. Back lands on the rom-name panel, so that panel
  // is second to last.
  EXPECT_EQ(wizard.Back(), WizardMove::kMoved);
  EXPECT_EQ(wizard.Panel(), kWizardPanelRomName);
  EXPECT_EQ(wizard.Next(), WizardMove::kMoved);
  EXPECT_FALSE(wizard.Finished());
  EXPECT_EQ(wizard.Next(), WizardMove::kFinished);
  EXPECT_TRUE(wizard.Finished());
}

// Words split on blanks and tabs. One leading "*." or "." is cut, so "..fig" keeps ".fig". Empty
// remains are dropped, and a word already listed is skipped ignoring case, within one call too.
// The return is the count added, which is the list size minus the one "smc".
TEST_F(GroupWizardTest, AddTakesEachWordWithoutItsLeadingDot) {
  struct Case {
    const char* typed;
    std::vector<std::string> listed;  // after adding to a list holding "smc"
  } cases[] = {
      {"fig", {"smc", "fig"}},
      {"SFC", {"smc", "SFC"}},
      {".fig", {"smc", "fig"}},
      {"*.fig", {"smc", "fig"}},
      {"  fig \t sfc  *.swc .078 ", {"smc", "fig", "sfc", "swc", "078"}},
      {"", {"smc"}},
      {"   ", {"smc"}},
      {".", {"smc"}},
      {"*.", {"smc"}},
      {"SMC .smc", {"smc"}},
      {"fig fig", {"smc", "fig"}},
      {"..fig", {"smc", ".fig"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EmuGroup record;
    record.Extensions = " smc ";
    GroupWizard wizard(state, host, record, Hooks());
    EXPECT_EQ(wizard.AddExtensions(c.typed), static_cast<int>(c.listed.size()) - 1);
    EXPECT_EQ(wizard.Extensions(), c.listed);
  }
}

TEST_F(GroupWizardTest, RemoveTakesTheChosenExtensionAndTellsWhenThereIsNone) {
  GroupWizard wizard(state, host, EmuGroup{}, Hooks());
  EXPECT_FALSE(wizard.RemoveExtension(0));
  // With an empty list, the message and the false return come together.
  ExpectMessage("Nothing to remove!", kMbOk | kMbExclamation);
  wizard.AddExtensions("a b c");
  EXPECT_FALSE(wizard.RemoveExtension(-1));
  // Indexes outside the list return false without a message, as the final ExpectNoMoreMessages
  // confirms; index 3 is one past the three entries.
  EXPECT_FALSE(wizard.RemoveExtension(3));
  EXPECT_TRUE(wizard.RemoveExtension(1));
  EXPECT_EQ(wizard.Extensions(), (std::vector<std::string>{"a", "c"}));
  host.ExpectNoMoreMessages();
}

TEST_F(GroupWizardTest, FinishingStoresTheExtensionsAsTypedBetweenBlanks) {
  EmuGroup record;
  record.IconIndex = 27;
  record.Displayed = false;
  GroupWizard wizard(state, host, record, Hooks());
  WalkTo(wizard, kWizardPanelSummary);
  wizard.SetLongName("Atari Lynx");
  wizard.SetShortName("lynx");
  wizard.AddExtensions("SMC");
  wizard.AddExtensions("fig");
  ASSERT_EQ(wizard.Next(), WizardMove::kFinished);
  const EmuGroup& result = wizard.Result();
  // Extensions go back between blanks in the case they were typed. Displayed comes back true
  // although the record had false, IconIndex is kept, and both name fields are -255 because read
  // name was never ticked.
  EXPECT_EQ(result.Extensions, " SMC fig ");
  EXPECT_EQ(result.Name, "Atari Lynx");
  EXPECT_EQ(result.ShortName, "lynx");
  EXPECT_TRUE(result.Displayed);
  EXPECT_EQ(result.IconIndex, 27);
  EXPECT_EQ(result.NameOffset, -255);
  EXPECT_EQ(result.NameLength, -255);
  EXPECT_FALSE(result.AlphaTest);
}

TEST_F(GroupWizardTest, FinishingTakesTheRomNameBoxesOnlyWhileTicked) {
  struct Case {
    const char* what;
    bool ticked;
    std::string offset, length;
    bool alpha;
    int32_t storedOffset, storedLength;
  } cases[] = {
      {"ticked with numbers", true, "308", "15", true, 308, 15},
      {"ticked, blanks around", true, " 16 ", "8", false, 16, 8},
      {"ticked, an empty length box", true, "308", "", false, 308, -255},
      {"ticked, the largest offset", true, "2147483647", "1", false, 2147483647, 1},
      {"unticked after typing", false, "308", "15", false, -255, -255},
      {"unticked, alpha kept", false, "", "", true, -255, -255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupWizard wizard(state, host, EmuGroup{}, Hooks());
    WalkTo(wizard, kWizardPanelRomName);
    wizard.SetReadName(c.ticked);
    wizard.SetOffsetText(c.offset);
    wizard.SetLengthText(c.length);
    wizard.SetAlphaTest(c.alpha);
    // The name controls show only while read name is ticked.
    EXPECT_EQ(wizard.NameControlsVisible(), c.ticked);
    ASSERT_EQ(wizard.Next(), WizardMove::kMoved);
    ASSERT_EQ(wizard.Next(), WizardMove::kFinished);
    // While ticked, the boxes are read with blanks trimmed and an empty box stores -255. Unticked,
    // both store -255 whatever was typed. AlphaTest is stored as set either way.
    EXPECT_EQ(wizard.Result().NameOffset, c.storedOffset);
    EXPECT_EQ(wizard.Result().NameLength, c.storedLength);
    EXPECT_EQ(wizard.Result().AlphaTest, c.alpha);
  }
}

TEST_F(GroupWizardTest, OffsetsAndLengthsBeyondThirtyTwoBitsAreRefused) {
  struct Case {
    const char* offset;
    const char* length;
  } cases[] = {{"2147483648", "15"}, {"308", "99999999999"}, {"-2147483649", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offset) + " / " + c.length);
    GroupWizard wizard(state, host, EmuGroup{}, Hooks());
    WalkTo(wizard, kWizardPanelRomName);
    wizard.SetReadName(true);
    wizard.SetOffsetText(c.offset);
    wizard.SetLengthText(c.length);
    // A value outside 32 bits keeps Next on the rom-name panel and shows the refusal. Test gives
    // the same refusal, so it reads nothing with such boxes.
    EXPECT_EQ(wizard.Next(), WizardMove::kStayed);
    EXPECT_EQ(wizard.Panel(), kWizardPanelRomName);
    ExpectMessage("Sorry, the Offset and Name Length fields take numbers up to 2147483647.",
                  kMbOk | kMbExclamation);
    wizard.Test();
    ExpectMessage("Sorry, the Offset and Name Length fields take numbers up to 2147483647.",
                  kMbOk | kMbExclamation);
    // Unticked, the boxes do not count.
    wizard.SetReadName(false);
    // Once unticked, the out-of-range boxes are ignored and Next moves on, storing -255.
    EXPECT_EQ(wizard.Next(), WizardMove::kMoved);
    ASSERT_EQ(wizard.Next(), WizardMove::kFinished);
    EXPECT_EQ(wizard.Result().NameOffset, -255);
  }
}

TEST_F(GroupWizardTest, ReadBoxNumberTellsNumbersFromTextAndOverflow) {
  struct Case {
    const char* text;
    BoxNumber kind;
    int32_t value;
  } cases[] = {
      {"0", BoxNumber::kNumber, 0},
      {"308", BoxNumber::kNumber, 308},
      {" 15 ", BoxNumber::kNumber, 15},
      {"-255", BoxNumber::kNumber, -255},
      {"2147483647", BoxNumber::kNumber, std::numeric_limits<int32_t>::max()},
      {"-2147483648", BoxNumber::kNumber, std::numeric_limits<int32_t>::min()},
      {"2147483648", BoxNumber::kTooLarge, 0},
      {"00000000000000000000000000012", BoxNumber::kNumber, 12},
      {"184467440737095516160", BoxNumber::kTooLarge, 0},
      {"", BoxNumber::kNotANumber, 0},
      {"-", BoxNumber::kNotANumber, 0},
      {"12a", BoxNumber::kNotANumber, 0},
      {"1 2", BoxNumber::kNotANumber, 0},
      {"+5", BoxNumber::kNotANumber, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = 0;
    // Surrounding blanks are trimmed and one leading '-' is allowed; "+5" is refused. Leading
    // zeros are fine, so the long padded text reads as 12. A value past the int32 range gives
    // kTooLarge, even one too big for 64 bits, rather than wrapping. The value is checked only for
    // kNumber.
    EXPECT_EQ(ReadBoxNumber(c.text, &value), c.kind);
    if (c.kind == BoxNumber::kNumber) {
      EXPECT_EQ(value, c.value);
    }
  }
}

TEST_F(GroupWizardTest, TheResourceScrollBarSetsBothPictures) {
  const std::string large = Picture("large.png", 40, 40);
  EmuGroup record;
  record.LargeIconPath = large;
  record.SmallIconPath = large;
  GroupWizard wizard(state, host, record, Hooks());
  EXPECT_FALSE(wizard.Icons().FromResource());
  // Choosing the resource option shows the scroll bar's pictures at once.
  wizard.Icons().SetFromResource(true);
  // Switching file pictures to resource mode starts the scroll bar at 1 and shows that picture at
  // once.
  EXPECT_EQ(wizard.Icons().LargeIconPath(), "n1");
  EXPECT_EQ(wizard.Icons().LargeIcon(), (WizardIcon{1, ""}));
  struct Case {
    int moved;
    int number;
  } cases[] = {{5, 5}, {24, 24}, {1, 1}, {0, 1}, {25, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moved);
    wizard.Icons().SetResourceNumber(c.moved);
    // The number is held between 1 and 24, so 0 becomes 1 and 25 becomes 24. The text form has a
    // leading blank.
    EXPECT_EQ(wizard.Icons().ResourceNumber(), c.number);
    EXPECT_EQ(wizard.Icons().ResourceNumberText(), " " + std::to_string(c.number));
    EXPECT_EQ(wizard.Icons().LargeIcon(), (WizardIcon{c.number, ""}));
    EXPECT_EQ(wizard.Icons().SmallIcon(), (WizardIcon{c.number + 100, ""}));
    EXPECT_EQ(wizard.Icons().LargeIconPath(), "n" + std::to_string(c.number));
    EXPECT_EQ(wizard.Icons().SmallIconPath(), "n" + std::to_string(c.number));
  }
  // Back to files: the pictures stay until one is picked.
  wizard.Icons().SetFromResource(false);
  // Leaving resource mode keeps the last built-in paths until a file is picked.
  EXPECT_EQ(wizard.Icons().SmallIconPath(), "n24");
}

TEST_F(GroupWizardTest, PickAcceptsOnlyPicturesOfTheIconsSize) {
  const std::string old = Picture("old.png", 40, 40);
  const std::string large = Picture("large.png", 40, 40);
  const std::string small = Picture("small.bmp", 20, 20);
  const std::string square32 = Picture("square32.png", 32, 32);
  const std::string wide = Picture("wide.png", 40, 20);
  const std::string notPicture = dir.File("notes.txt");
  WriteFile(notPicture, "text");
  // The refusal names the size the hooks require: 40x40 for the large icon, 20x20 for the small
  // one. A file that is not a picture gets the same refusal.
  const std::string largeRefused =
      "Sorry, the large icon image has to have dimensions of 40x40.\r\n\r\nI'll revert to the "
      "old one.";
  const std::string smallRefused =
      "Sorry, the small icon image has to have dimensions of 20x20.\r\n\r\nI'll revert to the "
      "old one.";
  struct Case {
    const char* what;
    bool large;
    std::string chosen;
    bool taken;
    std::string refusal;
  } cases[] = {
      {"a 32 x 32 large picture", true, square32, false, largeRefused},
      {"a 40 x 20 large picture", true, wide, false, largeRefused},
      {"a file that is no picture", true, notPicture, false, largeRefused},
      {"a large picture as the small one", false, large, false, smallRefused},
      {"cancelled", true, "", false, ""},
      {"a file that is gone", true, dir.File("gone.png"), false, ""},
      {"a 40 x 40 picture", true, large, true, ""},
      {"a 20 x 20 bitmap", false, small, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmuGroup record;
    record.LargeIconPath = old;
    record.SmallIconPath = old;
    GroupWizard wizard(state, host, record, Hooks());
    host.AnswerDialog(c.chosen);
    EXPECT_EQ(wizard.Icons().PickIcon(c.large), c.taken);
    ASSERT_FALSE(host.dialogRequests.empty());
    EXPECT_EQ(host.dialogRequests.back().title, "Select a picture");
    EXPECT_EQ(host.dialogRequests.back().filter,
              "Image files (*.bmp, *.gif, *.jpg, *.png)|*.bmp;*.gif;*.jpg;*.png|All files "
              "(*.*)|*.*|");
    // The picker opens at the fixture folder, where the old picture lies.
    EXPECT_EQ(host.dialogRequests.back().initialFolder, dir.Folder());
    if (!c.refusal.empty()) {
      ExpectMessage(c.refusal, kMbOk | kMbExclamation);
    }
    host.ExpectNoMoreMessages();
    // A refused, cancelled or gone file leaves the old picture in place. Only the last two cases
    // have no refusal message.
    const std::string expectedPath = c.taken ? c.chosen : old;
    EXPECT_EQ(c.large ? wizard.Icons().LargeIconPath() : wizard.Icons().SmallIconPath(),
              expectedPath);
    EXPECT_EQ(c.large ? wizard.Icons().LargeIcon() : wizard.Icons().SmallIcon(),
              (WizardIcon{0, expectedPath}));
  }
}

TEST_F(GroupWizardTest, SummaryLinesWithAndWithoutTheRomName) {
  const std::string header =
      " Group information\r\n"
      " ------------------------------\r\n"
      "      Group Name: Atari Lynx\r\n"
      "      Short Group Name: lynx\r\n"
      "   \r\n"
      " Extensions\r\n"
      " ------------------------------\r\n"
      "      lnx lyx\r\n"
      "   \r\n"
      " Icons\r\n"
      " ------------------------------\r\n"
      "      Large Icon: n11\r\n"
      "      Small Icon: n11\r\n"
      "   \r\n"
      " Internal rom name:\r\n"
      " ------------------------------\r\n";
  GroupWizard wizard(state, host, EmuGroup{}, Hooks());
  wizard.SetLongName("Atari Lynx");
  wizard.SetShortName("lynx");
  wizard.AddExtensions("*.lnx lyx");
  wizard.Icons().SetFromResource(true);
  wizard.Icons().SetResourceNumber(11);
  wizard.SetReadName(true);
  wizard.SetOffsetText("10");
  wizard.SetLengthText("32");
  EXPECT_EQ(wizard.Summary(), header + "      Offset: 10\r\n      Length: 32\r\n   \r\n");
  wizard.SetReadName(false);
  EXPECT_EQ(wizard.Summary(), header + "      Not reading an internal name.\r\n   \r\n");
}

TEST_F(GroupWizardTest, TestReadsTheNameFromTheRomTheUserPicks) {
  const std::string rom = dir.File("Tetris.gb");
  WriteFile(rom, BuildGameBoyImage("ZEPHYR QUEST"));
  GroupWizard wizard(state, host, BuiltInGroup(kGroupGameboy), Hooks());
  WalkTo(wizard, kWizardPanelRomName);
  // The Game Boy group reads 15 bytes from offset 308.
  ASSERT_EQ(wizard.OffsetText(), "308");
  ASSERT_EQ(wizard.LengthText(), "15");

  // No rom tested yet: the picker, then the 15 bytes from offset 308 (the title's padding cut).
  host.AnswerDialog(rom);
  wizard.Test();
  ASSERT_EQ(host.dialogRequests.size(), 1u);
  EXPECT_EQ(host.dialogRequests[0].title, "Select rom");
  EXPECT_EQ(host.dialogRequests[0].filter, "All files (*.*)|*.*|");
  ExpectMessage("Romname read was:\r\n\r\nZEPHYR QUEST", kMbOk | kMbInformation);

  // The same rom again, asked first; a wizard opened later offers it too.
  GroupWizard later(state, host, BuiltInGroup(kGroupGameboy), Hooks());
  later.SetOffsetText("312");
  later.SetLengthText("4");
  host.Answer(kIdYes);
  later.Test();
  std::vector<test::RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Use the same file as last time?");
  EXPECT_EQ(shown[0].style, kMbYesNo | kMbQuestion);
  EXPECT_EQ(shown[1].text, "Romname read was:\r\n\r\nYR Q");
  EXPECT_EQ(host.dialogRequests.size(), 1u);

  // No: the picker again; cancelling it reads nothing and keeps the rom remembered.
  host.Answer(kIdNo);
  host.AnswerDialog("");
  // Saying No opens the picker again. Cancelling it shows no read message and leaves the
  // remembered rom unchanged.
  later.Test();
  ExpectMessage("Use the same file as last time?", kMbYesNo | kMbQuestion);
  EXPECT_EQ(host.dialogRequests.size(), 2u);
  EXPECT_EQ(host.dialogRequests[1].initialFolder, dir.Folder());
  EXPECT_EQ(state.wizardTestRom, rom);
}

TEST_F(GroupWizardTest, TestReadsAtMostWhatTheFileHoldsAndReportsFailures) {
  const std::string rom = dir.File("short.bin");
  WriteFile(rom, "0123456789");
  const std::string failed = "Something went wrong when trying to read the name.\r\n\r\nError: ";
  struct Case {
    const char* what;
    std::string offset, length;
    std::string path;
    std::string shown;
  } cases[] = {
      {"inside the file", "2", "3", rom, "Romname read was:\r\n\r\n234"},
      {"running past the end", "6", "100", rom, "Romname read was:\r\n\r\n6789"},
      {"a length of two gigabytes", "8", "2147483647", rom, "Romname read was:\r\n\r\n89"},
      {"nothing to read", "4", "0", rom, "Romname read was:\r\n\r\n"},
      {"an offset past the end", "10", "4", rom,
       failed + "62\r\nDesc: Input past end of file\r\n\r\nAborting read."},
      {"a built-in reader's offset", "-3", "-3", rom,
       failed + "63\r\nDesc: Bad record number\r\n\r\nAborting read."},
      {"a negative length", "0", "-1", rom,
       failed + "5\r\nDesc: Invalid procedure call or argument\r\n\r\nAborting read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the remembered rom makes each case open the picker instead of the reuse question.
    state.wizardTestRom.clear();
    GroupWizard wizard(state, host, EmuGroup{}, Hooks());
    wizard.SetReadName(true);
    wizard.SetOffsetText(c.offset);
    wizard.SetLengthText(c.length);
    host.AnswerDialog(c.path);
    wizard.Test();
    // Reads are clipped to the file's ten bytes: offset 6, length 100 gives "6789", and length 0
    // gives an empty name. An offset at the end, a negative offset or a negative length instead
    // reports an error number and description.
    ExpectMessage(c.shown,
                  c.shown.starts_with("Romname") ? kMbOk | kMbInformation : kMbOk | kMbExclamation);
  }
  // A remembered rom that has gone since: the error names error 53 and the file.
  GroupWizard wizard(state, host, EmuGroup{}, Hooks());
  wizard.SetOffsetText("0");
  wizard.SetLengthText("1");
  std::filesystem::remove(rom);
  // The last case's rom stays remembered although its read failed, so the question comes first and
  // Yes reuses the deleted file.
  host.Answer(kIdYes);
  wizard.Test();
  std::vector<test::RecordedMessage> shown = host.TakeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[1].text.starts_with(failed + "53\r\nDesc: ")) << shown[1].text;
  EXPECT_NE(shown[1].text.find("short.bin"), std::string::npos);
}

TEST_F(GroupWizardTest, TestWithoutNumbersAsksForNumbersAndPicksNothing) {
  for (auto [offset, length] : {std::pair{"", "15"}, {"308", ""}, {"x", "1"}}) {
    SCOPED_TRACE(std::string(offset) + " / " + length);
    GroupWizard wizard(state, host, EmuGroup{}, Hooks());
    wizard.SetReadName(true);
    wizard.SetOffsetText(offset);
    wizard.SetLengthText(length);
    // An empty or non-numeric box stops Test before the picker, as the empty request list below
    // confirms.
    wizard.Test();
    ExpectMessage("Sorry, you have to enter numbers into the Offset and Name Length fields.",
                  kMbOk | kMbExclamation);
  }
  EXPECT_TRUE(host.dialogRequests.empty());
}

TEST_F(GroupWizardTest, BuiltInPictureOfPathTakesOnlyTheNumbersOneToTwentyFour) {
  struct Case {
    const char* path;
    int number;
  } cases[] = {{"n1", 1},  {"n19", 19}, {"N24", 24}, {"n0", 0},        {"n25", 0},   {"n", 0},
               {"n1a", 0}, {"n-1", 0},  {"19", 0},   {"/pics/n19", 0}, {"n0019", 0}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Only "n" or "N" followed by 1 to 24, with no leading zero and nothing around it, gives a
    // number. Everything else gives 0, including a path ending in n19 and "n0019".
    EXPECT_EQ(BuiltInPictureOfPath(c.path), c.number);
  }
}

}  // namespace
}  // namespace zd
