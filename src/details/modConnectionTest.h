#pragma once
// Whether the computer seems to be online, before the updates board asks.
#include <optional>

namespace zd {

// What the system's network information says, when it has a backend that knows.
enum class NetworkReachability { Unknown, Disconnected, Local, Site, Online };

// Online is connected; Disconnected, Local and Site are not; Unknown, or no answer at all,
// falls back to whether a network interface other than loopback is up.
bool SeemsConnected(std::optional<NetworkReachability> reachability, bool otherInterfaceUp);
// The same with what this computer reports.
bool SeemsConnected();

}  // namespace zd
