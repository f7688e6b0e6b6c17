#pragma once
// Runs the built zdtool with the given arguments, each one word (no shell in between), and
// collects both its outputs and its exit code.
#include <string>
#include <vector>

namespace zd::test {

struct ToolResult {
  int exitCode = -1;  // -1 when it did not end normally
  std::string out;
  std::string err;
};

ToolResult RunZdtoolWithoutShell(const std::vector<std::string>& arguments);

}  // namespace zd::test
