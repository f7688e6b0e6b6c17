// The skin commands of the program menu: Load Skin, Save Skin, Revert to default skin.
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "skin/SkinIniFile.h"
#include "skin/modSkinCommands.h"

namespace zd {
namespace {

using test::ScriptedHost;
using test::TempDir;

// Pointer reads the Skin key of the PointTo section in the program folder's Visuals.ini, where the
// chosen default skin is recorded.
class SkinCommandsTest : public ::testing::Test {
 protected:
  SkinCommandsTest() : state(host) { state.appDir = dir.Folder(); }

  std::string Pointer() { return SkinIniFile(dir.File("Visuals.ini")).Get("PointTo", "Skin"); }

  TempDir dir;
  ScriptedHost host;
  AppState state;
};

TEST_F(SkinCommandsTest, LoadSkinAsksWhetherTheSkinBecomesTheDefault) {
  test::WriteFile(dir.File("Visuals.ini"), "[Format]\nVersion=2\n");
  const std::string chosen = dir.File("Skins/Ember/Ember.skn");
  // No comes first and must leave the pointer empty; Yes must then write the chosen path. Each
  // pass asks exactly one yes/no question after the file dialog returns.
  for (int answer : {kIdNo, kIdYes}) {
    SCOPED_TRACE(answer);
    host.AnswerDialog(chosen);
    host.Answer(answer);
    EXPECT_EQ(ChooseSkinToLoad(state), chosen);
    auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Make this the default skin?");
    EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
    EXPECT_EQ(Pointer(), answer == kIdYes ? chosen : "");
  }
  const FileDialogRequest& request = host.dialogRequests.front();
  EXPECT_EQ(request.title, "Select skin");
  EXPECT_EQ(request.filter, "Skin Files (*.skn)|*.skn|All Files (*.*)|*.*|");
  EXPECT_EQ(request.initialFolder, dir.Folder() + "Skins/");
  EXPECT_FALSE(request.save);

  // Cancel asks nothing.
  host.AnswerDialog("");
  // An empty dialog answer returns at once with an empty path, and no question is queued for it.
  EXPECT_EQ(ChooseSkinToLoad(state), "");
}

// ".skn" is appended unless the name already ends in it in any letter case. The bare name "skn"
// has no dot, so it gets the extension, and a cancelled dialog returns empty.
TEST_F(SkinCommandsTest, SaveSkinAddsTheSkinExtension) {
  struct Row {
    std::string chosen;
    std::string expected;
  };
  const Row rows[] = {
      {"/s/My.Skin", "/s/My.Skin.skn"},
      {"/s/blue.skn", "/s/blue.skn"},
      {"/s/Blue.SKN", "/s/Blue.SKN"},
      {"/s/skn", "/s/skn.skn"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.chosen);
    host.AnswerDialog(row.chosen);
    EXPECT_EQ(ChooseSkinToSave(state), row.expected);
    EXPECT_TRUE(host.dialogRequests.back().save);
  }
}

// After No, nothing is written. After Yes, only PointTo/Skin is emptied and a second message says
// a restart is needed; other sections such as frmMain keep their keys.
TEST_F(SkinCommandsTest, RevertEmptiesThePointerAfterYes) {
  test::WriteFile(dir.File("Visuals.ini"), "[PointTo]\nSkin=/x/a.skn\n[frmMain]\nBackColor=#FF\n");
  host.Answer(kIdNo);
  RevertToDefaultSkin(state);
  EXPECT_EQ(host.TakeMessages().size(), 1u);
  EXPECT_EQ(Pointer(), "/x/a.skn");

  host.Answer(kIdYes);
  RevertToDefaultSkin(state);
  auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Are you sure you want to reset to the default skin?");
  EXPECT_EQ(messages[1].text, "You'll need to restart Zephyrdeck for this to take effect.");
  EXPECT_EQ(messages[1].style, kMbOk | kMbInformation);
  EXPECT_EQ(Pointer(), "");
  EXPECT_EQ(SkinIniFile(dir.File("Visuals.ini")).Get("frmMain", "BackColor"), "#FF");
}

}  // namespace
}  // namespace zd
