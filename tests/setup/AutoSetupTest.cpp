// The setup's searches: Auto for the profiles' emulators, Find emulator, and the archivers,
// on a made-up system of fake programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeProgramSystem.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/modSetupData.h"
#include "platform/ProgramRules.h"
#include "setup/modAutoSetup.h"
#include "shell/AppState.h"
#include "shell/modMainSettings.h"

namespace zd {
namespace {

using test::FakeProgramSystem;
using test::ProfilePage;
using test::RecordedMessage;
using test::ScriptedHost;
using test::TempDir;
using test::WriteFile;

// This is what a new setup holds: every built-in group and kMinEmulatorLists empty emulator lists.
SetupTables FreshTables() {
  SetupTables tables;
  for (int n = 0; n < kBuiltInGroupCount; ++n) tables.groups.push_back(BuiltInGroup(n));
  tables.emulatorLists.resize(kMinEmulatorLists);
  return tables;
}

// A program folder with profile pages in HtmlProfiles/, and the state and tables of a setup
// dialog open on it.
struct ProfileHome {
  // Only HtmlProfiles is created. Setting appDir to the temporary folder makes the searches look
  // there for profiles.
  ProfileHome() {
    std::filesystem::create_directory(home.File("HtmlProfiles"));
    setup.state.appDir = home.Folder();
  }
  void Profile(const std::string& file, const std::string& info) const {
    WriteFile(Page(file), ProfilePage(info));
  }
  std::string Page(const std::string& file) const { return home.File("HtmlProfiles/" + file); }
  TempDir home;
  struct Setup {
    // host is declared before state, so it exists when state{host} is built.
    ScriptedHost host;
    AppState state{host};
    SetupTables tables = FreshTables();
  } setup;
};

// The usual set: two profiles of one program, one without a parameter template, an arcade
// profile (never searched) and one whose group is unknown.
void WriteUsualProfiles(const ProfileHome& home) {
  // Group is given by number (1), by short name ("SNES"), as arcade (0), and by an unknown name.
  // The N64 page has an upper-case extension and no ParamOrder. profiles.css is not a page and is
  // never found.
  home.Profile("a-genesis.htm",
               "Name=Mednafen - Genesis\r\nGroup=1\r\nExeName=mednafen\r\n"
               "ParamOrder=-sound 1 %rompath%%rom%\r\n");
  home.Profile("b-snes.html",
               "Name=Mednafen - SNES\r\nGroup=SNES\r\nExeName=mednafen\r\nParamOrder=%rom%\r\n");
  home.Profile("c-arcade.htm", "Name=Big Arcade\r\nGroup=0\r\nExeName=arcadeemu\r\n");
  home.Profile("d-lost.htm", "Name=Lost\r\nGroup=Nowhere\r\nExeName=lostemu\r\n");
  home.Profile("e-n64.HTM", "Name=Mupen64Plus\r\nGroup=8\r\nExeName=mupen64plus\r\n");
  WriteFile(home.home.File("HtmlProfiles/profiles.css"), "Name=Styles\r\n");
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(AutoAddEmulators, FindsOnTheSystemWithoutAskingAndUpdatesOnTheSecondRun) {
  FakeProgramSystem system;
  const std::string mednafen = system.Program("path/mednafen");
  const std::string mupen = system.Program("opt/emu/bin/mupen64plus");
  const std::string lost = system.Program("games/lostemu");
  ProfileHome home;
  WriteUsualProfiles(home);
  // The bindings are references into home.setup, so changes made through them stay in the home.
  auto& [host, state, tables] = home.setup;
  std::vector<std::string> status;
  SearchHooks hooks;
  hooks.showStatus = [&](const std::string& text) { status.push_back(text); };

  // The second run finds the same programs and still leaves one entry per list, so the first run's
  // entries are updated and not doubled.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::vector<std::string> lines = AutoAddEmulators(state, tables, hooks);
    // Lines follow the page file names. The arcade profile gets no line. The profile with an
    // unknown group gets a line with a warning but no list entry, since list 0 stays empty.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Mednafen - Genesis", "Mednafen - SNES",
                         "Lost - Could not find out the emulator group for the profile! You'll "
                         "have to add it manually!",
                         "Mupen64Plus"}));
    const std::vector<RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    // The message is "Added the following emulators:" with each line after it ending in "\n".
    EXPECT_EQ(messages[0].text,
              "Added the following emulators:\nMednafen - Genesis\nMednafen - SNES\nLost - Could "
              "not find out the emulator group for the profile! You'll have to add it "
              "manually!\nMupen64Plus\n");
    EXPECT_EQ(messages[0].style, kMbInformation);
    // Everything was on the system: no start folder was asked for.
    EXPECT_TRUE(host.dialogRequests.empty());

    // The lists are indexed by group: 1 from "Group=1", 6 from "SNES", and 8 from "Group=8".
    ASSERT_EQ(tables.emulatorLists[1].Emulators.size(), 1u);
    EXPECT_EQ(tables.emulatorLists[1].Emulators[0],
              (Emulator{"Mednafen - Genesis", mednafen, "mednafen", "-sound 1 %rompath%%rom%",
                        home.Page("a-genesis.htm")}));
    ASSERT_EQ(tables.emulatorLists[6].Emulators.size(), 1u);
    EXPECT_EQ(tables.emulatorLists[6].Emulators[0].ProgramPath, mednafen);
    EXPECT_EQ(tables.emulatorLists[6].Emulators[0].ProfilePath, home.Page("b-snes.html"));
    ASSERT_EQ(tables.emulatorLists[8].Emulators.size(), 1u);
    EXPECT_EQ(tables.emulatorLists[8].Emulators[0],
              (Emulator{"Mupen64Plus", mupen, "mupen64plus", "%rompath%%rom% %params%",
                        home.Page("e-n64.HTM")}));
    EXPECT_FALSE(tables.emulatorLists[0].HasEmulators());
  }
  // Busy goes on and off once per run.
  EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false, true, false}));
  for (const char* text :
       {"Looking for profiles...", "Found: a-genesis.htm", "Found: e-n64.HTM",
        "Reading profile information...", "Reading profile information: b-snes.html",
        "Searching for: mednafen", "Searching for: lostemu"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Contains(status, text));
  }
  EXPECT_FALSE(Contains(status, "Found: profiles.css"));
  EXPECT_FALSE(Contains(status, "Searching for: arcadeemu"));
  // The last status is "", which clears the status text after the search.
  EXPECT_EQ(status.back(), "");
}

TEST(AutoAddEmulators, AsksForAStartFolderOnlyForWhatIsMissing) {
  struct Row {
    const char* name;
    std::string answer;  // the start folder chosen, "" for Cancel
    bool n64Found;
  };
  FakeProgramSystem system;
  const std::string mednafen = system.Program("games/mednafen");
  // In the tree, behind a link loop, with its name in another case.
  const std::string mupen = system.Program("tree/emus/Mupen/MUPEN64PLUS");
  std::filesystem::create_directory_symlink("..", system.File("tree/emus/loop"));
  const Row rows[] = {
      {"Cancel keeps what the system gave", "", false},
      {"the tree gives the rest", system.Tree(), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProfileHome home;
    WriteUsualProfiles(home);
    auto& [host, state, tables] = home.setup;
    // Only mupen64plus is missing from the system, so exactly one folder question is asked in both
    // rows.
    host.AnswerDialog(row.answer);
    std::vector<std::string> lines = AutoAddEmulators(state, tables, {});
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    EXPECT_EQ(host.dialogRequests[0].title, "Where should I start searching?");
    // lostemu is nowhere, so unlike the first test it gets no line here.
    std::vector<std::string> expected = {"Mednafen - Genesis", "Mednafen - SNES"};
    if (row.n64Found) expected.push_back("Mupen64Plus");
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(tables.emulatorLists[1].Emulators[0].ProgramPath, mednafen);
    EXPECT_EQ(tables.emulatorLists[8].HasEmulators(), row.n64Found);
    if (row.n64Found) {
      EXPECT_EQ(tables.emulatorLists[8].Emulators[0].ProgramPath, mupen);
    }
    // One summary message is shown whether or not the tree was searched.
    ASSERT_EQ(host.TakeMessages().size(), 1u);
  }
}

TEST(AutoAddEmulators, WithoutProfilesSaysWhereToGetThemAndChangesNothing) {
  ProfileHome home;
  std::filesystem::remove(home.home.File("HtmlProfiles"));
  auto& [host, state, tables] = home.setup;
  // This copy lets the test confirm that a run without profiles leaves the lists untouched.
  const SetupTables before = tables;
  const std::string text =
      "No profiles found! You need profiles to use Zephyrdeck, they're available from the "
      "Zephyrdeck Homepage";
  // The home page's address follows only when one is set; nothing else is shown as one.
  const struct {
    const char* homepage;
    std::string message;
  } rows[] = {{"", text},
              {"javascript:alert(1)", text},
              {"https://home.example/", text + "\n\nhttps://home.example/"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.homepage);
    WriteProfileKey(state, state.appDir + kSettingsFile, "Updates", "Homepage Location",
                    row.homepage);
    host.busyChanges.clear();
    // Without profiles the result is empty, the message is an exclamation, and busy still goes on
    // and off once.
    EXPECT_TRUE(AutoAddEmulators(state, tables, {}).empty());
    const std::vector<RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, row.message);
    EXPECT_EQ(messages[0].style, kMbExclamation);
    EXPECT_EQ(tables.emulatorLists, before.emulatorLists);
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
  }
}

TEST(AutoAddEmulators, AGroupBeyondTheListsGetsOneAndOthersKeepTheirPlaces) {
  FakeProgramSystem system;
  const std::string wonder = system.Program("path/wonderemu");
  system.Program("path/mednafen");
  ProfileHome home;
  home.Profile("wonder.htm", "Name=Wonder Emu\r\nGroup=wonder*\r\nExeName=wonderemu\r\n");
  home.Profile("genesis.htm", "Name=Mednafen - Genesis\r\nGroup=1\r\nExeName=mednafen\r\n");
  auto& [host, state, tables] = home.setup;
  // A 22nd group is added past the built-in ones, while emulatorLists stays at kMinEmulatorLists.
  tables.groups.resize(22);
  tables.groups[21].Name = "WonderSwan";
  tables.groups[21].ShortName = "ws";
  // The user's own emulator stays first and stays the default.
  tables.emulatorLists[1].Emulators = {{"Kega", "/opt/kega/kega", "kega", "%rom%", ""}};
  // The group answer "wonder*" puts Wonder Emu in list 21, the added WonderSwan group. The lists
  // grow to 22 to hold it.
  EXPECT_EQ(AutoAddEmulators(state, tables, {}),
            (std::vector<std::string>{"Mednafen - Genesis", "Wonder Emu"}));
  host.TakeMessages();
  ASSERT_EQ(tables.emulatorLists.size(), 22u);
  EXPECT_EQ(tables.emulatorLists[21].Emulators[0].ProgramPath, wonder);
  // The new Genesis entry is appended after the user's Kega, and DefaultEmulator stays at 0.
  ASSERT_EQ(tables.emulatorLists[1].Emulators.size(), 2u);
  EXPECT_EQ(tables.emulatorLists[1].Emulators[0].Name, "Kega");
  EXPECT_EQ(tables.emulatorLists[1].Emulators[1].Name, "Mednafen - Genesis");
  EXPECT_EQ(tables.emulatorLists[1].DefaultEmulator, 0);
}

TEST(FindEmulatorProgram, SystemFirstThenAStartFolderAskedAsTheUserWants) {
  FakeProgramSystem system;
  const std::string onPath = system.Program("path/mednafen");
  const std::string inTree = system.Program("tree/deep/fceux");
  const std::string otherTree = system.File("games/");
  struct Row {
    const char* name;
    std::string exeName;
    std::string lastFolder;
    std::vector<std::pair<std::string, bool>> inputs;  // answers to the exe name question
    std::vector<int> answers;                          // to "the same start folder?"
    std::vector<std::string> folders;                  // folder dialogs
    std::optional<std::string> expected;
    std::string exeNameAfter;
    std::string lastFolderAfter;
  };
  // An empty exeName triggers the name prompt, and cancelling it gives nullopt. No lastFolder goes
  // straight to the folder dialog, and a found program records that folder. With a lastFolder, a
  // yes/no question comes first: Yes reuses the folder without a dialog, while No asks for another
  // folder. A cancelled dialog gives nullopt, but a searched folder without the program gives ""
  // and still becomes lastFolder.
  const Row rows[] = {
      {"on the system: nothing asked", "mednafen", "", {}, {}, {}, onPath, "mednafen", ""},
      {"the name asked for first", "", "", {{"mednafen", true}}, {}, {}, onPath, "mednafen", ""},
      {"the name question cancelled", "", "", {{"", false}}, {}, {}, std::nullopt, "", ""},
      {"no folder yet: asked for one",
       "fceux",
       "",
       {},
       {},
       {system.Tree()},
       inTree,
       "fceux",
       system.Tree()},
      {"the folder dialog cancelled", "fceux", "", {}, {}, {""}, std::nullopt, "fceux", ""},
      {"the same folder again",
       "fceux",
       system.Tree(),
       {},
       {kIdYes},
       {},
       inTree,
       "fceux",
       system.Tree()},
      {"another folder, where it is not",
       "fceux",
       system.Tree(),
       {},
       {kIdNo},
       {otherTree},
       "",
       "fceux",
       otherTree},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedHost host;
    // Answers are queued before the call, and the host hands them out in order.
    for (const auto& [text, accepted] : row.inputs) host.AnswerInput(text, accepted);
    for (int answer : row.answers) host.Answer(answer);
    for (const std::string& folder : row.folders) host.AnswerDialog(folder);
    std::string exeName = row.exeName;
    std::string lastFolder = row.lastFolder;
    // exeName and lastFolder are in/out parameters, which is why they are compared after the call.
    EXPECT_EQ(FindEmulatorProgram(host, ProgramRules{}, exeName, lastFolder, {}), row.expected);
    EXPECT_EQ(exeName, row.exeNameAfter);
    EXPECT_EQ(lastFolder, row.lastFolderAfter);
    EXPECT_EQ(host.inputPrompts.size(), row.inputs.size());
    if (!row.inputs.empty()) {
      EXPECT_EQ(host.inputPrompts[0], "Please enter the emulator's exe:");
    }
    const std::vector<RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), row.answers.size());
    if (!messages.empty()) {
      EXPECT_EQ(messages[0].text, "Use the same start folder as last time?");
      EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
    }
    ASSERT_EQ(host.dialogRequests.size(), row.folders.size());
    if (!row.folders.empty()) {
      EXPECT_EQ(host.dialogRequests[0].title, "Where to start searching?");
    }
  }
}

TEST(ArchiverPrograms, ThePreferredProgramFoundGivesPathAndParameter) {
  struct Row {
    int archiver;
    std::map<std::string, std::string> found;
    FoundArchiver expected;
  };
  // ARJ takes only arj, so unar alone leaves the path empty but keeps "x -y". RAR prefers unrar,
  // then rar, then unar, and unar brings "-D" in place of "e". LHA prefers lha over lhasa. When
  // nothing is found, the path and name are empty and the archiver's usual parameter remains.
  const Row rows[] = {
      {kArchiverArj, {{"arj", "/bin/arj"}}, {"/bin/arj", "arj", "x -y"}},
      {kArchiverArj, {{"unar", "/bin/unar"}}, {"", "", "x -y"}},
      {kArchiverRar,
       {{"unrar", "/a/unrar"}, {"rar", "/a/rar"}, {"unar", "/a/unar"}},
       {"/a/unrar", "unrar", "e"}},
      {kArchiverRar, {{"rar", "/a/rar"}, {"unar", "/a/unar"}}, {"/a/rar", "rar", "e"}},
      {kArchiverRar, {{"unar", "/a/unar"}}, {"/a/unar", "unar", "-D"}},
      {kArchiverRar, {}, {"", "", "e"}},
      {kArchiverLha, {{"lhasa", "/a/lhasa"}, {"lha", "/a/lha"}}, {"/a/lha", "lha", "x"}},
      {kArchiverLha, {{"lhasa", "/a/lhasa"}}, {"/a/lhasa", "lhasa", "x"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(ArchiverName(row.archiver)) + " " + row.expected.exeName);
    const FoundArchiver chosen = ChooseArchiver(row.archiver, row.found);
    EXPECT_EQ(chosen.path, row.expected.path);
    EXPECT_EQ(chosen.exeName, row.expected.exeName);
    EXPECT_EQ(chosen.extractParam, row.expected.extractParam);
  }
  // The summary lists every candidate, joined by commas and a final "or".
  EXPECT_EQ(ArchiverSummaryLine(kArchiverRar, {}), "*Couldn't find: unrar, rar or unar");
  EXPECT_EQ(ArchiverSummaryLine(kArchiverLha, {}), "*Couldn't find: lha or lhasa");
  EXPECT_EQ(ArchiverSummaryLine(kArchiverArj, {}), "*Couldn't find: arj");
}

TEST(AutoFindArchivers, SystemFirstTheTreeForTheRestAndEveryParameterReset) {
  struct Row {
    const char* name;
    std::string answer;  // start folder, "" for Cancel
    ArchiverTable expected;
    std::vector<std::string> lines;
  };
  FakeProgramSystem system;
  const std::string unar = system.Program("path/unar");
  const std::string lhasa = system.Program("games/lhasa");
  const std::string arj = system.Program("tree/tools/arj");
  // rar in the tree is never looked for, because unar is already on the system.
  system.Program("tree/tools/rar");  // RAR is not missing: unar is there
  const Row rows[] = {
      {"Cancel",
       "",
       {{"", unar, lhasa}, {"x -y", "-D", "x"}},
       {"*Couldn't find: arj", "unar", "lhasa"}},
      {"a start folder",
       system.Tree(),
       {{arj, unar, lhasa}, {"x -y", "-D", "x"}},
       {"arj", "unar", "lhasa"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedHost host;
    host.AnswerDialog(row.answer);
    ArchiverTable table;
    table.ProgramPaths = {"/old/arj", "/old/rar", "/old/lha"};
    table.ExtractParams = {"a", "b", "c"};
    std::vector<std::string> status;
    SearchHooks hooks;
    hooks.showStatus = [&](const std::string& text) { status.push_back(text); };
    EXPECT_EQ(AutoFindArchivers(host, table, hooks), row.lines);
    EXPECT_EQ(table, row.expected);
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    // The title uses a lower-case "i", unlike the emulator search's title.
    EXPECT_EQ(host.dialogRequests[0].title, "Where should i start searching?");
    const std::vector<RecordedMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Configured the following archivers:\n" + row.lines[0] + "\n" +
                                    row.lines[1] + "\n" + row.lines[2] + "\n");
    EXPECT_EQ(messages[0].style, kMbInformation);
    EXPECT_TRUE(Contains(status, "Looking for: unrar"));
    EXPECT_EQ(status.back(), "");
    EXPECT_EQ(host.busyChanges, (std::vector<bool>{true, false}));
  }

  // Everything on the system: no question at all.
  system.Program("path/arj");
  ScriptedHost host;
  ArchiverTable table;
  EXPECT_EQ(AutoFindArchivers(host, table, {}), (std::vector<std::string>{"arj", "unar", "lhasa"}));
  EXPECT_TRUE(host.dialogRequests.empty());
  host.TakeMessages();
}

TEST(FindArchiverProgram, TheArchiversOwnProgramsOnTheSystemOrInAStartFolder) {
  FakeProgramSystem system;
  const std::string unar = system.Program("path/unar");
  const std::string lha = system.Program("tree/x/lha");
  ScriptedHost host;
  std::string last;
  // RAR finds unar on the system, which gives "-D" and no dialog.
  std::optional<FoundArchiver> rar = FindArchiverProgram(host, kArchiverRar, last, {});
  ASSERT_TRUE(rar);
  EXPECT_EQ(rar->path, unar);
  EXPECT_EQ(rar->extractParam, "-D");
  EXPECT_TRUE(host.dialogRequests.empty());

  // last is empty, so the dialog comes without the yes/no question, and the tree it returns
  // becomes last.
  host.AnswerDialog(system.Tree());
  std::optional<FoundArchiver> found = FindArchiverProgram(host, kArchiverLha, last, {});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, lha);
  EXPECT_EQ(last, system.Tree());

  // With a last folder set, the yes/no question comes first. No then opens the dialog, and
  // cancelling it gives nullopt.
  host.Answer(kIdNo);
  host.AnswerDialog("");
  EXPECT_FALSE(FindArchiverProgram(host, kArchiverArj, last, {}));
  host.TakeMessages();
}

TEST(LocateEmulatorPrograms, SystemThenEachTreeForWhatIsStillMissing) {
  FakeProgramSystem system;
  const std::string mednafen = system.Program("path/mednafen");
  system.Program("tree/a/mednafen");  // never looked for: the system has it
  const std::string mupen = system.Program("tree/b/mupen64plus");
  ProfileHome home;
  WriteUsualProfiles(home);
  const std::string lost = home.home.File("lostemu");
  WriteFile(lost, "#!/bin/sh\n");
  std::filesystem::permissions(lost, std::filesystem::perms::owner_all);
  // The five profile pages are read in file-name order. profiles.css is left out.
  std::vector<FoundEmulator> emulators =
      ReadProfilePrograms(home.home.Folder(), FreshTables().groups);
  ASSERT_EQ(emulators.size(), 5u);
  // The system is searched first, then each tree in order, and only for programs still missing, so
  // tree/a/mednafen is never used. lostemu turns up in the second tree even though its group is
  // -1.
  LocateEmulatorPrograms(emulators, {system.Tree(), home.home.Folder()}, ProgramRules{});
  EXPECT_EQ(emulators[0].programPath, mednafen);
  EXPECT_EQ(emulators[1].programPath, mednafen);
  EXPECT_EQ(emulators[2].programPath, "");  // arcade: never searched
  EXPECT_EQ(emulators[3].programPath, lost);
  EXPECT_EQ(emulators[3].group, -1);
  EXPECT_EQ(emulators[4].programPath, mupen);
}

// "Find emulator" looks where the rules file says, as Auto does; a step that starts the program
// through the flatpak program is passed over, since the emulator keeps only a program path.
TEST(FindEmulatorProgram, LooksWhereTheRulesFileSays) {
  // The rules name mednafen by AppImage pattern and fceux by Flatpak. zsnes is not named in them.
  FakeProgramSystem system;
  const std::string appImage = system.Program("sys/opt/Mednafen-1.32.AppImage");
  const std::string exported = system.Program("sys/var/lib/flatpak/exports/bin/org.fceux.FCEUX");
  // A flatpak program is present, so the "flatpak-run" step could start fceux, yet the exported
  // program is chosen.
  system.Program("path/flatpak");
  const std::string onPath = system.Program("path/zsnes");
  const ProgramRules rules = ParseProgramRules(
      "[mednafen]\npath=mednafen\nappimage=/opt/Mednafen*.AppImage\n"
      "[fceux]\nflatpak-run=org.fceux.FCEUX fceux\nflatpak=org.fceux.FCEUX\n",
      "ProgramRules.ini");
  ASSERT_TRUE(rules.problems.empty());
  struct Row {
    const char* exeName;
    std::string expected;
  };
  const Row rows[] = {
      {"mednafen", appImage},  // an AppImage, by its rule
      {"fceux", exported},     // the Flatpak's export, not "flatpak run"
      {"zsnes", onPath},       // a program the rules do not name: on PATH
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.exeName);
    ScriptedHost host;
    std::string exeName = row.exeName;
    std::string lastFolder;
    EXPECT_EQ(FindEmulatorProgram(host, rules, exeName, lastFolder, {}), row.expected);
    // All three are found without any folder dialog or message.
    EXPECT_TRUE(host.dialogRequests.empty()) << "found on the system: no folder asked for";
    EXPECT_TRUE(host.TakeMessages().empty());
  }
}

}  // namespace
}  // namespace zd
