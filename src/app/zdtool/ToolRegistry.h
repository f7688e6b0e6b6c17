#pragma once
// zdtool's commands. Each command file registers itself with a static ToolCommand, so a
// new command needs no change anywhere else.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace zd::tool {

// Exit codes: 0 done, 1 the work failed, 2 the command line was wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct ToolCommand {
  std::string name;   // first word on the command line
  std::string usage;  // the rest of the usage line
  std::string summary;
  // Gets the words after the command name.
  std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)>
      run;
};

std::vector<ToolCommand>& Commands();

struct Registrar {
  explicit Registrar(ToolCommand command) { Commands().push_back(std::move(command)); }
};

// Prints "usage: zdtool NAME USAGE" to `err` and returns kExitUsage.
int UsageError(const ToolCommand& command, std::ostream& err);
const ToolCommand* FindCommand(const std::string& name);

// The folder of the zdtool program, "" when it cannot be told.
std::string ExecutableFolder();

// Takes "--name VALUE" out of `args`; returns false when absent. A flag without its value
// sets `missingValue`.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value,
                bool& missingValue);

}  // namespace zd::tool
