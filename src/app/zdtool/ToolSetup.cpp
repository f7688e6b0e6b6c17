// zdtool setup: the groups, emulators, plug-ins and archivers of a program folder, read as the
// front end reads them at start-up (without changing any file).
#include <ostream>

#include "app/zdtool/ToolPluginTable.h"
#include "app/zdtool/ToolRegistry.h"
#include "emulators/modSetupData.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"

namespace zd::tool {
namespace {

// Every text column passes through here, so no setup value can put control characters in the
// output.
std::string Field(const std::string& text) { return EscapeControlCharacters(text); }
// Booleans are printed as "True" and "False".
const char* Flag(bool value) { return value ? "True" : "False"; }

void PrintGroups(const SetupTables& t, std::ostream& out) {
  out << "Group\tName\tShortName\tExtensions\tDisplayed\tLargeIconPath\tSmallIconPath\t"
         "IconIndex\tNameOffset\tNameLength\tAlphaTest\n";
  // The Group column is the group's position in the table.
  for (size_t i = 0; i < t.groups.size(); ++i) {
    const EmuGroup& g = t.groups[i];
    out << i << '\t' << Field(g.Name) << '\t' << Field(g.ShortName) << '\t' << Field(g.Extensions)
        << '\t' << Flag(g.Displayed) << '\t' << Field(g.LargeIconPath) << '\t'
        << Field(g.SmallIconPath) << '\t' << g.IconIndex << '\t' << g.NameOffset << '\t'
        << g.NameLength << '\t' << Flag(g.AlphaTest) << '\n';
  }
}

void PrintEmulators(const SetupTables& t, std::ostream& out) {
  out << "Group\tIndex\tDefault\tName\tProgramPath\tExeName\tParamOrder\tProfilePath\n";
  for (size_t g = 0; g < t.emulatorLists.size(); ++g) {
    const EmulatorList& list = t.emulatorLists[g];
    // Groups without emulators print no rows; the Group column is the list's position, so it
    // matches the Group column of [groups].
    if (!list.HasEmulators()) continue;
    for (size_t i = 0; i < list.Emulators.size(); ++i) {
      const Emulator& e = list.Emulators[i];
      // Exactly the row whose index equals DefaultEmulator is marked True. The cast makes the
      // comparison between ints.
      out << g << '\t' << i << '\t' << Flag(static_cast<int>(i) == list.DefaultEmulator) << '\t'
          << Field(e.Name) << '\t' << Field(e.ProgramPath) << '\t' << Field(e.ExeName) << '\t'
          << Field(e.ParamOrder) << '\t' << Field(e.ProfilePath) << '\n';
    }
  }
}

void PrintArchivers(const SetupTables& t, std::ostream& out) {
  // The row names stand for indexes 0, 1 and 2 of ProgramPaths and ExtractParams.
  const char* names[] = {"ARJ", "RAR", "LHA"};
  out << "Archiver\tProgramPath\tExtractParams\n";
  for (int i = 0; i < 3; ++i)
    out << names[i] << '\t' << Field(t.archivers.ProgramPaths[i]) << '\t'
        << Field(t.archivers.ExtractParams[i]) << '\n';
}

int DumpSetup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  static const ToolCommand* self = FindCommand("setup");
  if (args.size() != 1) return UsageError(*self, err);
  ConsoleHost host;
  AppState state(host);
  // HOME is used as given; unlike the plugins command, no separator is added.
  state.appDir = args[0];
  SetupTables tables = ReadSetupTables(state, false);
  // Each part starts with a bracketed header and is separated from the part before by a blank
  // line.
  out << "[groups]\n";
  PrintGroups(tables, out);
  out << "\n[emulators]\n";
  PrintEmulators(tables, out);
  out << "\n[plugins]\n";
  PrintPluginTable(tables.plugins, out);
  out << "\n[archivers]\n";
  PrintArchivers(tables, out);
  return kExitOk;
}

const Registrar registrar({"setup", "HOME",
                           "prints the groups, emulators, plug-ins and archivers of a program "
                           "folder, each part as tab-separated lines under a header line",
                           DumpSetup});

}  // namespace

// Defined outside the unnamed namespace, so the plugins command can call it too. Index is the
// position in the vector, so skipping the empty record leaves a gap in the numbers.
void PrintPluginTable(const std::vector<Plugin>& plugins, std::ostream& out) {
  out << "Index\tName\tProgramPath\tGroup\tAuthor\tVersion\tComments\tEmulatorSwitches\tMisc\n";
  for (size_t i = 0; i < plugins.size(); ++i) {
    const Plugin& p = plugins[i];
    if (p == Plugin{}) continue;  // the empty record that stands for "no plug-ins"
    out << i << '\t' << Field(p.Name) << '\t' << Field(p.ProgramPath) << '\t' << p.Group << '\t'
        << Field(p.Author) << '\t' << Field(p.Version) << '\t' << Field(p.Comments) << '\t'
        << Field(p.EmulatorSwitches) << '\t' << Field(p.Misc) << '\n';
  }
}

}  // namespace zd::tool
