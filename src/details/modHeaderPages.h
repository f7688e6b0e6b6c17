#pragma once
// The header information pages: what a Super Nintendo, Genesis or Game Boy rom's own header
// says, filled into the skin's page template and shown in the details pane.
#include <optional>
#include <string>
#include <vector>

#include "browser/RomHeaderFields.h"
#include "history/PlayTexts.h"
#include "identify/SoftwareListIndex.h"
#include "shell/AppState.h"

namespace zd {

struct HeaderPage {
  int group;
  const char* templateName;  // in the skin's "web" folder
  const char* outputName;    // in the render folder
  const char* errorName;     // the location failures are reported under
};

inline constexpr char kHeaderMenuLocation[] = "frmMain.mnuExtrasHeader";
inline constexpr char kRomNotFoundHeading[] = "File not found!";
inline constexpr char kRomNotFoundNotice[] =
    "Sorry, i couldn't find the file that you specified, so i can't read the header "
    "information.";

// The page of a group; nullptr for groups that have none.
const HeaderPage* HeaderPageOf(int group);

// The page text: "%25" and the skin path tokens first, then each field in its order, its
// value escaped so that a header can add no markup and no token, then the rom's list entry
// beside what the header says.
std::string BuildHeaderPage(std::string templateText, const std::string& webFolder,
                            const std::vector<HeaderField>& fields,
                            const std::optional<ListMatch>& listMatch = std::nullopt,
                            const PlayFacts& play = {});

// The fields of `romPath` for the page of `page.group`; `fileName` is the name the list shows.
std::vector<HeaderField> ReadHeaderFields(AppState& state, const HeaderPage& page,
                                          const std::string& romPath, const std::string& fileName);

// Builds and shows the page of `page` for the rom, or the "File not found!" notice. Each
// failing step is reported under the page's error name and the page is built from what is
// left (a missing template gives an empty page).
void ShowHeaderPage(AppState& state, const HeaderPage& page, const std::string& romPath,
                    const std::string& fileName,
                    const std::optional<ListMatch>& listMatch = std::nullopt,
                    const PlayFacts& play = {});

// The menu entry: with the busy pointer, the page that fits the current item's group for
// `folder` + `fileName`, with the rom's list entry when one is known; nothing for other
// groups. `play` is what was played of the rom.
void mnuExtrasHeader(AppState& state, int group, const std::string& folder,
                     const std::string& fileName,
                     const std::optional<ListMatch>& listMatch = std::nullopt,
                     const PlayFacts& play = {});

}  // namespace zd
