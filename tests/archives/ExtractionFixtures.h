#pragma once
// Fixtures of the extraction tests: archives written with libarchive's own writer (members the
// program's builders cannot make: links, absolute and climbing names), and a look at every
// path under a folder.
#include <set>
#include <string>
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

}  // namespace zd::test
