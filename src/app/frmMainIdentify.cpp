#include "app/frmMainIdentify.h"

#include <QTimer>

#include "app/frmMain.h"
#include "app/frmMainNavigation.h"
#include "browser/clsRomListController.h"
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
          if (folder != state_.currentFolder) return;
          RomKnownHere(name);
          emit romKnown(QString::fromStdString(name));
        },
        Qt::QueuedConnection);
  });
  identifier_->SetOnFolderDone([this](const std::string& folder) {
    QMetaObject::invokeMethod(
        this, [this, folder] { FolderDone(folder); }, Qt::QueuedConnection);
  });
  // After the load that filled the list has ended and its rows have shown.
  connect(window.lvwRoms(), &clsRomListView::filled, this, [this] {
    rowOfName_.clear();  // the rows are others now
    QTimer::singleShot(0, this, [this] { FolderShown(); });
  });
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

void frmMainIdentify::ShowListNames(bool show) {
  if (show == listNames_) return;
  listNames_ = show;
  clsRomListModel& model = *window_.lvwRoms()->Model();
  model.ShowListNames(show);
  if (show)
    for (const RomListRow& row : window_.RomListState().rows) NameRow(row.name);
  window_.Navigation().ListController().ShownNamesChanged(true);
}

bool frmMainIdentify::NameRow(const std::string& fileName) {
  const std::optional<RomIdentification> known = identifier_->Known(fileName);
  if (!known || !known->match || known->match->title.empty()) return false;
  const std::vector<RomListRow>& rows = window_.RomListState().rows;
  if (rowOfName_.empty())
    for (size_t index = 0; index < rows.size(); ++index)
      rowOfName_.emplace(rows[index].name, index);
  const auto row = rowOfName_.find(fileName);
  if (row == rowOfName_.end()) return false;
  window_.lvwRoms()->Model()->SetListName(row->second, known->match->title);
  return true;
}

// Names change where the rows stand (one repaint for the roms known meanwhile); the order
// waits for the folder's end, so that rows do not jump about while the user looks at them.
void frmMainIdentify::RomKnownHere(const std::string& fileName) {
  if (!listNames_ || !NameRow(fileName) || std::exchange(repaintAsked_, true)) return;
  QTimer::singleShot(0, this, [this] {
    repaintAsked_ = false;
    window_.Navigation().ListController().ShownNamesChanged(false);
  });
}

void frmMainIdentify::FolderDone(const std::string& folder) {
  if (listNames_ && folder == state_.currentFolder)
    window_.Navigation().ListController().ShownNamesChanged(true);
}

}  // namespace zd
