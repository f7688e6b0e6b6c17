// The profiles shipped in data/HtmlProfiles/ against the real emulators: every option a page
// can produce must get mednafen as far as loading the rom, and the file-writing profiles must
// keep every other line of the files those emulators write.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "DataFolders.h"
#include "RunTool.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "emulators/ProfileInfo.h"
#include "launch/modProcessConfiguration.h"
#include "launch/modSettingsConversion.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// ZD_SOURCE_DATA_DIR is a build-time macro, so the tests read the profiles from the source data
// folder.
const std::string kProfiles = std::string(ZD_SOURCE_DATA_DIR) + "/HtmlProfiles/";

// Turns the five HTML entities back into characters. The ampersand entity is replaced last, so
// "&amp;lt;" becomes "&lt;" and not "<". Each search resumes one past the replacement just made.
std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&quot;", "\""}, {"&#x27;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (auto [entity, character] : entities)
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

// A page's option fields as its HTML writes them: check boxes with their option texts, and
// drop-down lists with their values.
struct PageOptions {
  // Each box's name with its option text, in page order.
  std::vector<std::pair<std::string, std::string>> boxes;  // name, option text
  // Each list's name with every option value, in page order.
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
};

// Finds fields only in the exact attribute layout the patterns spell out, name before value. The
// lazy body keeps each select match to its own list, and because the regex dot does not match a
// newline, each list must sit on one line.
PageOptions ReadPageOptions(const std::string& html) {
  PageOptions options;
  const std::regex box(R"re(<input type="checkbox" name="(\w+)" value="([^"]*)")re");
  for (std::sregex_iterator it(html.begin(), html.end(), box), end; it != end; ++it)
    options.boxes.emplace_back((*it)[1], Unescape((*it)[2]));
  const std::regex list(R"re(<select name="(\w+)">(.*?)</select>)re");
  const std::regex option(R"re(<option value="([^"]*)")re");
  for (std::sregex_iterator it(html.begin(), html.end(), list), end; it != end; ++it) {
    const std::string inner = (*it)[2];
    std::vector<std::string> values;
    // Reuses the outer end iterator, since a default-constructed sregex_iterator marks the end of
    // any search.
    for (std::sregex_iterator o(inner.begin(), inner.end(), option); o != end; ++o)
      values.push_back(Unescape((*o)[1]));
    options.lists.emplace_back((*it)[1], values);
  }
  return options;
}

// An empty prefix lists every profile; the sort gives a fixed order, since directory_iterator
// promises none.
std::vector<std::string> Profiles(const std::string& prefix) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(kProfiles))
    if (entry.path().filename().string().starts_with(prefix) && entry.path().extension() == ".htm")
      paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Every record set a page can give: nothing ticked, each box without a list, each list value
// with its box (a list always has a value chosen).
std::vector<std::vector<SettingRecord>> EveryChoice(const PageOptions& page) {
  // Starts with one empty set, the page with nothing ticked.
  std::vector<std::vector<SettingRecord>> choices{{}};
  // Builds a ticked record for the named box with its option text; a missing box fails the test
  // and yields an empty record.
  auto box = [&](const std::string& name) -> SettingRecord {
    for (const auto& [boxName, option] : page.boxes)
      if (boxName == name) return {name, RecordVariant::Boolean(true), "", option};
    ADD_FAILURE() << "no check box " << name;
    return {};
  };
  // A box and a list pair when their names match after the three-letter prefix, for example
  // chkSpeed and cmbSpeed.
  auto hasList = [&](const std::string& boxName) {
    for (const auto& [listName, values] : page.lists)
      if (listName.substr(3) == boxName.substr(3)) return true;
    return false;
  };
  for (const auto& [name, option] : page.boxes)
    if (!hasList(name)) choices.push_back({box(name)});
  for (const auto& [name, values] : page.lists)
    for (const std::string& value : values)
      choices.push_back({box("chk" + name.substr(3)), {name, RecordVariant::Text(value), "", ""}});
  return choices;
}

// Splits on whitespace with no quote handling, so it suits only templates and parameters whose
// words hold no blanks.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Tries each PATH folder and then /usr/games for an executable with this name; an empty result
// means not found and makes the caller skip.
std::string FindProgram(const std::string& name) {
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  path += ":/usr/games";
  std::istringstream folders(path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0)
      return folder + "/" + name;
  return "";
}

TEST(ShippedProfiles, DescribeThemselves) {
  std::set<std::string> names;
  const std::vector<std::string> paths = Profiles("");
  // The count pins the shipped set, so adding or removing a profile means changing this number.
  ASSERT_EQ(paths.size(), 11u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const ProfileInfo info = ReadProfileInfo(path);
    EXPECT_FALSE(info.Name.empty());
    // Names must contain none of the characters * ? # [.
    EXPECT_EQ(info.Name.find_first_of("*?#["), std::string::npos);
    EXPECT_TRUE(names.insert(info.Name).second) << "two profiles named " << info.Name;
    EXPECT_NE(info.Mode, kModeNotApplied);
    EXPECT_EQ(info.badConfigStyle, "");
    // Each template must place the parameters followed by the rom path and rom name joined in one
    // word.
    EXPECT_NE(info.ParamOrder.find("%params% %rompath%%rom%"), std::string::npos);
    const PageOptions page = ReadPageOptions(ReadFile(path));
    EXPECT_FALSE(page.boxes.empty());
    for (const auto& [name, values] : page.lists) EXPECT_FALSE(values.empty()) << name;
  }
}

TEST(ShippedProfiles, EveryMednafenOptionGetsAsFarAsLoadingTheRom) {
  const std::string mednafen = FindProgram("mednafen");
  if (mednafen.empty()) GTEST_SKIP() << "mednafen is not installed";
  test::TempDir home;
  // The rom does not exist, so success means the emulator printed that it was loading it, having
  // accepted every option before it. The blank in the name checks that the path arrives as one
  // argument.
  const std::string rom = home.File("missing rom.bin");
  // A private home and dummy video and audio drivers keep the runs away from the user's files and
  // from needing a display.
  const std::vector<std::string> environment{"HOME=" + home.Folder(),
                                             "MEDNAFEN_HOME=" + home.File("mednafen"),
                                             "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  const std::vector<std::string> paths = Profiles("mednafen-");
  ASSERT_EQ(paths.size(), 7u);
  for (const std::string& path : paths) {
    const ProfileInfo info = ReadProfileInfo(path);
    for (const std::vector<SettingRecord>& records : EveryChoice(ReadPageOptions(ReadFile(path)))) {
      const ConvertedSettings converted = ConvertSettings(records, info.Mode);
      SCOPED_TRACE(path + ": " + converted.parameters);
      std::vector<std::string> arguments;
      // Expands the template word by word: the parameters become separate arguments, and the
      // joined rom token becomes the rom path.
      for (const std::string& word : Words(info.ParamOrder)) {
        if (word == "%params%") {
          for (const std::string& parameter : Words(converted.parameters))
            arguments.push_back(parameter);
        } else {
          arguments.push_back(word == "%rompath%%rom%" ? rom : word);
        }
      }
      test::ToolResult run = test::RunProgram(mednafen, arguments, {environment, {}});
      const std::string output = run.out + run.err;
      // The loading message is searched for in standard output and error together.
      EXPECT_NE(output.find("Loading \"" + rom + "\""), std::string::npos) << output;
    }
  }
}

// Mame's page: every option and the template are switches Mame takes. "-showconfig" makes Mame
// check its whole command line and end without a game.
TEST(ShippedProfiles, EveryMameOptionIsASwitchMameTakes) {
  const std::string mame = FindProgram("mame");
  if (mame.empty()) GTEST_SKIP() << "mame is not installed";
  test::TempDir home;
  const std::string path = kProfiles + "mame.htm";
  const ProfileInfo info = ReadProfileInfo(path);
  EXPECT_EQ(info.Group, "9");
  EXPECT_EQ(info.ExeName, "mame");
  // No rom is passed; with -showconfig, an exit code of 0 shows that every switch from the
  // template and the page was accepted.
  for (const std::vector<SettingRecord>& records : EveryChoice(ReadPageOptions(ReadFile(path)))) {
    const ConvertedSettings converted = ConvertSettings(records, info.Mode);
    SCOPED_TRACE(converted.parameters);
    std::vector<std::string> arguments;
    for (const std::string& word : Words(info.ParamOrder)) {
      if (word == "%params%") {
        for (const std::string& parameter : Words(converted.parameters))
          arguments.push_back(parameter);
      } else if (word != "%rompath%%rom%") {
        arguments.push_back(word);
      }
    }
    arguments.push_back("-showconfig");
    test::ToolResult run = test::RunProgram(mame, arguments, {{"HOME=" + home.Folder()}, {}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
}

class FileWritingProfileTest : public ::testing::Test {
 protected:
  // Writes every choice of the profile into a copy of `original` through the launch's
  // conversion, and checks that each write changes only its own line.
  void CheckEveryChoice(const std::string& profile, const std::string& original,
                        const std::string& configHomeRelative) {
    // Each record set is written into a fresh copy of the sample file, so effects do not pile up
    // from one set to the next.
    const ProfileInfo info = ReadProfileInfo(kProfiles + profile);
    const std::string target = home.File(configHomeRelative);
    fs::create_directories(fs::path(target).parent_path());
    const std::string before = ReadFile(test::TestData("emulators/" + original));
    for (const std::vector<SettingRecord>& records :
         EveryChoice(ReadPageOptions(ReadFile(kProfiles + profile)))) {
      WriteFile(target, before);
      // The plan is expected to resolve the profile's target to the caller's path under the
      // temporary home.
      ConfigPathFolders folders{home.Folder() + "emu/", home.Folder(), home.Folder() + ".config/"};
      const ConfigurationPlan plan = PlanConfiguration(info, records, folders);
      // Traces each set by the name of its last record, which for list sets is the value field.
      SCOPED_TRACE(profile + ": " + (records.empty() ? "nothing" : records.back().Name));
      EXPECT_TRUE(plan.refusals.empty());
      EXPECT_EQ(plan.missingFile, "");
      // Sets that plan no entries, such as the empty set, write nothing and are skipped.
      if (plan.entries.empty()) continue;
      EXPECT_EQ(plan.targetPath, target);
      WriteEmulatorFile(state, target, plan.style, plan.entries);
      ExpectOnlyKeysChanged(before, ReadFile(target), plan.entries);
    }
  }

  // Every line of `before` is still there, except the lines of the written keys.
  static void ExpectOnlyKeysChanged(const std::string& before, const std::string& after,
                                    const std::vector<EmulatorFileEntry>& entries) {
    // Lines are compared as a multiset, so order does not matter but every copy of a repeated
    // line, such as a blank one, must survive.
    std::istringstream oldLines(before);
    std::multiset<std::string> remaining;
    std::istringstream newLines(after);
    for (std::string line; std::getline(newLines, line);) remaining.insert(line);
    for (std::string line; std::getline(oldLines, line);) {
      bool written = false;
      for (const EmulatorFileEntry& entry : entries)
        written = written || line.starts_with(entry.key + " ") || line.starts_with(entry.key + "=");
      if (written) continue;
      auto found = remaining.find(line);
      EXPECT_NE(found, remaining.end()) << "lost line: " << line;
      // Each old line consumes one copy, so a line that appeared twice before must still appear
      // twice.
      if (found != remaining.end()) remaining.erase(found);
    }
    for (const EmulatorFileEntry& entry : entries) {
      bool present = false;
      for (const std::string& line : remaining)
        present = present || line == entry.key + " = " + entry.value ||
                  line == entry.key + "=" + entry.value;
      EXPECT_TRUE(present) << entry.key << " = " << entry.value;
    }
  }

  test::TempDir home;
  test::ScriptedHost host;
  AppState state{host};
};

TEST_F(FileWritingProfileTest, FceuxWritesIntoItsOwnFileKeepingEveryOtherLine) {
  // The third argument is the target's path under the temporary home, where the plan must place
  // it.
  CheckEveryChoice("fceux.htm", "fceux.cfg", ".fceux/fceux.cfg");
}

TEST_F(FileWritingProfileTest, Mupen64PlusWritesIntoItsOwnFileKeepingEveryOtherLine) {
  CheckEveryChoice("mupen64plus.htm", "mupen64plus.cfg", ".config/mupen64plus/mupen64plus.cfg");
}

// Mupen64Plus takes the written file as its own: a [Core] it took as damaged (one without its
// Version key) it would report and rewrite with its defaults.
TEST_F(FileWritingProfileTest, Mupen64PlusReadsWhatWasWritten) {
  const std::string mupen = FindProgram("mupen64plus");
  if (mupen.empty()) GTEST_SKIP() << "mupen64plus is not installed";
  const std::string folder = home.File("cfg");
  fs::create_directories(folder);
  const std::string target = folder + "/mupen64plus.cfg";
  WriteFile(target, ReadFile(test::TestData("emulators/mupen64plus.cfg")));
  // Three Core keys: a box's unticked value, a value chosen from a list, and a ticked box's value.
  const std::vector<EmulatorFileEntry> entries{
      {"chkOsd", "Core", "OnScreenDisplay", "False"},
      {"cmbCpu", "Core", "R4300Emulator", "0"},
      {"chkNoExtraMem", "Core", "DisableExtraMem", "True"}};
  WriteEmulatorFile(state, target, 0, entries);
  test::ToolResult run =
      test::RunProgram(mupen, {"--configdir", folder, home.File("missing.z64")},
                       {{"HOME=" + home.Folder(), "XDG_CONFIG_HOME=" + home.File(".config"),
                         "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                        {}});
  const std::string output = run.out + run.err;
  // The missing rom's name in the output shows the emulator got as far as the rom. The version
  // message would show that it took the written Core section as damaged.
  EXPECT_NE(output.find("missing.z64"), std::string::npos) << output;
  EXPECT_EQ(output.find("No version number in 'Core'"), std::string::npos) << output;
  const std::string after = ReadFile(target);
  // Each entry must still sit on a line of its own as key=value with no blanks after the emulator
  // has run.
  for (const EmulatorFileEntry& entry : entries)
    EXPECT_NE(after.find("\n" + entry.key + "=" + entry.value + "\n"), std::string::npos) << after;
}

}  // namespace
}  // namespace zd
