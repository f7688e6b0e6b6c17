#include "app/frmMainIdentify.h"

#include <QTimer>

#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "identify/modSoftwareLists.h"
#include "shell/TextEncoding.h"

namespace zd {
namespace {

// Groups whose files are no rom images: nothing to look for in the lists.
bool IsRomGroup(int group) {
  return group != kGroupText && group != kGroupFolder && group != kGroupArchive &&
         group != kGroupMame && group != kGroupArcade;
}

}  // namespace

frmMainIdentify::frmMainIdentify(AppState& state, frmMain& window)
    : QObject(&window), state_(state), window_(window) {
  // Read here, on the window's thread; the identifier's thread only reads the lists.
  const std::string appDir = state.appDir;
  const ListFolders folders = ReadListFolders(state);
  identifier_ = std::make_unique<RomIdentifier>([appDir, folders](const StopRequested& stop) {
    return LoadSoftwareLists(appDir, folders, stop);
  });
  identifier_->SetOnKnown([this](const std::string& folder, const std::string& name) {
    QMetaObject::invokeMethod(
        this,
        [this, folder, name] {
          if (folder == state_.currentFolder) emit romKnown(QString::fromStdString(name));
        },
        Qt::QueuedConnection);
  });
  // After the load that filled the list has ended and its rows have shown.
  connect(window.lvwRoms(), &clsRomListView::filled, this,
          [this] { QTimer::singleShot(0, this, [this] { FolderShown(); }); });
}

frmMainIdentify::~frmMainIdentify() = default;

void frmMainIdentify::FolderShown() {
  std::vector<RomToIdentify> roms;
  const RomList& list = window_.RomListState();
  const bool normalMode = state_.listMode == kListModeNormal && !state_.currentFolder.empty();
  if (normalMode)
    for (const RomListRow& row : list.rows)
      if (!row.IsFolder() && !row.IsDrive() && IsRomGroup(row.group))
        roms.push_back({row.name, row.group});
  const std::string cachePath =
      normalMode ? RomHashCache::PathBeside(list.database.GetDbFilename(state_.currentFolder)) : "";
  identifier_->SetFolder(normalMode ? state_.currentFolder : "", roms, cachePath);
  if (!state_.currentItem.fileName.empty()) Prioritise(state_.currentItem.fileName);
}

std::optional<RomIdentification> frmMainIdentify::Known(const std::string& fileName) const {
  return identifier_->Known(fileName);
}

void frmMainIdentify::Prioritise(const std::string& fileName) { identifier_->Prioritise(fileName); }

}  // namespace zd
