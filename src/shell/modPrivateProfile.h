#pragma once
// The program's own INI files ("Zephyrdeck.ini", skins, plug-in files): sections in square
// brackets and key=value lines, read and written the way the Windows private-profile functions
// do. Section and key names match without regard to case, the first matching section and key
// count, spaces around names and values are ignored, and a write changes one line (or adds
// it) and keeps every other line of the file exactly as it was.
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// The value of [section] key in an INI text; nullopt when the section or key is absent.
std::optional<std::string> ProfileLookup(const std::string& text, const std::string& section,
                                         const std::string& key);
// The INI text with [section] key set to `value`, adding the section and key when missing.
std::string ProfileStore(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value);
// As above for a text that is one part of a file (a section and its lines): `lineBreak` is
// the one the whole file's new lines take (LineBreakOf the whole file).
std::string ProfileStore(const std::string& text, const std::string& section,
                         const std::string& key, const std::string& value,
                         const std::string& lineBreak);
// The name of the section a line (without its line break) begins; nullopt for any other line.
std::optional<std::string> ProfileSectionName(std::string_view line);
// The INI text without the first [section] and its lines (and, when it is the last section,
// the blank lines in front of it); the text itself when it has none.
std::string ProfileRemoveSection(const std::string& text, const std::string& section);

// From the file: "" when the file, section or key is missing or the file cannot be read.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& path);
// The same, nullopt when the file, section or key is missing or the file cannot be read.
std::optional<std::string> LookupPrivateProfileString(const std::string& section,
                                                      const std::string& key,
                                                      const std::string& path);
// Into the file, creating it when needed. Returns 0, or the errno value of the failure, in
// which case the file is left as it was.
int WritePrivateProfileString(const std::string& section, const std::string& key,
                              const std::string& value, const std::string& path);

}  // namespace zd
