#include "RunZdtool.h"

#include <sys/wait.h>

#include <cstdio>

namespace zd::test {

ToolRun RunZdtool(const std::string& arguments) {
  const std::string command = std::string("'") + ZD_ZDTOOL_PATH + "' " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ToolRun run{-1, ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace zd::test
