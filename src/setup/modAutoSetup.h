#pragma once
// The setup's searches for installed programs: the emulators the profiles in HtmlProfiles/
// name ("Auto" on the Emulators page), one emulator's program ("Find emulator"), and the
// archivers ("Auto" and "Find archiver" on the Archivers page). Each looks on the system first
// (PATH and the common program folders) and walks a folder tree only for what is still
// missing. The routines work on the setup dialog's copies of the tables and ask through the
// host.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "emulators/ProfileInfo.h"
#include "platform/ProgramRules.h"
#include "shell/SetupRecords.h"

namespace zd {

struct AppState;
class Host;

inline constexpr char kProfilesFolder[] = "HtmlProfiles/";
// Used when a profile gives no parameter template.
inline constexpr char kDefaultParamOrder[] = "%rompath%%rom% %params%";

// The texts of the searches.
inline constexpr char kTextLookingForProfiles[] = "Looking for profiles...";
inline constexpr char kTextFoundProfile[] = "Found: ";
inline constexpr char kTextNoProfiles[] =
    "No profiles found! You need profiles to use Zephyrdeck, they're available from the "
    "Zephyrdeck Homepage";
inline constexpr char kTextReadingProfiles[] = "Reading profile information...";
inline constexpr char kTextReadingProfile[] = "Reading profile information: ";
inline constexpr char kTextAskEmulatorsStart[] = "Where should I start searching?";
inline constexpr char kTextSearchingFor[] = "Searching for: ";
inline constexpr char kTextSearchingIn[] = "Searching in: ";
inline constexpr char kTextNoGroupForProfile[] =
    " - Could not find out the emulator group for the profile! You'll have to add it manually!";
inline constexpr char kTextAddedEmulators[] = "Added the following emulators:";
inline constexpr char kTextAskExeName[] = "Please enter the emulator's exe:";
inline constexpr char kTextSameStartFolder[] = "Use the same start folder as last time?";
inline constexpr char kTextAskStartFolder[] = "Where to start searching?";
inline constexpr char kTextAskArchiversStart[] = "Where should i start searching?";
inline constexpr char kTextLookingFor[] = "Looking for: ";
inline constexpr char kTextConfiguredArchivers[] = "Configured the following archivers:";
inline constexpr char kTextCouldNotFind[] = "*Couldn't find: ";

// An emulator a profile describes, and where its program was found.
struct FoundEmulator {
  ProfileInfo profile;      // the profile's [Zephyrdeck Info] block
  std::string profilePath;  // the profile page
  int group = -1;           // the group the profile names; -1 when it names none
  std::string programPath;  // where the program is; "" when it was not found
};

// What a search shows and how it is stopped; both may be empty.
struct SearchHooks {
  // The page's status label; "" hides it.
  std::function<void(const std::string&)> showStatus;
  // True when the user pressed Esc during a folder walk.
  std::function<bool()> stopRequested;
};

// ---- emulators ----

// The profile pages (*.htm*, any case) of the program folder's HtmlProfiles/, in name order.
std::vector<std::string> ListProfiles(const std::string& appFolder);
// The profile's block and group: a number naming a group of `groups` is taken as it is, any
// other text is looked up by group name (FindGroup). A page that cannot be read is thrown.
FoundEmulator ReadProfileProgram(const std::string& profilePath,
                                 const std::vector<EmuGroup>& groups);
// Every readable profile of the program folder, in name order; no program is looked for.
std::vector<FoundEmulator> ReadProfilePrograms(const std::string& appFolder,
                                               const std::vector<EmuGroup>& groups);

// Finds the programs of the profiles that Auto searches for (group not 0, a program named):
// on the system by their rules, then in one walk of each tree for what is still missing. Sets
// programPath.
void LocateEmulatorPrograms(std::vector<FoundEmulator>& emulators,
                            const std::vector<std::string>& trees, const ProgramRules& rules,
                            const SearchHooks& hooks = {});

// Puts a found emulator into its group's list as Auto does: a record of the same name is
// updated, else one is added (the single empty record first). Its program is the path found,
// its profile the page, its parameter template the profile's (kDefaultParamOrder when it has
// none). Returns the index, -1 when the group has no list.
int AddFoundEmulator(std::vector<EmulatorList>& lists, const FoundEmulator& emulator);
// Gives every group of the table a list (new groups may lie beyond the 21 lists).
void EnsureListPerGroup(SetupTables& tables);
// Adds every found emulator of a group other than 0, in order, and returns the summary lines:
// the emulator's name, or the name and kTextNoGroupForProfile for a profile without a group.
std::vector<std::string> AddFoundEmulators(SetupTables& tables,
                                           const std::vector<FoundEmulator>& emulators);
// kTextAddedEmulators and the lines, each ending in a line break.
std::string AddedEmulatorsMessage(const std::vector<std::string>& lines);

// "Auto" on the Emulators page, on the dialog's tables: reads the profiles, finds their
// programs on the system, asks for a start folder only when some are still missing (Cancel
// keeps what the system gave), adds what was found and shows the summary. Returns the summary
// lines; none when there was no profile.
std::vector<std::string> AutoAddEmulators(AppState& state, SetupTables& tables,
                                          const SearchHooks& hooks);

// "Find emulator": asks for the program's name when `exeName` is empty (and keeps the answer
// there), looks on the system by its rule in `rules` (a step that needs run arguments passed
// over: the emulator keeps a program path only), else asks for a start folder (offering
// `lastStartFolder`, which keeps the one chosen) and walks it. nullopt when the user cancelled a
// question, "" when the program was not found.
std::optional<std::string> FindEmulatorProgram(Host& host, const ProgramRules& rules,
                                               std::string& exeName, std::string& lastStartFolder,
                                               const SearchHooks& hooks);

// ---- archivers ----

// A program that unpacks one archiver's archives, and the parameter it unpacks with.
struct ArchiverProgram {
  const char* exeName;
  const char* extractParam;
};
// The programs of each archiver (ARJ, RAR, LHA), the preferred first. Archivers run without a
// terminal, so their parameters never ask.
const std::vector<ArchiverProgram>& ArchiverPrograms(int archiver);
// "Arj", "Rar", "Lha".
const char* ArchiverName(int archiver);

struct FoundArchiver {
  std::string path;          // "" when none of its programs was found
  std::string exeName;       // the program found, or "" with the path
  std::string extractParam;  // the found program's parameter, else the preferred one's
};

// The first of the archiver's programs in `found` (program name -> path).
FoundArchiver ChooseArchiver(int archiver, const std::map<std::string, std::string>& found);
// Finds every archiver's programs on the system, then in one walk of each tree for the
// archivers still missing.
std::array<FoundArchiver, 3> LocateArchivers(const std::vector<std::string>& trees,
                                             const SearchHooks& hooks = {});
// Puts the archivers into the table: paths ("" when not found) and parameters.
void StoreArchivers(ArchiverTable& table, const std::array<FoundArchiver, 3>& archivers);
// The summary line of an archiver: the program found, or kTextCouldNotFind and the programs
// looked for.
std::string ArchiverSummaryLine(int archiver, const FoundArchiver& found);

// "Auto" on the Archivers page: as AutoAddEmulators, for the three archivers; shows
// kTextConfiguredArchivers with a line per archiver. Returns those lines.
std::vector<std::string> AutoFindArchivers(Host& host, ArchiverTable& table,
                                           const SearchHooks& hooks);

// "Find archiver": the archiver's programs on the system, else in a start folder asked for as
// "Find emulator" asks. nullopt when the user cancelled.
std::optional<FoundArchiver> FindArchiverProgram(Host& host, int archiver,
                                                 std::string& lastStartFolder,
                                                 const SearchHooks& hooks);

}  // namespace zd
