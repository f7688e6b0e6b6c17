#pragma once
// Starting outside programs (emulators, plug-ins, archivers, Mame) and watching them by their
// process id. No shell is ever involved: a program and its argument list are handed to the
// system as they are. Every routine here is safe to call from any thread of the front end.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace zd {

// A nice value outside the range the system accepts: the child keeps the front end's own.
inline constexpr int kNoNiceChange = 100;

struct ProcessRequest {
  std::string program;                 // exec'd as given (absolute path); never through a shell
  std::vector<std::string> arguments;  // argv[1..]; argv[0] is `program`
  std::string workingFolder;           // the child's folder (the front end never changes its own)
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of our own
  std::string outputFile;    // not empty: stdout and stderr go to this file, emptied first
  std::string errorFile;     // not empty: stderr goes here instead, emptied first
  int nice = kNoNiceChange;  // nice value for the child; a refusal is ignored
};

// The child runs in a new session with /dev/null as stdin, only descriptors 0 to 2, an empty
// signal mask and default signal actions. error is the errno of a failed start (a failed
// exec, folder change or output file open), with pid -1.
struct StartedProcess {
  int pid = -1;
  int error = 0;
};
StartedProcess StartProcess(const ProcessRequest& request);

struct ProcessState {
  bool running = true;
  bool signalled = false;
  int exitStatus = 0;
  int signal = 0;
};

// Non-blocking. Once the child has ended its state is kept and returned on every later call.
// A pid that is no child of ours (or one handed to StopWatching) counts as ended with status 0.
ProcessState PollProcess(int pid);
// Blocks until the child ends or the time-out passes, whichever comes first.
ProcessState WaitForProcess(int pid, std::chrono::milliseconds timeout);
// No one asks about this child any more; it is still reaped when it ends (it leaves no
// zombie), and no other child's status is taken.
void StopWatching(int pid);
// Sends sig to the child's whole process group (it leads its own session).
void EndProcessGroup(int pid, int sig);

// The nice value for the "Priority" setting: "0" Normal, "1" Idle, "2" High, "3" Realtime;
// anything else gives kNoNiceChange.
int NiceForPriority(const std::string& priorityValue);
// Gives every thread of a running process the nice value (on Linux nice belongs to each
// thread). A refusal for lack of privilege is ignored; kNoNiceChange does nothing.
void SetProcessNice(int pid, int nice);

// "exit status 3", "ended by signal 11 (Segmentation fault)", "running".
std::string DescribeExit(const ProcessState& state);

}  // namespace zd
