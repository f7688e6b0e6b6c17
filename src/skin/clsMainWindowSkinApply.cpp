// Giving the window's objects the look of the skin: pictures, colours, fonts, the rom list's
// colours and picture, the menus and dialogs in the list's colours, and the painted background.
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>

#include "skin/clsMainWindowSkin.h"
#include "skin/clsMainWindowSkinParts.h"
#include "skin/modDefaultArtwork.h"
#include "skin/modListviewAppearance.h"
#include "skin/modSkinEditing.h"
#include "skin/modSkinFonts.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"
#include "widgets/modPictureColours.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

using main_window_skin::Q;
using main_window_skin::QRectOf;
using main_window_skin::RectOf;

namespace {

// The rom list may be one view or a widget holding one view per display mode.
std::vector<QAbstractItemView*> ViewsOf(QWidget* list) {
  std::vector<QAbstractItemView*> views;
  if (!list) return views;
  if (auto* view = qobject_cast<QAbstractItemView*>(list)) views.push_back(view);
  for (QAbstractItemView* view : list->findChildren<QAbstractItemView*>()) views.push_back(view);
  return views;
}

// The selected row of a skin that gives no colour for it: the list's text colour on a tint of
// its background.
QColor SelectionColour(const QColor& back, const QColor& text) {
  return MixColours(back, text, 0.25);
}

// The column headers take the list's colours, a shade towards its text colour.
void StyleHeader(QHeaderView& header, const QColor& back, const QColor& text) {
  header.setStyleSheet(QString("QHeaderView::section { background: %1; color: %2; border: none;"
                               " border-right: 1px solid %3; padding: 2px 6px; }")
                           .arg(MixColours(back, text, 0.14).name(), text.name(),
                                MixColours(back, text, 0.35).name()));
}

}  // namespace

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
      StyleListScrollBars(*view);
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
          .arg(MixColours(back, text, 0.07).name(), text.name(),
               MixColours(back, text, 0.25).name(), selection.name(), selectedText.name(),
               MixColours(back, text, 0.42).name());
  for (QMenu* menu : window_.findChildren<QMenu*>())
    if (!qobject_cast<QMenu*>(menu->parentWidget())) menu->setStyleSheet(sheet);

  QPalette& colours = dialogPalette_;
  colours = QPalette(MixColours(back, text, 0.14), MixColours(back, text, 0.07));
  for (auto [role, colour] : {std::pair{QPalette::WindowText, text},
                              {QPalette::Text, text},
                              {QPalette::ButtonText, text},
                              {QPalette::Base, back},
                              {QPalette::AlternateBase, MixColours(back, text, 0.04)},
                              {QPalette::Highlight, selection},
                              {QPalette::HighlightedText, selectedText},
                              {QPalette::Mid, MixColours(back, text, 0.30)},
                              {QPalette::Dark, MixColours(back, text, 0.02)},
                              {QPalette::Light, MixColours(back, text, 0.22)},
                              {QPalette::Midlight, MixColours(back, text, 0.18)},
                              {QPalette::PlaceholderText, MixColours(back, text, 0.42)}})
    colours.setColor(role, colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    colours.setColor(QPalette::Disabled, role, MixColours(back, text, 0.42));
  colours.setColor(QPalette::Disabled, QPalette::Base, MixColours(back, text, 0.08));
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

}  // namespace zd
