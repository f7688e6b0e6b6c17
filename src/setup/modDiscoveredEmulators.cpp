/*
 * Discovers the emulators this machine has. DiscoverEmulators reads the rules file and the
 * profiles, and keeps the profiles with a group above 0 that are not RetroArch's.
 * FindProgramsByRules then sets their programs, and the profiles missing a name or program are
 * dropped. Finally RetroArch is added once per core and group the core plays. Each step appends to
 * the shared problems list and, when asked, to the report lines that DiscoveryLineFields turns
 * into zdtool's fields.
 */
#include "setup/modDiscoveredEmulators.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "platform/ProgramRules.h"

namespace zd {
namespace {

// Splits on whitespace; an empty Extensions gives no extensions.
std::vector<std::string> GroupExtensions(const EmuGroup& group) {
  std::istringstream words(group.Extensions);
  std::vector<std::string> extensions;
  for (std::string word; words >> word;) extensions.push_back(word);
  return extensions;
}

// E.g. run arguments "a b" and params "%params%" give "a b %params%"; without run arguments the
// params are returned unchanged.
std::string WithRunArguments(const std::string& runArguments, const std::string& params) {
  return runArguments.empty() ? params : runArguments + " " + params;
}

// The RetroArch profile: the shipped page's, or a plain one when the program folder has none.
FoundEmulator RetroArchProfile(const std::vector<FoundEmulator>& profiles) {
  // The first profile naming the retroarch program wins.
  for (const FoundEmulator& one : profiles)
    if (one.profile.ExeName == kRetroArchProgram) return one;
  FoundEmulator plain;
  plain.profile.Name = "RetroArch";
  plain.profile.ExeName = kRetroArchProgram;
  plain.profile.ParamOrder = "%params% %rompath%%rom%";
  return plain;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  // E.g. {"A","B"} gives "A, B"; no names give "".
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

bool CoreServesGroup(const LibretroCore& core, const EmuGroup& group) {
  const std::vector<std::string> wanted = GroupExtensions(group);
  auto plays = [&](const std::string& one) {
    return std::find(core.extensions.begin(), core.extensions.end(), one) != core.extensions.end();
  };
  // A group without extensions is never served.
  if (wanted.empty()) return false;
  // E.g. for "smd md bin gen", a core taking only "bin" misses "smd", and 1*2 >= 4 fails, so it is
  // not served. A core taking 3 of 5 extensions passes with 6 >= 5.
  return plays(wanted.front()) ||
         std::count_if(wanted.begin(), wanted.end(), plays) * 2 >= static_cast<long>(wanted.size());
}

FoundEmulator CoreEmulator(const FoundEmulator& retroarch, const LibretroCore& core, int group) {
  // Starting from the copy carries over RetroArch's program path and profile page.
  FoundEmulator emulator = retroarch;
  emulator.group = group;
  emulator.profile.Name = kRetroArchNamePrefix + core.displayName;
  emulator.profile.Group = std::to_string(group);
  // RetroArch takes a relative core path from its own folder: the core goes in whole.
  emulator.profile.ParamOrder = "-L \"" + core.path + "\" %params% \"%rompath%%rom%\"";
  return emulator;
}

bool IsRetroArchProfile(const FoundEmulator& emulator) {
  return emulator.profile.ExeName == kRetroArchProgram;
}

void FindProgramsByRules(std::vector<FoundEmulator>& emulators, const ProgramRules& rules,
                         const DiscoveryRoots& roots, std::vector<std::string>& problems,
                         std::vector<DiscoveryLine>* lines) {
  // A program is looked for once however many profiles name it.
  std::map<std::string, DiscoveredProgram> known;
  // Keeps programs in first-seen order for the report, while `known` only caches the lookups.
  std::vector<std::pair<std::string, std::vector<std::string>>> programs;
  for (FoundEmulator& emulator : emulators) {
    const std::string& program = emulator.profile.ExeName;
    if (emulator.profile.Name.empty() || program.empty() || IsRetroArchProfile(emulator) ||
        emulator.group == kGroupArcade)
      continue;
    auto it = known.find(program);
    if (it == known.end())
      it = known.emplace(program, DiscoverProgram(rules.For(program), roots, &problems)).first;
    const DiscoveredProgram& found = it->second;
    emulator.programPath = found.path;
    // An empty template falls back to kDefaultParamOrder first. E.g. run arguments "x" give "x
    // %rompath%%rom% %params%".
    if (found.Found() && !found.runArguments.empty())
      emulator.profile.ParamOrder = WithRunArguments(
          found.runArguments,
          emulator.profile.ParamOrder.empty() ? kDefaultParamOrder : emulator.profile.ParamOrder);
    auto same = std::find_if(programs.begin(), programs.end(),
                             [&](const auto& one) { return one.first == program; });
    if (same == programs.end()) same = programs.insert(programs.end(), {program, {}});
    same->second.push_back(emulator.profile.Name);
  }
  // known.at cannot throw here: every program listed was inserted into `known` in the loop.
  if (lines)
    for (const auto& [program, profileNames] : programs)
      lines->push_back({program, known.at(program), JoinNames(profileNames)});
}

std::vector<FoundEmulator> RetroArchCoreEmulators(const std::vector<FoundEmulator>& profiles,
                                                  const std::vector<EmuGroup>& groups,
                                                  const ProgramRules& rules,
                                                  const DiscoveryRoots& roots,
                                                  std::vector<std::string>& problems,
                                                  std::vector<DiscoveryLine>* lines) {
  FoundEmulator retroarch = RetroArchProfile(profiles);
  // RetroArch's line is recorded even when it is missing, so the report shows it as missing.
  const DiscoveredProgram found = DiscoverProgram(rules.For(kRetroArchProgram), roots, &problems);
  if (lines) lines->push_back({kRetroArchProgram, found, retroarch.profile.Name});
  std::vector<FoundEmulator> emulators;
  // Without RetroArch no cores are searched.
  if (!found.Found()) return emulators;
  retroarch.programPath = found.path;
  for (const LibretroCore& core : FindLibretroCores(roots, &problems)) {
    // The template quotes the core path and uses % placeholders, so a quote or % inside the path
    // could not be passed through it.
    if (core.path.find_first_of("\"%") != std::string::npos) {
      problems.push_back(core.path + ": a core path holding \" or % cannot be passed on");
      continue;
    }
    std::vector<std::string> groupNames;
    // Starts at 1, so group 0 never gets a core emulator.
    for (int group = 1; group < static_cast<int>(groups.size()); ++group) {
      if (!CoreServesGroup(core, groups[group])) continue;
      FoundEmulator emulator = CoreEmulator(retroarch, core, group);
      // The run arguments go before the -L template that CoreEmulator built.
      emulator.profile.ParamOrder =
          WithRunArguments(found.runArguments, emulator.profile.ParamOrder);
      emulators.push_back(std::move(emulator));
      groupNames.push_back(groups[group].Name);
    }
    if (!lines) continue;
    DiscoveredProgram coreFound;
    coreFound.program = core.fileName;
    coreFound.path = core.path;
    // The core's line reports kFoundCoreFolder as the rule that found it.
    coreFound.rule = kFoundCoreFolder;
    lines->push_back({"core " + core.fileName, coreFound,
                      core.displayName + (groupNames.empty() ? " plays no group's roms"
                                                             : " for " + JoinNames(groupNames))});
  }
  return emulators;
}

DiscoveredEmulators DiscoverEmulators(const std::string& appFolder,
                                      const std::vector<EmuGroup>& groups,
                                      const DiscoveryRoots& roots) {
  DiscoveredEmulators result;
  ProgramRules rules = ReadProgramRules(appFolder + kProgramRulesFile);
  // Problems from the rules file come first, before lookup and core problems.
  result.problems = std::move(rules.problems);
  const std::vector<FoundEmulator> profiles = ReadProfilePrograms(appFolder, groups);
  for (const FoundEmulator& shipped : profiles)
    if (shipped.group > 0 && !IsRetroArchProfile(shipped)) result.emulators.push_back(shipped);
  FindProgramsByRules(result.emulators, rules, roots, result.problems, &result.lines);
  // Profiles without a name or program were skipped by FindProgramsByRules and got no line; they
  // are removed here.
  std::erase_if(result.emulators, [](const FoundEmulator& one) {
    return one.profile.Name.empty() || one.profile.ExeName.empty();
  });
  for (FoundEmulator& core :
       RetroArchCoreEmulators(profiles, groups, rules, roots, result.problems, &result.lines))
    result.emulators.push_back(std::move(core));
  return result;
}

std::vector<std::string> DiscoveryLineFields(const DiscoveryLine& line) {
  std::string path = line.found.path;
  // Run arguments follow the path after a space, as the program is started.
  if (!line.found.runArguments.empty()) path += " " + line.found.runArguments;
  return {line.what, line.found.Found() ? "found" : "missing", path, line.found.rule, line.detail};
}

}  // namespace zd
