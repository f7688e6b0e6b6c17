#pragma once
// Windows of other processes, found through the window system while the front end runs.
#include <cstdint>

namespace zd {

// Top-level windows of other processes (X11 only; elsewhere none is found). 0 when none.
uint64_t FindProcessWindow(int64_t processId);
// The first titled window of the process, else any of its windows, else 0.
uint64_t FindLaunchedWindow(int64_t processId);
// Raises and activates the window; true when it is now the active one.
bool BringWindowToFront(uint64_t window);

}  // namespace zd
