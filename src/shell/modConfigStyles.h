#pragma once
// The two layouts of emulators' own configuration files that the program writes options into.
//   Flat file (style 1): one "key = value" line per key, no sections.
//   Option file (styles 2 and 3): "[section]" lines and "-key value" option lines; an option
//   line without a value is a switch that is on.
// Keys and sections match without regard to case, and only where a line begins with them (after
// blanks), so "sound" never matches inside "nosound" and "-sound" never matches "-soundcard".
// The first match in the file wins. These work on whole texts; the returned texts still need
// their ending settled by EndWithOneLineBreak before they are stored.
#include <optional>
#include <string>

namespace zd {

// Style 1: the value of the key, "" when absent.
std::string FlatFileRead(const std::string& text, const std::string& key);
// Style 1: the key's line replaced by "key = value", or added as the last line.
std::string FlatFileWrite(const std::string& text, const std::string& key,
                          const std::string& value);

// Style 2: the option's value, "True" for a switch without a value, "" when the section is ""
// or absent or the option is not in it.
std::string OptionFileRead(const std::string& text, const std::string& section,
                           const std::string& key);
// Style 2: the option's line replaced by "-key value", or added at the end of its section (the
// section is added at the end of the text when missing). Section "" is the whole text.
std::string OptionFileWrite(const std::string& text, const std::string& section,
                            const std::string& key, const std::string& value);
// Style 3: the option's line removed together with the line breaks around it; nullopt when the
// section is missing (the file is then left alone).
std::optional<std::string> OptionFileRemove(const std::string& text, const std::string& section,
                                            const std::string& key);

}  // namespace zd
