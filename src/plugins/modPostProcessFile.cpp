/*
 * Writes the INI text the launcher takes over from the front end, and reads it back. That text
 * holds the shelling options, the plug-ins to follow a run up with, the exact emulator command and
 * an optional play-history record. UpdatePostProcessText first strips the sections it owns from
 * the old text, then stores each key through ProfileStore, so other sections survive;
 * ParsePostProcessText reads the same keys back through ProfileLookup. Arguments and history
 * strings pass through EncodeArgument on the way out and DecodeArgument on the way in.
 * WritePostProcessFile keeps the old file's code page and replaces the whole file.
 */
#include "plugins/modPostProcessFile.h"

#include <algorithm>
#include <cstdio>

#include "shell/TextEncoding.h"
#include "shell/TextLines.h"
#include "shell/modFolders.h"
#include "shell/modPathNames.h"
#include "shell/modPrivateProfile.h"
#include "shell/modReplaceFile.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

constexpr const char* kShelling = "Shelling";
constexpr const char* kExeInformation = "Exe Information";
constexpr const char* kHistory = "History";
constexpr const char* kFrontEndKey = "Zephyrdeck Exe";
constexpr const char* kShutdownWinampKey = "Shutdown Winamp";

// A numbered plug-in section has one to five decimal digits, so std::stoi on it cannot overflow;
// "12" passes, while "", "123456" and "1a" do not.
bool IsSectionNumber(const std::string& name) {
  return !name.empty() && name.size() < 6 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name of a "[name]" line, nullopt for any other line.
std::optional<std::string> SectionOfLine(std::string_view line) {
  // Blanks around the header are allowed and text after the closing bracket is ignored, so " [ 12
  // ] x" gives "12", and a lone "[" is no header.
  const std::string_view trimmed = TrimBlanks(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // close - 1 is the length between the brackets, so "[]" gives an empty name.
  return std::string(TrimBlanks(trimmed.substr(1, close - 1)));
}

// The text without the sections `drop` picks, each from its header to the next header.
template <typename Drop>
std::string RemoveSections(const std::string& text, Drop drop) {
  std::string kept;
  // dropping starts false, so lines before the first header are always kept; each header line sets
  // it anew, and the header and every line up to the next header share that decision.
  bool dropping = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // Each line is taken with its own '\n' and a last line without one runs to the end, so kept
    // lines are appended byte for byte.
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    if (std::optional<std::string> section = SectionOfLine(line)) dropping = drop(*section);
    if (!dropping) kept.append(line);
    start = end;
  }
  return kept;
}

// Header names come back in file order with duplicates included; the parser sorts and merges the
// numbered ones.
std::vector<std::string> SectionNames(const std::string& text) {
  std::vector<std::string> names;
  for (const TextLine& line : SplitLines(text))
    if (std::optional<std::string> section =
            SectionOfLine(std::string_view(text).substr(line.start, line.end - line.start)))
      names.push_back(*section);
  return names;
}

}  // namespace

// For example, " a%b " gives "%20a%25b%20". first and last mark the outermost non-blank
// characters, so only blanks outside them are escaped and inner blanks stay. An argument of blanks
// only has first == npos, so every blank in it is escaped.
std::string EncodeArgument(const std::string& argument) {
  const size_t first = argument.find_first_not_of(" \t");
  const size_t last = argument.find_last_not_of(" \t");
  std::string value;
  for (size_t i = 0; i < argument.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(argument[i]);
    const bool outerBlank =
        (c == ' ' || c == '\t') && (first == std::string::npos || i < first || i > last);
    if (c == '%' || c < 0x20 || c == 0x7f || outerBlank) {
      char escaped[4];
      // This writes "%" and two upper-case hex digits, and with the terminator these fill the four
      // bytes exactly.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      value += escaped;
    } else {
      value += static_cast<char>(c);
    }
  }
  return value;
}

// A '%' followed by two hex digits of either case becomes that byte. Any other '%' is copied as it
// is.
std::string DecodeArgument(const std::string& value) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string argument;
  for (size_t i = 0; i < value.size(); ++i) {
    // i + 2 < size makes sure both digits exist, so a "%4" at the very end is copied literally.
    if (value[i] == '%' && i + 2 < value.size() && hex(value[i + 1]) >= 0 &&
        hex(value[i + 2]) >= 0) {
      argument += static_cast<char>(hex(value[i + 1]) * 16 + hex(value[i + 2]));
      i += 2;
    } else {
      argument += value[i];
    }
  }
  return argument;
}

std::string UpdatePostProcessText(const std::string& oldText, const PostProcessFile& file) {
  // These are the section names this run writes, spelled as std::to_string spells them; a numbered
  // section survives only if its header matches one of them exactly.
  std::vector<std::string> written;
  for (const PostProcessPlugin& plugin : file.plugins)
    written.push_back(std::to_string(plugin.index));
  // Stale plug-in sections would be followed up by the launcher, and stale arguments would
  // outlive a shorter list.
  std::string text = RemoveSections(oldText, [&](const std::string& section) {
    // Both sections are dropped whatever their case. Runner and [History] are written below only
    // when present, so removing them first is what lets their absence read back as absence.
    if (EqualsNoCase(section, kExeInformation) || EqualsNoCase(section, kHistory)) return true;
    return IsSectionNumber(section) &&
           std::find(written.begin(), written.end(), section) == written.end();
  });
  auto put = [&](const std::string& section, const std::string& key, const std::string& value) {
    // Each put passes the whole text through ProfileStore and keeps the result, so every later put
    // works on the text with the earlier keys already stored.
    text = ProfileStore(text, section, key, value);
  };
  const ShellingOptions& shelling = file.shelling;
  put(kShelling, kSettingPriority.key, shelling.priority);
  put(kShelling, kSettingSetHighPriorityThread.key, shelling.setHighPriorityThread);
  put(kShelling, kSettingResetPriority.key, shelling.resetPriority);
  put(kShelling, kSettingForceExclusive.key, shelling.forceExclusive);
  put(kShelling, kFrontEndKey, file.frontEndPath);
  // The parser treats anything but the exact text "False" as true.
  put(kShelling, kShutdownWinampKey, file.shutdownWinamp ? "True" : "False");
  for (const PostProcessPlugin& plugin : file.plugins) {
    const std::string section = std::to_string(plugin.index);
    put(section, "Exe", plugin.exe);
    put(section, "Filename", plugin.data.romName);
    put(section, "CfgPath", plugin.data.cfgPath);
    put(section, "RomPath", plugin.data.romPath);
    put(section, "Mode", plugin.data.mode);
    put(section, "EmuExe", plugin.data.emulatorExe);
  }
  const LaunchCommand& command = file.command;
  std::string shellString;
  for (const std::string& argument : command.arguments)
    shellString += (shellString.empty() ? "" : " ") + argument;
  put(kExeInformation, "EmuPath", file.emulatorFolder);
  put(kExeInformation, "ExeName", file.exeName);
  put(kExeInformation, "ShellString", EncodeArgument(shellString));
  put(kExeInformation, "Program", command.program);
  // An empty runner writes no key; because the section was removed above, it then reads back as
  // "".
  if (!command.runner.empty()) put(kExeInformation, "Runner", command.runner);
  // The count is written first, then Argument1 up to ArgumentN numbered from 1; the parser reads
  // exactly that many.
  put(kExeInformation, "Arguments", std::to_string(command.arguments.size()));
  for (size_t i = 0; i < command.arguments.size(); ++i)
    put(kExeInformation, "Argument" + std::to_string(i + 1), EncodeArgument(command.arguments[i]));
  // Without a play record no [History] section is written, and the parser takes a missing Ticket
  // to mean no record.
  if (const std::optional<LaunchRecord>& play = file.play) {
    put(kHistory, "Ticket", play->ticket);
    put(kHistory, "RomPath", EncodeArgument(play->path));
    put(kHistory, "RomName", EncodeArgument(play->name));
    put(kHistory, "Size", std::to_string(play->identity.size));
    put(kHistory, "Sha1", play->identity.sha1);
    put(kHistory, "FileSize", std::to_string(play->file.size));
    put(kHistory, "Modified", std::to_string(play->file.modifiedNs));
    put(kHistory, "Group", std::to_string(play->group));
    put(kHistory, "GroupName", EncodeArgument(play->groupName));
    put(kHistory, "Emulator", EncodeArgument(play->emulator));
    put(kHistory, "Started", std::to_string(play->started));
  }
  return text;
}

void WritePostProcessFile(AppState& state, const PostProcessFile& file) {
  const std::string path = GetLaunchFolder(state) + kPostProcessFileName;
  // A missing file counts as empty text. The decoded code page is reused when encoding, so a file
  // read as Windows-1252 is written back in it.
  FileText old = DecodeFileTextKeepingCodePage(ReadFileBytesIfPresent(path).value_or(""));
  ReplaceFileAtomically(path,
                        EncodeFileText(UpdatePostProcessText(old.text, file), old.windows1252));
}

PostProcessFile ParsePostProcessText(const std::string& text) {
  auto get = [&](const std::string& section, const std::string& key) {
    return ProfileLookup(text, section, key).value_or("");
  };
  PostProcessFile file;
  file.shelling.priority = get(kShelling, kSettingPriority.key);
  file.shelling.setHighPriorityThread = get(kShelling, kSettingSetHighPriorityThread.key);
  file.shelling.resetPriority = get(kShelling, kSettingResetPriority.key);
  file.shelling.forceExclusive = get(kShelling, kSettingForceExclusive.key);
  file.frontEndPath = get(kShelling, kFrontEndKey);
  // A missing key gives "" and so counts as true.
  file.shutdownWinamp = get(kShelling, kShutdownWinampKey) != "False";
  std::vector<int> numbers;
  for (const std::string& section : SectionNames(text))
    if (IsSectionNumber(section)) numbers.push_back(std::stoi(section));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (int number : numbers) {
    const std::string section = std::to_string(number);
    PostProcessPlugin plugin;
    plugin.index = number;
    plugin.exe = get(section, "Exe");
    // This is a positional initialiser, so the values follow PluginData's member order (CfgPath
    // before Filename), not the order the keys are written in.
    plugin.data = {get(section, "CfgPath"), get(section, "Filename"), get(section, "RomPath"),
                   get(section, "Mode"), get(section, "EmuExe")};
    file.plugins.push_back(plugin);
  }
  file.emulatorFolder = get(kExeInformation, "EmuPath");
  file.exeName = get(kExeInformation, "ExeName");
  LaunchCommand& command = file.command;
  command.program = get(kExeInformation, "Program");
  // Without a Program key, the command falls back to the emulator folder passed through
  // AddBackslash, followed by the exe name.
  if (command.program.empty()) command.program = AddBackslash(file.emulatorFolder) + file.exeName;
  command.folder = AddBackslash(file.emulatorFolder);
  command.runner = get(kExeInformation, "Runner");
  int count = 0;
  try {
    // A missing or non-numeric count reads as 0, and a negative count also makes the loop read no
    // arguments.
    count = std::stoi(get(kExeInformation, "Arguments"));
  } catch (const std::exception&) {
    count = 0;
  }
  for (int i = 1; i <= count; ++i)
    command.arguments.push_back(
        DecodeArgument(get(kExeInformation, "Argument" + std::to_string(i))));
  const std::string ticket = get(kHistory, "Ticket");
  // A [History] section without a Ticket is read as no play record at all.
  if (!ticket.empty()) {
    // Missing or unreadable numbers read as 0 instead of failing the whole file.
    auto number = [&](const char* key) -> std::int64_t {
      try {
        return std::stoll(get(kHistory, key));
      } catch (const std::exception&) {
        return 0;
      }
    };
    LaunchRecord play;
    play.ticket = ticket;
    play.path = DecodeArgument(get(kHistory, "RomPath"));
    play.name = DecodeArgument(get(kHistory, "RomName"));
    play.identity = {static_cast<std::uint64_t>(number("Size")), get(kHistory, "Sha1")};
    play.file = {number("FileSize"), number("Modified")};
    play.group = static_cast<int>(number("Group"));
    play.groupName = DecodeArgument(get(kHistory, "GroupName"));
    play.emulator = DecodeArgument(get(kHistory, "Emulator"));
    play.started = number("Started");
    file.play = play;
  }
  return file;
}

}  // namespace zd
