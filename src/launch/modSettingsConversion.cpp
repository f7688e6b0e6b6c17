/*
 * Converts a rom's setting records into parameters, file entries and refusals according to the
 * profile's mode. Converter indexes the records by name once, then walks them in stored order,
 * each record adding to one shared result, so parameters appear in record order. A check box
 * paired with a cmb or txt field of the same stem gives nothing itself; it only gates its
 * partner's value.
 */
#include "launch/modSettingsConversion.h"

#include <algorithm>
#include <optional>

#include "emulators/ProfileInfo.h"
#include "launch/SettingsIndex.h"
#include "shell/TextLines.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

struct Directive {
  std::string section;
  std::string key;
  std::string onValue;
  std::string offValue;
};

// "Section|Key|OnValue|OffValue" split at its bars; nullopt for a text without "|".
std::optional<Directive> ParseDirective(const std::string& text) {
  if (text.find('|') == std::string::npos) return std::nullopt;
  // Starting with one empty part lets a leading bar give an empty section; each bar opens a new
  // part.
  std::vector<std::string> parts{""};
  for (char c : text) {
    if (c == '|')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  // Pads to four parts, so "Video|Scale" gives {"Video", "Scale", "", ""}; parts past the fourth
  // are ignored.
  parts.resize(std::max<size_t>(parts.size(), 4));
  return Directive{parts[0], parts[1], parts[2], parts[3]};
}

class Converter {
 public:
  Converter(const std::vector<SettingRecord>& records, int mode)
      : records_(records), index_(CreateSettingsString(records)), mode_(mode) {}

  ConvertedSettings Run() {
    for (const SettingRecord& record : records_) {
      switch (FieldKindOf(record.Name)) {
        case FieldKind::Check:
          LoneCheckBox(record);
          break;
        case FieldKind::Choice:
        case FieldKind::Text:
          ValueField(record);
          break;
        case FieldKind::None:
          break;
      }
    }
    result_.parameters = std::string(TrimBlanks(result_.parameters));
    return std::move(result_);
  }

 private:
  bool UsesParameters() const {
    return mode_ == kModeParameters || mode_ == kModeFileAndParameters;
  }
  bool UsesFile() const { return mode_ == kModeEmulatorFile || mode_ == kModeFileAndParameters; }

  const SettingRecord* Partner(const std::string& prefix, const std::string& stem) const {
    std::optional<size_t> at = index_.Find(prefix + stem);
    return at ? &records_[*at] : nullptr;
  }

  void AddParameter(const std::string& words) {
    // Trims before appending one blank, so the text starts with a space until Run trims it: ""
    // then "-sound" gives " -sound".
    result_.parameters = std::string(TrimBlanks(result_.parameters)) + " " + words;
  }

  void LoneCheckBox(const SettingRecord& box) {
    const std::string stem = FieldStem(box.Name);
    // A box with a partner value field is handled in ValueField instead.
    if (Partner("cmb", stem) || Partner("txt", stem)) return;
    const bool ticked = SettingIsTicked(box.Value);
    std::optional<Directive> directive = ParseDirective(box.CheckValue);
    // With a file-using mode a directive always becomes an entry, ticked or not, and no parameter.
    if (directive && UsesFile()) {
      result_.entries.push_back({box.Name, directive->section, directive->key,
                                 ticked ? directive->onValue : directive->offValue});
      return;
    }
    // In mode 1 a ticked box's option text is passed unchanged, even when it holds bars.
    if (ticked && UsesParameters() && !(directive && mode_ == kModeFileAndParameters))
      AddParameter(box.CheckValue);
  }

  void ValueField(const SettingRecord& field) {
    const SettingRecord* box = Partner("chk", FieldStem(field.Name));
    // An unticked or missing partner box means the value is not used at all.
    if (!box || !SettingIsTicked(box->Value)) return;
    const std::string value = SettingText(field.Value);
    // "_blank" in any letter case marks a value that is left out.
    if (EqualsNoCase(value, "_blank")) return;
    std::optional<Directive> directive = ParseDirective(box->CheckValue);
    if (directive && UsesFile()) {
      result_.entries.push_back({field.Name, directive->section, directive->key, value});
      return;
    }
    if (!UsesParameters()) return;
    std::optional<std::string> word = ParameterWord(value);
    if (!word) {
      result_.refusals.push_back("The value of " + field.Name +
                                 " holds a double quote, which no command line can pass; "
                                 "it is left out.");
      return;
    }
    // For example, option "-res" with value "640 480" adds -res "640 480".
    AddParameter(box->CheckValue + " " + *word);
  }

  const std::vector<SettingRecord>& records_;
  SettingsIndex index_;
  int mode_;
  ConvertedSettings result_;
};

}  // namespace

std::optional<std::string> ParameterWord(const std::string& value) {
  if (value.find('"') != std::string::npos) return std::nullopt;
  // An empty value becomes "" so it still takes its place on the command line.
  if (value.empty() || value.find_first_of(" \t") != std::string::npos) return '"' + value + '"';
  return value;
}

ConvertedSettings ConvertSettings(const std::vector<SettingRecord>& records, int mode) {
  return Converter(records, mode).Run();
}

}  // namespace zd
