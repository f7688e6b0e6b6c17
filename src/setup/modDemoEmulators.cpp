/*
 * Sets up the demo's emulators without asking and describes the result. SetUpDemoEmulators reads
 * the setup tables and finds the shipped emulators. It collects them per group number, adds the
 * installed ones, and gives each group still without one a single shipped emulator named by its
 * program. It then saves the tables and copies them into state.setup. DemoWelcomePage and
 * DemoGuideText render the same DemoGroup list. Both go through PlaysWhat, and the Emphasis
 * function passed in decides whether the text is HTML.
 */
#include "setup/modDemoEmulators.h"

#include <map>

#include "emulators/modSetupData.h"
#include "launch/modLaunchRefusals.h"
#include "shell/AppState.h"
#include "shell/modHtmlText.h"

namespace zd {
namespace {

// Marks a name bold on the welcome page; the guide's text leaves it plain.
using Emphasis = std::string (*)(const std::string&);
// Bold escapes before wrapping, so a name holding < or & shows as written on the page.
std::string Bold(const std::string& text) { return "<b>" + HtmlEscape(text) + "</b>"; }
std::string Plain(const std::string& text) { return text; }

// With no Debian package known for the program, the hint names the program itself.
std::string InstallHint(const std::string& program, Emphasis emphasis) {
  const std::string package = DebianPackageOf(program);
  if (package.empty()) return "install " + emphasis(program);
  return "install Debian's " + emphasis(package) + " package";
}

// "Console: its emulators", or what to install for it.
std::string PlaysWhat(const DemoGroup& group, Emphasis emphasis) {
  std::string line = emphasis(group.groupName) + ": ";
  if (group.emulators.empty())
    return line + "no emulator is installed yet: " + InstallHint(group.missingProgram, emphasis) +
           ", then double-click its game again.";
  // Comparing the function pointer with Bold is how PlaysWhat knows it writes HTML. Emulator names
  // are joined without emphasis, so they must be escaped here for the page and left as they are
  // for the guide.
  const bool html = emphasis == Bold;
  for (size_t i = 0; i < group.emulators.size(); ++i)
    line += (i ? ", " : "") + (html ? HtmlEscape(group.emulators[i]) : group.emulators[i]);
  return line;
}

std::string GroupLine(const DemoGroup& group) {
  return "  <li>" + PlaysWhat(group, Bold) + "</li>\n";
}

}  // namespace

std::vector<DemoGroup> SetUpDemoEmulators(AppState& state, const ProgramFinder& findProgram) {
  SetupTables tables = ReadSetupTables(state);
  const std::vector<FoundEmulator> shipped =
      FindShippedEmulators(state.appDir, tables.groups, findProgram);
  // The map keeps the groups in number order, which is the order returned; operator[] creates a
  // group on first use.
  std::map<int, DemoGroup> groups;
  for (const FoundEmulator& one : shipped) {
    DemoGroup& group = groups[one.group];
    group.group = one.group;
    // A group number without a record keeps an empty groupName.
    if (const EmuGroup* record = tables.Group(one.group)) group.groupName = record->Name;
  }
  for (const FoundEmulator& one : AddInstalledEmulators(tables, shipped))
    groups[one.group].emulators.push_back(one.profile.Name);
  for (const FoundEmulator& one : shipped) {
    DemoGroup& group = groups[one.group];
    // Skips groups that already have an installed emulator or a missing program. If
    // AddShippedEmulator returns false, the group's next shipped profile is tried.
    if (!group.emulators.empty() || !group.missingProgram.empty()) continue;
    if (AddShippedEmulator(tables.emulatorLists, one)) group.missingProgram = one.profile.ExeName;
  }
  // The tables are saved before state.setup is replaced, so the files and the running program hold
  // the same tables.
  SaveItems(state, tables);
  state.setup = tables;

  std::vector<DemoGroup> result;
  for (auto& [number, group] : groups) {
    // The list's default plays a double-click: name it first.
    if (number < static_cast<int>(tables.emulatorLists.size()) && !group.emulators.empty()) {
      const EmulatorList& list = tables.emulatorLists[number];
      const std::string& chosen = list.Emulators.at(list.DefaultEmulator).Name;
      // Erasing and then inserting moves the default's name to the front, e.g. {"A","B","C"} with
      // default "B" gives {"B","A","C"}.
      std::erase(group.emulators, chosen);
      group.emulators.insert(group.emulators.begin(), chosen);
    }
    result.push_back(std::move(group));
  }
  return result;
}

std::string DemoWelcomePage(const std::vector<DemoGroup>& groups) {
  std::string lines;
  for (const DemoGroup& group : groups) lines += GroupLine(group);
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<title>Welcome to the Zephyrdeck demo</title>\n"
         "<link rel=\"stylesheet\" href=\"palette.css\">\n"
         "<link rel=\"stylesheet\" href=\"zephyrdeck.css\">\n"
         "</head>\n"
         "<body class=\"welcome\">\n"
         "<h1>Welcome to <span>Zephyrdeck</span></h1>\n"
         "<p class=\"lead\">This demo is ready to play.</p>\n"
         "<ol class=\"steps\">\n"
         "  <li class=\"panel\"><b>Double-click a game</b><small>\"Sample program\" (Mega "
         "Drive), \"Nesert golfing\" and \"Megamountain\" (NES) are real homebrew; the others "
         "only show what the list can read. Close the emulator to come back here.</small></li>\n"
         "  <li class=\"panel\"><b>Add your own folder</b><small>Roms &rsaquo; Change Folder, "
         "or a recent one in QuickLinks.</small></li>\n"
         "  <li class=\"panel\"><b>Add an emulator</b><small>Setup in the Program button's menu; "
         "Configure sets a game's options.</small></li>\n"
         "</ol>\n"
         "<h2>Which emulator plays which console</h2>\n"
         "<ul class=\"emulators\">\n" +
         lines +
         "</ul>\n"
         "</body>\n"
         "</html>\n";
}

std::string DemoGuideText(const std::vector<DemoGroup>& groups) {
  std::string text = "Which emulator plays which console:\r\n";
  // Lines end in CR LF.
  for (const DemoGroup& group : groups) text += "  " + PlaysWhat(group, Plain) + "\r\n";
  return text;
}

}  // namespace zd
