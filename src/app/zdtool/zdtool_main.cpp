// zdtool: the front end's own logic on the command line, without windows.
#include <filesystem>
#include <iostream>

#include "app/zdtool/ToolRegistry.h"
#include "shell/TextEncoding.h"

namespace zd::tool {

// A function-local static, built on first use, so code that runs before main still finds the list
// constructed.
std::vector<ToolCommand>& Commands() {
  static std::vector<ToolCommand> commands;
  return commands;
}

const ToolCommand* FindCommand(const std::string& name) {
  // Searches in registration order; the first command with the name wins.
  for (const ToolCommand& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

int UsageError(const ToolCommand& command, std::ostream& err) {
  err << "usage: zdtool " << command.name << " " << command.usage << "\n";
  return kExitUsage;
}

// Only the first occurrence of name is handled. Example: {"--home", "/x", "a"} leaves {"a"}, sets
// value to "/x" and returns true; {"a", "--home"} leaves {"a"}, sets missingValue and returns
// false. value is untouched unless a value was found.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value,
                bool& missingValue) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != name) continue;
    if (i + 1 >= args.size()) {
      missingValue = true;
      args.erase(args.begin() + static_cast<long>(i));
      return false;
    }
    value = args[i + 1];
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    return true;
  }
  return false;
}

std::string ExecutableFolder() {
  std::error_code failure;
  // /proc/self/exe is the running executable's link on Linux; if it cannot be read, an empty
  // folder is returned.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  return failure ? std::string() : self.parent_path().string();
}

namespace {

void PrintHelp(std::ostream& out) {
  out << "zdtool " << ZD_VERSION << ": Zephyrdeck's logic on the command line\n\ncommands:\n";
  for (const ToolCommand& command : Commands())
    out << "  zdtool " << command.name << " " << command.usage << "\n      " << command.summary
        << "\n";
}

}  // namespace
}  // namespace zd::tool

int main(int argc, char** argv) {
  using namespace zd::tool;
  std::vector<std::string> words(argv + 1, argv + argc);
  // With no words, help goes to stderr with kExitUsage; an explicit help request goes to stdout
  // and succeeds.
  if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintHelp(words.empty() ? std::cerr : std::cout);
    return words.empty() ? kExitUsage : kExitOk;
  }
  // Only the first word is checked, so "--version" after a command name reaches that command.
  if (words[0] == "--version") {
    std::cout << "zdtool " << ZD_VERSION << "\n";
    return kExitOk;
  }
  const ToolCommand* command = FindCommand(words[0]);
  if (!command) {
    std::cerr << "zdtool: unknown command \"" << zd::EscapeControlCharacters(words[0])
              << "\" (zdtool --help lists them)\n";
    return kExitUsage;
  }
  // The command name is dropped so each command sees only its own arguments.
  words.erase(words.begin());
  try {
    return command->run(words, std::cout, std::cerr);
  } catch (const std::exception& failure) {
    std::cerr << "zdtool " << command->name << ": " << zd::EscapeControlCharacters(failure.what())
              << "\n";
    return kExitFailed;
  }
}
