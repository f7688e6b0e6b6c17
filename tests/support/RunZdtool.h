#pragma once
// Runs the built zdtool as a user runs it, for tests of its commands.
#include <string>

namespace zd::test {

struct ToolRun {
  int exitCode;
  std::string out;  // standard output; standard error is dropped
};

// `arguments` is passed through the shell as it stands: quote paths.
ToolRun RunZdtool(const std::string& arguments);

}  // namespace zd::test
