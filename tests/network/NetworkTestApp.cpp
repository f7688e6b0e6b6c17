/*
 * Provides the single QCoreApplication the network tests need, and a blocking helper that runs one
 * clsTextDownload inside a local event loop. The helper waits until the Finished signal has
 * delivered an outcome, or until a guard timer gives up, and then returns that outcome.
 */
#include "NetworkTestApp.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace zd::test {

QCoreApplication& NetworkApp() {
  // An existing application object is reused, so only one ever exists per process; the statics
  // keep argc and argv alive as long as Qt needs them.
  if (auto* app = QCoreApplication::instance()) return *app;
  static int argc = 1;
  static char name[] = "zd_tests_network";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

DownloadedText DownloadNow(const std::string& address, int accessType, const DownloadLimits& limits,
                           const std::function<void(clsTextDownload&)>& prepare) {
  NetworkApp();
  DownloadedText result;
  bool ended = false;
  QEventLoop loop;
  clsTextDownload download;
  download.SetLimits(limits);
  // Prepare runs before Start, so proxies and certificate authorities are in place before the
  // first request.
  if (prepare) prepare(download);
  QObject::connect(&download, &clsTextDownload::Finished, &loop,
                   [&](const DownloadedText& outcome) {
                     result = outcome;
                     ended = true;
                     loop.quit();
                   });
  // A guard far beyond any limit a test sets, so a fault fails the test instead of hanging it.
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  download.Start(address, accessType);
  // A download that finishes inside Start has already set ended, and entering the loop then would
  // only wait for the guard timer.
  if (!ended) loop.exec();
  // If only the guard quit the loop, the result is still default-constructed and the test fails
  // here.
  EXPECT_TRUE(ended) << "the download never ended";
  return result;
}

}  // namespace zd::test
