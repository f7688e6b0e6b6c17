#pragma once
// Files that go with another by name, such as a rom's screenshot or sound: the name must match
// as it is, its extension in any letter case ("smw.PNG" serves where "smw.png" is asked for),
// since pictures and sounds often come from systems that do not tell case apart.
#include <string>
#include <vector>

namespace zd {

// The path of the first regular file `stem` + extension, trying `extensions` (".png") in order.
// For each extension a file spelled exactly so is taken first, then one whose extension differs
// only in letter case (of several, the one that sorts first); the name in front of the
// extension always matches exactly. "" when there is none or the folder cannot be read.
std::string FindFileWithExtension(const std::string& stem,
                                  const std::vector<std::string>& extensions);

}  // namespace zd
