#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "platform/clsSingleInstance.h"

namespace zd {
namespace {

// Whether a separate process could take the lock in `folder` for `programFolder`.
bool OtherProcessCanAcquire(const std::string& folder,
                            const std::string& programFolder = "/home/ann/zd/") {
  pid_t child = ::fork();
  if (child == 0) {
    clsSingleInstance other(folder, programFolder);
    ::_exit(other.TryAcquire() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(clsSingleInstance, ASecondCopyIsRefusedUntilTheFirstEnds) {
  test::TempDir runtime;
  {
    clsSingleInstance first(runtime.Path().string(), "/home/ann/zd/");
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire());  // asking again is harmless
    EXPECT_FALSE(OtherProcessCanAcquire(runtime.Path().string()));
    // The lock belongs to the program folder: another --home runs beside it.
    EXPECT_TRUE(OtherProcessCanAcquire(runtime.Path().string(), "/home/ann/other-zd/"));
    first.Release();
    EXPECT_TRUE(OtherProcessCanAcquire(runtime.Path().string()));
    ASSERT_TRUE(first.TryAcquire());
  }
  // The file stays behind, but a lock that nobody holds lets the next copy run.
  EXPECT_TRUE(OtherProcessCanAcquire(runtime.Path().string()));
}

TEST(clsSingleInstance, ALockFileThatCannotBeMadeDoesNotStopTheProgram) {
  clsSingleInstance nowhere("/nonexistent/folder", "/home/ann/zd/");
  EXPECT_TRUE(nowhere.TryAcquire());
}

}  // namespace
}  // namespace zd
