#pragma once
// An X server of the test's own (Xvfb) for tests that start real emulators with windows. It
// takes the first free display number from a start that depends on the process, so that test
// programs running side by side do not meet, and ends with the object.
#include <string>

namespace zd::test {

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":93"; empty when no server could be started (Error() says why).
  const std::string& Display() const { return display_; }
  const std::string& Error() const { return error_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string error_;
};

// The output of a command run through /bin/sh (test set-up only), "" when it failed.
std::string CommandOutput(const std::string& command);

}  // namespace zd::test
