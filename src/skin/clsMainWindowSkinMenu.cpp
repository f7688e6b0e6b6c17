// The "Skins..." menu of the program menu and its commands: the skins by name, load, save, revert,
// the list's background picture.
#include <QActionGroup>
#include <QMenu>

#include "shell/modDialogFilter.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "skin/frmObjProp.h"
#include "skin/modSkinCatalogue.h"
#include "skin/modSkinCommands.h"
#include "skin/modSkinFile.h"

namespace zd {

using main_window_skin::Q;

namespace {

constexpr const char* kTitleSelectImage = "Select image";
constexpr const char* kImageFileFilter = kPictureFileFilter;

}  // namespace

// An empty choice means the dialog was cancelled.
void clsMainWindowSkin::LoadSkinCommand() {
  const std::string chosen = ChooseSkinToLoad(state_);
  if (chosen.empty()) return;
  LoadSkin(chosen, true);
  AlignItems();
}

void clsMainWindowSkin::SaveSkinCommand() {
  const std::string chosen = ChooseSkinToSave(state_);
  if (!chosen.empty()) SaveSkin(chosen);
}

void clsMainWindowSkin::RevertCommand() { RevertToDefaultSkin(state_); }

void clsMainWindowSkin::UseNamedSkin(const NamedSkin& skin) {
  SetDefaultSkinPointer(state_, skin.file);
  // Keys the default skin leaves out keep the built-in look, not the last skin's.
  if (skin.file.empty()) {
    const bool listPicture = layout_.ListviewBackgroundEnabled;
    layout_ = BuiltInLayout();
    layout_.ListviewBackgroundEnabled = listPicture;
  }
  LoadSkin(skin.file, true);
  AlignItems();
}

// The skins from the last fill are removed and new ones are inserted before the first remaining
// action, so they head the menu. The separator is kept in skinActions_ so that the next fill
// removes it too. The single group makes the checks exclusive, and & is doubled so that names show
// it instead of taking it as a shortcut mark.
void clsMainWindowSkin::FillSkinList() {
  QMenu* menu = skinsMenu_;
  if (!menu) return;
  for (QAction* action : skinActions_) {
    menu->removeAction(action);
    action->deleteLater();
  }
  skinActions_.clear();
  QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().front();
  if (!skinGroup_) skinGroup_ = new QActionGroup(menu);
  for (const NamedSkin& skin : ListSkins(state_)) {
    auto* action = new QAction(Q(skin.name).replace('&', "&&"), menu);
    action->setCheckable(true);
    action->setChecked(IsSkinInUse(state_, skin));
    action->setActionGroup(skinGroup_);
    // skin is captured by value, so each action keeps its own copy.
    connect(action, &QAction::triggered, this, [this, skin] { UseNamedSkin(skin); });
    menu->insertAction(before, action);
    skinActions_.push_back(action);
  }
  auto* separator = new QAction(menu);
  separator->setSeparator(true);
  menu->insertAction(before, separator);
  skinActions_.push_back(separator);
}

void clsMainWindowSkin::SelectListBackgroundCommand() {
  // Marked changed even when the dialog is cancelled; a cancel reapplies the current path. The
  // folder is kept up to and including the last '/'. A name with no '/' gives npos+1, which is 0,
  // and so an empty folder.
  state_.bSkinChanged = true;
  FileDialogRequest request;
  request.title = kTitleSelectImage;
  request.filter = kImageFileFilter;
  request.initialFolder = lastListPictureFolder_;
  const std::string chosen = state_.GetHost().FileDialog(request);
  if (!chosen.empty()) {
    layout_.ListviewBackgroundPath = chosen;
    lastListPictureFolder_ = chosen.substr(0, chosen.rfind('/') + 1);
  }
  SetListBackground(Q(layout_.ListviewBackgroundPath));
}

void clsMainWindowSkin::ClearListBackgroundCommand() {
  state_.bSkinChanged = true;
  layout_.ListviewBackgroundPath.clear();
  SetListBackground("");
}

ExitSkinActions clsMainWindowSkin::ExitActions() {
  ExitSkinActions actions;
  actions.saveSkinAs = [this] { SaveSkinCommand(); };
  // Saves to kVisualsFile under the program folder, with no dialog.
  actions.saveSkinIntoProgramFolder = [this] { SaveSkin(state_.appDir + kVisualsFile); };
  return actions;
}

// Built once; later calls return the same menu.
QMenu* clsMainWindowSkin::SkinsMenu() {
  if (skinsMenu_) return skinsMenu_;
  auto* menu = new QMenu(QStringLiteral("Skins..."), &window_);
  skinsMenu_ = menu;
  connect(menu->addAction("&Load Skin"), &QAction::triggered, this, [this] { LoadSkinCommand(); });
  connect(menu->addAction("&Save Skin"), &QAction::triggered, this, [this] { SaveSkinCommand(); });
  connect(menu->addAction("&Revert to default skin"), &QAction::triggered, this,
          [this] { RevertCommand(); });
  connect(menu->addAction("Download Skins!"), &QAction::triggered, this, [this] {
    if (downloadSkins) downloadSkins();
  });
  menu->addSeparator();
  connect(menu->addAction("Change S&ound scheme..."), &QAction::triggered, this, [this] {
    if (changeSoundScheme) changeSoundScheme();
  });
  menu->addSeparator();
  editAction_ = menu->addAction("Edit current skin");
  editAction_->setCheckable(true);
  editAction_->setChecked(editor_.EditMode());
  connect(editAction_, &QAction::triggered, this, [this](bool on) { SetEditMode(on); });
  connect(menu->addAction("Defn. window moving rectangle"), &QAction::triggered, this,
          [this] { DefineMoveRectCommand(); });
  propertiesAction_ = menu->addAction("Object properties window...");
  propertiesAction_->setCheckable(true);
  propertiesAction_->setChecked(objProp_ != nullptr);
  connect(propertiesAction_, &QAction::triggered, this, [this] { ObjectPropertiesCommand(); });
  QMenu* background = menu->addMenu("Listview background");
  connect(background->addAction("Select image..."), &QAction::triggered, this,
          [this] { SelectListBackgroundCommand(); });
  connect(background->addAction("Don't choose an image"), &QAction::triggered, this,
          [this] { ClearListBackgroundCommand(); });
  QMenu* popup = menu->addMenu("Popupmenu position");
  const char* names[] = {"Align Left", "Align Underneath", "Align Right"};
  // Index i, 0 to 2, follows the order of names and is what ChoosePopupAlign receives.
  for (int i = 0; i < 3; ++i) {
    popupActions_[i] = popup->addAction(names[i]);
    popupActions_[i]->setCheckable(true);
    connect(popupActions_[i], &QAction::triggered, this, [this, i] { ChoosePopupAlign(i); });
  }
  UpdatePopupChecks();
  // The skins are looked up each time the menu opens, so that a skin just installed shows.
  FillSkinList();
  connect(menu, &QMenu::aboutToShow, this, [this] { FillSkinList(); });
  return menu;
}

}  // namespace zd
