#pragma once
// Fixtures of the extraction tests: archives written with libarchive's own writer (members the
// program's builders cannot make: links, absolute and climbing names), and a look at every
// path under a folder.
#include <sys/types.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace zd::test {

struct WrittenMember {
  enum Kind { File, Folder, Symlink, Hardlink };
  WrittenMember(std::string name, std::string data = "", Kind kind = File,
                std::string linkTarget = "")
      : name(std::move(name)),
        data(std::move(data)),
        kind(kind),
        linkTarget(std::move(linkTarget)) {}
  std::string name;  // stored as these bytes
  std::string data;
  Kind kind = File;
  std::string linkTarget;
};

// "zip", "tar" (pax), "7zip": the archive's bytes.
std::string WriteArchive(const std::string& format, const std::vector<WrittenMember>& members,
                         const std::string& password = "");

// Every path below `folder` (links not followed), relative to it.
std::set<std::string> PathsUnder(const std::string& folder);

// The processes whose command line holds an argument containing `text` (zombies hold none).
std::vector<pid_t> ProcessesNaming(const std::string& text);

// Ends every process naming `text` (with its process group) if any still runs after
// `seconds`, so that a test of a program that never ends fails instead of hanging.
class RunawayGuard {
 public:
  RunawayGuard(std::string text, int seconds);
  ~RunawayGuard();
  RunawayGuard(const RunawayGuard&) = delete;
  RunawayGuard& operator=(const RunawayGuard&) = delete;
  // Whether it had to end anything.
  bool Fired() const { return fired_; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> fired_{false};
  std::thread watcher_;
};

}  // namespace zd::test
