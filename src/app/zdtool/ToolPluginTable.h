#pragma once
// The plug-in columns `zdtool setup` prints, shared with `zdtool plugins`.
#include <iosfwd>
#include <vector>

#include "shell/SetupRecords.h"

namespace zd::tool {

// A header line, then one tab-separated line per plug-in (the empty record is left out).
void PrintPluginTable(const std::vector<Plugin>& plugins, std::ostream& out);

}  // namespace zd::tool
