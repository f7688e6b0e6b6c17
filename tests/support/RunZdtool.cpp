/*
 * Runs the built zdtool in one of two ways. One goes through popen and a shell, which collects
 * standard output only, with standard error thrown away. The other uses posix_spawn with one word
 * per argument and sends standard output and error to files in a temporary folder. Those files are
 * read after the child has been waited for.
 */
#include "RunZdtool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

#include "TempDir.h"
#include "TestPaths.h"

extern char** environ;

namespace zd::test {

ToolRun RunShellCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  // exitCode stays -1 when popen fails.
  ToolRun run{-1, "", ""};
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = pclose(pipe);
  // A command ended by a signal gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

ToolRun RunZdtool(const std::string& arguments) {
  // Only the tool's path is quoted, so a build folder with spaces still works, while `arguments`
  // reach the shell as they stand.
  return RunShellCommand(std::string("'") + ZD_ZDTOOL_PATH + "' " + arguments + " 2>/dev/null");
}

ToolRun RunZdtoolArgs(const std::vector<std::string>& words) {
  TempDir dir;
  const std::string outPath = dir.File("out"), errPath = dir.File("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Files rather than pipes, so the child can write any amount without blocking and nothing has to
  // be drained while it runs. The folder is new, so O_CREAT without O_TRUNC starts from empty
  // files.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  std::vector<std::string> argvWords{ZD_ZDTOOL_PATH};
  argvWords.insert(argvWords.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : argvWords) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  // argv[0] serves as the program path too, and the environment is passed on unchanged.
  const int failure = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ToolRun run{-1, "", ""};
  if (failure != 0) return run;
  int status = 0;
  // Blocks with no time limit until zdtool ends.
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace zd::test
