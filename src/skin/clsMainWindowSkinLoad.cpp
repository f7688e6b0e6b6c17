// Loading a skin onto the window, with its animation, and saving the window's places into a skin
// file.
#include <QCoreApplication>
#include <algorithm>

#include "shell/SoundEvents.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "skin/frmObjProp.h"
#include "skin/modSkinFile.h"

namespace zd {

using main_window_skin::Q;
using main_window_skin::QRectOf;
using main_window_skin::RectOf;

namespace {

// The objects hidden while a skin is applied, and shown again afterwards.
constexpr const char* kHiddenDuringLoad[] = {"webDetails", "picLvw", "cGlCbMyComputer",
                                             "cGlCbUpDir"};

}  // namespace

// The height drops by step on each pass, and processEvents lets each height show. For example, 100
// high with step 20 gives 80, 60, 40, and stops at 40 because 40 is not above 2×20. The step must
// be positive, or the height never changes.
void clsMainWindowSkin::AnimateShrink(QWidget& widget, int step) {
  widget.show();
  while (widget.height() > 2 * step) {
    widget.resize(widget.width(), widget.height() - step);
    QCoreApplication::processEvents();
  }
  widget.hide();
}

// The height grows by 2×step while the next height stays under the target; setGeometry then gives
// the exact rect. For example, a start of 10, step 20 and target 100 go 10, 50, 90, then 100.
void clsMainWindowSkin::AnimateGrow(QWidget& widget, const QRect& target, int step,
                                    int startHeight) {
  widget.setGeometry(target.x(), target.y(), target.width(), startHeight);
  widget.show();
  while (widget.height() + 2 * step < target.height()) {
    widget.resize(widget.width(), widget.height() + 2 * step);
    QCoreApplication::processEvents();
  }
  widget.setGeometry(target);
}

void clsMainWindowSkin::LoadSkin(const std::string& fileName, bool animate) {
  const SkinLoadResult result = LoadSkinFile(state_, fileName, layout_);
  // A sound scheme is loaded only for a skin other than the default.
  if (!result.defaultSkin && loadSoundScheme) loadSoundScheme();
  if (window_.isVisible()) state_.GetHost().PlaySoundEvent(kSoundEventStartup);
  editor_.ChoosePopupAlign(layout_.PopupAlign);
  UpdatePopupChecks();

  // Low memory drops the list picture; an older skin file's list picture is applied in its place.
  if (state_.lowMemory) SetListBackground("");
  if (!result.olderListPicture.empty()) SetListBackground(Q(result.olderListPicture));

  for (const char* name : kHiddenDuringLoad)
    if (QWidget* widget = Object(name)) widget->hide();
  RunStep(state_, "frmMain.LoadSkin", [&] {
    if (showDetailsPane)
      showDetailsPane();
    else
      state_.GetHost().ShowPage(GetWebFolder(state_) + "welcome.htm");
  });

  state_.windowAnimation = animate;
  for (const std::string& name : SkinApplyOrder(layout_)) {
    // Each name from SkinApplyOrder must be in the layout, since Find's result is not checked.
    const SkinObject& object = *layout_.Find(name);
    QWidget* widget = Object(Q(name));
    if (!widget) continue;
    // The window is applied and sized before the objects after it in the order are placed.
    if (object.kind == SkinObjectKind::MainWindow) {
      ApplyObject(object);
      SizeToPicture();
      continue;
    }
    const bool animated = animate && std::find(result.animated.begin(), result.animated.end(),
                                               name) != result.animated.end();
    if (animated) {
      AnimateShrink(*widget, result.animationStep);
    } else {
      widget->hide();
    }
    ApplyObject(object);
    if (animated) {
      AnimateGrow(*widget, QRectOf(object.rect), result.animationStep, result.animationStartHeight);
    } else {
      widget->setGeometry(QRectOf(object.rect));
    }
    widget->show();
  }
  // windowAnimation is true only while the objects are being applied.
  state_.windowAnimation = false;

  for (const char* name : kHiddenDuringLoad)
    if (QWidget* widget = Object(name)) widget->show();
  // The layout's list picture goes on after the loop, once the list is shown again.
  if (!layout_.ListviewBackgroundPath.empty()) SetListBackground(Q(layout_.ListviewBackgroundPath));
  MatchPaneBackground();
  QWidget* list = Object("lvwRoms");
  if (QWidget* container = Object("picLvw"); container && list)
    list->setGeometry(0, 0, container->width(), container->height());
  // Pending events run before AlignItems reads the pane's geometry.
  QCoreApplication::processEvents();
  AlignItems();
  // Loading counts as no change, even though steps above may have set the flag.
  state_.bSkinChanged = false;
  SizeToPicture();
  // The properties window shows the loaded values, or its next change would write the old
  // ones back; it wears the loaded skin too.
  if (objProp_) objProp_->LoadSkinPicture();
  RefreshObjectProperties();
}

// Objects without a widget keep the rect they had.
void clsMainWindowSkin::SyncRectsFromWidgets() {
  CaptureWindowPlace();
  for (SkinObject& object : layout_.objects) {
    if (object.kind == SkinObjectKind::MainWindow) continue;
    if (QWidget* widget = Object(Q(object.name))) object.rect = RectOf(widget->geometry());
  }
}

bool clsMainWindowSkin::SaveSkin(const std::string& fileName) {
  SyncRectsFromWidgets();
  return SaveSkinFile(state_, fileName, layout_);
}

bool clsMainWindowSkin::LoadWindowSkinPicture(AppState& state, QWidget& window, QImage* picture) {
  return LoadWindowSkinPicture(state, window.objectName(), picture);
}

bool clsMainWindowSkin::LoadWindowSkinPicture(AppState& state, const QString& windowName,
                                              QImage* picture) {
  // Returns false when no picture is found or it does not load; picture may be null to test only.
  std::string path = FindWindowSkinPicture(state, windowName.toStdString());
  QImage loaded = path.empty() ? QImage() : QImage(Q(path));
  if (loaded.isNull()) return false;
  if (picture) *picture = loaded;
  return true;
}

}  // namespace zd
