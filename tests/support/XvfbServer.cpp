/*
 * Starts a private Xvfb for a test and learns which display it took. The parent forks, the child
 * execs Xvfb with -displayfd set to a pipe, and the parent reads the display number from that
 * pipe. Any failure leaves Display() empty and puts a reason in Error(). The destructor stops the
 * child with SIGTERM and reaps it.
 */
#include "XvfbServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace zd::test {

std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  // The command's exit status is never looked at, only what it printed.
  if (!pipe) return output;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

XvfbServer::XvfbServer(const std::string& screen) {
  // command -v prints nothing when Xvfb is not on PATH, so empty output means it is not installed.
  const std::string xvfb = CommandOutput("command -v Xvfb");
  if (xvfb.empty()) {
    error_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  // Xvfb picks a free display itself and names it on the pipe once it takes connections, so
  // test programs running side by side never race for a number.
  int ready[2];
  if (::pipe(ready) != 0) {
    error_ = "no pipe for Xvfb";
    return;
  }
  const pid_t pid = ::fork();
  // In the child, the pipe's write end stays open for Xvfb; if exec fails, exit code 127 ends the
  // child.
  if (pid == 0) {
    ::setsid();
    ::close(ready[0]);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string fd = std::to_string(ready[1]);
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  // The parent closed its write end first, so if the child dies, read() sees end of file instead
  // of waiting.
  if (pid < 0) {
    ::close(ready[0]);
    error_ = "Xvfb could not be started";
    return;
  }
  // pid_ is set before the display is known, so the destructor still ends the server if naming
  // fails.
  pid_ = pid;
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // Reads until a newline arrives, waiting up to 20 seconds per poll; a poll timeout, a closed
  // pipe or a read error ends the loop early.
  while (number.find('\n') == std::string::npos && ::poll(&wait, 1, 20000) > 0) {
    char buffer[16];
    const ssize_t got = ::read(ready[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<size_t>(got));
  }
  ::close(ready[0]);
  const size_t end = number.find('\n');
  // An empty number before the newline is rejected too; "93\n" gives the display ":93".
  if (end == std::string::npos || end == 0) {
    error_ = "Xvfb did not name its display";
    return;
  }
  display_ = ":" + number.substr(0, end);
}

XvfbServer::~XvfbServer() {
  // Only a server that was really forked is signalled; waitpid then reaps it so it does not linger
  // as a zombie.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace zd::test
