#include "skin/clsMainWindowSkin.h"

#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QWindow>

#include "shell/modDialogFilter.h"
#include "shell/modFolders.h"
#include "shell/modMessages.h"
#include "shell/modTextCase.h"
#include "skin/frmObjProp.h"
#include "skin/modDefaultArtwork.h"
#include "skin/modListviewAppearance.h"
#include "skin/modSkinCommands.h"
#include "skin/modSkinEditing.h"
#include "skin/modSkinFonts.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

constexpr const char* kTitleSelectImage = "Select image";
constexpr const char* kTextNoDebugList =
    "Sorry, Zephyrdeck has been compiled with debugging stuff omitted, so you can't see the "
    "debugging output list.";
constexpr int kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;
constexpr const char* kImageFileFilter = kPictureFileFilter;
constexpr uint32_t kIconFrameColour = 0x0000FF00;
// The objects hidden while a skin is applied, and shown again afterwards.
constexpr const char* kHiddenDuringLoad[] = {"webDetails", "picLvw", "cGlCbMyComputer",
                                             "cGlCbUpDir"};

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::optional<ArrowKey> ArrowOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return ArrowKey::Left;
    case Qt::Key_Right:
      return ArrowKey::Right;
    case Qt::Key_Up:
      return ArrowKey::Up;
    case Qt::Key_Down:
      return ArrowKey::Down;
    default:
      return std::nullopt;
  }
}

SkinRect RectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRect QRectOf(const SkinRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// The rom list may be one view or a widget holding one view per display mode.
std::vector<QAbstractItemView*> ViewsOf(QWidget* list) {
  std::vector<QAbstractItemView*> views;
  if (!list) return views;
  if (auto* view = qobject_cast<QAbstractItemView*>(list)) views.push_back(view);
  for (QAbstractItemView* view : list->findChildren<QAbstractItemView*>()) views.push_back(view);
  return views;
}

QColor Mix(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(a.redF() * (1 - share) + b.redF() * share,
                          a.greenF() * (1 - share) + b.greenF() * share,
                          a.blueF() * (1 - share) + b.blueF() * share);
}

// The selected row of a skin that gives no colour for it: the list's text colour on a tint of
// its background.
QColor SelectionColour(const QColor& back, const QColor& text) { return Mix(back, text, 0.25); }

// The column headers take the list's colours, a shade towards its text colour.
void StyleHeader(QHeaderView& header, const QColor& back, const QColor& text) {
  header.setStyleSheet(
      QString("QHeaderView::section { background: %1; color: %2; border: none;"
              " border-right: 1px solid %3; padding: 2px 6px; }")
          .arg(Mix(back, text, 0.14).name(), text.name(), Mix(back, text, 0.35).name()));
}

// The scroll bars too, so that a light list does not get dark bars. They get their own
// style sheet: one on the view would take the list's colours back to the style's.
void StyleScrollBars(QAbstractItemView& view, const QColor& back, const QColor& text) {
  const QString sheet =
      QString(
          "QScrollBar { background: %1; border: none; width: 10px; height: 10px; }"
          "QScrollBar::handle { background: %2; border-radius: 4px; min-width: 20px; min-height: "
          "20px; }"
          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }")
          .arg(Mix(back, text, 0.06).name(), Mix(back, text, 0.35).name());
  view.verticalScrollBar()->setStyleSheet(sheet);
  view.horizontalScrollBar()->setStyleSheet(sheet);
}

bool InsideNamed(QWidget* widget, const QString& name, const QWidget* stop) {
  for (; widget && widget != stop; widget = widget->parentWidget())
    if (widget->objectName() == name) return true;
  return false;
}

bool IsCtrlRightPress(const QMouseEvent& event) {
  const auto modifiers =
      event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  return event.button() == Qt::RightButton && modifiers == Qt::ControlModifier;
}

}  // namespace

clsMainWindowSkin::clsMainWindowSkin(AppState& state, QWidget& window)
    : QObject(&window),
      state_(state),
      window_(window),
      layout_(BuiltInLayout()),
      editor_(state, layout_) {
  for (cGlCb* button : window_.findChildren<cGlCb*>()) {
    const QString name = button->objectName();
    connect(button, &cGlCb::MouseDown, this, [this, name](int mouseButton, int shift, int, int) {
      if (mouseButton == 2 && shift == kCtrlKey) FlagMoveControl(name);
      if (mouseButton == 2 && shift == kShiftKey + kAltKey && name == "cGlCbMinimize")
        ShowMessage(state_, kTextNoDebugList, kMbOk | kMbInformation);
    });
  }
  for (const char* name : {"lblStatus", "picLvw", "picWbIcon", "picFrmIcon"})
    if (QWidget* widget = Object(name)) widget->installEventFilter(this);
  qApp->installEventFilter(this);
}

clsMainWindowSkin::~clsMainWindowSkin() { delete objProp_; }

QWidget* clsMainWindowSkin::Object(const QString& name) const {
  if (name.compare(window_.objectName(), Qt::CaseInsensitive) == 0) return &window_;
  for (QWidget* child : window_.findChildren<QWidget*>())
    if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
  return nullptr;
}

// ---- loading and applying ------------------------------------------------------------

QImage clsMainWindowSkin::PictureOf(const SkinObject& object) const {
  if (!object.showsPicture) return {};
  if (object.pictureTag == kBuiltInPictureTag) {
    QImage picture = LoadBuiltInSkinPicture(state_.appDir, BuiltInPictureFile(object.name));
    if (picture.isNull() && object.kind == SkinObjectKind::MainWindow)
      picture = DrawnMainWindowPicture();
    return picture;
  }
  return QImage(Q(object.pictureTag));
}

void clsMainWindowSkin::ApplyColoursAndFont(QWidget& widget, const SkinObject& object) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::Window, ColourFromValue(object.backColour));
  colours.setColor(QPalette::WindowText, ColourFromValue(object.foreColour));
  widget.setPalette(colours);
  widget.setFont(FontOf(object.font));
}

void clsMainWindowSkin::ApplyMainWindow(const SkinObject& object) {
  // A window without picture keeps its size: it would otherwise shrink to nothing.
  QImage picture = PictureOf(object);
  if (!picture.isNull()) {
    background_ = picture;
  } else {
    QImage plain(background_.isNull() ? window_.size() : background_.size(), QImage::Format_RGB32);
    plain.fill(ColourFromValue(object.backColour));
    background_ = plain;
  }
  // The window's colours and font stay in the skin: set on the window, Qt would hand them on
  // to every object in it that has none of its own.
  window_.update();
}

void clsMainWindowSkin::ApplyButton(cGlCb& button, const SkinObject& object) {
  const SkinButtonLook& look = object.button;
  QImage picture = PictureOf(object);
  button.SetColourIgnore(look.colourIgnore);
  button.SetPicture(picture.isNull() ? std::nullopt : std::optional<QImage>(picture));
  button.SetTextPositionV(look.textPositionV);
  button.SetTextPositionH(look.textPositionH);
  button.SetCaption(Q(look.caption));
  button.SetColourBackColour(look.colourBackColour);
  button.SetColourHighlight(look.colourHighlight);
  button.SetColourLowLight(look.colourLowLight);
  button.SetColourTextOverColour(look.colourTextOverColour);
  button.SetColourTextStdColour(look.colourTextStdColour);
  button.SetAutoDim(look.autoDim);
  button.SetAlwaysDrawBevel(look.alwaysDrawBevel);
  button.SetUseBevels(look.useBevels);
  button.SetUseDippedControls(look.useDippedControls);
  button.SetUsePictures(look.usePictures);
  button.SetUseUnderlineOnFocus(look.useUnderlineOnFocus);
  button.SetCaptionFont(FontOf(object.font));
  button.ForceRedraw();
}

void clsMainWindowSkin::ApplyLayout() {
  for (const SkinObject& object : layout_.objects) ApplyObject(object);
}

void clsMainWindowSkin::ApplyObject(const SkinObject& object) {
  QWidget* widget = Object(Q(object.name));
  if (!widget) return;
  if (object.kind == SkinObjectKind::MainWindow) {
    ApplyMainWindow(object);
    return;
  }
  if (auto* button = qobject_cast<cGlCb*>(widget)) {
    ApplyButton(*button, object);
  } else if (object.kind == SkinObjectKind::Container) {
    ApplyColoursAndFont(*widget, object);
    widget->setAutoFillBackground(true);
    const QColor back = ColourFromValue(object.backColour);
    const QColor text = ColourFromValue(object.foreColour);
    const QColor selection = object.selectionBackColour
                                 ? ColourFromValue(*object.selectionBackColour)
                                 : SelectionColour(back, text);
    QWidget* list = Object("lvwRoms");
    if (list) list->setFont(FontOf(object.font));
    for (QAbstractItemView* view : ViewsOf(list)) {
      QPalette colours = view->palette();
      colours.setColor(QPalette::Base, back);
      colours.setColor(QPalette::Window, back);
      colours.setColor(QPalette::Text, text);
      colours.setColor(QPalette::WindowText, text);
      // The selected row in the list's own colours, not the desktop's.
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, selection);
        colours.setColor(group, QPalette::HighlightedText, text);
      }
      view->setPalette(colours);
      view->viewport()->setPalette(colours);
      view->setProperty("zdListBackground", back);  // what removing a list picture brings back
      view->setFont(FontOf(object.font));
      StyleScrollBars(*view, back, text);
      if (auto* tree = qobject_cast<QTreeView*>(view)) StyleHeader(*tree->header(), back, text);
    }
    if (list) StyleMenusAndDialogs(back, text, selection, text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    // The status line stays transparent over the window's picture; its back colour is kept
    // for the skin only.
    label->setStyleSheet(QString("color: %1; background: transparent;")
                             .arg(ColourFromValue(object.foreColour).name()));
    label->setFont(FontOf(object.font));
  }
}

void clsMainWindowSkin::AnimateShrink(QWidget& widget, int step) {
  widget.show();
  while (widget.height() > 2 * step) {
    widget.resize(widget.width(), widget.height() - step);
    QCoreApplication::processEvents();
  }
  widget.hide();
}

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
  if (!result.defaultSkin && loadSoundScheme) loadSoundScheme();
  if (window_.isVisible()) state_.GetHost().PlaySoundEvent(kSoundEventStartup);
  editor_.ChoosePopupAlign(layout_.PopupAlign);
  UpdatePopupChecks();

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
    const SkinObject& object = *layout_.Find(name);
    QWidget* widget = Object(Q(name));
    if (!widget) continue;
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
  state_.windowAnimation = false;

  for (const char* name : kHiddenDuringLoad)
    if (QWidget* widget = Object(name)) widget->show();
  if (!layout_.ListviewBackgroundPath.empty()) SetListBackground(Q(layout_.ListviewBackgroundPath));
  MatchPaneBackground();
  QWidget* list = Object("lvwRoms");
  if (QWidget* container = Object("picLvw"); container && list)
    list->setGeometry(0, 0, container->width(), container->height());
  QCoreApplication::processEvents();
  AlignItems();
  state_.bSkinChanged = false;
  SizeToPicture();
  // The properties window shows the loaded values, or its next change would write the old
  // ones back; it wears the loaded skin too.
  if (objProp_) objProp_->LoadSkinPicture();
  RefreshObjectProperties();
}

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

void clsMainWindowSkin::ApplyEditedObject(const std::string& name) {
  SkinObject* object = layout_.Find(name);
  QWidget* widget = object ? Object(Q(object->name)) : nullptr;
  if (!widget) return;
  if (object->kind == SkinObjectKind::MainWindow) {
    // A forgotten picture keeps showing until the next load.
    if (!object->pictureTag.empty()) ApplyMainWindow(*object);
    window_.move(object->rect.left, object->rect.top);
    window_.setFixedSize(object->rect.width, object->rect.height);
  } else {
    ApplyObject(*object);
    widget->setGeometry(QRectOf(object->rect));
  }
  MatchPaneBackground();
  RefreshAfterEdit(*object);
}

bool clsMainWindowSkin::LoadWindowSkinPicture(AppState& state, QWidget& window, QImage* picture) {
  return LoadWindowSkinPicture(state, window.objectName(), picture);
}

bool clsMainWindowSkin::LoadWindowSkinPicture(AppState& state, const QString& windowName,
                                              QImage* picture) {
  std::string path = FindWindowSkinPicture(state, windowName.toStdString());
  QImage loaded = path.empty() ? QImage() : QImage(Q(path));
  if (loaded.isNull()) return false;
  if (picture) *picture = loaded;
  return true;
}

void clsMainWindowSkin::CaptureWindowPlace() {
  layout_.MainWindow().rect = RectOf(window_.frameGeometry());
}

void clsMainWindowSkin::SizeToPicture(bool keepPosition) {
  const QSize size = background_.isNull() ? window_.size() : background_.size();
  window_.setFixedSize(size);
  SizeWindowToPicture(window_, size, keepPosition);
  CaptureWindowPlace();
}

// The window's popup menus wear the list's colours as well, so that a dark skin does not open
// light menus; the selected entry takes the list's selection colour. Each menu gets the sheet
// (its submenus inherit it): one on the window would take the list's colours back. The
// windows this one opens get the same colours as a palette.
void clsMainWindowSkin::StyleMenusAndDialogs(const QColor& back, const QColor& text,
                                             const QColor& selection, const QColor& selectedText) {
  const QString sheet =
      QString(
          "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px 0; }"
          "QMenu::item { padding: 4px 24px 4px 26px; background: transparent; }"
          "QMenu::item:selected { background: %4; color: %5; }"
          "QMenu::item:disabled { color: %6; }"
          "QMenu::separator { height: 1px; background: %3; margin: 4px 10px; }"
          "QMenu::indicator { width: 14px; height: 14px; left: 6px; }")
          .arg(Mix(back, text, 0.07).name(), text.name(), Mix(back, text, 0.25).name(),
               selection.name(), selectedText.name(), Mix(back, text, 0.42).name());
  for (QMenu* menu : window_.findChildren<QMenu*>())
    if (!qobject_cast<QMenu*>(menu->parentWidget())) menu->setStyleSheet(sheet);

  QPalette& colours = dialogPalette_;
  colours = QPalette(Mix(back, text, 0.14), Mix(back, text, 0.07));
  for (auto [role, colour] : {std::pair{QPalette::WindowText, text},
                              {QPalette::Text, text},
                              {QPalette::ButtonText, text},
                              {QPalette::Base, back},
                              {QPalette::AlternateBase, Mix(back, text, 0.04)},
                              {QPalette::Highlight, selection},
                              {QPalette::HighlightedText, selectedText},
                              {QPalette::Mid, Mix(back, text, 0.30)},
                              {QPalette::Dark, Mix(back, text, 0.02)},
                              {QPalette::Light, Mix(back, text, 0.22)},
                              {QPalette::Midlight, Mix(back, text, 0.18)},
                              {QPalette::PlaceholderText, Mix(back, text, 0.42)}})
    colours.setColor(role, colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, Mix(back, text, 0.42));
  colours.setColor(QPalette::Disabled, QPalette::Base, Mix(back, text, 0.08));
}

// Until a page has painted, the details pane shows its page's background colour: make it the
// colour of the window's picture under the pane, so that a dark skin does not flash white.
void clsMainWindowSkin::MatchPaneBackground() {
  QWidget* web = Object("webDetails");
  if (!web || background_.isNull() || !background_.valid(web->geometry().center())) return;
  const QColor colour = background_.pixelColor(web->geometry().center());
  if (auto* view = qobject_cast<HtmlView*>(web)) {
    view->SetBackgroundColour(colour);
    return;
  }
  for (QObject* child : web->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
    if (child->inherits("QWebEnginePage")) child->setProperty("backgroundColor", colour);
}

void clsMainWindowSkin::AlignItems() {
  QWidget* web = Object("webDetails");
  if (!web) return;
  const ReferenceIconPlaces places = AlignItemsPlaces(RectOf(web->geometry()), window_.height());
  const bool visible = editor_.EditMode();
  if (QWidget* icon = Object("picWbIcon")) {
    icon->move(places.webLeft, places.webTop);
    icon->setVisible(visible);
    icon->raise();
  }
  if (QWidget* icon = Object("picFrmIcon")) {
    icon->move(places.windowLeft, places.windowTop);
    icon->setVisible(visible);
    icon->raise();
  }
}

void clsMainWindowSkin::SetListBackground(const QString& path) {
  for (QAbstractItemView* view : ViewsOf(Object("lvwRoms"))) SetListviewBackground(*view, path);
}

void clsMainWindowSkin::ApplyListviewAppearance() {
  const ListviewAppearance appearance = ReadListviewAppearance(state_);
  for (QAbstractItemView* view : ViewsOf(Object("lvwRoms"))) {
    SetListviewExStyle(kListFullRowSelect, *view, true);
    SetListviewExStyle(kListHeaderDragDrop, *view, true);
    SetListviewExStyle(kListFlatScrollBars, *view, appearance.flatScrollBars);
  }
  layout_.ListviewBackgroundEnabled = appearance.backgroundEnabled;
  if (!appearance.backgroundEnabled) {
    SetListBackground("");
  } else if (!appearance.backgroundImage.empty()) {
    SetListBackground(Q(appearance.backgroundImage));
  }
  listviewAppearance_ = appearance;
}

// ---- painting ------------------------------------------------------------------------

void clsMainWindowSkin::Paint(QPainter& painter) {
  if (!background_.isNull()) painter.drawImage(0, 0, background_);
  if (!editor_.SelectionActive()) return;
  const SkinObject* object = layout_.Find(editor_.Selected());
  if (!object || object->kind == SkinObjectKind::MainWindow) return;
  QWidget* widget = Object(Q(object->name));
  if (!widget) return;
  const uint32_t back = ValueFromColour(ColourFromValue(layout_.MainWindow().backColour));
  const SelectionFrameShapes frame = SelectionFrame(RectOf(widget->geometry()), back);
  painter.setPen(ColourFromValue(frame.outlineColour));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  for (const FrameSquare& square : frame.squares)
    painter.fillRect(QRect(QPoint(square.left, square.top), QPoint(square.right, square.bottom)),
                     ColourFromValue(square.colour));
}

void clsMainWindowSkin::PaintReferenceIcon(QWidget& icon) {
  QPainter painter(&icon);
  const QRect all = icon.rect();
  painter.fillRect(all, QColor(20, 28, 44));
  painter.setPen(QColor(150, 190, 240));
  painter.drawRect(all.adjusted(1, 1, -2, -2));
  const bool web = icon.objectName() == "picWbIcon";
  if (web) {
    painter.drawEllipse(all.adjusted(3, 3, -4, -4));
  } else {
    painter.fillRect(QRect(3, 3, 6, 2), QColor(150, 190, 240));
  }
  if (editor_.SelectionActive() && iconSelected_ == icon.objectName()) {
    painter.setPen(ColourFromValue(kIconFrameColour));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
  }
}

// ---- input ---------------------------------------------------------------------------

void clsMainWindowSkin::FlagMoveControl(const QString& name) {
  if (editor_.FlagMoveControl(name.toStdString())) {
    if (selectionChanged) selectionChanged();
    RefreshObjectProperties();
    if (!editor_.SelectionActive()) iconSelected_.clear();
    window_.update();
    for (const char* icon : {"picWbIcon", "picFrmIcon"})
      if (QWidget* widget = Object(icon)) widget->update();
  }
}

bool clsMainWindowSkin::SurfacePressed(QMouseEvent& event) {
  const SurfacePress press = editor_.PressOnSurface(event.position().x(), event.position().y(),
                                                    event.button() == Qt::LeftButton);
  if (press == SurfacePress::Drag) {
    if (QWindow* handle = window_.windowHandle()) handle->startSystemMove();
    return true;
  }
  return press == SurfacePress::CornerStored;
}

void clsMainWindowSkin::RefreshAfterEdit(const SkinObject& object) {
  state_.bSkinChanged = true;
  window_.update();
  if (object.kind == SkinObjectKind::MainWindow || object.kind == SkinObjectKind::Browser)
    AlignItems();
}

bool clsMainWindowSkin::KeyPressed(QKeyEvent& event) {
  if (keyBusy_) return true;
  keyBusy_ = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{keyBusy_};

  // Only the nudging gestures below are the window's; every other key, and the focus, stay
  // with the object that has it, in edit mode as outside it.
  const auto modifiers = event.modifiers();
  if (event.key() == Qt::Key_F4 && (modifiers & Qt::AltModifier)) {
    if (exitCommand) exitCommand();
    return true;
  }
  if (event.key() == Qt::Key_F12) {
    SizeToPicture();
    return true;
  }
  const std::optional<ArrowKey> arrow = ArrowOf(event.key());
  if (!arrow || !editor_.SelectionActive()) return false;
  SkinObject* object = layout_.Find(editor_.Selected());
  QWidget* widget = object ? Object(Q(object->name)) : nullptr;
  if (!widget) return false;
  const bool isWindow = object->kind == SkinObjectKind::MainWindow;
  const SkinRect current = isWindow ? RectOf(window_.frameGeometry()) : RectOf(widget->geometry());
  const std::optional<SkinRect> moved =
      NudgedRect(current, *arrow,
                 {bool(modifiers & Qt::ControlModifier), bool(modifiers & Qt::ShiftModifier),
                  bool(modifiers & Qt::AltModifier)});
  if (!moved) return false;
  object->rect = *moved;
  if (isWindow) {
    window_.move(moved->left, moved->top);
    window_.setFixedSize(moved->width, moved->height);
  } else {
    widget->setGeometry(QRectOf(*moved));
  }
  RefreshAfterEdit(*object);
  if (selectionChanged) selectionChanged();
  RefreshObjectProperties();
  return true;
}

bool clsMainWindowSkin::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return widget->window() == &window_ && KeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::Paint:
      if (widget->objectName() == "picWbIcon" || widget->objectName() == "picFrmIcon") {
        PaintReferenceIcon(*widget);
        return true;
      }
      return false;
    case QEvent::Resize:
      if (widget->objectName() == "picLvw")
        if (QWidget* list = Object("lvwRoms"))
          list->setGeometry(0, 0, widget->width(), widget->height());
      return false;
    case QEvent::MouseButtonPress: {
      if (widget->window() != &window_ || widget == &window_) return false;
      auto& press = *static_cast<QMouseEvent*>(event);
      const QString own = widget->objectName();
      const bool icon = own == "picWbIcon" || own == "picFrmIcon";
      QString name = own;
      if (InsideNamed(widget, "lvwRoms", &window_)) name = "picLvw";  // the rom list: its container
      if (own == "picWbIcon") name = "webDetails";
      if (own == "picFrmIcon") name = window_.objectName();
      if (!icon && name != "picLvw" && name != "lblStatus") return false;
      if (IsCtrlRightPress(press)) {
        if (icon) iconSelected_ = own;
        FlagMoveControl(name);
        return true;
      }
      // Presses on the status line and the list's frame are not presses on the window.
      return icon || own == "lblStatus" || own == "picLvw";
    }
    default:
      return false;
  }
}

// ---- menus and commands --------------------------------------------------------------

void clsMainWindowSkin::PopupButtonMenu(cGlCb& button, QMenu& menu) {
  const std::optional<PopupPlace> place =
      PopupPlacement(layout_.PopupAlign, RectOf(button.geometry()));
  if (!place) return;
  QPoint at = window_.mapToGlobal(QPoint(place->x, place->y));
  if (place->rightEdgeAtX) at.rx() -= menu.sizeHint().width();
  menu.exec(at);
}

void clsMainWindowSkin::UpdatePopupChecks() {
  for (int i = 0; i < 3; ++i)
    if (popupActions_[i]) popupActions_[i]->setChecked(i == layout_.PopupAlign);
}

void clsMainWindowSkin::ChoosePopupAlign(int align) {
  editor_.ChoosePopupAlign(align);
  UpdatePopupChecks();
}

void clsMainWindowSkin::SetEditMode(bool on) {
  editor_.SetEditMode(on);
  if (!on) iconSelected_.clear();
  if (editAction_) editAction_->setChecked(on);
  window_.update();
  AlignItems();
  if (editModeChanged) editModeChanged();
}

void clsMainWindowSkin::ObjectPropertiesCommand() {
  if (!editor_.EditMode()) SetEditMode(true);
  if (objProp_) {
    closingPropertiesByMenu_ = true;
    objProp_->close();
    closingPropertiesByMenu_ = false;
    return;
  }
  objProp_ = new frmObjProp(state_, *this, window_);
  connect(objProp_, &frmObjProp::closed, this, [this] { ObjectPropertiesClosed(); });
  if (propertiesAction_) propertiesAction_->setChecked(true);
  // Reopened while an object is still framed, the window works on that one.
  if (!editor_.AdoptSelection()) FlagMoveControl("cGlCbProgram");
  ShowOwned(*objProp_, window_, false);
  objProp_->GetUpdate();
  objProp_->raise();
  objProp_->activateWindow();
}

frmObjProp* clsMainWindowSkin::ObjectProperties() const { return objProp_; }

void clsMainWindowSkin::ObjectPropertiesClosed() {
  editor_.ForgetSelectedObject();
  if (propertiesAction_) propertiesAction_->setChecked(false);
  if (objProp_) objProp_->deleteLater();
  objProp_ = nullptr;
  if (!closingPropertiesByMenu_) return;
  window_.activateWindow();
  for (const char* icon : {"picWbIcon", "picFrmIcon"})
    if (QWidget* widget = Object(icon)) widget->hide();
}

void clsMainWindowSkin::RefreshObjectProperties() {
  if (objProp_) objProp_->GetUpdate();
}

void clsMainWindowSkin::DefineMoveRectCommand() { editor_.BeginMoveRectDefinition(); }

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
  actions.saveSkinIntoProgramFolder = [this] { SaveSkin(state_.appDir + kVisualsFileName); };
  return actions;
}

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
