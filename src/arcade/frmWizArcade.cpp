#include "arcade/frmWizArcade.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "emulators/WizardWidgets.h"
#include "emulators/modWizardLayout.h"
#include "shell/modProgramFolder.h"
#include "skin/cGlCb.h"
#include "skin/clsMainWindowSkin.h"
#include "skin/modVisual.h"

namespace zd {

namespace {

const char* const kStepNames[kArcadePageCount] = {"Welcome", "Pictures", "Emulator", "Profile",
                                                  "Summary"};

// An editable drop-down that starts with `text`.
QComboBox* MakeEditableList(const char* name, const std::string& text) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setEditText(WizardText(text));
  return list;
}

}  // namespace

bool RunArcadeWizard(QWidget& owner, AppState& state, Host& host, ItemRecord& record) {
  frmWizArcade window(state, host, record, &owner);
  window.setPalette(owner.palette());
  const bool finished = window.exec() == QDialog::Accepted && window.Wizard().Finished();
  if (finished) record = window.Wizard().Result();
  return finished;
}

frmWizArcade::frmWizArcade(AppState& state, Host& host, const ItemRecord& record, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      state_(state),
      defaultPictureFolder_(FindDefaultDataFolder("")),
      wizard_(state, host, record, [](const std::string& path, int& width, int& height) {
        const QImage picture(WizardText(path));
        width = picture.width();
        height = picture.height();
        return !picture.isNull();
      }) {
  host.PlaySoundEvent(kSoundEventShowWindow);
  setObjectName("frmWizArcade");
  setWindowTitle("Arcade Wizard");
  // A skin without a picture of this window lends the group wizard's, drawn for the same places.
  if (!clsMainWindowSkin::LoadWindowSkinPicture(state_, *this, &background_) &&
      !clsMainWindowSkin::LoadWindowSkinPicture(state_, "frmWizEmuGroup", &background_))
    background_ = DrawnWizardPicture();
  setFixedSize(background_.size());

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("pages");
  pages_->setGeometry(kWizardPanelWell.adjusted(16, 14, -16, -14));
  for (QWidget* page :
       {BuildWelcome(), BuildVisuals(), BuildEmulator(), BuildProfile(), BuildSummary()})
    pages_->addWidget(page);
  steps_ = MakeWizardSteps(this, kStepNames, kArcadePageCount);
  cGlCbBack_ = MakeWizardButton(this, "cGlCbBack", "Cancel");
  cGlCbBack_->setGeometry(kWizardBackButton);
  cGlCbNext_ = MakeWizardButton(this, "cGlCbNext", "Next >>");
  cGlCbNext_->setGeometry(kWizardNextButton);
  connect(cGlCbBack_, &cGlCb::Click, this, &frmWizArcade::OnBack);
  connect(cGlCbNext_, &cGlCb::Click, this, &frmWizArcade::OnNext);
  setTabOrder(cGlCbBack_, cGlCbNext_);

  ApplyColours();
  ShowPage();
  CentreInWorkArea(*this);
}

QWidget* frmWizArcade::BuildWelcome() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(12);
  layout->addWidget(MakeWizardHeading("Welcome to the Arcade wizard!"));
  layout->addWidget(
      MakeWizardText("This wizard will help to you create an database index, and profile for "
                     "arcade emulators so Zephyrdeck can frontend them."));
  layout->addStretch(1);
  layout->addWidget(MakeWizardText("Click Next to continue."));
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildVisuals() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(8);
  layout->addWidget(MakeWizardHeading("Visuals and Mnemonics"));
  iconPanel_ = new WizardIconPanel(
      wizard_.Icons(),
      {"optIconFile", "optIconResource", "imgLargeIcon", "imgSmallIcon", "cGlCbSelectLargeIcon",
       "cGlCbSelectSmallIcon", "lblResource", "lblResNum", "vscrResources"},
      state_.appDir, defaultPictureFolder_, this);
  layout->addWidget(iconPanel_, 1);
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildEmulator() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  txtIconCaption_ = MakeWizardBox("txtIconCaption");
  txtIconCaption_->setText(WizardText(wizard_.Caption()));
  cmbEmulatorPath_ = MakeEditableList("cmbEmulatorPath", wizard_.EmulatorPath());
  cGlCbEmuSelect_ = MakeWizardButton(this, "cGlCbEmuSelect", "Select");
  cGlCbEmuSelect_->setFixedSize(76, 24);
  txtParamOrder_ = MakeWizardBox("txtParamOrder");
  txtParamOrder_->setText(WizardText(wizard_.ParamOrder()));
  txtRom_ = MakeWizardBox("txtRom");
  txtRom_->setText(WizardText(wizard_.Rom()));
  layout->addWidget(MakeWizardText("Icon caption:"), 0, 0);
  layout->addWidget(txtIconCaption_, 0, 1, 1, 2);
  layout->addWidget(MakeWizardHeading("Emulator setup"), 1, 0, 1, 3);
  layout->addWidget(cmbEmulatorPath_, 2, 0, 1, 2);
  layout->addWidget(cGlCbEmuSelect_, 2, 2);
  layout->addWidget(MakeWizardText("Parameter order:"), 3, 0);
  layout->addWidget(txtParamOrder_, 3, 1, 1, 2);
  layout->addWidget(MakeWizardText("Rom field:"), 4, 0);
  layout->addWidget(txtRom_, 4, 1, 1, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(5, 1);
  connect(txtIconCaption_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetCaption(text.toStdString()); });
  connect(cmbEmulatorPath_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { wizard_.SetEmulatorPath(text.toStdString()); });
  connect(txtParamOrder_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetParamOrder(text.toStdString()); });
  connect(txtRom_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetRom(text.toStdString()); });
  connect(cGlCbEmuSelect_, &cGlCb::Click, this, [this] {
    if (wizard_.SelectEmulator()) cmbEmulatorPath_->setEditText(WizardText(wizard_.EmulatorPath()));
  });
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildProfile() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  cmbProfile_ = MakeEditableList("cmbProfile", wizard_.Profile());
  cGlCbProfileSelect_ = MakeWizardButton(this, "cGlCbProfileSelect", "Select");
  cGlCbProfileSelect_->setFixedSize(76, 24);
  layout->addWidget(MakeWizardText("Profile:"), 0, 0);
  layout->addWidget(cmbProfile_, 0, 1);
  layout->addWidget(cGlCbProfileSelect_, 0, 2);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(1, 1);
  connect(cmbProfile_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { wizard_.SetProfile(text.toStdString()); });
  connect(cGlCbProfileSelect_, &cGlCb::Click, this, [this] {
    if (wizard_.SelectProfile()) cmbProfile_->setEditText(WizardText(wizard_.Profile()));
  });
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildSummary() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(8);
  txtSummary_ = new QPlainTextEdit;
  txtSummary_->setObjectName("txtSummary");
  txtSummary_->setReadOnly(true);
  txtSummary_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(
      MakeWizardText("That's it! Below is a summary of what you've done. Click Finish to create "
                     "the new emulator group."));
  layout->addWidget(txtSummary_, 1);
  return MakeWizardPage(layout);
}

void frmWizArcade::ShowPage() {
  const int page = wizard_.Page();
  pages_->setCurrentIndex(page);
  MarkWizardStep(steps_, page);
  if (page == kArcadePageSummary)
    txtSummary_->setPlainText(WizardText(wizard_.Summary()).replace("\r\n", "\n"));
  cGlCbBack_->SetCaption(WizardText(wizard_.BackText()));
  cGlCbNext_->SetCaption(WizardText(wizard_.NextText()));
  if (page == kArcadePageEmulator) txtIconCaption_->setFocus();
  if (page == kArcadePageProfile) cmbProfile_->setFocus();
  if (page == kArcadePageWelcome || page == kArcadePageVisuals || page == kArcadePageSummary)
    cGlCbNext_->setFocus();
}

void frmWizArcade::OnNext() {
  switch (wizard_.Next()) {
    case ArcadeWizardMove::kMoved:
      ShowPage();
      break;
    case ArcadeWizardMove::kFinished:
      accept();
      break;
    case ArcadeWizardMove::kStayed:
    case ArcadeWizardMove::kClosed:
      break;
  }
}

void frmWizArcade::OnBack() {
  if (wizard_.Back() == ArcadeWizardMove::kClosed)
    reject();
  else
    ShowPage();
}

void frmWizArcade::ApplyColours() {
  const QColor well = ColourUnder(background_, kWizardPanelWell);
  const QColor rail = ColourUnder(background_, kWizardStepRail.adjusted(0, 0, 0, -200));
  const QColor text = IsLightColour(well) ? QColor("#1b2333") : QColor("#eef4ff");
  const QColor accent = palette().color(QPalette::Highlight);
  QPalette colours = pages_->palette();
  colours.setColor(QPalette::WindowText, text);
  colours.setColor(QPalette::Disabled, QPalette::WindowText, MixColours(well, text, 0.45));
  pages_->setPalette(colours);
  iconPanel_->ApplyColours(well, text, accent);
  ColourWizardSteps(steps_, rail);
  for (cGlCb* button : {cGlCbEmuSelect_, cGlCbProfileSelect_})
    DressWizardButton(*button, well, accent);
  for (cGlCb* button : {cGlCbBack_, cGlCbNext_})
    DressWizardButton(*button, ColourUnder(background_, button->geometry()), accent);
}

void frmWizArcade::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && cGlCbNext_) ApplyColours();
  QDialog::changeEvent(event);
}

void frmWizArcade::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

void frmWizArcade::mousePressEvent(QMouseEvent* event) {
  // No title bar: the picture's title strip drags the window.
  if (event->button() == Qt::LeftButton && event->position().y() < kWizardTitleHeight &&
      windowHandle())
    windowHandle()->startSystemMove();
  QDialog::mousePressEvent(event);
}

}  // namespace zd
