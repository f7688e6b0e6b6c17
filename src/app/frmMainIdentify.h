#pragma once
// The main window's knowledge of the roms shown: once a folder's rows show, its roms are
// identified by their data on a thread of their own (RomIdentifier), the selected one first.
// The list and the launch never wait for it; `romKnown` says when a rom became known. With the
// preference "Name roms from their software list entry", a known rom's entry names it in the
// Rom Name column: names change in place as roms become known, and the list is sorted again
// once, when the folder's roms have all been gone through.
#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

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
  // Whether the Rom Name column shows the names the lists give (the preference).
  void ShowListNames(bool show);

 signals:
  // A rom of the folder shown became known (on the window's thread).
  void romKnown(const QString& fileName);

 private:
  void FolderShown();
  // Gives the list the name of the known rom `fileName`; false when it has none.
  bool NameRow(const std::string& fileName);
  void RomKnownHere(const std::string& fileName);
  void FolderDone(const std::string& folder);

  AppState& state_;
  frmMain& window_;
  std::unique_ptr<RomIdentifier> identifier_;
  bool listNames_ = false;
  // While list names are shown: the rows of the folder's roms by name, made at first need.
  std::unordered_map<std::string, size_t> rowOfName_;
  bool repaintAsked_ = false;
};

}  // namespace zd
