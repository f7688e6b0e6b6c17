/*
 * Turns a rules file's text into one rule per "[name]" section, each a list of steps taken from
 * its key=value lines in file order. Each line is trimmed and then judged as a blank or comment
 * line, a section header or a step, and a step is checked by CheckStep before it is kept. Every
 * line that cannot be used becomes a "file:line: what" problem and is passed over, so one bad line
 * never drops the lines around it. ReadProgramRules adds the file-level checks in front of the
 * parser.
 */
#include "platform/ProgramRules.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

// Rules files are a few kilobytes; anything far larger is not one.
constexpr size_t kLargestRulesFile = 1 << 20;

constexpr std::array<const char*, 6> kKeys = {kRuleKeyPath,    kRuleKeySnap,
                                              kRuleKeyFile,    kRuleKeyAppImage,
                                              kRuleKeyFlatpak, kRuleKeyFlatpakRun};

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?[") != std::string_view::npos;
}

// Whether every "[" of a glob has its "]" (fnmatch would take a lone "[" as itself, and the
// user meant something else).
bool BracketsClose(std::string_view glob) {
  // After each set, the search goes on just past its "]". For example, "[!]" skips "!" and the
  // set's own "]", finds no further "]", and is broken.
  for (size_t at = glob.find('['); at != std::string_view::npos; at = glob.find('[', at)) {
    // A "]" straight after "[" (or "[!") belongs to the set.
    size_t from = at + 1;
    if (from < glob.size() && glob[from] == '!') ++from;
    if (from < glob.size() && glob[from] == ']') ++from;
    const size_t close = glob.find(']', from);
    if (close == std::string_view::npos) return false;
    at = close + 1;
  }
  return true;
}

// What is wrong with the step's value, or "".
std::string CheckStep(const ProgramRuleStep& step) {
  if (step.value.empty()) return "\"" + step.key + "\" names nothing";
  const bool isPathKey = step.key == kRuleKeyFile || step.key == kRuleKeyAppImage;
  if (isPathKey) {
    if (!step.value.starts_with('/') && !step.value.starts_with("~/"))
      return "\"" + step.value + "\" is neither an absolute path nor one below ~/";
    const size_t slash = step.value.rfind('/');
    if (HasWildcard(std::string_view(step.value).substr(0, slash)))
      return "\"" + step.value + "\" has a wildcard outside its file name";
    if (!BracketsClose(std::string_view(step.value).substr(slash + 1)))
      return "\"" + step.value + "\" is a broken glob: a \"[\" without its \"]\"";
    return "";
  }
  // Every other key names a program or Flatpak id, so no "/" and no glob characters are allowed.
  if (step.value.find('/') != std::string::npos || HasWildcard(step.value))
    return "\"" + step.value + "\" must be a plain name";
  if (step.key == kRuleKeyFlatpakRun &&
      (step.command.empty() || step.command.find('/') != std::string::npos))
    return "\"flatpak-run\" needs the Flatpak's id and the program inside it";
  return "";
}

}  // namespace

ProgramRule DefaultProgramRule(const std::string& program) {
  return {program, {{kRuleKeyPath, program, "", ""}, {kRuleKeySnap, program, "", ""}}};
}

ProgramRule ProgramRules::For(const std::string& program) const {
  auto written = std::find_if(programs.begin(), programs.end(),
                              [&](const ProgramRule& rule) { return rule.program == program; });
  // Exact name match, and with two sections of the same name only the first is used.
  return written != programs.end() ? *written : DefaultProgramRule(program);
}

ProgramRules ParseProgramRules(const std::string& text, const std::string& fileName) {
  ProgramRules rules;
  int lineNumber = 0;
  bool inSection = false;
  for (const TextLine& span : SplitLines(text)) {
    ++lineNumber;
    // The number counts every line, including blank and comment lines, so a report points at the
    // line's real place in the file.
    const std::string source = fileName + ":" + std::to_string(lineNumber);
    const std::string_view line =
        TrimBlanks(std::string_view(text).substr(span.start, span.end - span.start));
    auto problem = [&](const std::string& what) { rules.problems.push_back(source + ": " + what); };
    // Blank, ";" and "#" lines are skipped before the NUL test, so they are never reported.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.find('\0') != std::string_view::npos) {
      problem("not a text line");
      continue;
    }
    if (line.front() == '[') {
      const std::string name(
          TrimBlanks(line.substr(1, line.size() - (line.back() == ']' ? 2 : 1))));
      // A broken header clears `inSection`, so the keys below it are reported as outside a section
      // and are not added to the section before it. Both "[]" and "[name" fail here.
      inSection = line.back() == ']' && !name.empty();
      if (!inSection) {
        problem("\"" + std::string(line) + "\" is no section name");
        continue;
      }
      rules.programs.push_back({name, {}});
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      problem("\"" + std::string(line) + "\" is no key=value line");
      continue;
    }
    ProgramRuleStep step;
    step.key = std::string(TrimBlanks(line.substr(0, equals)));
    step.source = source;
    // Unknown keys are reported before the section test, so a misspelt key outside a section is
    // named as unknown.
    if (std::find_if(kKeys.begin(), kKeys.end(),
                     [&](const char* key) { return step.key == key; }) == kKeys.end()) {
      problem("unknown key \"" + step.key + "\"");
      continue;
    }
    if (!inSection) {
      problem("\"" + step.key + "\" outside a program's section");
      continue;
    }
    std::string_view value = TrimBlanks(line.substr(equals + 1));
    // The value is split at its first blank or tab: "org.example.App app" gives the id
    // "org.example.App" and the command "app".
    if (step.key == kRuleKeyFlatpakRun) {
      const size_t blank = value.find_first_of(" \t");
      if (blank != std::string_view::npos) {
        step.command = std::string(TrimBlanks(value.substr(blank)));
        value = value.substr(0, blank);
      }
    }
    step.value = std::string(value);
    if (std::string wrong = CheckStep(step); !wrong.empty()) {
      problem(wrong);
      continue;
    }
    // The section check above guarantees that `programs` is not empty here.
    rules.programs.back().steps.push_back(std::move(step));
  }
  return rules;
}

ProgramRules ReadProgramRules(const std::string& path) {
  std::optional<std::string> text;
  try {
    text = ReadFileBytesIfPresent(path);
  } catch (const ZdError& failure) {
    ProgramRules unread;
    unread.problems.push_back(path + ": " + failure.Description());
    return unread;
  }
  // A missing file is no problem: the rules are empty, and For then falls back to each program's
  // default rule.
  if (!text) return {};
  if (text->size() > kLargestRulesFile) {
    ProgramRules unread;
    unread.problems.push_back(path + ": larger than a rules file can be; not read");
    return unread;
  }
  return ParseProgramRules(*text, path);
}

}  // namespace zd
