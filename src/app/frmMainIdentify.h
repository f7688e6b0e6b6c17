#pragma once
// The main window's knowledge of the roms shown: once a folder's rows show, its roms are
// identified by their data on a thread of their own (RomIdentifier), the selected one first.
// The list and the launch never wait for it; `romKnown` says when a rom became known.
#include <QObject>
#include <memory>
#include <optional>

#include "identify/RomIdentifier.h"
#include "shell/AppState.h"

namespace zd {

class frmMain;

class frmMainIdentify : public QObject {
  Q_OBJECT

 public:
  frmMainIdentify(AppState& state, frmMain& window);
  ~frmMainIdentify() override;

  // What is known of the folder's rom `fileName` (its name on disk) now; nullopt while not.
  std::optional<RomIdentification> Known(const std::string& fileName) const;
  // The selected rom is identified next.
  void Prioritise(const std::string& fileName);

 signals:
  // A rom of the folder shown became known (on the window's thread).
  void romKnown(const QString& fileName);

 private:
  void FolderShown();

  AppState& state_;
  frmMain& window_;
  std::unique_ptr<RomIdentifier> identifier_;
};

}  // namespace zd
