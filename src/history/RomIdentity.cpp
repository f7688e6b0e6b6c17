/*
 * Identifies a rom by streaming the whole file through Nettle's SHA-1 in 256 KiB reads, counting
 * the bytes as it goes. The digest is then written out as lower-case hex.
 */
#include "history/RomIdentity.h"

#include <fcntl.h>
#include <nettle/sha1.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "shell/ZdError.h"

namespace zd {

namespace {

std::string LowerHex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    // The high nibble comes first, so the byte 0x3f gives "3f".
    hex[2 * i] = kDigits[bytes[i] >> 4];
    hex[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

}  // namespace

RomIdentity IdentifyRom(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ZdError::FromErrno(errno, path);
  sha1_ctx context;
  sha1_init(&context);
  RomIdentity identity;
  std::vector<uint8_t> buffer(256 * 1024);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      // A read interrupted by a signal is tried again, not reported.
      if (errno == EINTR) continue;
      // errno is saved before close, which may change it.
      const int error = errno;
      ::close(fd);
      throw ZdError::FromErrno(error, path);
    }
    sha1_update(&context, static_cast<size_t>(got), buffer.data());
    // The size sums the bytes actually read, so it always describes exactly the data that was
    // hashed.
    identity.size += static_cast<std::uint64_t>(got);
  }
  ::close(fd);
  uint8_t digest[SHA1_DIGEST_SIZE];
  sha1_digest(&context, SHA1_DIGEST_SIZE, digest);
  identity.sha1 = LowerHex(digest, SHA1_DIGEST_SIZE);
  return identity;
}

}  // namespace zd
