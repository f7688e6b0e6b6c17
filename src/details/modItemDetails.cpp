/*
 * Builds the small pieces of a details page from an item's file name and contents: notice headings
 * by picture number, the base name and a padded extension key, HTML-escaped listings of text files
 * and archives, and lookups of a screenshot or sound in the media folder by base name.
 */
#include "details/modItemDetails.h"

#include "details/modTemplateText.h"
#include "shell/TextEncoding.h"
#include "shell/modFileByExtension.h"
#include "shell/modHtmlText.h"
#include "shell/modTextCase.h"

namespace zd {

// Picture numbers not listed give "", which SelectNonFile takes as showing no notice.
std::string NoticeHeadingForPicture(int picture) {
  switch (picture) {
    case 9:
      return "Folder";
    case 1:
      return "Removable disk";
    case 5:
      return "Fixed disk";
    case 6:
      return "Network drive";
    case 3:
      return "Cd rom";
    default:
      return "";
  }
}

std::string BaseNameOf(const std::string& fileName) {
  // rfind takes the last dot, so "game.v1.zip" gives "game.v1" and ".ini" gives "".
  std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string ExtensionKey(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  // The spaces on both sides make a search in a space-separated list match whole extensions only:
  // " zip " is not found in " zipx ".
  return " " + LowerForCompare(extension) + " ";
}

std::string TextFileComments(const std::string& text) {
  if (text.empty()) return std::string(kTextFileHeading) + kTextFileUnreadable;
  return std::string(kTextFileHeading) + kTextFileOpen + HtmlEscape(text) + kTextFileClose;
}

std::string ArchiveComments(const std::vector<std::string>& memberNames, bool damaged) {
  std::string html = kArchiveHeading;
  for (const std::string& name : memberNames) html += HtmlEscape(name) + "<br>";
  if (damaged) html += std::string(kArchiveDamaged) + "<br>";
  return html + "</p>";
}

std::string FindMediaScreenshot(const std::string& mediaFolder, const std::string& baseName) {
  std::string found =
      FindFileWithExtension(mediaFolder + baseName, {".gif", ".jpg", ".bmp", ".png"});
  if (!found.empty()) return found;
  // Fallback name: "pac" becomes "pac___00.gif" and "galaxian" becomes "galaxi00.gif". Lengths
  // count UTF-8 characters, not bytes.
  std::string sixCharacters = Utf8Left(baseName, 6);
  sixCharacters.append(6 - Utf8Length(sixCharacters), '_');
  return FindFileWithExtension(mediaFolder + sixCharacters + "00", {".gif"});
}

std::string FindMediaSound(const std::string& mediaFolder, const std::string& baseName) {
  return FindFileWithExtension(mediaFolder + baseName, {".mid", ".wav", ".midi", ".wave", ".ogg"});
}

std::string SoundExtraHtml(const std::string& soundPath, int loops) {
  return "<bgsound src=\"" + HtmlEscape(soundPath) + "\" loop=\"" + std::to_string(loops) +
         "\"><center><i>Playing midi</i></center>";
}

}  // namespace zd
