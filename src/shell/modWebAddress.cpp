/*
 * Checks web addresses and links each WebAddressKind to its setting, page name and getter through
 * a table indexed by the enum. IsWebAddress checks the scheme, then the authority (host and
 * optional port), then the path, query and fragment, each with small character-class helpers.
 * CheckedWebAddress runs the address in use through IsWebAddress. OpenWebAddress either hands the
 * checked address to the shell or tells the user which key to set.
 */
#include "shell/modWebAddress.h"

#include <cctype>

#include "shell/modMainSettings.h"
#include "shell/modMessages.h"
#include "shell/modMiscFunctions.h"
#include "shell/modTextCase.h"

namespace zd {

namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelimiter(unsigned char c) {
  return c == '!' || c == '$' || c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' ||
         c == '+' || c == ',' || c == ';' || c == '=';
}

// Path, query and fragment: unreserved, sub-delimiters, ":@/?#" and %-escapes with two hex
// digits.
bool IsPlainRest(std::string_view rest) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto c = static_cast<unsigned char>(rest[i]);
    // A '%' needs two hex digits after it: in "a%2", i + 2 reaches the end and the text is
    // refused.
    if (c == '%') {
      if (i + 2 >= rest.size() || !std::isxdigit(static_cast<unsigned char>(rest[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(rest[i + 2])))
        return false;
      i += 2;
      continue;
    }
    if (IsUnreserved(c) || IsSubDelimiter(c) || c == ':' || c == '@' || c == '/' || c == '?' ||
        c == '#')
      continue;
    return false;
  }
  return true;
}

bool IsHostName(std::string_view host) {
  if (host.empty()) return false;
  // A bracketed host needs at least two characters inside, so "[1]" is refused and "[::]" is the
  // shortest accepted; inside, only hex digits, ':' and '.' may appear.
  if (host.front() == '[') {
    if (host.size() < 4 || host.back() != ']') return false;
    for (char c : host.substr(1, host.size() - 2))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    return true;
  }
  // Only the first character is barred from being '.' or '-'; the rest may be letters, digits, '-'
  // or '.'.
  if (host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  return true;
}

bool IsPort(std::string_view port) {
  // Five digits at most keeps the value inside int; "0" and "65536" fall outside 1 to 65535.
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  if (address.empty() || address.size() > kMaxWebAddressLength) return false;
  std::size_t schemeEnd = 0;
  if (StartsWithNoCase(address, "http://"))
    schemeEnd = 7;
  else if (StartsWithNoCase(address, "https://"))
    schemeEnd = 8;
  else
    return false;
  const std::string_view rest = address.substr(schemeEnd);
  // The authority runs to the first '/', '?' or '#', or to the end when there is none.
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, authorityEnd);
  // A user name before "@" dresses one host up as another.
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  const std::size_t colon = authority.rfind(':');
  // The last ':' splits off a port only when no ']' follows it, so "[::1]" keeps its colons while
  // "[::1]:80" gives port "80"; "host:" has an empty port and is refused.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    if (!IsPort(authority.substr(colon + 1))) return false;
    host = authority.substr(0, colon);
  }
  if (!IsHostName(host)) return false;
  // Nothing follows the authority when no '/', '?' or '#' was found; otherwise the rest, starting
  // with that character, must be plain.
  return authorityEnd == std::string_view::npos || IsPlainRest(rest.substr(authorityEnd));
}

namespace {

struct AddressRow {
  const Setting* setting;
  const char* page;  // for the message when none is set
  std::string (*inUse)(AppState&);
};

// In the order of WebAddressKind.
const AddressRow kAddressRows[] = {
    {&kSettingHomepageLocation, "the home page", GetHomepageLocation},
    {&kSettingSkinsPageLocation, "the skins page", GetSkinsPageLocation},
    {&kSettingUpdatesWebsite, "the updates board", GetUpdatesWebsite},
    {&kSettingDatafileLocation, "the update data file", GetDatafileLocation},
};

// The enum value is the array index, so the rows must stay in WebAddressKind order.
const AddressRow& RowOf(WebAddressKind kind) { return kAddressRows[static_cast<int>(kind)]; }

}  // namespace

const Setting& WebAddressSetting(WebAddressKind kind) { return *RowOf(kind).setting; }

const char* WebAddressKey(WebAddressKind kind) { return RowOf(kind).setting->key; }

std::string CheckedWebAddress(AppState& state, WebAddressKind kind) {
  std::string address = RowOf(kind).inUse(state);
  // An address that fails the check is returned as empty, the same as an unset one, so callers
  // test only for "".
  return IsWebAddress(address) ? address : std::string();
}

bool UpdateServiceConfigured(AppState& state) {
  return !CheckedWebAddress(state, WebAddressKind::Datafile).empty();
}

std::string NoAddressText(WebAddressKind kind) {
  return std::string("No address is set for ") + RowOf(kind).page + ".\n\nSet \"" +
         WebAddressKey(kind) + "\" in the [Updates] section of " + kSettingsFile +
         " to an http or https address.";
}

std::string NoUpdateServiceText() {
  std::string text = std::string(kTextNoUpdateService) +
                     "\n\nTo use one, set these keys in the [Updates] section of " + kSettingsFile +
                     " to http or https addresses:";
  // Each key goes on its own line after the sentence, in kAllWebAddresses order.
  for (WebAddressKind kind : kAllWebAddresses) text += std::string("\n") + WebAddressKey(kind);
  return text;
}

bool OpenWebAddress(AppState& state, WebAddressKind kind) {
  const std::string address = CheckedWebAddress(state, kind);
  if (address.empty()) {
    ShowMessage(state, NoAddressText(kind), kMbOk | kMbInformation);
    return false;
  }
  // True here means the address was passed to OpenWithShell, not that a browser opened it.
  OpenWithShell(state, address);
  return true;
}

}  // namespace zd
