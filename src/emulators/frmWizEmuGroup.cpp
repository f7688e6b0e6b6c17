/*
 * Builds the Group Wizard dialog around its `wizard_` object, which holds the group being edited
 * and the current panel. The constructor builds one page per panel. Each control sends its edits
 * straight to `wizard_`, and ShowPanel, ShowIcons, ShowRomNameControls and FillExtensionList read
 * the state back onto the screen. Next and Back ask `wizard_` for a move and show the panel or
 * close the dialog. The colours are sampled from the window picture, so text and buttons read on
 * whatever skin is loaded.
 */
#include "emulators/frmWizEmuGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "emulators/modWizardLayout.h"
#include "shell/modMiscFunctions.h"
#include "shell/modProgramFolder.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modSystemColours.h"
#include "skin/modVisual.h"

namespace zd {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// One name per panel, in the same order as the pages are added to the stack, so a panel number
// indexes both.
const char* const kStepNames[kWizardPanelCount] = {"Welcome", "Names",    "Extensions",
                                                   "Icons",   "Rom name", "Summary"};

// Icon preview sizes in pixels; each preview box is 6 pixels larger to leave room for its frame.
constexpr int kLargePreview = 40;
constexpr int kSmallPreview = 20;

// Lightness above 0.6 counts as light: a well at 0.7 gets dark text, a well at 0.5 light text.
bool IsLight(const QColor& colour) { return colour.lightnessF() > 0.6; }

// Samples the picture at the centre of `place`; a point off the picture is taken as black and so
// treated as dark.
QColor ColourUnder(const QImage& picture, const QRect& place) {
  const QPoint middle = place.center();
  return picture.valid(middle) ? picture.pixelColor(middle) : QColor(Qt::black);
}

// Mixes each channel in a straight line: `amount` 0 gives `a` and 1 gives `b`. A black well mixed
// 0.45 toward white text gives a grey of 0.45.
QColor Mix(const QColor& a, const QColor& b, double amount) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * amount,
                          a.greenF() + (b.greenF() - a.greenF()) * amount,
                          a.blueF() + (b.blueF() - a.blueF()) * amount);
}

cGlCb* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new cGlCb(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setFocusPolicy(Qt::StrongFocus);
  button->SetUseUnderlineOnFocus(false);
  return button;
}

// The skin's accent at a lightness that reads on `under`.
QColor ReadableAccent(const QColor& accent, const QColor& under) {
  // Qt gives a negative hue for a grey, so a grey accent takes hue 0.55. Saturation is raised to
  // at least 0.6, and lightness is set to 0.38 on a light colour and 0.74 on a dark one.
  return QColor::fromHslF(accent.hslHueF() < 0 ? 0.55f : accent.hslHueF(),
                          std::max(0.6f, accent.hslSaturationF()), IsLight(under) ? 0.38f : 0.74f);
}

// A button on `under` (the colour of the picture or well behind it) with text that reads on it.
void DressButton(cGlCb& button, const QColor& under, const QColor& accent) {
  // On a light colour the face is slightly darker and the text dark; on a dark colour the face is
  // lightened 1.7 times and the text nearly white. Highlight and low light are shades of the face.
  const bool light = IsLight(under);
  const QColor face = light ? under.darker(108) : under.lighter(170);
  button.SetColourBackColour(ValueFromColour(face));
  button.SetColourTextStdColour(ValueFromColour(light ? QColor("#1b2333") : QColor("#f2f6ff")));
  button.SetColourTextOverColour(ValueFromColour(ReadableAccent(accent, face)));
  button.SetColourHighlight(ValueFromColour(face.lighter(light ? 104 : 150)));
  button.SetColourLowLight(ValueFromColour(face.darker(light ? 125 : 140)));
  button.ForceRedraw();
}

QLabel* MakeText(const QString& text, const char* name = nullptr) {
  auto* label = new QLabel(text);
  if (name) label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QLabel* MakeHeading(const QString& text) {
  QLabel* label = MakeText(text);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() + 1.5);
  label->setFont(font);
  return label;
}

QLineEdit* MakeBox(const char* name) {
  auto* box = new QLineEdit;
  box->setObjectName(name);
  return box;
}

QLabel* MakePreview(const char* name, int size) {
  auto* preview = new QLabel;
  preview->setObjectName(name);
  preview->setFixedSize(size + 6, size + 6);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::Box);
  return preview;
}

// A page of the panel stack: it shows the window's picture through it.
QWidget* MakePage(QLayout* layout) {
  auto* page = new QWidget;
  page->setLayout(layout);
  layout->setContentsMargins(0, 0, 0, 0);
  return page;
}

}  // namespace

// The owner's palette makes the window take its accent, and setting it triggers the palette change
// that colours the window again. `record` is overwritten only when the dialog was accepted and the
// wizard reports itself finished.
bool RunGroupWizard(QWidget& owner, AppState& state, Host& host, EmuGroup& record) {
  frmWizEmuGroup window(state, host, record, &owner);
  window.setPalette(owner.palette());
  const bool finished = window.exec() == QDialog::Accepted && window.Wizard().Finished();
  if (finished) record = window.Wizard().Result();
  return finished;
}

// The wizard gets a way to measure a picture file: it stores the width and height and answers
// false when the file cannot be loaded as an image. The host is marked busy for the whole build.
frmWizEmuGroup::frmWizEmuGroup(AppState& state, Host& host, const EmuGroup& record, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      state_(state),
      defaultPictureFolder_(FindDefaultDataFolder("")),
      wizard_(state, host, record, {[](const std::string& path, int& width, int& height) {
                const QImage picture(Text(path));
                width = picture.width();
                height = picture.height();
                return !picture.isNull();
              }}) {
  host.SetBusy(true);
  host.PlaySoundEvent(kSoundEventShowWindow);
  setObjectName("frmWizEmuGroup");
  setWindowTitle("Group Wizard");
  // The window size follows the picture, either the skin's or the drawn one, so it must be set
  // once the picture is known.
  if (!clsMainWindowSkin::LoadWindowSkinPicture(state_, *this, &background_))
    background_ = DrawnWizardPicture();
  setFixedSize(background_.size());

  panels_ = new QStackedWidget(this);
  panels_->setObjectName("panels");
  // The stack sits 16 pixels in from the sides of the picture's well and 14 from its top and
  // bottom.
  panels_->setGeometry(kWizardPanelWell.adjusted(16, 14, -16, -14));
  // The page order must match the panel numbers, because ShowPanel uses the wizard's panel number
  // as the stack index.
  for (QWidget* page : {BuildWelcome(), BuildNames(), BuildExtensions(), BuildIcons(),
                        BuildRomName(), BuildSummary()})
    panels_->addWidget(page);
  BuildSteps();
  cGlCbBack_ = MakeButton(this, "cGlCbBack", "<< Back");
  cGlCbBack_->setGeometry(kWizardBackButton);
  cGlCbNext_ = MakeButton(this, "cGlCbNext", "Next >>");
  cGlCbNext_->setGeometry(kWizardNextButton);
  connect(cGlCbBack_, &cGlCb::Click, this, &frmWizEmuGroup::OnBack);
  connect(cGlCbNext_, &cGlCb::Click, this, &frmWizEmuGroup::OnNext);
  setTabOrder(cGlCbBack_, cGlCbNext_);

  // Colours are applied only after every control exists, because ApplyColours touches all of them.
  // The Show calls then set the visibility that matches the record's starting values.
  ApplyColours();
  ShowIcons();
  ShowRomNameControls();
  ShowPanel();
  CentreInWorkArea(*this);
  host.SetBusy(false);
}

QWidget* frmWizEmuGroup::BuildWelcome() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(12);
  layout->addWidget(MakeHeading("Welcome to the Group Wizard!"));
  layout->addWidget(
      MakeText("This little extra thing should help you to configure emulator groups in "
               "Zephyrdeck, and avoid confusion. You can walk through the procedure in setting "
               "up an emulator group, so that Zephyrdeck can read roms for emulators that "
               "aren't supported internally."));
  layout->addWidget(MakeText("Follow the instructions that appear to set up the group."));
  layout->addStretch(1);
  layout->addWidget(MakeText("Click Next to continue."));
  return MakePage(layout);
}

QWidget* frmWizEmuGroup::BuildNames() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(6);
  txtLongName_ = MakeBox("txtLongName");
  // The boxes are filled before their textChanged handlers are connected, so filling them does not
  // write back into the wizard.
  txtLongName_->setText(Text(wizard_.LongName()));
  txtShortName_ = MakeBox("txtShortName");
  txtShortName_->setText(Text(wizard_.ShortName()));
  layout->addWidget(MakeHeading("Firstly, what do you want to call the emulator group?"));
  layout->addWidget(txtLongName_);
  layout->addWidget(
      MakeText("(This is the long emulator group name, be as descriptive as you like)"));
  layout->addSpacing(14);
  layout->addWidget(MakeHeading("And what do you want the short name to be?"));
  layout->addWidget(txtShortName_);
  layout->addWidget(MakeText("(This is the name that plugins will use when selecting this group)"));
  layout->addStretch(1);
  connect(txtLongName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetLongName(text.toStdString()); });
  connect(txtShortName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetShortName(text.toStdString()); });
  return MakePage(layout);
}

QWidget* frmWizEmuGroup::BuildExtensions() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  txtExtension_ = MakeBox("txtExtension");
  // The filter turns Enter in this box into Add.
  txtExtension_->installEventFilter(this);
  cGlCbAdd_ = MakeButton(this, "cGlCbAdd", "Add");
  cGlCbRemove_ = MakeButton(this, "cGlCbRemove", "Remove");
  for (cGlCb* button : {cGlCbAdd_, cGlCbRemove_}) button->setFixedSize(76, 24);
  lstExtensions_ = new QListWidget;
  lstExtensions_->setObjectName("lstExtensions");
  layout->addWidget(
      MakeHeading("Next, tell me about what the file extensions of the roms for this group are:"),
      0, 0, 1, 3);
  layout->addWidget(MakeText("Extension:"), 1, 0);
  layout->addWidget(txtExtension_, 1, 1);
  layout->addWidget(cGlCbAdd_, 1, 2);
  layout->addWidget(lstExtensions_, 2, 1);
  layout->addWidget(cGlCbRemove_, 2, 2, Qt::AlignTop);
  layout->addWidget(MakeText("Note: Extensions are not case sensitive."), 3, 0, 1, 3);
  layout->setRowStretch(2, 1);
  connect(cGlCbAdd_, &cGlCb::Click, this, &frmWizEmuGroup::OnAdd);
  connect(cGlCbRemove_, &cGlCb::Click, this, &frmWizEmuGroup::OnRemove);
  // The list starts with the first extension selected, if there is one.
  FillExtensionList(0);
  return MakePage(layout);
}

QWidget* frmWizEmuGroup::BuildIcons() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(10);
  optFromFile_ = new QRadioButton("Select from file");
  optFromFile_->setObjectName("optFromFile");
  optFromResource_ = new QRadioButton("Select from resource");
  optFromResource_->setObjectName("optFromResource");
  (wizard_.Icons().FromResource() ? optFromResource_ : optFromFile_)->setChecked(true);
  imgLargeIcon_ = MakePreview("imgLargeIcon", kLargePreview);
  imgSmallIcon_ = MakePreview("imgSmallIcon", kSmallPreview);
  cGlCbPickLarge_ = MakeButton(this, "cGlCbPickLarge", "Pick...");
  cGlCbPickSmall_ = MakeButton(this, "cGlCbPickSmall", "Pick...");
  for (cGlCb* button : {cGlCbPickLarge_, cGlCbPickSmall_}) button->setFixedSize(76, 24);
  lblResource_ = MakeText("Resource number:", "lblResource");
  lblResource_->setWordWrap(false);
  lblResourceNumber_ = MakeText("", "lblResourceNumber");
  lblResourceNumber_->setMinimumWidth(30);
  vscrResource_ = new QScrollBar(Qt::Vertical);
  vscrResource_->setObjectName("vscrResource");
  // The scroll bar covers the numbered pictures; the page step moves 4 numbers at a time.
  vscrResource_->setRange(kWizardFirstPicture, kWizardLastPicture);
  vscrResource_->setPageStep(4);
  vscrResource_->setFixedHeight(64);

  auto* options = new QHBoxLayout;
  options->addWidget(optFromFile_);
  options->addWidget(optFromResource_);
  options->addStretch(1);
  auto* resource = new QHBoxLayout;
  resource->addWidget(lblResource_);
  resource->addWidget(lblResourceNumber_);
  resource->addWidget(vscrResource_);
  resource->addStretch(1);
  layout->addWidget(MakeHeading("You can choose icons for the current emulator group:"), 0, 0, 1,
                    3);
  layout->addLayout(options, 1, 0, 1, 3);
  layout->addWidget(MakeText("Large Icon:"), 2, 0);
  layout->addWidget(imgLargeIcon_, 2, 1);
  layout->addWidget(cGlCbPickLarge_, 2, 2, Qt::AlignLeft);
  layout->addWidget(MakeText("Small Icon:"), 3, 0);
  layout->addWidget(imgSmallIcon_, 3, 1, Qt::AlignHCenter);
  layout->addWidget(cGlCbPickSmall_, 3, 2, Qt::AlignLeft);
  layout->addLayout(resource, 4, 0, 1, 3);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(5, 1);
  // Only this radio is connected: the two share a parent on the page, so checking either one
  // toggles this one, and `chosen` tells which way.
  connect(optFromResource_, &QRadioButton::toggled, this, [this](bool chosen) {
    wizard_.Icons().SetFromResource(chosen);
    ShowIcons();
  });
  // ShowIcons sets this value with signals blocked, so only the user's changes reach this handler.
  connect(vscrResource_, &QScrollBar::valueChanged, this, [this](int number) {
    wizard_.Icons().SetResourceNumber(number);
    ShowIcons();
  });
  // The previews are redrawn only when a pick was actually made.
  connect(cGlCbPickLarge_, &cGlCb::Click, this, [this] {
    if (wizard_.Icons().PickIcon(true)) ShowIcons();
  });
  connect(cGlCbPickSmall_, &cGlCb::Click, this, [this] {
    if (wizard_.Icons().PickIcon(false)) ShowIcons();
  });
  return MakePage(layout);
}

QWidget* frmWizEmuGroup::BuildRomName() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  chkReadName_ = new QCheckBox("Read a string from the rom to obtain a romname");
  chkReadName_->setObjectName("chkReadName");
  chkReadName_->setChecked(wizard_.ReadName());
  lblOffset_ = MakeText("Offset, numbering from 0:", "lblOffset");
  lblLength_ = MakeText("Name length:", "lblLength");
  txtOffset_ = MakeBox("txtOffset");
  txtOffset_->setText(Text(wizard_.OffsetText()));
  txtLength_ = MakeBox("txtLength");
  txtLength_->setText(Text(wizard_.LengthText()));
  for (QLineEdit* box : {txtOffset_, txtLength_}) {
    box->installEventFilter(this);
    box->setMaximumWidth(120);
  }
  chkAlphaTest_ = new QCheckBox("Check if the string contains alphanumeric chars.");
  chkAlphaTest_->setObjectName("chkAlphaTest");
  chkAlphaTest_->setChecked(wizard_.AlphaTest());
  cGlCbTest_ = MakeButton(this, "cGlCbTest", "Test");
  cGlCbTest_->setFixedSize(76, 24);
  layout->addWidget(
      MakeText("Zephyrdeck can read a string out of a roms to obtain a header name, if one is "
               "present. If you want to enable this, fill in the details below. If you don't "
               "know, or don't want to, leave the checkbox unchecked, and Zephyrdeck will "
               "display the filename."),
      0, 0, 1, 3);
  layout->addWidget(chkReadName_, 1, 0, 1, 3);
  layout->addWidget(lblOffset_, 2, 0);
  layout->addWidget(txtOffset_, 2, 1);
  layout->addWidget(lblLength_, 3, 0);
  layout->addWidget(txtLength_, 3, 1);
  layout->addWidget(chkAlphaTest_, 4, 0, 1, 3);
  layout->addWidget(cGlCbTest_, 5, 0, Qt::AlignLeft);
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(6, 1);
  // Ticking or clearing the box shows or hides the offset, length, test and alpha controls through
  // ShowRomNameControls.
  connect(chkReadName_, &QCheckBox::toggled, this, [this](bool ticked) {
    wizard_.SetReadName(ticked);
    ShowRomNameControls();
  });
  connect(chkAlphaTest_, &QCheckBox::toggled, this,
          [this](bool ticked) { wizard_.SetAlphaTest(ticked); });
  connect(txtOffset_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetOffsetText(text.toStdString()); });
  connect(txtLength_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetLengthText(text.toStdString()); });
  connect(cGlCbTest_, &cGlCb::Click, this, [this] { wizard_.Test(); });
  return MakePage(layout);
}

QWidget* frmWizEmuGroup::BuildSummary() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(8);
  txtSummary_ = new QPlainTextEdit;
  txtSummary_->setObjectName("txtSummary");
  txtSummary_->setReadOnly(true);
  // A fixed-width font without wrapping keeps the summary's columns lined up.
  txtSummary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed("DejaVu Sans Mono");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSizeF(8.5);
  txtSummary_->setFont(fixed);
  layout->addWidget(
      MakeText("That's it! Below is a summary of what you've done. Click Done to finish, and "
               "create the new emulator group."));
  layout->addWidget(txtSummary_, 1);
  return MakePage(layout);
}

void frmWizEmuGroup::BuildSteps() {
  for (int panel = 0; panel < kWizardPanelCount; ++panel) {
    auto* step = new QLabel(kStepNames[panel], this);
    step->setObjectName(QString("lblStep%1").arg(panel));
    // Each step label sits one step pitch below the one before it, down the rail.
    step->setGeometry(kWizardFirstStep.translated(0, panel * kWizardStepPitch));
    steps_.append(step);
  }
}

void frmWizEmuGroup::ShowPanel() {
  const int panel = wizard_.Panel();
  panels_->setCurrentIndex(panel);
  for (int index = 0; index < steps_.size(); ++index) {
    QFont font = steps_[index]->font();
    font.setBold(index == panel);
    steps_[index]->setFont(font);
    // Steps past the current one are disabled, so they take the dimmed text colour that
    // ApplyColours gives the disabled state.
    steps_[index]->setEnabled(index <= panel);
  }
  // The rom name controls and the summary are refreshed each time their panel is reached, so they
  // show the wizard's latest state.
  if (panel == kWizardPanelRomName) ShowRomNameControls();
  if (panel == kWizardPanelSummary)
    txtSummary_->setPlainText(Text(wizard_.Summary()).replace("\r\n", "\n"));
  cGlCbNext_->SetCaption(panel == kWizardPanelSummary ? "Done" : "Next >>");
  if (panel == kWizardPanelNames) txtLongName_->setFocus();
  if (panel == kWizardPanelExtensions) txtExtension_->setFocus();
  // The welcome panel and every panel from the icons on put focus on Next; the names and
  // extensions panels focus their first box.
  if (panel == kWizardPanelWelcome || panel >= kWizardPanelIcons) cGlCbNext_->setFocus();
}

void frmWizEmuGroup::ShowIcons() {
  const bool resource = wizard_.Icons().FromResource();
  cGlCbPickLarge_->setVisible(!resource);
  cGlCbPickSmall_->setVisible(!resource);
  lblResource_->setVisible(resource);
  lblResourceNumber_->setVisible(resource);
  vscrResource_->setVisible(resource);
  {
    // Blocking signals keeps the scroll bar's handler from writing the value back into the wizard
    // and calling ShowIcons again.
    QSignalBlocker quiet(vscrResource_);
    vscrResource_->setValue(wizard_.Icons().ResourceNumber());
  }
  lblResourceNumber_->setText(Text(wizard_.Icons().ResourceNumberText()));
  auto show = [this](QLabel& preview, const WizardIcon& icon, int size) {
    QPixmap picture;
    // A built-in icon number such as 3 loads "Icons/3.png", first from the program folder and then
    // from the default data folder. The folder and name are joined as they stand, and the first
    // picture that loads wins.
    if (icon.builtIn > 0) {
      const std::string name = "Icons/" + std::to_string(icon.builtIn) + ".png";
      for (const std::string& folder : {state_.appDir, defaultPictureFolder_})
        if (picture.isNull() && !folder.empty()) picture.load(Text(folder + name));
    } else if (!icon.file.empty()) {
      picture.load(Text(icon.file));
    }
    // When nothing loads, an empty pixmap clears the previous preview; otherwise the picture is
    // scaled to fit the square and keeps its shape.
    preview.setPixmap(picture.isNull() ? QPixmap()
                                       : picture.scaled(size, size, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation));
  };
  show(*imgLargeIcon_, wizard_.Icons().LargeIcon(), kLargePreview);
  show(*imgSmallIcon_, wizard_.Icons().SmallIcon(), kSmallPreview);
}

void frmWizEmuGroup::ShowRomNameControls() {
  const bool visible = wizard_.NameControlsVisible();
  for (QWidget* control : std::initializer_list<QWidget*>{lblOffset_, txtOffset_, lblLength_,
                                                          txtLength_, chkAlphaTest_, cGlCbTest_})
    control->setVisible(visible);
}

void frmWizEmuGroup::FillExtensionList(int selectRow) {
  lstExtensions_->clear();
  for (const std::string& extension : wizard_.Extensions())
    lstExtensions_->addItem(Text(extension));
  // The selection is clamped to the list: row 5 in a list of 3 selects row 2, and row -1 selects
  // row 0.
  if (lstExtensions_->count() > 0)
    lstExtensions_->setCurrentRow(std::clamp(selectRow, 0, lstExtensions_->count() - 1));
}

void frmWizEmuGroup::OnNext() {
  // A kStayed or kClosed answer on Next changes nothing here.
  switch (wizard_.Next()) {
    case WizardMove::kMoved:
      ShowPanel();
      break;
    case WizardMove::kFinished:
      accept();
      break;
    case WizardMove::kStayed:
    case WizardMove::kClosed:
      break;
  }
}

void frmWizEmuGroup::OnBack() {
  // A kClosed answer from the wizard rejects the dialog; any other answer redraws the panel.
  if (wizard_.Back() == WizardMove::kClosed)
    reject();
  else
    ShowPanel();
}

void frmWizEmuGroup::OnAdd() {
  // When at least one extension was added, the list is refilled with its last entry selected. The
  // box is cleared and focused either way.
  if (wizard_.AddExtensions(txtExtension_->text().toStdString()) > 0)
    FillExtensionList(static_cast<int>(wizard_.Extensions().size()) - 1);
  txtExtension_->clear();
  txtExtension_->setFocus();
}

void frmWizEmuGroup::OnRemove() {
  // The row is -1 when nothing is selected, and the wizard decides what that means. After a
  // removal the same row is selected again, clamped to the shorter list.
  const int row = lstExtensions_->currentRow();
  if (wizard_.RemoveExtension(row)) FillExtensionList(row);
}

bool frmWizEmuGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtExtension_ && enter) {
      OnAdd();
      return true;
    }
    // The offset and length boxes take digits only; editing and moving keys pass.
    if ((watched == txtOffset_ || watched == txtLength_) && !key->text().isEmpty()) {
      const QChar typed = key->text().front();
      // A printable character is swallowed when DigitKeyFilter answers 0.
      if (typed.unicode() >= 32 && DigitKeyFilter(typed.unicode()) == 0) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmWizEmuGroup::ApplyColours() {
  const QColor well = ColourUnder(background_, kWizardPanelWell);
  // The rail's sample point is the centre of the rail with 200 pixels cut from its bottom, which
  // is 100 pixels above its true centre.
  const QColor rail = ColourUnder(background_, kWizardStepRail.adjusted(0, 0, 0, -200));
  const QColor text = IsLight(well) ? QColor("#1b2333") : QColor("#eef4ff");
  const QColor accent = palette().color(QPalette::Highlight);
  QPalette colours = panels_->palette();
  colours.setColor(QPalette::WindowText, text);
  // Disabled text is mixed 45 percent of the way from the well toward the text colour, so it stays
  // visible but dim.
  colours.setColor(QPalette::Disabled, QPalette::WindowText, Mix(well, text, 0.45));
  panels_->setPalette(colours);
  // The tick and option marks are filled a shade off the well, so that they show on it.
  for (QWidget* mark : std::initializer_list<QWidget*>{optFromFile_, optFromResource_, chkReadName_,
                                                       chkAlphaTest_}) {
    QPalette markColours = colours;
    markColours.setColor(QPalette::Base, Mix(well, text, 0.16));
    markColours.setColor(QPalette::Text, text);
    mark->setPalette(markColours);
  }
  for (QLabel* step : steps_) {
    QPalette stepColours = step->palette();
    const QColor stepText = IsLight(rail) ? QColor("#1b2333") : QColor("#eef4ff");
    stepColours.setColor(QPalette::WindowText, stepText);
    stepColours.setColor(QPalette::Disabled, QPalette::WindowText, Mix(rail, stepText, 0.45));
    step->setPalette(stepColours);
  }
  // The page buttons sit on the well; Back and Next sit on the picture, so each of them is dressed
  // for the colour under its own centre.
  for (cGlCb* button : {cGlCbAdd_, cGlCbRemove_, cGlCbPickLarge_, cGlCbPickSmall_, cGlCbTest_})
    DressButton(*button, well, accent);
  for (cGlCb* button : {cGlCbBack_, cGlCbNext_})
    DressButton(*button, ColourUnder(background_, button->geometry()), accent);
}

void frmWizEmuGroup::changeEvent(QEvent* event) {
  // A palette change can arrive before the controls exist. Next is the last control the
  // constructor creates, so its presence means ApplyColours has everything it touches.
  if (event->type() == QEvent::PaletteChange && cGlCbNext_) ApplyColours();
  QDialog::changeEvent(event);
}

void frmWizEmuGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The window is fixed to the picture's size, so drawing it at the origin covers the whole
  // window.
  painter.drawImage(0, 0, background_);
}

void frmWizEmuGroup::mousePressEvent(QMouseEvent* event) {
  // No title bar: the picture's title strip drags the window.
  if (event->button() == Qt::LeftButton && event->position().y() < kWizardTitleHeight &&
      windowHandle())
    windowHandle()->startSystemMove();
  // The base handler still runs after a drag starts.
  QDialog::mousePressEvent(event);
}

}  // namespace zd
