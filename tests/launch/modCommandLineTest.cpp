/*
 * Tests how a command template becomes an argument list and how an argument list is shown as a
 * shell command. Tokens are matched in any case and replaced inside words, then the result is
 * split on blanks and tabs, with double quotes grouping and no other escapes. Only the params
 * value is itself split, and replaced text is never searched for tokens again. A seeded random
 * test compares quote-free templates with plain replace-then-split, and DescribeCommand is checked
 * against fixed strings and by running it through a real shell.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "launch/modCommandLine.h"

namespace zd {
namespace {

using Words = std::vector<std::string>;

// The third field marks the token whose value is split into words; only params is split, so a rom
// path with blanks stays one argument.
std::vector<CommandToken> RomTokens(const std::string& romPath, const std::string& rom,
                                    const std::string& params) {
  return {{"%rompath%", romPath, false}, {"%rom%", rom, false}, {"%params%", params, true}};
}

struct ArgumentsCase {
  const char* what;
  std::string parameterTemplate;
  std::string romPath;
  std::string rom;
  std::string params;
  Words expected;
};

TEST(BuildArguments, SplitsTheTemplateAndReplacesTheTokensInsideTheWords) {
  // Empty unquoted words vanish while quoted empty ones stay. An unmatched quote runs to the end
  // of its text, or to the end of the params when it sits in params.
  const ArgumentsCase cases[] = {
      {"normal mode",
       "%rompath%%rom% %params%",
       "/home/ann/roms/",
       "mario.smc",
       "-fs -v ",
       {"/home/ann/roms/mario.smc", "-fs", "-v"}},
      {"tokens in capitals",
       "%ROMPATH%%Rom% %PaRaMs%",
       "/home/ann/roms/",
       "mario.smc",
       "-fs ",
       {"/home/ann/roms/mario.smc", "-fs"}},
      {"no tokens: blanks and tabs split",
       " -a  -b\tc \t d ",
       "/r/",
       "x.smc",
       "-p ",
       {"-a", "-b", "c", "d"}},
      {"empty template", "", "/r/", "x.smc", "-p", {}},
      {"rom named after a token is put in once",
       "%rompath%%rom%",
       "/r/",
       "%rom%.smc",
       "",
       {"/r/%rom%.smc"}},
      {"inserted %params% name is not replaced",
       "%rom% %params%",
       "/r/",
       "%params%.smc",
       "-v",
       {"%params%.smc", "-v"}},
      {"params holding a token stay literal",
       "%params%",
       "/r/",
       "x.smc",
       "%rom% %ROMPATH%",
       {"%rom%", "%ROMPATH%"}},
      {"config params and a space, no plug-ins",
       "%rompath%%rom% %params%",
       "/r/",
       "x.smc",
       "-cfg snes.cfg ",
       {"/r/x.smc", "-cfg", "snes.cfg"}},
      {"no config params: params is one space",
       "%rompath%%rom% %params%",
       "/r/",
       "x.smc",
       " ",
       {"/r/x.smc"}},
      {"Mame mode: empty rom path",
       "%rompath%%rom% -skip_gameinfo %params%",
       "",
       "sf2",
       " ",
       {"sf2", "-skip_gameinfo"}},
      {"an empty unquoted word drops",
       "-rompath %rompath% %rom%",
       "",
       "sf2",
       "",
       {"-rompath", "sf2"}},
      {"an empty quoted word stays",
       "-rompath \"%rompath%\" %rom%",
       "",
       "sf2",
       "",
       {"-rompath", "", "sf2"}},
      {"literal empty quotes stay", "a \"\" b", "", "", "", {"a", "", "b"}},
      {"arcade entry",
       "%rompath%%rom% %params%",
       "/home/ann/arcade/",
       "pacman",
       "-cheat ",
       {"/home/ann/arcade/pacman", "-cheat"}},
      {"blanks in the rom path stay in the word",
       "-cart %rompath%%rom%",
       "/home/ann/My Roms/",
       "Super Mario World.smc",
       "",
       {"-cart", "/home/ann/My Roms/Super Mario World.smc"}},
      {"quotes in the rom name are kept",
       "%rompath%%rom%",
       "/r/",
       "Bob's \"Best\".smc",
       "",
       {"/r/Bob's \"Best\".smc"}},
      {"shell characters in the rom name do nothing",
       "%rompath%%rom% -v",
       "/r/",
       "a;rm -rf ~;$(reboot)`id`|x&.smc",
       "",
       {"/r/a;rm -rf ~;$(reboot)`id`|x&.smc", "-v"}},
      {"a leading dash stays in its word",
       "%rom% %params%",
       "/r/",
       "-rf.smc",
       "-v",
       {"-rf.smc", "-v"}},
      {"UTF-8 name",
       "%rompath%%rom%",
       "/home/ann/ゲーム/",
       "Pokémon Rot.gb",
       "",
       {"/home/ann/ゲーム/Pokémon Rot.gb"}},
      {"bytes that are not UTF-8 are kept",
       "%rompath%%rom%",
       "/r/\xff\xfe/",
       "Pok\xe9mon\x80.gb",
       "",
       {"/r/\xff\xfe/Pok\xe9mon\x80.gb"}},
      {"params join their neighbours", "-x%params%y", "", "", "a b", {"-xa", "by"}},
      {"quoted params stay whole", "\"-x%params%y\"", "", "", "a b", {"-xa by"}},
      {"outer blanks of params part the neighbours",
       "-x%params%y",
       "",
       "",
       " a ",
       {"-x", "a", "y"}},
      {"blank-only params part the neighbours", "-x%params%y", "", "", "  ", {"-x", "y"}},
      {"quotes in params group",
       "%params%",
       "",
       "",
       "-cfg \"My File.cfg\" -v",
       {"-cfg", "My File.cfg", "-v"}},
      {"unmatched quote in params ends with the params",
       "%params% tail",
       "",
       "",
       "-t \"a b",
       {"-t", "a b", "tail"}},
      {"empty params add nothing", "%rom% %params%", "", "x.smc", "", {"x.smc"}},
      {"params of two quotes add an empty argument",
       "%rom% %params%",
       "",
       "x.smc",
       "\"\"",
       {"x.smc", ""}},
      {"unmatched quote runs to the end", "-a \"b  c", "", "", "", {"-a", "b  c"}},
      {"quotes group in the middle of a word", "-o\"a b\"c", "", "", "", {"-oa bc"}},
      {"a backslash is ordinary, even before a quote",
       "a\\\"b c\\\" d\\ e",
       "",
       "",
       "",
       {"a\\b c\\", "d\\", "e"}},
      {"a tab inside quotes stays", "\"a\tb\"", "", "", "", {"a\tb"}},
      {"percent signs that start no token stay",
       "100%%rom% %foo% 50%",
       "",
       "x",
       "",
       {"100%x", "%foo%", "50%"}},
      {"a quoted rom path", "\"%rompath%%rom%\"", "/My Roms/", "a b.smc", "", {"/My Roms/a b.smc"}},
  };
  for (const ArgumentsCase& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(BuildArguments(row.parameterTemplate, RomTokens(row.romPath, row.rom, row.params)),
              row.expected);
  }
}

TEST(BuildArguments, LongestTokenNameWinsWhereNamesOverlap) {
  // Where both names start at one spot, the longer %rompath% is taken, so the first word gets
  // "/long/"; the lone "%rom" later still matches the shorter token.
  std::vector<CommandToken> tokens{{"%rom", "short", false}, {"%rompath%", "/long/", false}};
  EXPECT_EQ(BuildArguments("%rompath%x %rom", tokens), (Words{"/long/x", "short"}));
}

// Pieces of templates that cannot form a token with their neighbours: no "r", "o" or "m".
const char* const kLiteralPieces[] = {"a",  "-b",  " ",    "\t", "  ", "%", "%%",
                                      "\\", "/x.", "\xe9", "é",  "$(", ";"};
// Marks which value each spelling stands for, so the expected text can be built alongside the
// template.
enum class Token { RomPath, Rom, Params };
const std::pair<const char*, Token> kTokenSpellings[] = {
    {"%rompath%", Token::RomPath}, {"%ROMPATH%", Token::RomPath}, {"%RomPath%", Token::RomPath},
    {"%rom%", Token::Rom},         {"%ROM%", Token::Rom},         {"%params%", Token::Params},
    {"%PARAMS%", Token::Params}};
// Values without quotes; only "%params%" may hold blanks.
const char* const kPathValues[] = {"", "/r/", "/a%rom%/", "Z:\\x\\", "\xff"};
// Values with blanks and tabs exercise splitting, and "%rom% x" checks that an inserted value is
// not replaced again.
const char* const kParamValues[] = {"", " ", "-a", " -a b ", "\t-c\t", "%rom% x", "a  b"};

// The reference split uses blanks and tabs only and ignores quotes; the blank appended to the text
// flushes the last word.
Words SplitOnBlanks(const std::string& text) {
  Words words;
  std::string word;
  for (char c : text + " ") {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

TEST(BuildArguments, WithoutQuotesEqualsSplittingTheReplacedText) {
  // A fixed seed makes every run draw the same 3000 templates, so a failure repeats.
  std::mt19937 random(20240611);
  auto pick = [&random](const auto& list) {
    return list[std::uniform_int_distribution<size_t>(0, std::size(list) - 1)(random)];
  };
  for (int round = 0; round < 3000; ++round) {
    std::string romPath = pick(kPathValues), rom = pick(kPathValues), params = pick(kParamValues);
    std::string parameterTemplate, replaced;
    int pieces = std::uniform_int_distribution<int>(0, 8)(random);
    for (int piece = 0; piece < pieces; ++piece) {
      // About half the pieces are literals; since they hold no r, o or m, joined pieces cannot
      // spell a token that the reference text lacks.
      if (random() % 2 == 0) {
        std::string literal = pick(kLiteralPieces);
        parameterTemplate += literal;
        replaced += literal;
        continue;
      }
      auto [spelling, token] = pick(kTokenSpellings);
      parameterTemplate += spelling;
      // The reference text gets the token's value where the template gets its spelling.
      replaced += token == Token::RomPath ? romPath : token == Token::Rom ? rom : params;
    }
    SCOPED_TRACE("template [" + parameterTemplate + "] rompath [" + romPath + "] rom [" + rom +
                 "] params [" + params + "]");
    // ASSERT stops at the first failing round, so the trace shows exactly one template and its
    // values.
    ASSERT_EQ(BuildArguments(parameterTemplate, RomTokens(romPath, rom, params)),
              SplitOnBlanks(replaced));
  }
}

struct DescribeCase {
  const char* what;
  std::string program;
  Words arguments;
  std::string expected;
};

// Arguments made only of plain characters, including bytes above 127, stay bare; any other
// argument goes in single quotes, with an inner single quote written as close quote, escaped
// quote, reopen, so Bob's becomes 'Bob'\''s'.
TEST(DescribeCommand, QuotesOnlyTheArgumentsThatNeedIt) {
  const DescribeCase cases[] = {
      {"plain words",
       "/usr/bin/snes9x",
       {"-fs", "/home/ann/roms/mario.smc", "--x=1,2:3@4%"},
       "/usr/bin/snes9x -fs /home/ann/roms/mario.smc --x=1,2:3@4%"},
      {"no arguments", "/usr/bin/mame", {}, "/usr/bin/mame"},
      {"blanks",
       "/opt/My Emu/emu",
       {"/home/ann/My Roms/a b.smc", "a\tb"},
       "'/opt/My Emu/emu' '/home/ann/My Roms/a b.smc' 'a\tb'"},
      {"an empty argument", "emu", {""}, "emu ''"},
      {"a single quote", "emu", {"Bob's"}, "emu 'Bob'\\''s'"},
      {"shell characters",
       "emu",
       {"a;b", "$(reboot)", "`id`", "~", "*.smc", "a\"b"},
       "emu 'a;b' '$(reboot)' '`id`' '~' '*.smc' 'a\"b'"},
      {"UTF-8 and other bytes stay bare",
       "emu",
       {"Pokémon.gb", "Pok\xe9mon.gb"},
       "emu Pokémon.gb Pok\xe9mon.gb"},
      {"a DOSBox start-up command",
       "/usr/bin/dosbox",
       {"-c", "MOUNT C \"/home/ann/dos/\""},
       "/usr/bin/dosbox -c 'MOUNT C \"/home/ann/dos/\"'"},
  };
  for (const DescribeCase& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(DescribeCommand(row.program, row.arguments), row.expected);
  }
}

// What the shell makes of the description: each argument in brackets.
std::string ShellReading(const std::string& command) {
  // Runs the command through the shell and reads all of its output; if no shell can be started,
  // the marker text makes the comparison fail.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "(no shell)";
  std::string output;
  char buffer[256];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  pclose(pipe);
  return output;
}

TEST(DescribeCommand, AShellReadsTheDescriptionBackAsTheSameArguments) {
  // Covers quotes, substitutions, separators, globs, the tilde, braces, history and comment
  // characters, a literal backslash-n, a real newline, and bytes that are not UTF-8.
  const Words arguments{"plain",      "a b",     "",       "it's",  "\"q\"", "$(echo hi)",
                        "`echo hi`",  "a;b|c&d", "*",      "~",     "\\n",   "-x",
                        "Pok\xe9mon", "ゲーム",  "\ta\nb", "{a,b}", "!x",    "#c"};
  std::string expected;
  // printf reuses its format for each remaining argument, so "[%s]" prints every argument in
  // brackets, and an empty argument gives "[]".
  Words printed{"[%s]"};
  for (const std::string& argument : arguments) {
    expected += "[" + argument + "]";
    printed.push_back(argument);
  }
  EXPECT_EQ(ShellReading(DescribeCommand("printf", printed)), expected);
}

}  // namespace
}  // namespace zd
