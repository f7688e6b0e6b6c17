#pragma once
// Opening a file that is about to be read whole or at offsets. Only a regular file is read:
// a named pipe would block the program until some other process wrote to it, and a device
// such as /dev/zero never ends.
#include <cstdint>
#include <string>

namespace zd {

// A descriptor open for reading, and the file's size; throws ZdError when the file cannot be
// opened or is not a regular file (a folder gives "Is a directory"). Opening never waits.
struct RegularFile {
  int descriptor = -1;
  int64_t size = 0;
};
RegularFile OpenRegularFile(const std::string& path);

}  // namespace zd
