#pragma once
// Where Mame finds its rom sets, and which sets are there: Mame's own folder, its "roms"
// folder in any letter case, and every folder of the rompath Mame reports.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "arcade/MameRomSets.h"

namespace zd {

// The value of "rompath" in the output of "mame -showconfig"; "" when there is none.
std::string RompathFromShowConfig(std::string_view showConfig);

// The rompath's folders as paths: "$VAR", "${VAR}" and a leading "~" expanded with
// `variable` (unset is empty), relative entries taken from `mameFolder`.
std::vector<std::string> ExpandRompath(
    const std::string& rompath, const std::string& mameFolder,
    const std::function<std::string(const std::string&)>& variable);

// Mame's folder, each subfolder of it named "roms" in any letter case, then the rompath's
// folders: only folders that exist, each real folder once, every one ending in "/".
std::vector<std::string> MameRomFolders(const std::string& mameFolder,
                                        const std::vector<std::string>& rompathFolders);

// The names of the rom sets in the folders: each subfolder by its name, each regular file ending
// in ".zip" or ".7z" (any case) by its name without that ending. Each folder is read once, and
// only a link (or an entry whose kind the file system does not tell) is asked what it is.
MameRomSets RomSetNames(const std::vector<std::string>& folders);

// ASCII letters lower-cased (Mame's names are ASCII).
std::string LowerAscii(std::string_view text);

}  // namespace zd
