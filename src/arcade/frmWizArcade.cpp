/*
 * Builds the arcade wizard's five pages and ties each field to ArcadeWizard, which holds the
 * values and decides the moves. Every edit is forwarded to the wizard as the user types, so the
 * wizard always holds the fields' current text. The Select buttons work the other way, writing the
 * wizard's newly picked value back into the field. Back and Next are answered by the wizard
 * through MoveBack and MoveNext. ShowPage then refreshes the step list, the button captions, the
 * summary and the focus from the wizard's page.
 */
#include "arcade/frmWizArcade.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "shell/SoundEvents.h"
#include "shell/modProgramFolder.h"
#include "widgets/WizardWidgets.h"
#include "widgets/cGlCb.h"
#include "widgets/modVisual.h"

namespace zd {

namespace {

// There is one name per page, in the order the constructor adds the pages. The array's size is
// fixed by kArcadePageCount.
const char* const kStepNames[kArcadePageCount] = {"Welcome", "Pictures", "Emulator", "Profile",
                                                  "Summary"};

// An editable drop-down offering `choices` that starts with `text`.
QComboBox* MakeEditableList(const char* name, const std::vector<std::string>& choices,
                            const std::string& text) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->setEditable(true);
  // With NoInsert, typed text never becomes a new choice in the drop-down; it only reaches the
  // wizard.
  list->setInsertPolicy(QComboBox::NoInsert);
  // Long paths show whole in the open list, however narrow the box.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(12);
  for (const std::string& choice : choices) list->addItem(WizardText(choice));
  // Adding items to an editable box puts the first choice in its text, so the starting text is set
  // after the items to win over it.
  list->setEditText(WizardText(text));
  return list;
}

}  // namespace

bool RunArcadeWizard(QWidget& owner, AppState& state, Host& host, ItemRecord& record,
                     const std::vector<std::string>& emulatorChoices) {
  // The window lives only for this call; RunWizardWindow runs it against `owner` and `record`.
  frmWizArcade window(state, host, record, &owner, emulatorChoices);
  return RunWizardWindow(window, owner, record);
}

frmWizArcade::frmWizArcade(AppState& state, Host& host, const ItemRecord& record, QWidget* owner,
                           std::vector<std::string> emulatorChoices)
    : WizardWindow(state, "frmWizArcade", "Arcade Wizard", "pages", kStepNames, kArcadePageCount,
                   "Cancel", owner),
      state_(state),
      defaultPictureFolder_(FindDefaultDataFolder("")),
      emulatorChoices_(std::move(emulatorChoices)),
      wizard_(state, host, record, ReadPictureSize) {
  host.PlaySoundEvent(kSoundEventShowWindow);
  // The pages are added in the same order as kStepNames.
  for (QWidget* page :
       {BuildWelcome(), BuildVisuals(), BuildEmulator(), BuildProfile(), BuildSummary()})
    Pages().addWidget(page);

  StartColouring();
  // ShowPage runs only after every page is built, because it touches txtSummary_, txtIconCaption_
  // and cmbProfile_.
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
  // The panel works on the wizard's icon state directly; the names are the object names it gives
  // its parts.
  iconPanel_ = new WizardIconPanel(
      wizard_.Icons(),
      {"optIconFile", "optIconResource", "imgLargeIcon", "imgSmallIcon", "cGlCbSelectLargeIcon",
       "cGlCbSelectSmallIcon", "lblResource", "lblResNum", "vscrResources"},
      state_.appDir, defaultPictureFolder_, this);
  return MakeWizardFilledPage(MakeWizardHeading("Visuals and Mnemonics"), iconPanel_);
}

QWidget* frmWizArcade::BuildEmulator() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  txtIconCaption_ = MakeWizardBox("txtIconCaption");
  // Each field takes the wizard's value before the connections below exist, so filling the fields
  // does not call the setters back.
  txtIconCaption_->setText(WizardText(wizard_.Caption()));
  cmbEmulatorPath_ = MakeEditableList("cmbEmulatorPath", emulatorChoices_, wizard_.EmulatorPath());
  cGlCbEmuSelect_ = MakeWizardButton(this, "cGlCbEmuSelect", "Select");
  cGlCbEmuSelect_->setFixedSize(76, 24);
  txtParamOrder_ = MakeWizardBox("txtParamOrder");
  txtParamOrder_->setText(WizardText(wizard_.ParamOrder()));
  txtRom_ = MakeWizardBox("txtRom");
  txtRom_->setText(WizardText(wizard_.Rom()));
  layout->addWidget(MakeWizardText("Icon caption:"), 0, 0);
  // The arguments are row, column, and then the row and column spans. Here the caption box covers
  // columns 1 and 2.
  layout->addWidget(txtIconCaption_, 0, 1, 1, 2);
  layout->addWidget(MakeWizardHeading("Emulator setup"), 1, 0, 1, 3);
  layout->addWidget(cmbEmulatorPath_, 2, 0, 1, 2);
  layout->addWidget(cGlCbEmuSelect_, 2, 2);
  layout->addWidget(MakeWizardText("Parameter order:"), 3, 0);
  layout->addWidget(txtParamOrder_, 3, 1, 1, 2);
  layout->addWidget(MakeWizardText("Rom field:"), 4, 0);
  layout->addWidget(txtRom_, 4, 1, 1, 2);
  // Column 1 takes the spare width, and the empty row 5 takes the spare height, which keeps the
  // rows at the top.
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
    // SelectEmulator returns false when nothing was picked, and the field is then left alone.
    // Setting the text fires editTextChanged, which hands the same path back to SetEmulatorPath.
    if (wizard_.SelectEmulator()) cmbEmulatorPath_->setEditText(WizardText(wizard_.EmulatorPath()));
  });
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildProfile() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  // The profile box offers the choices that ArcadeProfileChoices finds, starting with the wizard's
  // profile.
  cmbProfile_ = MakeEditableList("cmbProfile", ArcadeProfileChoices(state_), wizard_.Profile());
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
    // This works like the emulator's Select: the field changes only when SelectProfile returns
    // true.
    if (wizard_.SelectProfile()) cmbProfile_->setEditText(WizardText(wizard_.Profile()));
  });
  return MakeWizardPage(layout);
}

QWidget* frmWizArcade::BuildSummary() {
  txtSummary_ = MakeWizardSummaryBox();
  return MakeWizardFilledPage(
      MakeWizardText("That's it! Below is a summary of what you've done. Click Finish to create "
                     "the new emulator group."),
      txtSummary_);
}

void frmWizArcade::ShowPage() {
  const int page = wizard_.Page();
  ShowStep(page);
  if (page == kArcadePageSummary)
    txtSummary_->setPlainText(WizardText(wizard_.Summary()).replace("\r\n", "\n"));
  // The captions are the wizard's for the current page, so they change as the page changes.
  BackButton().SetCaption(WizardText(wizard_.BackText()));
  NextButton().SetCaption(WizardText(wizard_.NextText()));
  // Focus goes to the first field on the pages that have fields, and to Next on the others.
  if (page == kArcadePageEmulator) txtIconCaption_->setFocus();
  if (page == kArcadePageProfile) cmbProfile_->setFocus();
  if (page == kArcadePageWelcome || page == kArcadePageVisuals || page == kArcadePageSummary)
    NextButton().setFocus();
}

void frmWizArcade::ApplyColours() {
  // The frame colours are worked out once and shared by the icon panel and the two Select buttons.
  const PageColours colours = ApplyFrameColours();
  iconPanel_->ApplyColours(colours.well, colours.text, colours.accent);
  for (cGlCb* button : {cGlCbEmuSelect_, cGlCbProfileSelect_})
    DressWizardButton(*button, colours.well, colours.accent);
}

}  // namespace zd
