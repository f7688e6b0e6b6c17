// Starting a child with posix_spawn: glibc starts it vfork-like without running any code of
// ours in the child, which keeps it safe in a program with threads, and reports a failed exec
// with its errno (ENOEXEC included: there is no fallback to /bin/sh).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>

#include <algorithm>
#include <string_view>
#include <thread>

#include "platform/modProcess.h"

extern char** environ;

namespace zd {
namespace {

std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& variables) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    std::string_view name = text.substr(0, text.find('='));
    bool replaced = std::any_of(variables.begin(), variables.end(),
                                [&](const auto& variable) { return variable.first == name; });
    if (!replaced) entries.emplace_back(text);
  }
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

std::vector<char*> NullTerminatedPointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  pointers.reserve(words.size() + 1);
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// What the child finds at its start: /dev/null as stdin, the output file (if any) as stdout
// and stderr, its own folder, and no descriptor of ours beyond 0 to 2.
int AddFileActions(posix_spawn_file_actions_t& actions, const ProcessRequest& request) {
  int error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (error == 0 && !request.outputFile.empty()) {
    // Opened before the folder change, so a relative name means the same file as for us.
    error = posix_spawn_file_actions_addopen(&actions, 1, request.outputFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error == 0) error = posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  if (error == 0 && !request.workingFolder.empty())
    error = posix_spawn_file_actions_addchdir_np(&actions, request.workingFolder.c_str());
  if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  return error;
}

// A new session, so the child outlives the front end and can be ended as a group; no blocked
// signals and default actions for all, whatever the front end ignores or handles itself.
int SetAttributes(posix_spawnattr_t& attributes) {
  sigset_t none;
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  int error = posix_spawnattr_setsigmask(&attributes, &none);
  if (error == 0) error = posix_spawnattr_setsigdefault(&attributes, &all);
  if (error == 0)
    error = posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  return error;
}

StartedProcess Spawn(const ProcessRequest& request) {
  // Everything is built before the spawn: the child only runs glibc's own code.
  std::vector<std::string> words{request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv = NullTerminatedPointers(words);
  std::vector<std::string> environment = ChildEnvironment(request.environment);
  std::vector<char*> envp = NullTerminatedPointers(environment);

  StartedProcess started;
  posix_spawn_file_actions_t actions;
  if ((started.error = posix_spawn_file_actions_init(&actions)) != 0) return started;
  posix_spawnattr_t attributes;
  if ((started.error = posix_spawnattr_init(&attributes)) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return started;
  }
  started.error = AddFileActions(actions, request);
  if (started.error == 0) started.error = SetAttributes(attributes);
  pid_t pid = -1;
  if (started.error == 0)
    started.error =
        posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (started.error == 0) started.pid = pid;
  return started;
}

}  // namespace

StartedProcess StartProcess(const ProcessRequest& request) {
  if (request.nice == kNoNiceChange) return Spawn(request);
  // A child takes the nice value of the thread that starts it. Setting it on the child after
  // the start would miss threads the child starts at once, and changing the calling thread
  // could not be undone without privilege; so a short-lived thread of its own starts it.
  StartedProcess started;
  std::thread starter([&] {
    // PRIO_PROCESS with 0 means the calling thread on Linux. A refusal leaves ours.
    setpriority(PRIO_PROCESS, 0, request.nice);
    started = Spawn(request);
  });
  starter.join();
  return started;
}

}  // namespace zd
