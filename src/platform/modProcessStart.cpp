// Starting a child with fork and execve. The child runs system calls only, so a front end
// with threads is safe; a failed exec comes back as its errno through a close-on-exec pipe
// (ENOEXEC included: a file the system cannot run is never handed to /bin/sh).
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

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

// Signal actions and the mask are set through the system calls themselves: glibc's wrappers
// keep its own two internal signals out of reach, and a front end that was itself started by
// posix_spawn has them ignored, which exec would pass on. An all-zero action is SIG_DFL with
// no flags on every architecture; an all-zero set is empty.
constexpr size_t kKernelSignalSetBytes = (NSIG - 1) / 8;
constexpr unsigned char kZeros[64] = {};

// Runs in the forked child: system calls only, nothing that allocates or takes a lock. A
// failure is written to errorPipe and the child ends; the parent reads it.
[[noreturn]] void RunChild(const ProcessRequest& request, char* const* argv, char* const* envp,
                           int errorPipe) {
  auto fail = [errorPipe](int error) {
    ssize_t written = ::write(errorPipe, &error, sizeof error);
    (void)written;
    ::_exit(127);
  };
  for (int sig = 1; sig < NSIG; ++sig)
    ::syscall(SYS_rt_sigaction, sig, kZeros, nullptr, kKernelSignalSetBytes);
  ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, kZeros, nullptr, kKernelSignalSetBytes);
  // A session of its own: it outlives the front end and can be ended as a group.
  if (::setsid() < 0) fail(errno);
  // A refusal (raising priority without privilege) leaves the child at our nice.
  if (request.nice != kNoNiceChange) ::setpriority(PRIO_PROCESS, 0, request.nice);
  int input = ::open("/dev/null", O_RDONLY);
  if (input < 0 || ::dup2(input, 0) < 0) fail(errno);
  if (!request.outputFile.empty()) {
    // Opened before the folder change, so a relative name means the same file as for us.
    int output = ::open(request.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0 || ::dup2(output, 1) < 0) fail(errno);
    if (request.errorFile.empty() && ::dup2(output, 2) < 0) fail(errno);
  }
  if (!request.errorFile.empty()) {
    int errors = ::open(request.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors < 0 || ::dup2(errors, 2) < 0) fail(errno);
  }
  if (!request.workingFolder.empty() && ::chdir(request.workingFolder.c_str()) < 0) fail(errno);
  // Every descriptor but 0 to 2 goes, close-on-exec or not; the error pipe closes at exec.
  ::close_range(3, static_cast<unsigned>(errorPipe) - 1, 0);
  ::close_range(static_cast<unsigned>(errorPipe) + 1, ~0U, 0);
  ::execve(request.program.c_str(), argv, envp);
  fail(errno);
  ::_exit(127);
}

}  // namespace

StartedProcess StartProcess(const ProcessRequest& request) {
  // Everything the child needs is built before the fork: after it only system calls run.
  std::vector<std::string> words{request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv = NullTerminatedPointers(words);
  std::vector<std::string> environment = ChildEnvironment(request.environment);
  std::vector<char*> envp = NullTerminatedPointers(environment);

  StartedProcess started;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) < 0) {
    started.error = errno;
    return started;
  }
  // The child's end must stay clear of 0 to 2, which the child fills itself.
  if (pipeEnds[1] < 3) {
    int moved = ::fcntl(pipeEnds[1], F_DUPFD_CLOEXEC, 3);
    ::close(pipeEnds[1]);
    pipeEnds[1] = moved;
    if (moved < 0) {
      started.error = errno;
      ::close(pipeEnds[0]);
      return started;
    }
  }
  // No handler of ours may run in the child before it has set every action to the default.
  sigset_t all, ours;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &ours);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    RunChild(request, argv.data(), envp.data(), pipeEnds[1]);
  }
  int forkError = errno;
  pthread_sigmask(SIG_SETMASK, &ours, nullptr);
  ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(pipeEnds[0]);
    started.error = forkError;
    return started;
  }
  // The pipe closes at a successful exec; before that the child writes why it failed.
  int childError = 0;
  ssize_t got;
  do {
    got = ::read(pipeEnds[0], &childError, sizeof childError);
  } while (got < 0 && errno == EINTR);
  ::close(pipeEnds[0]);
  if (got == static_cast<ssize_t>(sizeof childError)) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    started.error = childError;
    return started;
  }
  started.pid = pid;
  return started;
}

}  // namespace zd
