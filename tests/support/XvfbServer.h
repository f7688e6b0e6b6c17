#pragma once
// An X server of the test's own (Xvfb) for tests that start real programs with windows. Xvfb
// chooses a free display itself (-displayfd), so test programs running side by side do not
// meet; the server is ended by its pid with the object.
#include <string>

namespace zd::test {

class XvfbServer {
 public:
  // `screen` is Xvfb's screen 0: width x height x depth.
  explicit XvfbServer(const std::string& screen = "1024x768x24");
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
