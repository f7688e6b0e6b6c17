#pragma once
// Starting the stand-in emulator (tests/platform/programs/RecorderProgram.cpp) and reading
// back what it recorded about its start.
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/modProcess.h"

namespace zd::test {

struct Recording {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // "NAME=value" entries
  std::map<std::string, std::string> fields;

  std::string Field(const std::string& name) const;
  std::optional<std::string> Variable(const std::string& name) const;
  std::vector<int> Descriptors() const;  // numbers of the open descriptors
  std::vector<int> ThreadNices() const;  // the nice of every thread
};
Recording ReadRecording(const std::string& path);

// A request for the recorder that records into folder/record.
ProcessRequest RecorderRequest(const TempDir& folder, std::vector<std::string> arguments = {});
// Starts it, waits for its end, and reads its record; the test fails when it does not start
// or does not end with status 0.
Recording RunRecorder(const ProcessRequest& request);

// Waits for something another process does, giving up after a minute.
bool WaitUntil(const auto& condition) {
  for (int step = 0; step < 30000; ++step) {
    if (condition()) return true;
    ::usleep(2000);
  }
  return condition();
}
bool WaitForFile(const std::string& path);

// Whether this process may set a nice value below its own (root or CAP_SYS_NICE, or a
// generous RLIMIT_NICE).
bool MayRaisePriorityTo(int nice);
int OwnNice();
// The nice a child should end up with when `requested` is asked for: ours when nothing is
// asked or the request is refused for lack of privilege.
int ExpectedNice(int requested);

}  // namespace zd::test
