#pragma once
// Turning a parameter template into the argument list of a program. No shell is involved: the
// template is split into words, the tokens are replaced inside the words, and each word reaches
// the program as one argument, so a rom name can never run anything.
//
// The rules:
// - blanks (space, tab) separate words; a double quote groups blanks into the word, anywhere in
//   it, and is removed; an unmatched one runs to the end; a backslash is an ordinary character;
// - tokens are found without regard to case in one pass; inserted text is never searched again;
// - a token that splits into words ("%params%"), when not inside quotes, adds the words of its
//   value split by the same rules, its first and last words joining the text around the token;
//   inside quotes it stays whole; every other token stays inside its word, blanks and all;
// - an unquoted word that ends up empty is dropped; "" gives an empty argument.
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The token that carries the rom's file name in an emulator's template.
inline constexpr char kTokenRom[] = "%rom%";

struct CommandToken {
  std::string name;  // "%rompath%" (matched without regard to case)
  std::string value;
  bool splitsIntoWords = false;  // "%params%": an unquoted one adds its value's words
};

// The argument list of a parameter template. Used by emulators, plug-ins, archivers and Mame.
std::vector<std::string> BuildArguments(std::string_view parameterTemplate,
                                        const std::vector<CommandToken>& tokens);

// Whether the template holds the token `name` (without regard to case).
bool TemplateNamesToken(std::string_view parameterTemplate, std::string_view name);

// The same words joined back into one text a person can read (debug log, status line): each
// argument quoted only when it must be, in the way a POSIX shell would read it back.
std::string DescribeCommand(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace zd
