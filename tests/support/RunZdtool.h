#pragma once
// Runs the built zdtool as a user runs it, for tests of its commands.
#include <string>
#include <vector>

namespace zd::test {

struct ToolRun {
  int exitCode;
  std::string out;  // standard output
  std::string err;  // standard error (only from the word-list form)
};

// Runs a shell command line and collects its standard output and exit code.
ToolRun RunShellCommand(const std::string& command);
// `arguments` is passed through the shell as it stands: quote paths.
ToolRun RunZdtool(const std::string& arguments);
// `words` go to zdtool as they are, without a shell; standard error is kept too.
ToolRun RunZdtoolArgs(const std::vector<std::string>& words);

}  // namespace zd::test
