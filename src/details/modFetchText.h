#pragma once
// A download of a small text that waits for its end, for callers without windows (zdtool):
// the limits of clsTextDownload, behind a header without Qt.
#include <string>

#include "details/modUpdateData.h"

namespace zd {

// Makes the application object when there is none yet.
DownloadedText FetchText(const std::string& address, int accessType);

}  // namespace zd
