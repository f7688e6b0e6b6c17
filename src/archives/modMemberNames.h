#pragma once
// Which member names and link targets may be written into a destination folder: nothing may
// land outside it, whatever the archive says.
#include <optional>
#include <string>
#include <vector>

namespace zd {

// A stored name as a path inside the destination: UTF-8 (a name that is not UTF-8 is read as
// Windows-1252, as the member list shows it), "\" taken as a separator, "." and empty parts
// dropped. nullopt with `reason` for an absolute name, a drive letter, a ".." part or an
// empty name.
std::optional<std::vector<std::string>> MemberPathParts(const std::string& storedName,
                                                        std::string& reason);
std::string JoinParts(const std::vector<std::string>& parts);

// A symbolic link at `linkParts` pointing to `target` stays inside the destination: a relative
// target whose ".." parts all come first and climb no higher than the link's own folder.
bool LinkStaysInside(const std::vector<std::string>& linkParts, const std::string& target);

// The name as the user reads it in messages (Windows-1252 when it is not UTF-8).
std::string DisplayName(const std::string& storedName);

}  // namespace zd
