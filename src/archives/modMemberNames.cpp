/*
 * Checks stored member names and symbolic-link targets so that nothing an archive names can land
 * outside the destination folder. MemberPathParts decodes a name the way DisplayName shows it,
 * then splits and vets it. JoinParts puts accepted parts back together. LinkStaysInside checks a
 * target against the parts of the link's own path.
 */
#include "archives/modMemberNames.h"

#include <cctype>

#include "shell/TextEncoding.h"

namespace zd {

std::string DisplayName(const std::string& storedName) {
  return IsValidUtf8(storedName) ? storedName : Windows1252ToUtf8(storedName);
}

std::optional<std::vector<std::string>> MemberPathParts(const std::string& storedName,
                                                        std::string& reason) {
  std::string name = DisplayName(storedName);
  for (char& c : name)
    if (c == '\\') c = '/';
  if (!name.empty() && name[0] == '/') {
    reason = "an absolute name";
    return std::nullopt;
  }
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
    reason = "a drive letter";
    return std::nullopt;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // The "<=" lets the part after the last slash be read. "a//./b" gives the parts "a" and "b",
  // while "./" ends with no parts and is refused as empty.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      reason = "a \"..\" in the name would climb out of the folder";
      return std::nullopt;
    }
    parts.push_back(std::move(part));
  }
  if (parts.empty()) {
    reason = "an empty name";
    return std::nullopt;
  }
  return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
  return joined;
}

bool LinkStaysInside(const std::vector<std::string>& linkParts, const std::string& target) {
  if (target.empty() || target[0] == '/') return false;
  // The link's folder is a real folder (nothing is written through a link), so leading ".."
  // parts climb real folders; a ".." after a named part could climb back out of a link.
  size_t depth = linkParts.empty() ? 0 : linkParts.size() - 1;
  // Example: for a link at "a/b/l" the depth is 2. "../../x" passes, "../../../x" fails once depth
  // reaches 0, and "x/../../y" fails because ".." follows a named part.
  bool named = false;
  size_t start = 0;
  while (start <= target.size()) {
    size_t end = target.find('/', start);
    if (end == std::string::npos) end = target.size();
    const std::string part = target.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (named || depth == 0) return false;
      --depth;
    } else {
      named = true;
    }
  }
  return true;
}

}  // namespace zd
