// zdtool zdconfig: the records of a rom's configuration file. zdtool params: what a launch gets
// from a profile and a configuration file, the parameters and the entries for the emulator's
// own file; with --write those entries are written (naming the profile on the command line is
// the leave the front end asks for before writing outside the emulator's folder).
#include <cerrno>
#include <ostream>

#include "app/zdtool/ToolRegistry.h"
#include "emulators/ProfileInfo.h"
#include "launch/modProcessConfiguration.h"
#include "launch/modZdConfigFile.h"
#include "shell/AppState.h"
#include "shell/TextEncoding.h"
#include "shell/ZdError.h"
#include "shell/modMessages.h"

namespace zd::tool {
namespace {

// Escapes control characters, so a tab or line break inside a value cannot break the tab-separated
// columns.
std::string Field(const std::string& text) { return EscapeControlCharacters(text); }

// Declared ahead so that the registrars below can name them.
int RunZdconfig(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
int RunParams(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

const Registrar kZdconfig(ToolCommand{
    "zdconfig", "FILE",
    "list the records of a rom's configuration file (.zdconfig): index, name, value type, "
    "value, option text",
    RunZdconfig});

const Registrar kParams(ToolCommand{
    "params", "PROFILE ZDCONFIG [--emupath DIR] [--write]",
    "the %params% text a launch gets from a profile and a configuration file, then one line "
    "per entry for the emulator's own file (file, section, key, value); --write writes them",
    RunParams});

// The file's records, read no further than they reach; damage goes to `err` and gives false.
bool LoadRecords(const std::string& path, ZdConfigContents& contents, std::ostream& err) {
  try {
    std::optional<ZdConfigContents> read = ReadZdConfigFile(path);
    // A file that does not exist comes back empty. It is turned into the errno not-found error, so
    // it takes the same reporting path as other read errors.
    if (!read) throw ZdError::FromErrno(ENOENT, path);
    contents = std::move(*read);
  } catch (const ZdError& error) {
    err << "zdtool: " << error.Description() << "\n";
    return false;
  }
  // Damaged contents still keep the records read before the damage. Callers therefore use those
  // records but exit with failure.
  if (contents.damage.empty()) return true;
  err << "zdtool: " << path << " is damaged (" << contents.damage << ")\n";
  return false;
}

int RunZdconfig(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  if (words.size() != 1) return UsageError(*FindCommand("zdconfig"), err);
  ZdConfigContents contents;
  const bool whole = LoadRecords(words[0], contents, err);
  // The header line is printed even when the file could not be read.
  out << "Index\tName\tType\tValue\tOptionText\n";
  for (size_t i = 0; i < contents.records.size(); ++i) {
    const SettingRecord& record = contents.records[i];
    out << i << '\t' << Field(record.Name) << '\t' << record.Value.type << '\t'
        << Field(SettingText(record.Value)) << '\t' << Field(record.CheckValue) << '\n';
  }
  return whole ? kExitOk : kExitFailed;
}

int RunParams(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const ToolCommand& command = *FindCommand("params");
  std::vector<std::string> args = words;
  std::string emulatorFolder;
  bool missingValue = false;
  TakeOption(args, "--emupath", emulatorFolder, missingValue);
  bool write = false;
  // The assignment inside the && runs only for a "--write" word. It sets the flag and marks that
  // word for removal; every other word stays.
  std::erase_if(args, [&](const std::string& word) { return word == "--write" && (write = true); });
  if (missingValue || args.size() != 2) return UsageError(command, err);

  ProfileInfo profile;
  try {
    profile = ReadProfileInfo(args[0]);
  } catch (const ZdError& error) {
    err << "zdtool: " << error.Description() << "\n";
    return kExitFailed;
  }
  ZdConfigContents contents;
  // A damaged or missing configuration file does not stop the plan. The plan is built from
  // whatever records were read, and the failure shows only in the exit code.
  bool failed = !LoadRecords(args[1], contents, err);

  // CurrentConfigPathFolders gets the --emupath folder, which is empty when the option was not
  // given.
  const ConfigurationPlan plan =
      PlanConfiguration(profile, contents.records, CurrentConfigPathFolders(emulatorFolder));
  out << plan.parameters << "\n";
  for (const EmulatorFileEntry& entry : plan.entries)
    out << Field(plan.targetPath) << '\t' << Field(entry.section) << '\t' << Field(entry.key)
        << '\t' << Field(entry.value) << '\n';
  for (const std::string& refusal : plan.refusals) err << "zdtool: " << refusal << "\n";
  if (!plan.missingFile.empty()) err << "zdtool: " << plan.missingFile << "\n";
  // Refusals and a missing emulator file make the exit fail, but the parameters and entries above
  // have still been printed.
  failed = failed || !plan.refusals.empty() || !plan.missingFile.empty();
  // Writing needs both --write and the plan's consent. --write with mayWrite false writes nothing
  // and does not by itself count as failure.
  if (write && plan.mayWrite) {
    ConsoleHost host;
    AppState state(host);
    try {
      WriteEmulatorFile(state, plan.targetPath, plan.style, plan.entries);
    } catch (const ZdError& error) {
      err << "zdtool: " << error.Description() << "\n";
      failed = true;
    }
  }
  return failed ? kExitFailed : kExitOk;
}

}  // namespace
}  // namespace zd::tool
