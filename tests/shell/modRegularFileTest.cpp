// Every reader of whole files and of blocks at offsets refuses what is not a regular file,
// at once: a named pipe among the roms must not stop the program, a link to a device must
// not be read for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "archives/ArchiveSource.h"
#include "browser/RomFile.h"
#include "shell/ZdError.h"
#include "shell/modRegularFile.h"
#include "shell/modReplaceFile.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Ends the test process instead of letting a blocked open hang the run.
class HangGuard {
 public:
  HangGuard() { ::alarm(60); }
  ~HangGuard() { ::alarm(0); }
};

TEST(OpenRegularFile, PipesAndDevicesAreRefusedWithoutWaitingByEveryReader) {
  test::TempDir dir;
  const std::string pipe = dir.File("game.smc");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = dir.File("endless.zip");
  fs::create_symlink("/dev/zero", device);
  const std::string regular = dir.File("rom.nes");
  test::WriteFile(regular, "NES\x1A");

  struct Reader {
    const char* name;
    std::function<int64_t(const std::string&)> sizeOf;
  } readers[] = {
      {"ReadFileBytes", [](const std::string& p) { return int64_t(ReadFileBytes(p).size()); }},
      {"RomFile", [](const std::string& p) { return RomFile(p).Size(); }},
      {"FileByteSource", [](const std::string& p) { return int64_t(FileByteSource(p).Size()); }},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    EXPECT_EQ(reader.sizeOf(regular), 4);
    for (const std::string& path : {pipe, device}) {
      SCOPED_TRACE(path);
      HangGuard guard;
      try {
        reader.sizeOf(path);
        ADD_FAILURE() << "read as a file";
      } catch (const ZdError& error) {
        EXPECT_NE(error.Description().find("not a regular file"), std::string::npos)
            << error.Description();
        EXPECT_NE(error.Description().find(path), std::string::npos);
      }
    }
    EXPECT_THROW(reader.sizeOf(dir.Folder()), ZdError);
  }
}

}  // namespace
}  // namespace zd
