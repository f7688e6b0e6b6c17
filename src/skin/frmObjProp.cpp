/*
 * Builds and runs the object properties tool window: fixed-place controls over a skin or drawn
 * background, filled from an ObjectFields snapshot of the editor's selected object. GetUpdate
 * pulls the snapshot, and ShowFields pushes it into the controls under the refreshing_ guard so
 * that filling fires no edits. Each handler changes fields_ and then calls ApplyObjectProperties,
 * which writes the fields into the layout and has the main window show the object. An
 * application-wide event filter, limited to this window's widgets, routes keys, swatch clicks and
 * leaving a geometry box. choosing_ and leavingBox_ stop nested refreshes while a selection is
 * swapped or a message is up.
 */
#include "skin/frmObjProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "shell/modMessages.h"
#include "shell/modTextCase.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modDefaultArtwork.h"
#include "skin/modSkinFonts.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// Location texts handed to RunStep and ReportError together with each step.
constexpr const char* kLocation = "frmObjProp";
constexpr const char* kFontLocation = "frmObjPalette.cGlCbFont_Click()";
constexpr const char* kPictureLocation = "frmObjProp.cGlCbPicture_Click()";
constexpr uint32_t kDisabledCheckColour = 0x00C0C0C0;
// The colour of the built-in background's panels, which the controls sit on.
const QColor kFieldBack(14, 22, 38);

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Exactly one of Alt, Shift and Ctrl.
bool OneEditModifier(Qt::KeyboardModifiers modifiers) {
  // Modifiers other than these three are masked off first, so Ctrl with Meta still counts as Ctrl
  // alone, while Alt with Shift fails.
  const auto held = modifiers & (Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier);
  return held == Qt::AltModifier || held == Qt::ShiftModifier || held == Qt::ControlModifier;
}

QFont LabelFont() {
  QFont font("Arial");
  font.setPointSizeF(8.25);
  font.setBold(true);
  return font;
}

// Our own background when the skin gives none: a dark panel with a title strip.
QImage DrawnObjectPropertiesPicture() {
  // Made at the window's fixed size, so paintEvent covers the whole surface with it.
  QImage picture(frmObjProp::kSize, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, picture.height());
  sky.setColorAt(0, QColor(24, 36, 60));
  sky.setColorAt(1, QColor(8, 13, 24));
  painter.fillRect(picture.rect(), sky);
  QLinearGradient accent(0, 0, picture.width(), 0);
  accent.setColorAt(0, QColor(0, 170, 255));
  accent.setColorAt(1, QColor(120, 80, 255));
  painter.fillRect(QRect(0, 0, picture.width(), 3), accent);
  painter.setPen(QColor(52, 84, 130));
  // Shrinking by one pixel keeps the outline's right and bottom lines inside the image.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  painter.setPen(QColor(230, 238, 255));
  QFont title = LabelFont();
  title.setPointSizeF(11);
  painter.setFont(title);
  painter.drawText(QRect(16, 10, 240, 26), Qt::AlignVCenter | Qt::AlignLeft,
                   kTitleObjectProperties);
  return picture;
}

// A pin drawn for the stay-on-top button.
QIcon PinIcon() {
  QPixmap pin(16, 16);
  pin.fill(Qt::transparent);
  QPainter painter(&pin);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(230, 238, 255), 1.6));
  painter.setBrush(QColor(0, 170, 255));
  painter.drawEllipse(QRectF(4.5, 1.5, 7, 7));
  painter.drawLine(QPointF(8, 8.5), QPointF(8, 15));
  return QIcon(pin);
}

}  // namespace

frmObjProp::frmObjProp(AppState& state, clsMainWindowSkin& skin, QWidget& mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      state_(state),
      skin_(skin),
      mainWindow_(mainWindow) {
  setObjectName("frmObjProp");
  setWindowTitle(kTitleObjectProperties);
  // Closing only hides the window; the widget and its fields stay alive.
  setAttribute(Qt::WA_DeleteOnClose, false);
  LoadSkinPicture();
  // The background is drawn at the top-left, so a skin picture of another size is clipped by, or
  // falls short of, this fixed size.
  setFixedSize(kSize);
  BuildControls();
  // The filter sees events for the whole application; eventFilter keeps only those of this
  // window's widgets, and closeEvent removes it.
  qApp->installEventFilter(this);

  // objects_ mirrors the combo's entries index for index, which ObjectChosen relies on to map an
  // activated index back to a name.
  for (const std::string& name : EditableObjectNames(skin_.Layout())) objects_.push_back(name);
  for (const std::string& name : objects_) cmbObject_->addItem(Q(name));
  GetUpdate();
  // The bottom-right corner of the work area.
  const QScreen* screen =
      mainWindow_.screen() ? mainWindow_.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->availableGeometry();
  // right() and bottom() are the last pixels, hence the +1: for an area 0..1919 wide the window's
  // left is 1920 - 299 = 1621.
  move(area.right() + 1 - width(), area.bottom() + 1 - height());
}

frmObjProp::~frmObjProp() = default;

void frmObjProp::LoadSkinPicture() {
  // The skin's own picture comes first, then the built-in objprop.png if that load fails; the
  // drawn picture is used whenever the image is still null.
  if (!clsMainWindowSkin::LoadWindowSkinPicture(state_, *this, &background_))
    background_ = LoadBuiltInSkinPicture(state_.appDir, "objprop.png");
  if (background_.isNull()) background_ = DrawnObjectPropertiesPicture();
  update();
}

// ---- building ----------------------------------------------------------------------------

QLabel* frmObjProp::AddLabel(const QString& text, int x, int y) {
  // Labels are Qt children kept in no member, and ShowFields leaves every label enabled.
  auto* label = new QLabel(text, this);
  label->setFont(LabelFont());
  label->setStyleSheet("color: white; background: transparent;");
  label->move(x, y);
  label->adjustSize();
  return label;
}

cGlCb* frmObjProp::AddButton(const char* name, const QString& caption, const QRect& place) {
  auto* button = new cGlCb(this);
  button->setObjectName(name);
  // ValueFromColour converts the panel colour into cGlCb's colour value, so the button blends with
  // the panels behind it.
  button->SetColourBackColour(ValueFromColour(kFieldBack));
  button->SetColourTextStdColour(0x00FFFFFF);
  button->SetColourTextOverColour(0x00FFE0A0);
  button->SetColourHighlight(0x00B08850);
  button->SetColourLowLight(0x00402010);
  button->SetCaptionFont(LabelFont());
  button->SetCaption(caption);
  button->setGeometry(place);
  button->ForceRedraw();
  return button;
}

QLineEdit* frmObjProp::AddGeometryBox(const char* name, const QString& label, int y) {
  // The label sits 16 pixels above its box, and every box is in one column at x 178.
  AddLabel(label, 178, y - 16);
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setGeometry(178, y, 67, 21);
  // Digits only, typed or pasted: a paste with anything else is refused whole.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
  // Enter commits the box just as leaving it does; both end in GeometryLeft.
  connect(box, &QLineEdit::returnPressed, this, [this, box] { GeometryLeft(*box); });
  return box;
}

void frmObjProp::BuildControls() {
  QPalette fields = palette();
  fields.setColor(QPalette::Base, QColor(250, 252, 255));
  fields.setColor(QPalette::Text, QColor(16, 24, 40));
  fields.setColor(QPalette::Window, kFieldBack);
  fields.setColor(QPalette::WindowText, Qt::white);
  fields.setColor(QPalette::Button, QColor(36, 52, 82));
  fields.setColor(QPalette::ButtonText, Qt::white);
  // Set on the window, the palette is inherited by the child controls.
  setPalette(fields);

  AddLabel("Object:", 18, 50);
  cmbObject_ = new QComboBox(this);
  cmbObject_->setObjectName("cmbObject");
  cmbObject_->setGeometry(18, 66, 117, 22);
  // activated fires only on a user choice, not on setCurrentIndex, so refilling the list in
  // ShowFields chooses no object.
  connect(cmbObject_, &QComboBox::activated, this, [this](int index) { ObjectChosen(index); });

  AddLabel("Colours:", 176, 50);
  cmbColour_ = new QComboBox(this);
  cmbColour_->setObjectName("cmbColour");
  cmbColour_->setGeometry(176, 66, 103, 22);
  // currentIndexChanged also fires on clear and addItem in ShowFields; the guard leaves the swatch
  // to ShowFields' own ShowColour call.
  connect(cmbColour_, &QComboBox::currentIndexChanged, this, [this] {
    if (!refreshing_) ShowColour();
  });
  picColour_ = new QFrame(this);
  picColour_->setObjectName("picColour");
  picColour_->setGeometry(176, 96, 67, 21);
  picColour_->setFrameShape(QFrame::Box);
  picColour_->setAutoFillBackground(true);
  picColour_->setCursor(Qt::PointingHandCursor);

  AddLabel("Font:", 18, 144);
  lblFont_ = new QLabel(this);
  lblFont_->setObjectName("lblFont");
  lblFont_->setGeometry(18, 160, 91, 19);
  lblFont_->setStyleSheet("color: white; background: transparent;");
  cGlCbFont_ = AddButton("cGlCbFont", "...", {118, 156, 19, 23});
  connect(cGlCbFont_, &cGlCb::Click, this, [this] { FontClicked(); });

  AddLabel("Picture:", 18, 184);
  chkPicture_ = new QCheckBox(this);
  chkPicture_->setObjectName("chkPicture");
  chkPicture_->setGeometry(20, 202, 13, 14);
  connect(chkPicture_, &QCheckBox::clicked, this, [this](bool ticked) { PictureToggled(ticked); });
  lblPicturePath_ = new QLabel(kTextNoPicturePath, this);
  lblPicturePath_->setObjectName("lblPicturePath");
  lblPicturePath_->setGeometry(38, 202, 75, 13);
  cGlCbPicture_ = AddButton("cGlCbPicture", "...", {118, 198, 19, 23});
  connect(cGlCbPicture_, &cGlCb::Click, this, [this] { PictureClicked(); });

  AddLabel("Caption:", 18, 224);
  txtCaption_ = new QLineEdit(this);
  txtCaption_->setObjectName("txtCaption");
  txtCaption_->setGeometry(18, 240, 117, 21);
  // textEdited fires only on typing, not on setText, and each keystroke applies the caption at
  // once.
  connect(txtCaption_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (refreshing_) return;
    fields_.caption = text.toStdString();
    ApplyObjectProperties();
  });

  AddLabel("Horizontal Text Align:", 18, 266);
  cmbHTextAlign_ = new QComboBox(this);
  cmbHTextAlign_->setObjectName("cmbHTextAlign");
  cmbHTextAlign_->setGeometry(18, 282, 117, 22);
  for (const char* entry : kHorizontalAlignEntries) cmbHTextAlign_->addItem(entry);
  AddLabel("Vertical Text Align:", 18, 310);
  cmbVTextAlign_ = new QComboBox(this);
  cmbVTextAlign_->setObjectName("cmbVTextAlign");
  cmbVTextAlign_->setGeometry(18, 326, 117, 22);
  for (const char* entry : kVerticalAlignEntries) cmbVTextAlign_->addItem(entry);
  // Both lists share one handler that copies both indexes, so a choice in either writes the pair
  // together.
  for (QComboBox* align : {cmbHTextAlign_, cmbVTextAlign_})
    connect(align, &QComboBox::activated, this, [this] {
      if (refreshing_) return;
      fields_.textPositionH = cmbHTextAlign_->currentIndex();
      fields_.textPositionV = cmbVTextAlign_->currentIndex();
      ApplyObjectProperties();
    });

  txtTop_ = AddGeometryBox("txtTop", "Top:", 156);
  txtLeft_ = AddGeometryBox("txtLeft", "Left:", 198);
  txtHeight_ = AddGeometryBox("txtHeight", "Height:", 240);
  txtWidth_ = AddGeometryBox("txtWidth", "Width:", 282);

  chkOnTop_ = new QToolButton(this);
  chkOnTop_->setObjectName("chkOnTop");
  chkOnTop_->setGeometry(272, 6, 23, 21);
  chkOnTop_->setCheckable(true);
  chkOnTop_->setIcon(PinIcon());
  chkOnTop_->setToolTip(kTextOnTopTip);
  chkOnTop_->setStyleSheet(
      "QToolButton { background: transparent; border: 1px solid #34547f; border-radius: 3px; }"
      "QToolButton:checked { background: #1f6fb2; }");
  connect(chkOnTop_, &QToolButton::toggled, this, [this](bool on) { SetOnTop(on); });

  cGlCbOK_ = AddButton("cGlCbOK", "OK", {237, 372, 55, 23});
  // OK writes the fields once more, including any geometry box text not yet applied, before
  // closing.
  connect(cGlCbOK_, &cGlCb::Click, this, [this] {
    ApplyObjectProperties();
    close();
  });
}

// ---- filling ---------------------------------------------------------------------------

void frmObjProp::GetUpdate() {
  // Refreshes asked for while ObjectChosen swaps the selection are skipped; it calls GetUpdate
  // once at its end.
  if (choosing_) return;
  // Widget geometry is copied back into the layout first, so the boxes show the object as it
  // stands on screen.
  skin_.SyncRectsFromWidgets();
  fields_ = zd::GetUpdate(skin_.Layout(), skin_.Editor().SelectedObject());
  ShowFields();
}

void frmObjProp::ShowFields() {
  // refreshing_ stays set until every control is filled, so handlers wired to them ignore the
  // changes made here; both return paths clear it.
  refreshing_ = true;
  const bool any = fields_.selected;
  // Only direct children are walked, and labels, the pin and OK stay usable with no selection.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != chkOnTop_ && child != cGlCbOK_ && !qobject_cast<QLabel*>(child))
      child->setEnabled(any);
  // cGlCb keeps its own flag for input.
  for (cGlCb* button : {cGlCbFont_, cGlCbPicture_}) button->SetEnabled(any);
  // With nothing selected the colour list is emptied, and the other controls keep their last text,
  // disabled.
  if (!any) {
    PaintCheckBoxes(false);
    cmbColour_->clear();
    refreshing_ = false;
    return;
  }
  // MatchFixedString compares without case; a name not in the list gives -1, which clears the
  // combo's choice and disables it.
  const int listed = cmbObject_->findText(Q(fields_.objectName), Qt::MatchFixedString);
  cmbObject_->setCurrentIndex(listed);
  cmbObject_->setEnabled(listed >= 0);

  txtHeight_->setText(Q(fields_.height));
  txtWidth_->setText(Q(fields_.width));
  txtLeft_->setText(Q(fields_.left));
  txtTop_->setText(Q(fields_.top));

  cmbColour_->clear();
  for (const std::string& name : fields_.colourNames) cmbColour_->addItem(Q(name));
  cmbColour_->setEnabled(!fields_.colourNames.empty());
  // Index 0 shows the first colour, while -1 with an empty list makes ShowColour leave the swatch
  // unfilled.
  cmbColour_->setCurrentIndex(fields_.colourNames.empty() ? -1 : 0);
  picColour_->setEnabled(!fields_.colourNames.empty());
  ShowColour();

  lblFont_->setEnabled(fields_.fontEnabled);
  // Both flags are set, as in the loop above, so the button follows fontEnabled for input as well
  // as for its look.
  cGlCbFont_->setEnabled(fields_.fontEnabled);
  cGlCbFont_->SetEnabled(fields_.fontEnabled);
  ShowFont();

  chkPicture_->setEnabled(fields_.pictureEnabled);
  chkPicture_->setChecked(fields_.pictureTicked);
  cGlCbPicture_->setEnabled(fields_.pictureEnabled);
  cGlCbPicture_->SetEnabled(fields_.pictureEnabled);
  lblPicturePath_->setEnabled(fields_.pictureEnabled);
  ShowPicturePath();

  txtCaption_->setEnabled(fields_.captionEnabled);
  txtCaption_->setText(Q(fields_.caption));
  // A disabled caption box gets a fixed background through the stylesheet; an empty sheet returns
  // it to the palette.
  txtCaption_->setStyleSheet(fields_.captionEnabled ? "" : "background: #c0c0c0;");
  cmbHTextAlign_->setEnabled(fields_.alignEnabled);
  cmbVTextAlign_->setEnabled(fields_.alignEnabled);
  cmbHTextAlign_->setCurrentIndex(fields_.textPositionH);
  cmbVTextAlign_->setCurrentIndex(fields_.textPositionV);
  // Called last so that the enabled state just given to the picture box decides its colour.
  PaintCheckBoxes(true);
  refreshing_ = false;
}

void frmObjProp::ShowColour() {
  const int index = cmbColour_->currentIndex();
  QPalette swatch = picColour_->palette();
  // A system colour shows as it looks now and stays a reference until another is picked.
  const bool has = index >= 0 && index < static_cast<int>(fields_.colours.size());
  swatch.setColor(QPalette::Window,
                  has ? ColourFromValue(fields_.colours[index]) : QColor(Qt::transparent));
  picColour_->setPalette(swatch);
  // Without auto-fill the frame paints no background, so a missing colour shows the window behind
  // it.
  picColour_->setAutoFillBackground(has);
  picColour_->update();
}

void frmObjProp::ShowFont() {
  if (!fields_.fontEnabled) {
    lblFont_->clear();
    return;
  }
  QFont preview = FontOf(fields_.font);
  lblFont_->setFont(preview);
  lblFont_->setText(Q(fields_.font.name));
  // The caption box takes the object's font too, previewing the caption in it.
  txtCaption_->setFont(preview);
}

void frmObjProp::ShowPicturePath() {
  // A ticked box with no path shows kTextNoPicturePath, just as an unticked one does.
  const bool shown = fields_.pictureTicked && !fields_.picturePath.empty();
  const QString path = shown ? Q(fields_.picturePath) : QString(kTextNoPicturePath);
  // A long path is cut in the middle; the tooltip holds it whole.
  lblPicturePath_->setText(
      lblPicturePath_->fontMetrics().elidedText(path, Qt::ElideMiddle, lblPicturePath_->width()));
  lblPicturePath_->setToolTip(shown ? path : QString());
  lblPicturePath_->setStyleSheet(
      QString("color: %1; background: transparent;").arg(shown ? "white" : "#c0c0c0"));
  // When pictures are disabled, the label's text is blanked after its style is set.
  if (!fields_.pictureEnabled) lblPicturePath_->clear();
}

void frmObjProp::PaintCheckBoxes(bool enabled) {
  QPalette colours = chkPicture_->palette();
  // false forces the disabled colour whatever the box's own state, and true still defers to the
  // box's enabled flag.
  colours.setColor(QPalette::Base, enabled && chkPicture_->isEnabled()
                                       ? QColor(Qt::white)
                                       : ColourFromValue(kDisabledCheckColour));
  chkPicture_->setPalette(colours);
}

// ---- applying --------------------------------------------------------------------------

void frmObjProp::ApplyObjectProperties() {
  // Nothing is written while controls are being filled or when no object is selected, so handlers
  // may call this freely.
  if (refreshing_ || !fields_.selected) return;
  // The geometry boxes are read here rather than in their handlers, so any apply, a caption
  // keystroke for instance, also carries the current box text.
  fields_.top = txtTop_->text().toStdString();
  fields_.left = txtLeft_->text().toStdString();
  fields_.height = txtHeight_->text().toStdString();
  fields_.width = txtWidth_->text().toStdString();
  const std::string name = skin_.Editor().SelectedObject();
  // When the layout refuses the fields, the main window is not touched.
  if (!zd::ApplyObjectProperties(skin_.Layout(), name, fields_)) return;
  skin_.ApplyEditedObject(name);
}

// ---- field handlers ----------------------------------------------------------------------

void frmObjProp::ObjectChosen(int index) {
  // The index maps straight into objects_, and indexes outside it are ignored.
  if (refreshing_ || index < 0 || index >= static_cast<int>(objects_.size())) return;
  const std::string chosen = objects_[index];
  clsSkinEditor& editor = skin_.Editor();
  // Choosing the object that is already selected does nothing.
  if (editor.SelectionActive() && EqualsNoCase(editor.Selected(), chosen)) return;
  // One refresh at the end: emptied in between, the list would lose the focus.
  choosing_ = true;
  // FlagMoveControl refuses a second object while one is selected, so the current one is
  // deselected first and then the chosen one is selected.
  if (editor.SelectionActive()) skin_.FlagMoveControl(Q(editor.Selected()));
  skin_.FlagMoveControl(Q(chosen));
  choosing_ = false;
  GetUpdate();
}

void frmObjProp::ColourClicked() {
  const int index = cmbColour_->currentIndex();
  if (refreshing_ || !fields_.selected || index < 0 ||
      index >= static_cast<int>(fields_.colours.size()))
    return;
  // Passing the stored value through QColor and back starts the dialog from the same colour the
  // swatch shows.
  uint32_t colour = ValueFromColour(ColourFromValue(fields_.colours[index]));
  RunStep(state_, std::string(kLocation) + ".picColour_Click()", [&] {
    if (!state_.GetHost().ColourDialog(colour)) return;
    // Only the low 24 bits of the dialog's value are kept, so its top byte is dropped.
    fields_.colours[index] = colour & 0x00FFFFFF;
    ShowColour();
    ApplyObjectProperties();
  });
}

void frmObjProp::FontClicked() {
  if (refreshing_ || !fields_.selected || !fields_.fontEnabled) return;
  DialogFont font = ToDialogFont(fields_.font);
  RunStep(state_, kFontLocation, [&] {
    if (!state_.GetHost().FontDialog(font)) return;
    // Whole points, as the skin file keeps them, so the preview shows what a load brings back.
    font.size = std::max(1.0, std::nearbyint(font.size));
    fields_.font = FromDialogFont(font);
    ShowFont();
    ApplyObjectProperties();
  });
}

void frmObjProp::PictureClicked() {
  if (refreshing_ || !fields_.selected || !fields_.pictureEnabled) return;
  const SkinObject* object = skin_.Layout().Find(skin_.Editor().SelectedObject());
  // The dialog folder comes from the path in the fields, or else from the object's picture tag
  // when the object exists.
  const std::string current =
      !fields_.picturePath.empty() ? fields_.picturePath : (object ? object->pictureTag : "");
  FileDialogRequest request;
  request.title = kTitleSelectPicture;
  request.filter = kObjectPictureFilter;
  request.initialFolder = PictureDialogFolder(current, state_.SkinFolder);
  const std::string chosen = state_.GetHost().FileDialog(request);
  if (chosen.empty()) {
    // Cancel changes nothing; a box ticked to ask for a picture goes back to clear.
    refreshing_ = true;
    chkPicture_->setChecked(fields_.pictureTicked);
    refreshing_ = false;
    return;
  }
  QImageReader reader(Q(chosen));
  // The file is decoded in full, and one Qt cannot read as an image is reported, leaving the
  // fields unchanged.
  if (reader.read().isNull()) {
    ReportError(state_, kPictureLocation, ZdError(kInvalidPictureError, kTextInvalidPicture));
    refreshing_ = true;
    chkPicture_->setChecked(fields_.pictureTicked);
    refreshing_ = false;
    return;
  }
  fields_.picturePath = chosen;
  fields_.pictureTicked = true;
  refreshing_ = true;
  chkPicture_->setChecked(true);
  refreshing_ = false;
  ShowPicturePath();
  ApplyObjectProperties();
}

void frmObjProp::PictureToggled(bool ticked) {
  if (refreshing_ || !fields_.selected) return;
  // Unticking drops the path too, so ticking again opens the picture dialog.
  if (!ticked) {
    fields_.pictureTicked = false;
    fields_.picturePath.clear();
    ShowPicturePath();
    ApplyObjectProperties();
    return;
  }
  // Ticking with no path asks for a file, and a cancel there unticks the box again.
  if (fields_.picturePath.empty()) {
    PictureClicked();
    return;
  }
  fields_.pictureTicked = true;
  ShowPicturePath();
  ApplyObjectProperties();
}

void frmObjProp::GeometryLeft(QLineEdit& box) {
  // leavingBox_ keeps a focus loss caused by the message box from entering again while it is up.
  if (refreshing_ || !fields_.selected || leavingBox_) return;
  const std::string text = box.text().toStdString();
  // Text that is not a number is left alone here; eventFilter keeps the focus in such a box.
  if (!IsGeometryText(text)) return;
  // Passing through a box changes nothing.
  if (text == *ShownValue(box)) return;
  // On false, kTextValueTooLarge is shown, and GetUpdate then puts the object's own value back in
  // every box.
  if (ReadGeometryBox(text)) {
    ApplyObjectProperties();
    return;
  }
  leavingBox_ = true;
  ShowMessage(state_, kTextValueTooLarge, kMbOk | kMbExclamation);
  leavingBox_ = false;
  // The message belongs to the main window: the editing goes on here.
  activateWindow();
  GetUpdate();
}

const std::string* frmObjProp::ShownValue(const QLineEdit& box) const {
  // Any box other than the first three is taken as the width box.
  if (&box == txtTop_) return &fields_.top;
  if (&box == txtLeft_) return &fields_.left;
  if (&box == txtHeight_) return &fields_.height;
  return &fields_.width;
}

void frmObjProp::SetOnTop(bool on) {
  onTop_ = on;
  // Changing the flags hides the window: show it again where it was.
  const QPoint place = pos();
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  // The position taken before setWindowFlag is restored, and show() runs only if the window was
  // visible, so a hidden window stays hidden.
  move(place);
  if (visible) show();
}

// ---- events ------------------------------------------------------------------------------

bool frmObjProp::KeyPressed(QKeyEvent& event) {
  // Every change is in the object already: Esc only closes the window, as OK does after it
  // has applied the fields.
  if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
    close();
    return true;
  }
  // Only arrows with exactly one of Alt, Shift and Ctrl go to the main window; anything else goes
  // on to the focused control.
  if (!IsArrow(event.key()) || !OneEditModifier(event.modifiers())) return false;
  // The main window nudges the object; the focus stays here.
  QWidget* focus = QApplication::focusWidget();
  const bool used = skin_.KeyPressed(event);
  // The focus is put back, so typing goes on in the same box after a nudge.
  if (focus) focus->setFocus();
  return used;
}

bool frmObjProp::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees every object in the application; false for anything outside this window lets
  // the event pass unchanged.
  if (!widget || widget->window() != this) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
      // The swatch frame has no click signal, so a left press on it is caught here and consumed.
      if (widget == picColour_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ColourClicked();
        return true;
      }
      return false;
    case QEvent::FocusOut: {
      auto* box = qobject_cast<QLineEdit*>(widget);
      // The caption applies on each keystroke, so only the geometry boxes act when they lose
      // focus, and losses during a refresh are ignored.
      if (!box || box == txtCaption_ || refreshing_) return false;
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // Switching windows or opening a popup does not count as leaving the box, so it neither
      // commits the box nor pulls the focus back.
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      if (!IsGeometryText(box->text().toStdString()) && fields_.selected && box->isEnabled()) {
        // The focus stays in a box that holds no number.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
        return false;
      }
      // Returning false still lets the box handle its own focus loss.
      GeometryLeft(*box);
      return false;
    }
    default:
      return false;
  }
}

void frmObjProp::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

void frmObjProp::mousePressEvent(QMouseEvent* event) {
  // The free surface drags the window as its title bar would.
  if (event->button() == Qt::LeftButton && windowHandle()) {
    // The platform moves the window, and the press is not passed on to QWidget.
    windowHandle()->startSystemMove();
    return;
  }
  QWidget::mousePressEvent(event);
}

void frmObjProp::closeEvent(QCloseEvent* event) {
  // The filter installed in the constructor is removed, so the closed window handles no more
  // application events.
  qApp->removeEventFilter(this);
  if (onTop_) setWindowFlag(Qt::WindowStaysOnTopHint, false);
  ReleaseOwner(*this);
  QWidget::closeEvent(event);
  // closed is emitted only after the base close handling has run.
  emit closed();
}

}  // namespace zd
