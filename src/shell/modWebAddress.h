#pragma once
// The program's four web addresses ([Updates] of "Zephyrdeck.ini"): what counts as one, the
// test for a configured update service, and opening one in the desktop's browser.
#include <cstddef>
#include <string>
#include <string_view>

#include "shell/AppState.h"
#include "shell/SettingTable.h"

namespace zd {

inline constexpr std::size_t kMaxWebAddressLength = 2048;

// An absolute http or https address, at most 2,048 characters, of plain URL characters with a
// host and no user name: the only kind the program downloads or opens. Everything else
// (file:, javascript:, data:, paths, spaces, control characters) is no address.
bool IsWebAddress(std::string_view address);

enum class WebAddressKind { Homepage, SkinsPage, UpdatesWebsite, Datafile };
inline constexpr WebAddressKind kAllWebAddresses[] = {
    WebAddressKind::Homepage, WebAddressKind::SkinsPage, WebAddressKind::UpdatesWebsite,
    WebAddressKind::Datafile};

// The setting in [Updates]: "Homepage Location", "Skins Page Location", "Updates Website",
// "Datafile Location".
const Setting& WebAddressSetting(WebAddressKind kind);
const char* WebAddressKey(WebAddressKind kind);
// The address in use (the setting, else the built-in default) when it is a web address, else "".
std::string CheckedWebAddress(AppState& state, WebAddressKind kind);
// The update service is configured when the data file has a web address.
bool UpdateServiceConfigured(AppState& state);

// Opens the address in the desktop's browser; when none is set the user is told which key to
// set. False when nothing was opened.
bool OpenWebAddress(AppState& state, WebAddressKind kind);

inline constexpr const char* kTextNoUpdateService =
    "No update service is configured for this copy of Zephyrdeck.";
// "No address is set for the home page." and how to set one.
std::string NoAddressText(WebAddressKind kind);
// The sentence above and the keys of [Updates] that configure the service.
std::string NoUpdateServiceText();

}  // namespace zd
