// Watching and reaping children, always by their own pid: waitpid(-1) or a SIGCHLD handler
// would take the statuses of children that other parts of the program wait for.
#include "platform/modProcess.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace zd {
namespace {

// Children that have ended and been reaped, with how they ended: a pid's status can be taken
// from the system only once, and callers poll again after the end.
struct EndedChildren {
  std::mutex mutex;
  std::map<int, ProcessState> states;
};

EndedChildren& Ended() {
  static EndedChildren ended;
  return ended;
}

ProcessState FromWaitStatus(int status) {
  ProcessState state;
  state.running = false;
  if (WIFSIGNALED(status)) {
    state.signalled = true;
    state.signal = WTERMSIG(status);
  } else {
    state.exitStatus = WEXITSTATUS(status);
  }
  return state;
}

ProcessState NotOurChild() {
  ProcessState state;
  state.running = false;
  return state;
}

}  // namespace

ProcessState PollProcess(int pid) {
  // 0 and negative pids would make waitpid reap any child of ours.
  if (pid <= 0) return NotOurChild();
  EndedChildren& ended = Ended();
  std::lock_guard lock(ended.mutex);
  auto known = ended.states.find(pid);
  if (known != ended.states.end()) return known->second;
  int status = 0;
  pid_t result;
  do {
    result = ::waitpid(pid, &status, WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return ProcessState{};
  if (result < 0) return NotOurChild();
  ProcessState state = FromWaitStatus(status);
  ended.states[pid] = state;
  return state;
}

ProcessState WaitForProcess(int pid, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  // milliseconds::max() stands for "until it ends"; the deadline must not overflow.
  const Clock::time_point deadline =
      Clock::now() + std::min<std::chrono::milliseconds>(timeout, std::chrono::hours(24 * 365));
  ProcessState state = PollProcess(pid);
  if (!state.running) return state;
  // An unreaped child keeps its pid, so the descriptor is for this child even if it has just
  // ended; it becomes readable when the child ends. (glibc 2.36's <sys/pidfd.h> lacks C++
  // linkage, hence the system call itself.)
  int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  while (state.running) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    if (descriptor >= 0) {
      pollfd watched{descriptor, POLLIN, 0};
      ::poll(&watched, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
    } else {
      // Without pidfd (an old kernel or a filter) short naps stand in.
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
    state = PollProcess(pid);
  }
  if (descriptor >= 0) ::close(descriptor);
  return state;
}

void StopWatching(int pid) {
  if (pid <= 0) return;
  {
    EndedChildren& ended = Ended();
    std::lock_guard lock(ended.mutex);
    if (ended.states.erase(pid) > 0) return;
  }
  // A small thread waits for this one child alone and lets it go; it ends with the child.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

void EndProcessGroup(int pid, int sig) {
  // kill(-1) would reach every process we may signal, kill(0) our own group.
  if (pid <= 1) return;
  ::kill(-pid, sig);
}

int NiceForPriority(const std::string& priorityValue) {
  if (priorityValue == "0") return 0;
  if (priorityValue == "1") return 19;
  if (priorityValue == "2") return -5;
  if (priorityValue == "3") return -10;
  return kNoNiceChange;
}

void SetProcessNice(int pid, int nice) {
  if (pid <= 0 || nice == kNoNiceChange) return;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // Threads started while the list is read are caught by another pass.
  std::set<int> done;
  for (int pass = 0; pass < 8; ++pass) {
    bool foundNew = false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(tasks, error), end; !error && it != end;
         it.increment(error)) {
      int tid = std::atoi(it->path().filename().c_str());
      if (tid <= 0 || !done.insert(tid).second) continue;
      foundNew = true;
      // A refusal (raising priority without privilege) leaves the thread as it was.
      ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
    }
    if (!foundNew) break;
  }
}

std::string DescribeExit(const ProcessState& state) {
  if (state.running) return "running";
  if (!state.signalled) return "exit status " + std::to_string(state.exitStatus);
  std::string text = "ended by signal " + std::to_string(state.signal);
  if (const char* description = sigdescr_np(state.signal))
    text += std::string(" (") + description + ")";
  return text;
}

}  // namespace zd
