#pragma once
// Runs a built program with the given arguments, each one word (no shell in between), and
// collects both its outputs and how it ended.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace zd::test {

struct ToolResult {
  int exitCode = -1;      // -1 when it did not end normally
  int endedBySignal = 0;  // the signal that ended it, 0 when it exited
  std::string out;
  std::string err;
};

struct RunOptions {
  // "NAME=value" entries added to (or replacing those of) this process's environment; a bare
  // "NAME" removes that variable.
  std::vector<std::string> environment;
  // Called now and then while the program runs (to look at it or signal it).
  std::function<void(pid_t)> whileRunning;
};

ToolResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const RunOptions& options = {});
ToolResult RunZdtoolWithoutShell(const std::vector<std::string>& arguments);

// True once `pid` handles SIGTERM itself: the front end sets that up when its main window is up.
bool HandlesTerminate(pid_t pid);

}  // namespace zd::test
