#pragma once
// The pieces of the details page that an item click gathers: the notice for folders and drives,
// the contents of text files and archives, the media folder's screenshot and sound.
#include <string>
#include <vector>

namespace zd {

inline constexpr char kDoubleClickToChangePath[] = "Double click to change the path.";
inline constexpr char kAddArcadeHeading[] = "Add arcade";
inline constexpr char kDoubleClickToAddArcade[] =
    "Double click to add an arcade emulator to the menu.";
inline constexpr char kTextFileHeading[] = "Text file contains (First 32k):<p>";
inline constexpr char kTextFileOpen[] = "<pre><font size=\"1\"></strong>";
inline constexpr char kTextFileClose[] = "</font></pre>";
inline constexpr char kTextFileUnreadable[] = "-Could not load the file's contents!-";
inline constexpr char kArchiveHeading[] = "This archive contains:<p>";
inline constexpr char kArchiveDamaged[] =
    "*This archive is damaged, so the list may be incomplete!";

// The notice heading for a list entry that is no file, chosen by its picture number
// ("Folder", "Fixed disk" ...); "" for a picture that shows nothing.
std::string NoticeHeadingForPicture(int picture);

// The file name up to its last "." (the whole name when there is none).
std::string BaseNameOf(const std::string& fileName);
// " " + the lower-cased text after the last "." + " ", to look up in a group's extension list.
std::string ExtensionKey(const std::string& fileName);

// The comments of a text file's details page; `text` is what was read ("" when nothing could
// be read) and is shown as text, never as markup.
std::string TextFileComments(const std::string& text);
// The comments of an archive's details page: each member name as text on its own line, and
// a line saying so under them when the archive is damaged.
std::string ArchiveComments(const std::vector<std::string>& memberNames, bool damaged = false);

// The media folder's screenshot for a base name: the first of base + ".gif", ".jpg", ".bmp",
// ".png" that exists, else base cut or padded with "_" to six characters + "00.gif" when that
// exists; "" when none does. Extensions match in any letter case (FindFileWithExtension).
// `mediaFolder` ends with "/".
std::string FindMediaScreenshot(const std::string& mediaFolder, const std::string& baseName);
// The media folder's sound for a base name: the first of ".mid", ".wav", ".midi", ".wave",
// ".ogg", in any letter case.
std::string FindMediaSound(const std::string& mediaFolder, const std::string& baseName);

// The extra HTML that plays an item's sound while its page is shown (the sound engine plays
// it; the tag stays for templates that expect it). `loops` -1 repeats endlessly.
std::string SoundExtraHtml(const std::string& soundPath, int loops);

}  // namespace zd
