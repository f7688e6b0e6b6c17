/*
 * Runs a clsTextDownload to completion in a blocking call by spinning a local event loop until the
 * Finished signal delivers the outcome.
 */
#include "details/modFetchText.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>

#include "details/clsTextDownload.h"

namespace zd {

DownloadedText FetchText(const std::string& address, int accessType) {
  // Without windows (zdtool) nobody has made the application object the event loop needs.
  std::unique_ptr<QCoreApplication> application;
  // The temporary application lives only for this call and is destroyed on return; argc and argv
  // are static because QCoreApplication keeps references to them.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "zdtool";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  DownloadedText result;
  QEventLoop loop;
  clsTextDownload download;
  QObject::connect(&download, &clsTextDownload::Finished, &loop,
                   [&](const DownloadedText& outcome) {
                     result = outcome;
                     loop.quit();
                   });
  download.Start(address, accessType);
  loop.exec();
  return result;
}

}  // namespace zd
