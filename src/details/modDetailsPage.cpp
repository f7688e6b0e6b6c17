/*
 * Fills the skin's HTML templates for the details pane by replacing %-tokens in a copy of the
 * template text and dropping marked blocks that don't apply. Every page gets the percent token
 * first, then the skin path tokens, then its own names, sizes, list-entry fields and play history.
 * Plain-text values are escaped on the way in. The size text depends on the item's group: rom
 * groups get megabytes and megabits, other items get kilobytes or bytes.
 */
#include "details/modDetailsPage.h"

#include <ctime>

#include "details/modListEntryFields.h"
#include "details/modTemplateText.h"
#include "shell/SetupRecords.h"
#include "shell/modHtmlText.h"

namespace zd {
namespace {

constexpr float kBytesPerMegabyte = 1048576.0f;
constexpr int64_t kBytesPerKilobyte = 1024;

// Roms belong to a console group: the built-in consoles, arcade, Mame and the user's groups.
bool IsRomGroup(int groupNumber) {
  // Negative numbers (an unknown group is -1) and the text, folder and archive groups are not
  // roms, so they get the byte or kilobyte size text.
  return groupNumber >= 0 && groupNumber != kGroupText && groupNumber != kGroupFolder &&
         groupNumber != kGroupArchive;
}

}  // namespace

void ApplyPercentToken(std::string& page) { ReplaceToken(page, "%25", "%"); }

void ApplySkinPathTokens(std::string& page, const std::string& webFolder) {
  // The HTML variant turns backslashes into forward slashes, so "C:\skins\web\" becomes
  // "C:/skins/web/".
  std::string htmlPath = webFolder;
  for (char& c : htmlPath)
    if (c == '\\') c = '/';
  ReplaceToken(page, "%skin_path%", HtmlEscape(webFolder));
  ReplaceToken(page, "%skin_path_html%", HtmlEscape(htmlPath));
}

float SizeInMegabytes(int64_t sizeBytes, int groupNumber) {
  int64_t bytes = sizeBytes;
  // For example, 1049088 bytes (1 MiB + 512) is a multiple of 512, so 512 is removed and the
  // result is exactly 1.00 MB, shown as 8.00 Mbit.
  if ((groupNumber == kGroupGenesis || groupNumber == kGroupSnes) && bytes % 512 == 0) bytes -= 512;
  return static_cast<float>(bytes) / kBytesPerMegabyte;
}

// For a non-rom group: 1 gives "1 byte", 1023 gives "1023 bytes", and 1536 gives "1.5 KB" with the
// given separator.
std::string FileSizeText(int64_t sizeBytes, int groupNumber, const std::string& decimalSeparator) {
  if (IsRomGroup(groupNumber)) {
    const float megabytes = SizeInMegabytes(sizeBytes, groupNumber);
    return FormatTwoDecimalsPattern(megabytes, decimalSeparator) + " MB &middot; " +
           FormatTwoDecimalsPattern(megabytes * 8.0f, decimalSeparator) + " Mbit";
  }
  if (sizeBytes == 1) return "1 byte";
  if (sizeBytes < kBytesPerKilobyte) return std::to_string(sizeBytes) + " bytes";
  return FormatOneDecimal(static_cast<double>(sizeBytes) / kBytesPerKilobyte, decimalSeparator) +
         " KB";
}

std::string BuildDetailsPage(std::string page, const DetailsRequest& request,
                             const DetailsContext& context) {
  ApplyPercentToken(page);
  // Exactly one of the screenshot block and the no-screenshot block stays; the filename token is
  // filled only when the screenshot is kept.
  if (!context.screenshotExists) {
    RemoveMarkedBlock(page, kScreenshotBlockStart, kScreenshotBlockEnd);
  } else {
    ReplaceToken(page, "%screen_shot_filename%",
                 FilePathToUrl(request.screenshotPath));  // encoded: no markup, no token
    RemoveMarkedBlock(page, kNoScreenshotBlockStart, kNoScreenshotBlockEnd);
  }
  ApplySkinPathTokens(page, context.webFolder);
  ReplaceToken(page, "%file_name%", HtmlEscape(request.fileName));
  ReplaceToken(page, "%rom_name%", HtmlEscape(request.romName));
  ReplaceToken(page, "%emulator_name%", HtmlEscape(request.emulatorName));
  ApplyListEntryFields(page, request.listMatch);

  // The asterisk note is added to a copy of the comments for a rom name starting with '*'; the two
  // breaks go in only when comments already exist.
  std::string comments = request.commentsHtml;
  if (!request.romName.empty() && request.romName.front() == '*') {
    if (!comments.empty()) comments += "<br><br>";
    comments += kAsteriskNote;
  }
  ReplaceToken(page, "%console_name%", HtmlEscape(context.consoleName));

  if (request.sizeBytes < 0) {
    // A Mame game has no file of its own: no size rather than "0 MB".
    RemoveMarkedBlock(page, kRomSizeBlockStart, kRomSizeBlockEnd);
    for (const char* token : {"%rom_size_megabytes%", "%rom_size_megabits%", "%file_size%"})
      ReplaceToken(page, token, "");
  } else {
    float megabytes = SizeInMegabytes(request.sizeBytes, request.groupNumber);
    float megabits = megabytes * 8.0f;
    ReplaceToken(page, "%rom_size_megabytes%",
                 FormatTwoDecimalsPattern(megabytes, context.decimalSeparator));
    ReplaceToken(page, "%rom_size_megabits%",
                 FormatTwoDecimalsPattern(megabits, context.decimalSeparator));
    ReplaceToken(page, "%file_size%",
                 FileSizeText(request.sizeBytes, request.groupNumber, context.decimalSeparator));
  }
  ApplyPlayTokens(page, request.play);
  // Comments and extra HTML go in last and unescaped, so the earlier tokens written inside them
  // stay as written.
  ReplaceToken(page, "%comments%", comments);
  ReplaceToken(page, "%extra_html%", request.extraHtml);
  return page;
}

void ApplyPlayTokens(std::string& page, const PlayFacts& play) {
  // A zero now means the clock is read; a non-zero value fixes the reference day used for the
  // last-played text.
  const std::int64_t now = play.now ? play.now : static_cast<std::int64_t>(std::time(nullptr));
  ReplaceToken(page, "%play_count%", std::to_string(play.playCount));
  ReplaceToken(page, "%play_time%", FormatPlayTime(play.secondsPlayed));
  ReplaceToken(page, "%last_played%", FormatLastPlayed(play.lastPlayed, now));
  ReplaceToken(page, "%favourite%", play.favourite ? kTextFavourite : "");
}

std::string BuildNoticePage(std::string page, const std::string& webFolder,
                            const std::string& heading, const std::string& noticeHtml) {
  ApplyPercentToken(page);
  ApplySkinPathTokens(page, webFolder);
  ReplaceToken(page, "%heading%", HtmlEscape(heading));
  // The notice HTML is inserted after the heading, so a heading token inside it stays as written.
  ReplaceToken(page, "%notice%", noticeHtml);
  return page;
}

}  // namespace zd
