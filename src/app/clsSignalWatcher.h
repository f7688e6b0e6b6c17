#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (logout, kill, Ctrl+C) into a Qt signal delivered on the
// window thread, where the program can end as it always does and save its state.
#include <QObject>

class QSocketNotifier;

namespace zd {

class clsSignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit clsSignalWatcher(QObject* parent = nullptr);
  ~clsSignalWatcher() override;

 signals:
  void Terminate(int signalNumber);

 private:
  void ReadSignal();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zd
