#pragma once
// The application object the network tests need for their event loops, and a wait for one
// download with the limits a test chooses.
#include <QCoreApplication>
#include <functional>
#include <string>

#include "details/clsTextDownload.h"

namespace zd::test {

QCoreApplication& NetworkApp();

// Runs one download to its end. `prepare` may set proxies or certificate authorities.
DownloadedText DownloadNow(const std::string& address, int accessType,
                           const DownloadLimits& limits = {},
                           const std::function<void(clsTextDownload&)>& prepare = {});

}  // namespace zd::test
