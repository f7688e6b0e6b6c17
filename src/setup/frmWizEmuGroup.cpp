/*
 * Runs the group wizard as a window over a GroupWizard: the constructor builds six pages into the
 * stacked widget in step order, and every edit box, check box and button forwards its change to
 * wizard_ through a signal connection. MoveNext and MoveBack hand the step change to wizard_, and
 * ShowPage then reads wizard_.Panel() to show that page, refresh the summary, set the Next caption
 * and place focus. An event filter on the extension, offset and length boxes turns Enter into Add
 * and lets only digits and control keys into the number boxes. ApplyColours recolours the check
 * marks, the icon panel and the three buttons from the frame colours.
 */
#include "setup/frmWizEmuGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/SoundEvents.h"
#include "shell/modMiscFunctions.h"
#include "shell/modProgramFolder.h"
#include "widgets/WizardWidgets.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"
#include "widgets/modVisual.h"
#include "widgets/modWizardLayout.h"

namespace zd {

namespace {

// One name per panel, indexed like the pages that the constructor adds, so the order here must
// match the order of the Build calls.
const char* const kStepNames[kWizardPanelCount] = {"Welcome", "Names",    "Extensions",
                                                   "Icons",   "Rom name", "Summary"};

}  // namespace

bool RunGroupWizard(QWidget& owner, AppState& state, Host& host, EmuGroup& record) {
  // The window is parented to owner, and it lives only for the length of this call.
  frmWizEmuGroup window(state, host, record, &owner);
  return RunWizardWindow(window, owner, record);
}

frmWizEmuGroup::frmWizEmuGroup(AppState& state, Host& host, const EmuGroup& record, QWidget* owner)
    : WizardWindow(state, "frmWizEmuGroup", "Group Wizard", "panels", kStepNames, kWizardPanelCount,
                   "<< Back", owner),
      state_(state),
      defaultPictureFolder_(FindDefaultDataFolder("")),
      wizard_(state, host, record, {ReadPictureSize}) {
  // The host is kept busy while all six pages are built, and released at the end of the
  // constructor.
  host.SetBusy(true);
  host.PlaySoundEvent(kSoundEventShowWindow);
  // Pages are added in step order, so each page's index in the stack matches its entry in
  // kStepNames.
  for (QWidget* page : {BuildWelcome(), BuildNames(), BuildExtensions(), BuildIcons(),
                        BuildRomName(), BuildSummary()})
    Pages().addWidget(page);

  StartColouring();
  // This sets the offset and length controls' visibility from the start. ShowPage refreshes it
  // only when the rom-name panel is shown.
  ShowRomNameControls();
  ShowPage();
  CentreInWorkArea(*this);
  host.SetBusy(false);
}

QWidget* frmWizEmuGroup::BuildWelcome() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(12);
  layout->addWidget(MakeWizardHeading("Welcome to the Group Wizard!"));
  layout->addWidget(MakeWizardText(
      "This little extra thing should help you to configure emulator groups in "
      "Zephyrdeck, and avoid confusion. You can walk through the procedure in setting "
      "up an emulator group, so that Zephyrdeck can read roms for emulators that "
      "aren't supported internally."));
  layout->addWidget(MakeWizardText("Follow the instructions that appear to set up the group."));
  layout->addStretch(1);
  layout->addWidget(MakeWizardText("Click Next to continue."));
  return MakeWizardPage(layout);
}

QWidget* frmWizEmuGroup::BuildNames() {
  auto* layout = new QVBoxLayout;
  layout->setSpacing(6);
  txtLongName_ = MakeWizardBox("txtLongName");
  // Each text is set before its textChanged connection exists, so filling the box here does not
  // write back into wizard_.
  txtLongName_->setText(WizardText(wizard_.LongName()));
  txtShortName_ = MakeWizardBox("txtShortName");
  txtShortName_->setText(WizardText(wizard_.ShortName()));
  layout->addWidget(MakeWizardHeading("Firstly, what do you want to call the emulator group?"));
  layout->addWidget(txtLongName_);
  layout->addWidget(
      MakeWizardText("(This is the long emulator group name, be as descriptive as you like)"));
  layout->addSpacing(14);
  layout->addWidget(MakeWizardHeading("And what do you want the short name to be?"));
  layout->addWidget(txtShortName_);
  layout->addWidget(
      MakeWizardText("(This is the name that plugins will use when selecting this group)"));
  layout->addStretch(1);
  // Every keystroke sends the box's whole text to wizard_, so wizard_ always holds what is shown.
  connect(txtLongName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetLongName(text.toStdString()); });
  connect(txtShortName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetShortName(text.toStdString()); });
  return MakeWizardPage(layout);
}

QWidget* frmWizEmuGroup::BuildExtensions() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  layout->setHorizontalSpacing(8);
  txtExtension_ = MakeWizardBox("txtExtension");
  // The filter lets Enter in this box act like the Add button (see eventFilter).
  txtExtension_->installEventFilter(this);
  cGlCbAdd_ = MakeWizardButton(this, "cGlCbAdd", "Add");
  cGlCbRemove_ = MakeWizardButton(this, "cGlCbRemove", "Remove");
  for (cGlCb* button : {cGlCbAdd_, cGlCbRemove_}) button->setFixedSize(76, 24);
  lstExtensions_ = new QListWidget;
  lstExtensions_->setObjectName("lstExtensions");
  layout->addWidget(
      MakeWizardHeading(
          "Next, tell me about what the file extensions of the roms for this group are:"),
      0, 0, 1, 3);
  layout->addWidget(MakeWizardText("Extension:"), 1, 0);
  layout->addWidget(txtExtension_, 1, 1);
  layout->addWidget(cGlCbAdd_, 1, 2);
  layout->addWidget(lstExtensions_, 2, 1);
  layout->addWidget(cGlCbRemove_, 2, 2, Qt::AlignTop);
  layout->addWidget(MakeWizardText("Note: Extensions are not case sensitive."), 3, 0, 1, 3);
  // Only the list's row stretches, so extra height goes to the extension list.
  layout->setRowStretch(2, 1);
  connect(cGlCbAdd_, &cGlCb::Click, this, &frmWizEmuGroup::OnAdd);
  connect(cGlCbRemove_, &cGlCb::Click, this, &frmWizEmuGroup::OnRemove);
  // Row 0 selects the first extension if the record already has any.
  FillExtensionList(0);
  return MakeWizardPage(layout);
}

QWidget* frmWizEmuGroup::BuildIcons() {
  // The icon choice is left to WizardIconPanel. It is given wizard_.Icons(), the object names for
  // its controls, the program folder and the fallback picture folder.
  iconPanel_ = new WizardIconPanel(
      wizard_.Icons(),
      {"optFromFile", "optFromResource", "imgLargeIcon", "imgSmallIcon", "cGlCbPickLarge",
       "cGlCbPickSmall", "lblResource", "lblResourceNumber", "vscrResource"},
      state_.appDir, defaultPictureFolder_, this);
  return MakeWizardFilledPage(
      MakeWizardHeading("You can choose icons for the current emulator group:"), iconPanel_);
}

QWidget* frmWizEmuGroup::BuildRomName() {
  auto* layout = new QGridLayout;
  layout->setVerticalSpacing(8);
  chkReadName_ = new QCheckBox("Read a string from the rom to obtain a romname");
  chkReadName_->setObjectName("chkReadName");
  // The check state is set before the toggled connection is made, so this does not run the
  // handler. The dependent controls are hidden or shown later by the constructor.
  chkReadName_->setChecked(wizard_.ReadName());
  lblOffset_ = MakeWizardText("Offset, numbering from 0:", "lblOffset");
  lblLength_ = MakeWizardText("Name length:", "lblLength");
  txtOffset_ = MakeWizardBox("txtOffset");
  txtOffset_->setText(WizardText(wizard_.OffsetText()));
  txtLength_ = MakeWizardBox("txtLength");
  txtLength_->setText(WizardText(wizard_.LengthText()));
  // Both number boxes pass through eventFilter, which drops non-digit characters.
  for (QLineEdit* box : {txtOffset_, txtLength_}) {
    box->installEventFilter(this);
    box->setMaximumWidth(120);
  }
  chkAlphaTest_ = new QCheckBox("Check if the string contains alphanumeric chars.");
  chkAlphaTest_->setObjectName("chkAlphaTest");
  chkAlphaTest_->setChecked(wizard_.AlphaTest());
  cGlCbTest_ = MakeWizardButton(this, "cGlCbTest", "Test");
  cGlCbTest_->setFixedSize(76, 24);
  layout->addWidget(
      MakeWizardText(
          "Zephyrdeck can read a string out of a roms to obtain a header name, if one is "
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
  connect(chkReadName_, &QCheckBox::toggled, this, [this](bool ticked) {
    wizard_.SetReadName(ticked);
    // Visibility is read back from wizard_.NameControlsVisible() rather than from ticked, so the
    // wizard's rule decides it.
    ShowRomNameControls();
  });
  connect(chkAlphaTest_, &QCheckBox::toggled, this,
          [this](bool ticked) { wizard_.SetAlphaTest(ticked); });
  connect(txtOffset_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetOffsetText(text.toStdString()); });
  connect(txtLength_, &QLineEdit::textChanged, this,
          [this](const QString& text) { wizard_.SetLengthText(text.toStdString()); });
  connect(cGlCbTest_, &cGlCb::Click, this, [this] { wizard_.Test(); });
  return MakeWizardPage(layout);
}

QWidget* frmWizEmuGroup::BuildSummary() {
  txtSummary_ = MakeWizardSummaryBox();
  // The monospace style hint lets Qt pick another fixed-pitch font when this family is not
  // installed.
  QFont fixed("DejaVu Sans Mono");
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSizeF(8.5);
  txtSummary_->setFont(fixed);
  return MakeWizardFilledPage(
      MakeWizardText("That's it! Below is a summary of what you've done. Click Done to finish, and "
                     "create the new emulator group."),
      txtSummary_);
}

void frmWizEmuGroup::ShowPage() {
  const int panel = wizard_.Panel();
  ShowStep(panel);
  if (panel == kWizardPanelRomName) ShowRomNameControls();
  if (panel == kWizardPanelSummary)
    txtSummary_->setPlainText(WizardText(wizard_.Summary()).replace("\r\n", "\n"));
  NextButton().SetCaption(panel == kWizardPanelSummary ? "Done" : "Next >>");
  if (panel == kWizardPanelNames) txtLongName_->setFocus();
  if (panel == kWizardPanelExtensions) txtExtension_->setFocus();
  // Panels numbered from kWizardPanelIcons upward have no first text box, so focus goes to the
  // Next button there, as on the welcome page.
  if (panel == kWizardPanelWelcome || panel >= kWizardPanelIcons) NextButton().setFocus();
}

void frmWizEmuGroup::ShowRomNameControls() {
  const bool visible = wizard_.NameControlsVisible();
  for (QWidget* control : std::initializer_list<QWidget*>{lblOffset_, txtOffset_, lblLength_,
                                                          txtLength_, chkAlphaTest_, cGlCbTest_})
    control->setVisible(visible);
}

void frmWizEmuGroup::FillExtensionList(int selectRow) {
  // The list is rebuilt from wizard_.Extensions(), so it never drifts from the wizard's state.
  lstExtensions_->clear();
  for (const std::string& extension : wizard_.Extensions())
    lstExtensions_->addItem(WizardText(extension));
  // The selection is clamped to the list. For example, removing row 2 of three leaves two rows,
  // and clamp(2, 0, 1) selects row 1, the new last item. An empty list gets no selection.
  if (lstExtensions_->count() > 0)
    lstExtensions_->setCurrentRow(std::clamp(selectRow, 0, lstExtensions_->count() - 1));
}

void frmWizEmuGroup::OnAdd() {
  // The last row is selected only when at least one extension was added. The box is then cleared
  // and refocused whether or not anything was added.
  if (wizard_.AddExtensions(txtExtension_->text().toStdString()) > 0)
    FillExtensionList(static_cast<int>(wizard_.Extensions().size()) - 1);
  txtExtension_->clear();
  txtExtension_->setFocus();
}

void frmWizEmuGroup::OnRemove() {
  // currentRow() is -1 when nothing is selected. RemoveExtension decides what to do with that. On
  // success, the refill selects the same row, which now holds the next item.
  const int row = lstExtensions_->currentRow();
  if (wizard_.RemoveExtension(row)) FillExtensionList(row);
}

bool frmWizEmuGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtExtension_ && enter) {
      OnAdd();
      // Enter is consumed here, so it goes no further once Add has run.
      return true;
    }
    // The offset and length boxes take digits only; editing and moving keys pass.
    if ((watched == txtOffset_ || watched == txtLength_) && !key->text().isEmpty()) {
      const QChar typed = key->text().front();
      // Codes below 32 (such as backspace) always pass. A printable character is swallowed when
      // DigitKeyFilter returns 0 for it.
      if (typed.unicode() >= 32 && DigitKeyFilter(typed.unicode()) == 0) return true;
    }
  }
  // Every other event, and every other watched object, goes to the base filter.
  return QDialog::eventFilter(watched, event);
}

void frmWizEmuGroup::ApplyColours() {
  // The colours used below come from ApplyFrameColours, which applies them to the frame first.
  const PageColours colours = ApplyFrameColours();
  // The tick and option marks are filled a shade off the well, so that they show on it.
  iconPanel_->ApplyColours(colours.well, colours.text, colours.accent);
  for (QWidget* mark : std::initializer_list<QWidget*>{chkReadName_, chkAlphaTest_}) {
    QPalette markColours = Pages().palette();
    // Each mark's palette starts from the pages' palette, so only its base and text colours differ
    // from the page.
    markColours.setColor(QPalette::Base, MixColours(colours.well, colours.text, 0.16));
    markColours.setColor(QPalette::Text, colours.text);
    mark->setPalette(markColours);
  }
  // The three action buttons are dressed with the well and accent colours.
  for (cGlCb* button : {cGlCbAdd_, cGlCbRemove_, cGlCbTest_})
    DressWizardButton(*button, colours.well, colours.accent);
}

}  // namespace zd
