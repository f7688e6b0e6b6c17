/*
 * Decides whether the computer seems online by asking Qt's network information backend for
 * reachability. When that backend can't be loaded or answers Unknown, it falls back to scanning
 * the network interfaces.
 */
#include "details/modConnectionTest.h"

#include <QNetworkAddressEntry>
#include <QNetworkInformation>
#include <QNetworkInterface>

namespace zd {

bool SeemsConnected(std::optional<NetworkReachability> reachability, bool otherInterfaceUp) {
  // A definite answer wins over the interface scan; for example, Local gives false even when an
  // interface has addresses.
  if (reachability && *reachability != NetworkReachability::Unknown)
    return *reachability == NetworkReachability::Online;
  return otherInterfaceUp;
}

namespace {

bool OtherInterfaceUp() {
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    // Interfaces that are down, not running or loopback are skipped; the first remaining one with
    // any address entry counts as up.
    if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
        (flags & QNetworkInterface::IsLoopBack))
      continue;
    if (!interface.addressEntries().isEmpty()) return true;
  }
  return false;
}

std::optional<NetworkReachability> SystemReachability() {
  // A backend is loaded only when none is loaded yet; if none offering reachability can be loaded,
  // nullopt makes the caller use the interface scan.
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
    return std::nullopt;
  switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Online:
      return NetworkReachability::Online;
    case QNetworkInformation::Reachability::Disconnected:
      return NetworkReachability::Disconnected;
    case QNetworkInformation::Reachability::Local:
      return NetworkReachability::Local;
    case QNetworkInformation::Reachability::Site:
      return NetworkReachability::Site;
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return NetworkReachability::Unknown;
}

}  // namespace

// Both probes run on every call, because arguments are evaluated before the call; the interface
// scan runs even when reachability decides.
bool SeemsConnected() { return SeemsConnected(SystemReachability(), OtherInterfaceUp()); }

}  // namespace zd
