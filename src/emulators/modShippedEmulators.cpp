/*
 * Finds the emulators that have profile pages in a folder and turns them into setup records.
 * ProfilePages lists the .htm files. FindShippedEmulators reads each page's profile info, keeps
 * those with a name, a program and a valid group number, and asks the caller's finder where the
 * program lies. AddShippedEmulator writes one of them into its group's list through AddEmu.
 * AddInstalledEmulators does so only for those whose program was found.
 */
#include "emulators/modShippedEmulators.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "emulators/modSetupData.h"

namespace zd {
namespace {

// The whole text must be a non-negative decimal number: "12" gives 12, while "", " 12", "12a" or
// "-1" give -1, which FindShippedEmulators skips.
int GroupNumber(const std::string& text) {
  int number = -1;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (failure != std::errc() || end != text.data() + text.size() || number < 0) return -1;
  return number;
}

std::vector<std::string> ProfilePages(const std::string& folder) {
  std::vector<std::string> pages;
  std::error_code failure;
  // The walk stops at its first error and keeps the pages gathered before it; a folder that cannot
  // be opened sets the error at once and lists none.
  for (std::filesystem::directory_iterator walk(folder, failure), end; !failure && walk != end;
       walk.increment(failure)) {
    std::string name = walk->path().filename().string();
    // The name is lowered only for the test, so ".HTM" matches too; the stored path keeps its
    // case.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.ends_with(".htm") && walk->is_regular_file(failure)) pages.push_back(walk->path());
  }
  // All paths share the folder, so sorting them sorts by file name.
  std::sort(pages.begin(), pages.end());
  return pages;
}

}  // namespace

std::vector<ShippedEmulator> FindShippedEmulators(const std::string& profileFolder,
                                                  const ProgramFinder& findProgram) {
  std::vector<ShippedEmulator> found;
  for (const std::string& page : ProfilePages(profileFolder)) {
    ShippedEmulator shipped;
    shipped.profile = ReadProfileInfo(page);
    shipped.profilePath = page;
    shipped.group = GroupNumber(shipped.profile.Group);
    if (shipped.profile.Name.empty() || shipped.profile.ExeName.empty() || shipped.group < 0)
      continue;
    shipped.programPath = findProgram(shipped.profile.ExeName);
    found.push_back(std::move(shipped));
  }
  return found;
}

bool AddShippedEmulator(std::vector<EmulatorList>& lists, const ShippedEmulator& shipped) {
  const int index = AddEmu(lists, shipped.group, shipped.profile.Name);
  // A negative index from AddEmu returns false without touching any record.
  if (index < 0) return false;
  Emulator& emulator = lists[shipped.group].Emulators[index];
  // When the finder found nothing, only the program name is stored.
  emulator.ProgramPath =
      shipped.programPath.empty() ? shipped.profile.ExeName : shipped.programPath;
  emulator.ExeName = shipped.profile.ExeName;
  emulator.ParamOrder = shipped.profile.ParamOrder;
  emulator.ProfilePath = shipped.profilePath;
  return true;
}

std::vector<ShippedEmulator> AddInstalledEmulators(SetupTables& tables,
                                                   const std::vector<ShippedEmulator>& shipped) {
  std::vector<ShippedEmulator> added;
  // Entries with an empty programPath are skipped; the result holds only those that
  // AddShippedEmulator accepted.
  for (const ShippedEmulator& one : shipped)
    if (!one.programPath.empty() && AddShippedEmulator(tables.emulatorLists, one))
      added.push_back(one);
  return added;
}

}  // namespace zd
