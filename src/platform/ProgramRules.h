#pragma once
// The rules file (Data/ProgramRules.ini of the program folder): for each program, the places it
// is looked for, in order. Read once per search; a line that cannot be used is reported with
// its file and line and passed over.
#include <string>
#include <vector>

namespace zd {

inline constexpr char kProgramRulesFile[] = "Data/ProgramRules.ini";

// The kinds of rule lines.
inline constexpr char kRuleKeyPath[] = "path";
inline constexpr char kRuleKeySnap[] = "snap";
inline constexpr char kRuleKeyFile[] = "file";
inline constexpr char kRuleKeyAppImage[] = "appimage";
inline constexpr char kRuleKeyFlatpak[] = "flatpak";
inline constexpr char kRuleKeyFlatpakRun[] = "flatpak-run";

struct ProgramRuleStep {
  std::string key;      // one of the kRuleKey* kinds
  std::string value;    // the name, path or Flatpak id
  std::string command;  // flatpak-run: the program inside the Flatpak
  std::string source;   // "file:line", for reports; "" in a default rule
  bool operator==(const ProgramRuleStep&) const = default;
};

struct ProgramRule {
  std::string program;  // the section's name: the profile's ExeName
  std::vector<ProgramRuleStep> steps;
};

struct ProgramRules {
  std::vector<ProgramRule> programs;
  std::vector<std::string> problems;  // "file:line: what is wrong"

  // The rule of the program (names compared exactly); its default rule when none is written.
  ProgramRule For(const std::string& program) const;
};

// The rule of a program the file does not name: its name on PATH, then in /snap/bin.
ProgramRule DefaultProgramRule(const std::string& program);

ProgramRules ParseProgramRules(const std::string& text, const std::string& fileName);
// The file's rules; a missing file gives none, one that cannot be read a problem.
ProgramRules ReadProgramRules(const std::string& path);

}  // namespace zd
