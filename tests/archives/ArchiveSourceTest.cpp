// Reading an archive's bytes from a file through the read window.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "archives/ArchiveSource.h"

namespace zd {
namespace {

TEST(FileByteSource, ReadsTheSameBytesAsMemoryAnywhere) {
  std::string bytes(50000, '\0');
  // Nearby bytes differ, so a read taken from a shifted offset would not match memory.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 8));
  test::TempDir folder;
  test::WriteFile(folder.File("data.bin"), bytes);
  const FileByteSource file(folder.File("data.bin"));
  const MemoryByteSource memory(bytes);
  ASSERT_EQ(file.Size(), bytes.size());
  struct Read {
    uint64_t offset;
    size_t count;
  };
  // Backwards and forwards, across window edges, to the end and past it.
  const Read reads[] = {{49990, 30}, {0, 4},     {8190, 10}, {100, 20000}, {16383, 2},   {7, 0},
                        {49999, 1},  {50000, 5}, {60000, 5}, {0, 50000},   {24575, 8200}};
  for (const Read& read : reads) {
    SCOPED_TRACE(std::to_string(read.offset) + "+" + std::to_string(read.count));
    // Both buffers start as '?' so that bytes a short read leaves untouched are compared too.
    std::string fromFile(read.count, '?'), fromMemory(read.count, '?');
    const size_t gotFile = file.Read(read.offset, fromFile.data(), read.count);
    const size_t gotMemory = memory.Read(read.offset, fromMemory.data(), read.count);
    EXPECT_EQ(gotFile, gotMemory);
    EXPECT_EQ(fromFile, fromMemory);
    std::string exact;
    // ReadExact succeeds only when the whole range lies in the file: 49999+1 succeeds, 50000+5 and
    // 60000+5 fail, and 7+0 succeeds.
    EXPECT_EQ(file.ReadExact(read.offset, read.count, exact),
              read.offset + read.count <= bytes.size());
  }
}

}  // namespace
}  // namespace zd
