/*
 * Starts a program with posix_spawn, with its standard output and error sent to two pipes. The
 * pipes are read in a poll loop that also checks with waitpid whether the child has ended, and
 * whileRunning is called about every 100 ms while it runs. The environment is this process's own
 * with the requested changes laid over it. The result keeps -1 and empty outputs when a pipe or
 * the spawn fails.
 */
#include "RunTool.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>

#include "TestPaths.h"

extern char** environ;

namespace zd::test {

namespace {

// Serves both as the poll timeout and as the least gap between whileRunning calls.
constexpr int kLookEveryMs = 100;

// This process's environment with `changes` laid over it.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
  std::vector<std::string> entries;
  // The name keeps its '=', so "PATH=" never matches "PATHS=...". A bare "LANG" also yields
  // "LANG=", so it removes LANG.
  auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')) + "="; };
  for (char** entry = environ; *entry; ++entry) {
    const std::string current = *entry;
    bool replaced = false;
    for (const std::string& change : changes) replaced = replaced || name(change) == name(current);
    if (!replaced) entries.push_back(current);
  }
  // Only changes that contain '=' are added, so {"HOME=/x", "LANG"} replaces HOME and drops LANG.
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) entries.push_back(change);
  return entries;
}

// The pointers point into `words`, which must outlive them and must not grow. The null at the end
// closes the array as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ToolResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const RunOptions& options) {
  ToolResult result;
  int outPipe[2], errPipe[2];
  if (::pipe(outPipe) != 0) return result;
  if (::pipe(errPipe) != 0) {
    ::close(outPipe[0]);
    ::close(outPipe[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's write ends become its descriptors 1 and 2, and the read ends are closed in the
  // child.
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, outPipe[0]);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);

  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = Pointers(words);
  std::vector<std::string> environment = Environment(options.environment);
  std::vector<char*> envp = Pointers(environment);
  pid_t child = -1;
  int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(outPipe[1]);
  ::close(errPipe[1]);

  if (spawned != 0) {
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    return result;
  }
  // Both pipes are drained together so that neither side can fill up and stall the child.
  // The child's end is what counts: a helper process it leaves behind may hold the pipes.
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int status = 0;
  bool ended = false;
  auto lastLook = std::chrono::steady_clock::now();
  while (true) {
    // Until the child has ended, poll waits up to 100 ms. After that the timeout is 0, so whatever
    // is left is drained without waiting.
    const int ready = ::poll(fds, 2, ended ? 0 : kLookEveryMs);
    // Once the child has ended and nothing is ready at once, the loop stops, even if a leftover
    // helper still holds a pipe open.
    if (ready <= 0 && ended) break;
    for (int i = 0; ready > 0 && i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      // End of file or an error closes that pipe, and -1 makes poll skip it.
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
    // Both pipes closed before the child was reaped, so waitpid blocks here until it ends.
    if (fds[0].fd < 0 && fds[1].fd < 0 && !ended) {
      ended = ::waitpid(child, &status, 0) == child;
      break;
    }
    if (!ended) ended = ::waitpid(child, &status, WNOHANG) == child;
    const auto now = std::chrono::steady_clock::now();
    if (!ended && options.whileRunning &&
        now - lastLook >= std::chrono::milliseconds(kLookEveryMs)) {
      lastLook = now;
      options.whileRunning(child);
    }
  }
  for (pollfd& fd : fds)
    if (fd.fd >= 0) ::close(fd.fd);
  // Only a reaped child fills these. A child ended by a signal keeps exitCode -1 and sets
  // endedBySignal.
  if (ended) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.endedBySignal = WTERMSIG(status);
  }
  return result;
}

ToolResult RunZdtoolWithoutShell(const std::vector<std::string>& arguments) {
  return RunProgram(ZD_ZDTOOL_PATH, arguments);
}

// SigCgt is a hex mask in which signal n is bit n-1, so SIGTERM (15) is bit 14, 0x4000. A missing
// process or line gives false.
bool HandlesTerminate(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

}  // namespace zd::test
