// libFuzzer target: the four configuration-file styles on arbitrary texts, in memory and
// through clsCfgWriter's files. A value written under a plain key reads back as written, and
// removing an option takes it out or, when it is not there, leaves the text alone.
//
// Input: section, key and value separated by zero bytes, then the file's text.
#include "FuzzSupport.h"
#include "shell/AppState.h"
#include "shell/TextLines.h"
#include "shell/ZdError.h"
#include "shell/clsCfgWriter.h"
#include "shell/modConfigStyles.h"
#include "shell/modPrivateProfile.h"

namespace {

using zd::fuzz::Require;
using zd::fuzz::Scratch;

struct Request {
  std::string section, key, value, text;
};

Request Split(const std::string& bytes) {
  Request request;
  std::string* fields[] = {&request.section, &request.key, &request.value};
  size_t at = 0;
  for (std::string* field : fields) {
    size_t end = bytes.find('\0', at);
    if (end == std::string::npos) end = bytes.size();
    *field = bytes.substr(at, end - at);
    at = end < bytes.size() ? end + 1 : end;
  }
  request.text = bytes.substr(at);
  return request;
}

// Names every style finds again: letters, digits, "_" and ".".
bool PlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  return true;
}

// Values every style keeps as they are: plain characters without blanks at either end.
bool PlainValue(const std::string& value) {
  if (value.empty() || value.front() == ' ' || value.back() == ' ') return false;
  for (char c : value)
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string_view(" _./-:").find(c) == std::string_view::npos)
      return false;
  return true;
}

void CheckTexts(const Request& r, bool plain) {
  const std::string flat = zd::FlatFileWrite(r.text, r.key, r.value);
  const std::string option = zd::OptionFileWrite(r.text, r.section, r.key, r.value);
  const std::string profile = zd::ProfileStore(r.text, r.section, r.key, r.value);
  const std::string before = zd::OptionFileRead(r.text, r.section, r.key);
  const std::optional<std::string> removed = zd::OptionFileRemove(r.text, r.section, r.key);
  zd::FlatFileRead(r.text, r.key);
  zd::ProfileLookup(r.text, r.section, r.key);
  if (!plain) return;
  Require(zd::FlatFileRead(flat, r.key) == r.value, "flat file: a written value reads back");
  Require(zd::OptionFileRead(option, r.section, r.key) == r.value,
          "option file: a written value reads back");
  Require(zd::ProfileLookup(profile, r.section, r.key) == r.value,
          "INI file: a written value reads back");
  if (!removed) return;
  // Compared as stored: with one line break at the end.
  const std::string lineBreak = zd::LineBreakOf(r.text);
  const std::string stored = zd::EndWithOneLineBreak(r.text, lineBreak);
  const std::string storedRemoved = zd::EndWithOneLineBreak(*removed, lineBreak);
  if (before.empty())
    Require(storedRemoved == stored, "option file: removing an absent option changes nothing");
  else
    Require(storedRemoved.size() < stored.size(),
            "option file: removing an option shortens the text");
}

void CheckFiles(const Request& r) {
  zd::SilentHost host;
  zd::AppState state(host);
  for (int style : {zd::kCfgStyleIni, zd::kCfgStyleFlat, zd::kCfgStyleOptions}) {
    zd::clsCfgWriter writer(state);
    writer.FileName = Scratch().Write("settings.cfg", r.text);
    writer.Header = r.section;
    writer.KeyName = r.key;
    writer.KeyData = r.value;
    writer.ConfigType = style;
    Require(writer.WriteData(), "a settings file in the scratch folder can be written");
    zd::clsCfgWriter reader(state);
    reader.FileName = writer.FileName;
    reader.Header = r.section;
    reader.KeyName = r.key;
    reader.ConfigType = style;
    reader.GetData();
    Require(reader.KeyData == r.value, "a value written to a settings file reads back");
  }
  zd::clsCfgWriter remover(state);
  remover.FileName = Scratch().Write("settings.cfg", r.text);
  remover.Header = r.section;
  remover.KeyName = r.key;
  remover.ConfigType = zd::kCfgStyleRemoveOption;
  remover.WriteData();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace std::string_literals;
  zd::fuzz::WriteSeeds({
      "Video\0fullscreen\0True\0[Video]\r\n-fullscreen\r\n-depth 16\r\n\r\n[Sound]\r\n-rate 22050\r\n"s,
      "Sound\0rate\0 44100\0[Sound]\n-rate 22050\n-nosound\n"s,
      "\0frameskip\0"
      "2\0"
      "frameskip = 0\nsound = on\n# comment\n"s,
      "Preferences\0LastFolder\0/roms/snes/\0[Preferences]\nLastFolder=/home\nListMode=1\n"s,
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Request request = Split(zd::fuzz::Bytes(data, size));
  const bool plain =
      PlainName(request.section) && PlainName(request.key) && PlainValue(request.value);
  CheckTexts(request, plain);
  if (plain) CheckFiles(request);
  return 0;
}
