/*
 * Finds the programs that setup needs: emulator programs named in profile pages, and three
 * archivers with their candidate programs. Emulator profiles are the pages matching *.htm* in the
 * profiles folder. Each is read into a FoundEmulator, and its program is sought first on the
 * system by rule, then by walking folder trees only for the names still missing. Found paths are
 * then written into the setup tables. Each archiver lists its candidate programs in order of
 * preference, and the first one found is stored with its extract parameter. Progress goes out
 * through SearchHooks (status text and stop requests), and Host supplies the busy state, prompts,
 * message boxes and event pumping.
 */
#include "setup/modAutoSetup.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>

#include "emulators/modSetupData.h"
#include "platform/ProgramRules.h"
#include "platform/modProgramSearch.h"
#include "setup/modDiscoveredEmulators.h"
#include "shell/AppState.h"
#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"
#include "shell/modWebAddress.h"

namespace zd {
namespace {

// This is the location name that RunStep receives for each profile read in AutoAddEmulators.
constexpr char kAutoLocation[] = "frmSetup.AutoSearch";
// How often a folder walk names its folder and lets the window take Esc.
constexpr auto kWalkReportInterval = std::chrono::milliseconds(30);

void Show(const SearchHooks& hooks, const std::string& text) {
  // Callers may leave showStatus empty, and then no status is shown.
  if (hooks.showStatus) hooks.showStatus(text);
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// A whole decimal number, or nullopt.
std::optional<int> WholeNumber(const std::string& text) {
  // Whole-text parse. "12" gives 12, "-3" gives -3, and "12a", " 12", "" and values too big for
  // int give nullopt, because from_chars neither skips spaces nor stops short silently.
  int value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  // Empty names are skipped, and the first-seen order is kept without duplicates.
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
    names.push_back(name);
}

// The walk's hooks: the status label names the folder, the window takes its events (Esc
// among them), both at most every kWalkReportInterval.
TreeSearchHooks WalkHooks(const SearchHooks& hooks, Host* host) {
  TreeSearchHooks walk;
  // The time is shared so that copies of the hook throttle together. It starts at the clock's
  // epoch, so the first folder is reported at once.
  auto last = std::make_shared<std::chrono::steady_clock::time_point>();
  walk.onFolder = [hooks, host, last](const std::string& folder) {
    const auto now = std::chrono::steady_clock::now();
    // With folders reached at 0, 10 and 35 ms after the first report, the 10 ms one is skipped and
    // the 35 ms one is shown.
    if (now - *last < kWalkReportInterval) return;
    *last = now;
    Show(hooks, kTextSearchingIn + folder);
    // Callers that pass no host get status text but no event pumping.
    if (host) host->DoEvents();
  };
  walk.stopRequested = hooks.stopRequested;
  return walk;
}

// Each name found on the system, by its rule in `rules`.
std::map<std::string, std::string> FindOnSystem(const std::vector<std::string>& names,
                                                const ProgramRules& rules, const SearchHooks& hooks,
                                                const std::string& statusPrefix) {
  std::map<std::string, std::string> found;
  for (const std::string& name : names) {
    Show(hooks, statusPrefix + name);
    const std::string path = FindProgram(name, rules);
    // Names that are not found are simply absent from the map, so later steps test them with
    // contains or find.
    if (!path.empty()) found[name] = path;
  }
  return found;
}

// Walks each tree once for the names still missing from `found`.
void SearchTrees(const std::vector<std::string>& names, const std::vector<std::string>& trees,
                 std::map<std::string, std::string>& found, const SearchHooks& hooks, Host* host) {
  for (const std::string& tree : trees) {
    std::vector<std::string> missing;
    for (const std::string& name : names)
      if (!found.contains(name)) missing.push_back(name);
    // Once every name is found, the remaining trees are never walked.
    if (missing.empty()) return;
    // std::map::merge keeps an existing key, so a path already found is never replaced.
    found.merge(SearchTreeForPrograms(tree, missing, WalkHooks(hooks, host)));
  }
}

// RetroArch's own profile is offered once per core instead (RetroArchCoreEmulators).
bool SearchedByAuto(const FoundEmulator& emulator) {
  return emulator.group != kGroupArcade && !emulator.profile.ExeName.empty() &&
         !IsRetroArchProfile(emulator);
}

std::vector<std::string> ProgramNames(const std::vector<FoundEmulator>& emulators) {
  std::vector<std::string> names;
  for (const FoundEmulator& emulator : emulators)
    if (SearchedByAuto(emulator)) AddOnce(names, emulator.profile.ExeName);
  return names;
}

void TakePaths(std::vector<FoundEmulator>& emulators,
               const std::map<std::string, std::string>& found) {
  for (FoundEmulator& emulator : emulators) {
    auto hit = found.find(emulator.profile.ExeName);
    // Every emulator's path is overwritten. Ones that were not searched, or not found, end up with
    // an empty path.
    emulator.programPath = SearchedByAuto(emulator) && hit != found.end() ? hit->second : "";
  }
}

// A start folder for "Find emulator" and "Find archiver": the last one when the user wants it
// again, else one asked for. nullopt on Cancel.
std::optional<std::string> AskStartFolder(Host& host, std::string& lastStartFolder) {
  // The user is asked about reuse only when a previous folder exists.
  if (!lastStartFolder.empty() &&
      host.MessageBox(kTextSameStartFolder, kMbYesNo | kMbQuestion, "") == kIdYes)
    return lastStartFolder;
  std::string chosen = host.BrowseForFolder(kTextAskStartFolder, lastStartFolder);
  // An empty answer from the folder dialog counts as Cancel. The remembered folder is changed only
  // after a real choice.
  if (chosen.empty()) return std::nullopt;
  lastStartFolder = chosen;
  return chosen;
}

// The names on the system; when none is there, in a start folder asked for.
std::optional<std::map<std::string, std::string>> FindAsked(Host& host, const ProgramRules& rules,
                                                            const std::vector<std::string>& names,
                                                            std::string& lastStartFolder,
                                                            const SearchHooks& hooks) {
  std::map<std::string, std::string> found = FindOnSystem(names, rules, hooks, kTextSearchingFor);
  Show(hooks, "");
  // The folder prompt comes only when the system search found none of the names. With several
  // names, one hit is enough to skip it.
  if (!found.empty()) return found;
  std::optional<std::string> start = AskStartFolder(host, lastStartFolder);
  if (!start) return std::nullopt;
  host.SetBusy(true);
  SearchTrees(names, {*start}, found, hooks, &host);
  host.SetBusy(false);
  Show(hooks, "");
  return found;
}

std::string WithLineBreaks(const std::string& heading, const std::vector<std::string>& lines) {
  // The heading and each line end with a newline. No lines give just the heading and its newline.
  std::string text = heading + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

// ---- emulators ----

std::vector<std::string> ListProfiles(const std::string& appFolder) {
  std::vector<std::string> pages;
  std::error_code failure;
  // A folder that cannot be opened gives an empty list, and the first iteration error ends the
  // walk with what was gathered so far.
  for (std::filesystem::directory_iterator walk(appFolder + kProfilesFolder, failure), end;
       !failure && walk != end; walk.increment(failure)) {
    // Names are lowered before the test so that ".HTM" matches. Any name containing ".htm" counts,
    // ".htm.bak" included.
    const std::string name = LowerForCompare(walk->path().filename().string());
    std::error_code ignored;
    // The pattern *.htm*: .htm, .html and whatever else follows.
    if (name.find(".htm") != std::string::npos && walk->is_regular_file(ignored))
      pages.push_back(walk->path().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

FoundEmulator ReadProfileProgram(const std::string& profilePath,
                                 const std::vector<EmuGroup>& groups) {
  FoundEmulator emulator;
  emulator.profile = ReadProfileInfo(profilePath);
  emulator.profilePath = profilePath;
  // A numeric Group is an index into groups. With two groups, "1" gives 1 and "2" or "-1" give -1.
  // Text that is not a number is looked up by name. An empty Group leaves the default in place.
  if (std::optional<int> number = WholeNumber(emulator.profile.Group))
    emulator.group = *number >= 0 && *number < static_cast<int>(groups.size()) ? *number : -1;
  else if (!emulator.profile.Group.empty())
    emulator.group = FindGroup(groups, emulator.profile.Group);
  return emulator;
}

std::vector<FoundEmulator> ReadProfilePrograms(const std::string& appFolder,
                                               const std::vector<EmuGroup>& groups) {
  std::vector<FoundEmulator> emulators;
  for (const std::string& page : ListProfiles(appFolder)) {
    // Reading errors of one page do not stop the others.
    try {
      emulators.push_back(ReadProfileProgram(page, groups));
    } catch (const std::exception&) {
      // A page that cannot be read describes no emulator.
    }
  }
  return emulators;
}

void LocateEmulatorPrograms(std::vector<FoundEmulator>& emulators,
                            const std::vector<std::string>& trees, const ProgramRules& rules,
                            const SearchHooks& hooks) {
  // This walks no prompt path: it searches the system, then the given trees with no host, then
  // writes every emulator's path.
  const std::vector<std::string> names = ProgramNames(emulators);
  std::map<std::string, std::string> found = FindOnSystem(names, rules, hooks, kTextSearchingFor);
  SearchTrees(names, trees, found, hooks, nullptr);
  TakePaths(emulators, found);
}

int AddFoundEmulator(std::vector<EmulatorList>& lists, const FoundEmulator& emulator) {
  const int index = AddEmu(lists, emulator.group, emulator.profile.Name);
  // A negative index from AddEmu means no record was made. The record is then reached through the
  // group and the index AddEmu returned.
  if (index < 0) return -1;
  Emulator& record = lists[emulator.group].Emulators[index];
  record.ExeName = emulator.profile.ExeName;
  record.ProgramPath = emulator.programPath;
  record.ProfilePath = emulator.profilePath;
  // An empty ParamOrder in the profile falls back to kDefaultParamOrder.
  record.ParamOrder =
      emulator.profile.ParamOrder.empty() ? kDefaultParamOrder : emulator.profile.ParamOrder;
  return index;
}

void EnsureListPerGroup(SetupTables& tables) {
  // The lists only grow: first to one per group, then to at least kMinEmulatorLists.
  if (tables.emulatorLists.size() < tables.groups.size())
    tables.emulatorLists.resize(tables.groups.size());
  if (tables.emulatorLists.size() < kMinEmulatorLists)
    tables.emulatorLists.resize(kMinEmulatorLists);
}

std::vector<std::string> AddFoundEmulators(SetupTables& tables,
                                           const std::vector<FoundEmulator>& emulators) {
  EnsureListPerGroup(tables);
  std::vector<std::string> lines;
  for (const FoundEmulator& emulator : emulators) {
    // Arcade entries and emulators without a program path are skipped and leave no line in the
    // report.
    if (emulator.group == kGroupArcade || emulator.programPath.empty()) continue;
    const std::string& name = emulator.profile.Name;
    const int index = AddFoundEmulator(tables.emulatorLists, emulator);
    if (index < 0) {
      // A profile that AddEmu refused still gets a line, with kTextNoGroupForProfile appended.
      lines.push_back(name + kTextNoGroupForProfile);
      continue;
    }
    DebugLog("Added: " + name + ", to group: " + std::to_string(emulator.group) +
             ", element: " + std::to_string(index));
    lines.push_back(name);
  }
  return lines;
}

std::string AddedEmulatorsMessage(const std::vector<std::string>& lines) {
  return WithLineBreaks(kTextAddedEmulators, lines);
}

std::vector<std::string> AutoAddEmulators(AppState& state, SetupTables& tables,
                                          const SearchHooks& hooks) {
  Host& host = state.GetHost();
  // Busy stays on from here until the final message, except on the early return when no profile
  // exists.
  host.SetBusy(true);
  Show(hooks, kTextLookingForProfiles);
  const std::vector<std::string> pages = ListProfiles(state.appDir);
  for (const std::string& page : pages) {
    Show(hooks, kTextFoundProfile + FileName(page));
    DebugLog(kTextFoundProfile + FileName(page));
  }
  // With no profiles, nothing is searched. The user is told, and an empty list comes back.
  if (pages.empty()) {
    host.SetBusy(false);
    Show(hooks, "");
    // The home page's address follows when this copy has one.
    const std::string homepage = CheckedWebAddress(state, WebAddressKind::Homepage);
    host.MessageBox(std::string(kTextNoProfiles) + (homepage.empty() ? "" : "\n\n" + homepage),
                    kMbExclamation, "");
    return {};
  }

  Show(hooks, kTextReadingProfiles);
  std::vector<FoundEmulator> emulators;
  for (const std::string& page : pages) {
    Show(hooks, kTextReadingProfile + FileName(page));
    // Each profile read runs through RunStep under kAutoLocation, so one page's failure is handled
    // there rather than here.
    RunStep(state, kAutoLocation,
            [&] { emulators.push_back(ReadProfileProgram(page, tables.groups)); });
  }

  // The system first, by the rules file; a folder tree only for what is still missing.
  ProgramRules rules = ReadProgramRules(state.appDir + kProgramRulesFile);
  // The problems from reading the rules and from the later searches gather in one list, which is
  // only written to the debug log.
  std::vector<std::string> problems = std::move(rules.problems);
  for (const std::string& name : ProgramNames(emulators)) Show(hooks, kTextSearchingFor + name);
  FindProgramsByRules(emulators, rules, DiscoveryRoots::FromEnvironment(), problems);
  // Only names still without a path after the rule search are collected, each once.
  std::vector<std::string> missing;
  for (const FoundEmulator& emulator : emulators)
    if (SearchedByAuto(emulator) && emulator.programPath.empty())
      AddOnce(missing, emulator.profile.ExeName);
  if (!missing.empty()) {
    Show(hooks, kTextAskEmulatorsStart);
    // A single folder prompt covers every missing emulator. It is not remembered between runs.
    const std::string start = host.BrowseForFolder(kTextAskEmulatorsStart, "");
    // Cancel keeps what the system gave.
    std::map<std::string, std::string> found;
    if (!start.empty()) SearchTrees(missing, {start}, found, hooks, &host);
    // Only empty paths are filled, so a path the system gave is never replaced by a tree hit.
    for (FoundEmulator& emulator : emulators)
      if (SearchedByAuto(emulator) && emulator.programPath.empty())
        if (auto hit = found.find(emulator.profile.ExeName); hit != found.end())
          emulator.programPath = hit->second;
  }
  // RetroArch cores are added after the search, from the emulators already located, the groups and
  // the same rules.
  for (FoundEmulator& core : RetroArchCoreEmulators(emulators, tables.groups, rules,
                                                    DiscoveryRoots::FromEnvironment(), problems))
    emulators.push_back(std::move(core));
  for (const std::string& problem : problems) DebugLog(problem);
  std::vector<std::string> lines = AddFoundEmulators(tables, emulators);
  host.SetBusy(false);
  Show(hooks, "");
  host.MessageBox(AddedEmulatorsMessage(lines), kMbInformation, "");
  return lines;
}

std::optional<std::string> FindEmulatorProgram(Host& host, const ProgramRules& rules,
                                               std::string& exeName, std::string& lastStartFolder,
                                               const SearchHooks& hooks) {
  // An empty exeName is asked for, and the answer is written back to the caller. Cancel or an
  // empty answer gives nullopt.
  if (exeName.empty()) {
    bool accepted = false;
    std::string answer = host.InputBox(kTextAskExeName, "", "", &accepted);
    if (!accepted || answer.empty()) return std::nullopt;
    exeName = answer;
  }
  std::optional<std::map<std::string, std::string>> found =
      FindAsked(host, rules, {exeName}, lastStartFolder, hooks);
  if (!found) return std::nullopt;
  auto hit = found->find(exeName);
  // nullopt means the user cancelled, "" means the search ran but found nothing, and anything else
  // is the path.
  return hit == found->end() ? "" : hit->second;
}

// ---- archivers ----

const std::vector<ArchiverProgram>& ArchiverPrograms(int archiver) {
  // Without "-y" arj asks before each folder, reads the end of its input and unpacks nothing;
  // unar has no "e" and flattens nothing unless asked: "-D" keeps it from making a folder.
  static const std::vector<ArchiverProgram> kPrograms[3] = {
      {{"arj", "x -y"}},
      {{"unrar", "e"}, {"rar", "e"}, {"unar", "-D"}},
      {{"lha", "x"}, {"lhasa", "x"}},
  };
  // Out-of-range numbers are clamped, so -1 gives the arj list and 5 gives the lha list.
  // ArchiverName clamps the same way.
  return kPrograms[std::clamp(archiver, 0, 2)];
}

const char* ArchiverName(int archiver) {
  static constexpr const char* kNames[3] = {"Arj", "Rar", "Lha"};
  return kNames[std::clamp(archiver, 0, 2)];
}

FoundArchiver ChooseArchiver(int archiver, const std::map<std::string, std::string>& found) {
  const std::vector<ArchiverProgram>& programs = ArchiverPrograms(archiver);
  // Candidates are tried in list order, so for Rar, unrar wins over rar and rar wins over unar.
  for (const ArchiverProgram& program : programs) {
    auto hit = found.find(program.exeName);
    if (hit != found.end()) return {hit->second, program.exeName, program.extractParam};
  }
  // With no candidate found, path and name are empty, but the first candidate's extract parameter
  // is still returned for the table.
  return {"", "", programs.front().extractParam};
}

namespace {

std::vector<std::string> ArchiverProgramNames(int archiver) {
  std::vector<std::string> names;
  for (const ArchiverProgram& program : ArchiverPrograms(archiver))
    names.push_back(program.exeName);
  return names;
}

std::vector<std::string> AllArchiverProgramNames() {
  std::vector<std::string> names;
  for (int archiver = 0; archiver < 3; ++archiver)
    for (std::string& name : ArchiverProgramNames(archiver)) names.push_back(std::move(name));
  return names;
}

// The programs of the archivers that none was found for.
std::vector<std::string> MissingArchiverNames(const std::map<std::string, std::string>& found) {
  // An archiver that has any candidate found contributes no names, so its other candidates are
  // never searched for.
  std::vector<std::string> names;
  for (int archiver = 0; archiver < 3; ++archiver)
    if (ChooseArchiver(archiver, found).path.empty())
      for (std::string& name : ArchiverProgramNames(archiver)) names.push_back(std::move(name));
  return names;
}

std::array<FoundArchiver, 3> ChooseArchivers(const std::map<std::string, std::string>& found) {
  return {ChooseArchiver(0, found), ChooseArchiver(1, found), ChooseArchiver(2, found)};
}

}  // namespace

std::array<FoundArchiver, 3> LocateArchivers(const std::vector<std::string>& trees,
                                             const SearchHooks& hooks) {
  std::map<std::string, std::string> found =
      FindOnSystem(AllArchiverProgramNames(), ProgramRules{}, hooks, kTextLookingFor);
  for (const std::string& tree : trees) {
    const std::vector<std::string> missing = MissingArchiverNames(found);
    // The search stops at the first tree after which each archiver has a program.
    if (missing.empty()) break;
    SearchTrees(missing, {tree}, found, hooks, nullptr);
  }
  return ChooseArchivers(found);
}

void StoreArchivers(ArchiverTable& table, const std::array<FoundArchiver, 3>& archivers) {
  for (size_t i = 0; i < archivers.size(); ++i) {
    // Empty paths are stored too, so an archiver that is not found clears its previous table
    // entry.
    table.ProgramPaths[i] = archivers[i].path;
    table.ExtractParams[i] = archivers[i].extractParam;
  }
}

std::string ArchiverSummaryLine(int archiver, const FoundArchiver& found) {
  if (!found.path.empty()) return found.exeName;
  const std::vector<std::string> names = ArchiverProgramNames(archiver);
  std::string line = kTextCouldNotFind;
  for (size_t i = 0; i < names.size(); ++i)
    line += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return line;
}

std::vector<std::string> AutoFindArchivers(Host& host, ArchiverTable& table,
                                           const SearchHooks& hooks) {
  host.SetBusy(true);
  std::map<std::string, std::string> found =
      FindOnSystem(AllArchiverProgramNames(), ProgramRules{}, hooks, kTextLookingFor);
  const std::vector<std::string> missing = MissingArchiverNames(found);
  // One folder prompt is made, only when some archiver is still missing, and it offers the missing
  // archivers' candidates.
  if (!missing.empty()) {
    Show(hooks, kTextAskArchiversStart);
    const std::string start = host.BrowseForFolder(kTextAskArchiversStart, "");
    // Cancel keeps what the system gave.
    if (!start.empty()) SearchTrees(missing, {start}, found, hooks, &host);
  }
  const std::array<FoundArchiver, 3> archivers = ChooseArchivers(found);
  // The table is written even when some archivers are missing, and a summary line is built for
  // each of the three.
  StoreArchivers(table, archivers);
  std::vector<std::string> lines;
  for (int archiver = 0; archiver < 3; ++archiver)
    lines.push_back(ArchiverSummaryLine(archiver, archivers[archiver]));
  Show(hooks, "");
  host.SetBusy(false);
  host.MessageBox(WithLineBreaks(kTextConfiguredArchivers, lines), kMbInformation, "");
  return lines;
}

std::optional<FoundArchiver> FindArchiverProgram(Host& host, int archiver,
                                                 std::string& lastStartFolder,
                                                 const SearchHooks& hooks) {
  std::optional<std::map<std::string, std::string>> found =
      FindAsked(host, ProgramRules{}, ArchiverProgramNames(archiver), lastStartFolder, hooks);
  // nullopt means Cancel. Otherwise the result can still carry an empty path when the search found
  // no candidate.
  if (!found) return std::nullopt;
  return ChooseArchiver(archiver, *found);
}

}  // namespace zd
