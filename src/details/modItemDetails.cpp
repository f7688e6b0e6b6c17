#include "details/modItemDetails.h"

#include "details/modTemplateText.h"
#include "shell/TextEncoding.h"
#include "shell/modHtmlText.h"
#include "shell/modTextCase.h"

namespace zd {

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
  std::size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string ExtensionKey(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
  return " " + LowerForCompare(extension) + " ";
}

std::string TextFileComments(const std::string& text) {
  if (text.empty()) return std::string(kTextFileHeading) + kTextFileUnreadable;
  return std::string(kTextFileHeading) + kTextFileOpen + HtmlEscape(text) + kTextFileClose;
}

std::string ArchiveComments(const std::vector<std::string>& memberNames) {
  std::string html = kArchiveHeading;
  for (const std::string& name : memberNames) html += HtmlEscape(name) + "<br>";
  return html + "</p>";
}

namespace {

std::string FirstExisting(const std::string& stem, std::initializer_list<const char*> extensions,
                          const std::function<bool(const std::string&)>& exists) {
  for (const char* extension : extensions)
    if (exists(stem + extension)) return stem + extension;
  return "";
}

}  // namespace

std::string FindMediaScreenshot(const std::string& mediaFolder, const std::string& baseName,
                                const std::function<bool(const std::string&)>& exists) {
  std::string found =
      FirstExisting(mediaFolder + baseName, {".gif", ".jpg", ".bmp", ".png"}, exists);
  if (!found.empty()) return found;
  std::string sixCharacters = Utf8Left(baseName, 6);
  sixCharacters.append(6 - Utf8Length(sixCharacters), '_');
  std::string numbered = mediaFolder + sixCharacters + "00.gif";
  return exists(numbered) ? numbered : "";
}

std::string FindMediaSound(const std::string& mediaFolder, const std::string& baseName,
                           const std::function<bool(const std::string&)>& exists) {
  return FirstExisting(mediaFolder + baseName, {".mid", ".wav", ".midi", ".wave", ".ogg"}, exists);
}

std::string SoundExtraHtml(const std::string& soundPath, int loops) {
  return "<bgsound src=\"" + HtmlEscape(soundPath) + "\" loop=\"" + std::to_string(loops) +
         "\"><center><i>Playing midi</i></center>";
}

}  // namespace zd
