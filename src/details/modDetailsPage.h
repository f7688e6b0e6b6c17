#pragma once
// The item details page and the notice page of the details pane: templates of the skin's
// "web" folder filled in and written to the render folder, then shown.
#include <cstdint>
#include <optional>
#include <string>

#include "history/PlayTexts.h"
#include "identify/SoftwareListIndex.h"

namespace zd {

inline constexpr char kDetailsTemplate[] = "default_rom_details.htm";
inline constexpr char kNoticeTemplate[] = "message.htm";
inline constexpr char kWelcomeTemplate[] = "welcome.htm";
inline constexpr char kDetailsOutput[] = "details.htm";
inline constexpr char kNoticeOutput[] = "notice.html";

inline constexpr char kScreenshotBlockStart[] = "<!-- screenshot_block_start -->";
inline constexpr char kScreenshotBlockEnd[] = "<!-- screenshot_block_end -->";
inline constexpr char kNoScreenshotBlockStart[] = "<!-- no_screenshot_text_start -->";
inline constexpr char kNoScreenshotBlockEnd[] = "<!-- no_screenshot_text_end -->";
// Around the size line: left out for an item without a file size (a Mame game).
inline constexpr char kRomSizeBlockStart[] = "<!-- rom_size_start -->";
inline constexpr char kRomSizeBlockEnd[] = "<!-- rom_size_end -->";

inline constexpr char kAsteriskNote[] =
    "This rom's internal name didn't include alphanumeric characters. This could be because "
    "it's name's using a non-ascii charset (eg. JIS), or there isn't a name in the rom's "
    "header. Zephyrdeck highlights these roms with an asterisk.";

// What the details page shows of one item. Names and paths are plain text (they are escaped
// on the way into the page); the comments and extra HTML are HTML as given.
struct DetailsRequest {
  std::string fileName;
  std::string romName;
  std::string screenshotPath;  // "" for none
  std::string emulatorName;
  int64_t sizeBytes = 0;  // wide enough for disc images over 2 GB; below 0 when it has none
  std::string commentsHtml;
  std::string extraHtml;
  int groupNumber = -1;  // the item's emulator group, -1 when unknown
  // The rom's entry in the software lists; nullopt while none is known.
  std::optional<ListMatch> listMatch;
  PlayFacts play;  // what was played of it
};

// Values the page build needs from outside the request.
struct DetailsContext {
  std::string webFolder;          // the template folder, ending with "/"
  std::string consoleName;        // the item's group name
  bool screenshotExists = false;  // the screenshot file is there
  std::string decimalSeparator = ".";
};

// "%25", "%skin_path%" and "%skin_path_html%": the tokens every page built from a template gets.
// "%25" is replaced first by ApplyPercentToken so that "%25skin_path%25" works like the token.
void ApplyPercentToken(std::string& page);
void ApplySkinPathTokens(std::string& page, const std::string& webFolder);
// "%play_count%", "%play_time%" (hours and minutes), "%last_played%" ("today", "yesterday" or
// the day) and "%favourite%" ("Favourite" or nothing): the details and header pages' tokens of
// the play history.
void ApplyPlayTokens(std::string& page, const PlayFacts& play);

// The details page built from the template text.
std::string BuildDetailsPage(std::string templateText, const DetailsRequest& request,
                             const DetailsContext& context);
// The notice page built from the template text; `noticeHtml` is HTML as given.
std::string BuildNoticePage(std::string templateText, const std::string& webFolder,
                            const std::string& heading, const std::string& noticeHtml);

// The sizes shown for an item: groups 1 and 6 count a size that is a multiple of 512 without
// a 512-byte copier header.
float SizeInMegabytes(int64_t sizeBytes, int groupNumber);

// The size line of the details page ("%file_size%"): "2 MB &middot; 16 Mbit" for a rom, and for a
// file that is no rom (a text file, an archive, a folder, a file of no group) "10 KB" or, under
// a kilobyte, "1023 bytes".
std::string FileSizeText(int64_t sizeBytes, int groupNumber, const std::string& decimalSeparator);

}  // namespace zd
