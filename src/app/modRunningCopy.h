#pragma once
// A second start for the same program folder hands over to the running copy: it asks the
// running copy, through a local socket, to bring its window to the front.
#include <QObject>
#include <functional>
#include <string>

class QLocalServer;

namespace zd {

// Asks the copy listening at `socketPath` to show itself; false when none answered.
bool AskRunningCopyToShow(const std::string& socketPath);

// Listens at `socketPath` for the requests of later starts and calls `show` for each.
class clsShowRequests : public QObject {
 public:
  clsShowRequests(const std::string& socketPath, std::function<void()> show);
  ~clsShowRequests() override;
  // Stops listening (the windows are closed: a later start runs on its own).
  void Close();

 private:
  QLocalServer* server_;
  std::function<void()> show_;
};

}  // namespace zd
