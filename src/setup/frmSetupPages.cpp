// The six pages of the setup dialog: their controls and what each control does.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

#include "plugins/modPluginPage.h"
#include "setup/frmSetup.h"
#include "setup/frmSetupLook.h"
#include "widgets/cGlCb.h"

namespace zd {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QString& text) { return text.toStdString(); }

constexpr const char* kTextExtensionsTip =
    "Extensions that this group is associated with. Start and end with spaces, and seperate "
    "each extension with a space.";
constexpr const char* kTextMediaTip =
    "Zephyrdeck will look in this folder for screenshots and sounds, if none have been "
    "specified.";
constexpr const char* kTextListNames = "Name roms from their software list entry";
constexpr const char* kTextBackgroundNote =
    "Note: If a background image is specified in a skin, it'll override what's here.";
constexpr const char* kTextPriorityNote =
    "See online help or the readme for more information about this option.";
constexpr const char* kTextExclusiveNote =
    "This above feature starts MS-DOS emulators in DOSBox in full screen. See Zephyrdeck's "
    "readme for more information.";
constexpr const char* kTextHighPriorityThreadTip =
    "Stored for other versions of Zephyrdeck; it has no effect here.";

// Text boxes: white while they take typing, light grey while they do not.
constexpr const char* kTextBoxStyle =
    "QLineEdit { background: white; color: black; }"
    "QLineEdit:disabled { background: #C0C0C0; color: #404040; }";

}  // namespace

// ---------------------------------------------------------------- building

QWidget* frmSetup::MakePage(const char* name) {
  // Each page is appended to pages_, so the order of the Build calls decides each page's index in
  // the stack.
  auto* page = new QWidget(pages_);
  page->setObjectName(name);
  // With a translucent background and no auto-fill the page paints nothing behind its controls, so
  // whatever the dialog paints underneath shows through.
  page->setAttribute(Qt::WA_TranslucentBackground);
  page->setAutoFillBackground(false);
  pages_->addWidget(page);
  return page;
}

// Every text box gets the shared style sheet, so a disabled box turns grey and an enabled one
// stays white whatever the skin's colours.
QLineEdit* frmSetup::MakeTextBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setStyleSheet(kTextBoxStyle);
  return box;
}

QLabel* frmSetup::MakeLabel(QWidget* parent, const QString& text, bool wrap) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(wrap);
  return label;
}

void frmSetup::BuildEmuGroupsPage() {
  QWidget* page = MakePage("picEmuGroups");
  auto* grid = new QGridLayout(page);
  cmbGroups_ = new QComboBox(page);
  cmbGroups_->setObjectName("cmbGroups");
  grid->addWidget(cmbGroups_, 0, 0, 1, 3);
  struct Row {
    const char* caption;
    const char* name;
    QLineEdit** box;
  };
  // Each row pairs a caption with the member pointer that receives its new box, so adding a field
  // means adding one row here.
  const Row rows[] = {{"Group Name:", "txtGroupName", &txtGroupName_},
                      {"Extensions:", "txtExtensions", &txtExtensions_},
                      {"Large Icon Path:", "txtLargeIcon", &txtLargeIcon_},
                      {"Small Icon Path:", "txtSmallIcon", &txtSmallIcon_},
                      {"Name Offset:", "txtNameOffset", &txtNameOffset_},
                      {"Name Length:", "txtNameLength", &txtNameLength_}};
  int line = 1;
  for (const Row& row : rows) {
    grid->addWidget(MakeLabel(page, row.caption), line, 0);
    *row.box = MakeTextBox(page, row.name);
    (*row.box)->setReadOnly(true);
    grid->addWidget(*row.box, line++, 1, 1, 2);
  }
  txtExtensions_->setToolTip(kTextExtensionsTip);
  grid->addWidget(MakeLabel(page, "Verify alpha name:"), line, 0);
  chkAlphaTest_ = new QCheckBox("Yup!", page);
  chkAlphaTest_->setObjectName("chkAlphaTest");
  // Disabled, so the check box only shows the group's AlphaTest value and cannot be toggled here.
  chkAlphaTest_->setEnabled(false);
  grid->addWidget(chkAlphaTest_, line++, 1);
  auto* buttons = new QHBoxLayout;
  cGlCb* newGroup = MakeButton(page, "cGlCbNewGroup", "New");
  cGlCb* editGroup = MakeButton(page, "cGlCbEditGroup", "Edit");
  for (cGlCb* button : {newGroup, editGroup}) {
    button->setFixedSize(84, 26);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, line++, 0, 1, 3);
  // The empty row after the buttons takes all spare height, keeping the fields packed at the top.
  grid->setRowStretch(line, 1);
  grid->setColumnStretch(1, 1);
  // The lambda drops the index because ShowGroupRecord reads cmbGroups_'s current index itself.
  connect(cmbGroups_, &QComboBox::currentIndexChanged, this, [this] { ShowGroupRecord(); });
  connect(newGroup, &cGlCb::Click, this, &frmSetup::OnNewGroup);
  connect(editGroup, &cGlCb::Click, this, &frmSetup::OnEditGroup);
}

void frmSetup::BuildEmulatorsPage() {
  QWidget* page = MakePage("picEmulators");
  auto* grid = new QGridLayout(page);
  cmbGroup_ = new QComboBox(page);
  cmbGroup_->setObjectName("cmbGroup");
  cmbEmulator_ = new QComboBox(page);
  cmbEmulator_->setObjectName("cmbEmulator");
  grid->addWidget(MakeLabel(page, "Group:"), 0, 0);
  grid->addWidget(cmbGroup_, 0, 1, 1, 3);
  grid->addWidget(MakeLabel(page, "Emulator:"), 1, 0);
  grid->addWidget(cmbEmulator_, 1, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  cGlCbNew_ = MakeButton(page, "cGlCbNew", "New");
  cGlCbRemove_ = MakeButton(page, "cGlCbRemove", "Remove");
  cGlCbDefault_ = MakeButton(page, "cGlCbDefault", "Default");
  for (cGlCb* button : {cGlCbNew_, cGlCbRemove_, cGlCbDefault_}) {
    button->setFixedSize(84, 26);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, 2, 1, 1, 3);
  struct Row {
    const char* caption;
    const char* name;
    QLineEdit** box;
    EmulatorField field;
  };
  const Row rows[] = {
      {"Path:", "txtPath", &txtPath_, EmulatorField::ProgramPath},
      {"Exe name:", "txtExeName", &txtExeName_, EmulatorField::ExeName},
      {"Param order:", "txtParamOrder", &txtParamOrder_, EmulatorField::ParamOrder},
      {"Profile:", "txtProfile", &txtProfile_, EmulatorField::ProfilePath},
  };
  // Rows 0 to 2 hold the two drop-downs and the button bar, so the field rows start at 3: Path on
  // 3, Exe name on 4, Param order on 5, Profile on 6.
  int line = 3;
  for (const Row& row : rows) {
    grid->addWidget(MakeLabel(page, row.caption), line, 0);
    *row.box = MakeTextBox(page, row.name);
    grid->addWidget(*row.box, line++, 1, 1, 2);
    const EmulatorField field = row.field;
    // textEdited fires only on the user's typing, not on setText, so ShowEmulatorFields filling
    // the boxes writes nothing back to the editor.
    connect(*row.box, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { editor_.SetEmulatorField(field, Std(text)); });
  }
  cGlCbPathMenu_ = MakeButton(page, "cGlCbPathMenu", "...", false);
  cGlCbProfileMenu_ = MakeButton(page, "cGlCbProfileMenu", "...", false);
  for (cGlCb* button : {cGlCbPathMenu_, cGlCbProfileMenu_}) button->setFixedSize(30, 22);
  // The menu buttons sit on rows 3 and 6, beside Path and Profile; reordering the rows above means
  // moving these too.
  grid->addWidget(cGlCbPathMenu_, 3, 3);
  grid->addWidget(cGlCbProfileMenu_, 6, 3);
  cGlCbAuto_ = MakeButton(page, "cGlCbAuto", "Auto");
  cGlCbAuto_->setFixedSize(84, 26);
  // Aligned, so that its fixed width does not cap the text boxes' column and widen the labels'.
  grid->addWidget(cGlCbAuto_, 7, 1, Qt::AlignLeft);
  lblStatus_ = MakeLabel(page, "", true);
  lblStatus_->setObjectName("lblStatus");
  grid->addWidget(lblStatus_, 8, 0, 1, 4);
  grid->setRowStretch(9, 1);
  grid->setColumnStretch(1, 1);

  connect(cmbGroup_, &QComboBox::currentIndexChanged, this, &frmSetup::OnEmulatorGroupChosen);
  connect(cmbEmulator_, &QComboBox::currentIndexChanged, this, &frmSetup::OnEmulatorChosen);
  connect(cGlCbNew_, &cGlCb::Click, this, &frmSetup::OnNewEmulator);
  connect(cGlCbRemove_, &cGlCb::Click, this, &frmSetup::OnRemoveEmulator);
  connect(cGlCbDefault_, &cGlCb::Click, this, &frmSetup::OnDefaultEmulator);
  connect(cGlCbPathMenu_, &cGlCb::Click, this, &frmSetup::OnPathMenu);
  // Auto runs the editor's emulator search through RunSearch, which reports progress in the
  // Emulators page status label.
  connect(cGlCbAuto_, &cGlCb::Click, this, [this] {
    RunSearch([this](const SearchHooks& hooks) { editor_.AutoEmulators(hooks); }, lblStatus_);
  });
  connect(cGlCbProfileMenu_, &cGlCb::Click, this, &frmSetup::OnProfileMenu);
}

void frmSetup::BuildArchiversPage() {
  QWidget* page = MakePage("picArchivers");
  auto* grid = new QGridLayout(page);
  cmbArchiver_ = new QComboBox(page);
  cmbArchiver_->setObjectName("cmbArchiver");
  // The drop-down's item index is the archiver index the editor's SelectArchiver takes.
  for (const char* name : kArchiverNames) cmbArchiver_->addItem(name);
  grid->addWidget(cmbArchiver_, 0, 0, 1, 3);
  grid->addWidget(MakeLabel(page, "Path:"), 1, 0);
  txtArchiverPath_ = MakeTextBox(page, "txtArchiverPath");
  grid->addWidget(txtArchiverPath_, 1, 1);
  cGlCbArchiverMenu_ = MakeButton(page, "cGlCbArchiverMenu", "...", false);
  cGlCbArchiverMenu_->setFixedSize(30, 22);
  grid->addWidget(cGlCbArchiverMenu_, 1, 2);
  grid->addWidget(MakeLabel(page, "Extract Param:"), 2, 0);
  txtExtractParam_ = MakeTextBox(page, "txtExtractParam");
  grid->addWidget(txtExtractParam_, 2, 1);
  cGlCbArchiverAuto_ = MakeButton(page, "cGlCbArchiverAuto", "Auto");
  cGlCbArchiverAuto_->setFixedSize(84, 26);
  grid->addWidget(cGlCbArchiverAuto_, 3, 1);
  lblArchiverStatus_ = MakeLabel(page, "", true);
  lblArchiverStatus_->setObjectName("lblArchiverStatus");
  grid->addWidget(lblArchiverStatus_, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  grid->setColumnStretch(1, 1);
  // The editor is told first so ShowArchiver reads the newly selected archiver; ShowArchiver
  // blocks this combo's signals, so setting its index there does not re-enter this lambda.
  connect(cmbArchiver_, &QComboBox::currentIndexChanged, this, [this](int index) {
    editor_.SelectArchiver(index);
    ShowArchiver();
  });
  connect(txtArchiverPath_, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetArchiverPath(Std(text)); });
  connect(txtExtractParam_, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetArchiverParam(Std(text)); });
  connect(cGlCbArchiverMenu_, &cGlCb::Click, this, &frmSetup::OnArchiverMenu);
  connect(cGlCbArchiverAuto_, &cGlCb::Click, this, [this] {
    RunSearch([this](const SearchHooks& hooks) { editor_.AutoArchivers(hooks); },
              lblArchiverStatus_);
  });
}

void frmSetup::BuildInterfacePage() {
  QWidget* page = MakePage("picInterface");
  auto* grid = new QGridLayout(page);
  chkFlatBars_ = new QCheckBox("'Flat' listview scrollbars", page);
  chkFlatBars_->setObjectName("chkFlatBars");
  chkAutoSelect_ = new QCheckBox("IE Auto select behaviour", page);
  chkAutoSelect_->setObjectName("chkAutoSelect");
  // The auto-select box is disabled yet still bound below, so it shows the stored value without
  // letting the user change it.
  chkAutoSelect_->setEnabled(false);
  chkBackground_ = new QCheckBox("Set a background:", page);
  chkBackground_->setObjectName("chkBackground");
  picBackground_ = new QLabel(page);
  picBackground_->setObjectName("picBackground");
  picBackground_->setFixedSize(120, 72);
  picBackground_->setFrameShape(QFrame::Box);
  picBackground_->setAlignment(Qt::AlignCenter);
  cGlCbPickBackground_ = MakeButton(page, "cGlCbPickBackground", "Pick...");
  chkMediaDir_ = new QCheckBox("Set a path for media", page);
  chkMediaDir_->setObjectName("chkMediaDir");
  chkMediaDir_->setToolTip(kTextMediaTip);
  txtMediaDir_ = MakeTextBox(page, "txtMediaDir");
  cGlCbPickMedia_ = MakeButton(page, "cGlCbPickMedia", "Pick...");
  chkListNames_ = new QCheckBox(kTextListNames, page);
  chkListNames_->setObjectName("chkListNames");
  for (cGlCb* button : {cGlCbPickBackground_, cGlCbPickMedia_}) button->setFixedSize(70, 24);
  grid->addWidget(chkFlatBars_, 0, 0, 1, 3);
  grid->addWidget(chkAutoSelect_, 1, 0, 1, 3);
  grid->addWidget(chkBackground_, 2, 0);
  // The preview spans rows 2 and 3, so the Pick button can sit at the top of the same band.
  grid->addWidget(picBackground_, 2, 1, 2, 1);
  grid->addWidget(cGlCbPickBackground_, 2, 2, Qt::AlignTop);
  grid->addWidget(MakeLabel(page, kTextBackgroundNote, true), 4, 0, 1, 3);
  grid->addWidget(chkMediaDir_, 5, 0, 1, 3);
  grid->addWidget(txtMediaDir_, 6, 0, 1, 2);
  grid->addWidget(cGlCbPickMedia_, 6, 2);
  grid->addWidget(chkListNames_, 7, 0, 1, 3);
  grid->setRowStretch(8, 1);
  grid->setColumnStretch(1, 1);

  // Each binding both wires the control's change signal to the editor's options and adds it to
  // boundOptions_, the list ShowOptions fills from.
  BindOption(kSettingFlatBars, chkFlatBars_);
  BindOption(kSettingAutoSelect, chkAutoSelect_);
  BindOption(kSettingBackground, chkBackground_);
  BindOption(kSettingMediaDirEnabled, chkMediaDir_);
  BindOption(kSettingMediaDir, txtMediaDir_);
  BindOption(kSettingListNames, chkListNames_);
  connect(cGlCbPickBackground_, &cGlCb::Click, this, [this] {
    // Only the preview is refreshed: the background path has no bound text box on this page.
    if (editor_.PickBackground()) ShowBackgroundPreview();
  });
  connect(cGlCbPickMedia_, &cGlCb::Click, this, [this] {
    // ShowOptions refreshes every bound control, which puts the picked folder into txtMediaDir_.
    if (editor_.PickMediaFolder()) ShowOptions();
  });
}

void frmSetup::BuildPriorityPage() {
  QWidget* page = MakePage("picPriority");
  auto* grid = new QGridLayout(page);
  cmbPriority_ = new QComboBox(page);
  cmbPriority_->setObjectName("cmbPriority");
  // The drop-down's index is the priority Choice value stored by the binding below.
  for (const char* name : kPriorityNames) cmbPriority_->addItem(name);
  grid->addWidget(MakeLabel(page, "Priority:"), 0, 0);
  grid->addWidget(cmbPriority_, 0, 1);
  grid->addWidget(MakeLabel(page, kTextPriorityNote, true), 1, 0, 1, 2);
  BindOption(kSettingPriority, cmbPriority_);
  struct Box {
    QCheckBox** box;
    const char* name;
    const char* caption;
    const Setting* setting;
  };
  const Box boxes[] = {
      {&chkHighPriorityThread_, "chkHighPriorityThread", "Attempt to set high priority thread",
       &kSettingSetHighPriorityThread},
      {&chkResetPriority_, "chkResetPriority", "Attempt to reset priority class",
       &kSettingResetPriority},
      {&chkCloseProcess_, "chkCloseProcess", "Close process when shelling emulators",
       &kSettingCloseProcess},
      {&chkForceExclusive_, "chkForceExclusive", "Force dos emus to exclusive mode",
       &kSettingForceExclusive},
  };
  // Rows 0 and 1 hold the priority drop-down and its note, so the check boxes start at row 2.
  int line = 2;
  for (const Box& box : boxes) {
    *box.box = new QCheckBox(box.caption, page);
    (*box.box)->setObjectName(box.name);
    grid->addWidget(*box.box, line++, 0, 1, 2);
    // Bound right after creation, so each check box both shows and stores its own setting.
    BindOption(*box.setting, *box.box);
  }
  chkHighPriorityThread_->setToolTip(kTextHighPriorityThreadTip);
  grid->addWidget(MakeLabel(page, kTextExclusiveNote, true), line++, 0, 1, 2);
  grid->setRowStretch(line, 1);
  grid->setColumnStretch(1, 1);
}

void frmSetup::BuildPluginsPage() {
  QWidget* page = MakePage("picPlugins");
  auto* grid = new QGridLayout(page);
  lstPlugins_ = new QListWidget(page);
  lstPlugins_->setObjectName("lstPlugins");
  lblPluginGroup_ = MakeLabel(page, "");
  lblPluginGroup_->setObjectName("lblPluginGroup");
  lblPluginComments_ = MakeLabel(page, "", true);
  lblPluginComments_->setObjectName("lblPluginComments");
  lstPluginEmulators_ = new QListWidget(page);
  lstPluginEmulators_->setObjectName("lstPluginEmulators");
  cGlCbConfigure_ = MakeButton(page, "cGlCbConfigure", "Configure");
  cGlCbAbout_ = MakeButton(page, "cGlCbAbout", "About");
  for (cGlCb* button : {cGlCbConfigure_, cGlCbAbout_}) button->setFixedSize(84, 26);
  grid->addWidget(lstPlugins_, 0, 0, 1, 2);
  grid->addWidget(MakeLabel(page, "Emulator Group:"), 1, 0);
  grid->addWidget(lblPluginGroup_, 1, 1);
  grid->addWidget(MakeLabel(page, "Comments"), 2, 0);
  grid->addWidget(lblPluginComments_, 2, 1);
  grid->addWidget(MakeLabel(page, "Enabled for:"), 3, 0, Qt::AlignTop);
  grid->addWidget(lstPluginEmulators_, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cGlCbConfigure_);
  buttons->addWidget(cGlCbAbout_);
  buttons->addStretch(1);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // Clearing or refilling the list in ShowPlugins fires this with row -1 or the restored row;
  // filling_ and the row check keep those from reselecting in the editor.
  connect(lstPlugins_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    editor_.SelectPlugin(row);
    ShowPluginDetails();
  });
  connect(lstPluginEmulators_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // itemChanged also fires while ShowPluginDetails adds items and sets their check states;
    // filling_ and loaded_ stop those from being stored as ticks.
    if (filling_ || !loaded_) return;
    // The item's row is its position in the PluginEmulatorTicks order ShowPluginDetails added it
    // in.
    editor_.SetPluginTick(lstPluginEmulators_->row(item), item->checkState() == Qt::Checked);
  });
  connect(cGlCbConfigure_, &cGlCb::Click, this, [this] { editor_.ConfigurePlugin(); });
  connect(cGlCbAbout_, &cGlCb::Click, this, [this] { editor_.AboutPlugin(); });
}

void frmSetup::DressForPicture() {
  // Texts on the pages, the title and the status read on the picture's page well.
  const QColor well = ColourUnder(background_, kSetupPagePlace);
  const QColor text = TextColourOn(well);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, text);
  colours.setColor(QPalette::Text, Qt::black);
  colours.setColor(QPalette::Base, Qt::white);
  pages_->setPalette(colours);
  lblTitle_->setPalette(colours);
}

// ---------------------------------------------------------------- Emulators page

void frmSetup::AddGroups() {
  // Signals are blocked so clearing and refilling the combos does not run ShowGroupRecord or
  // OnEmulatorGroupChosen midway; both pages are refreshed explicitly at the end instead.
  QSignalBlocker quietGroups(cmbGroups_);
  QSignalBlocker quietGroup(cmbGroup_);
  // Keeps the group the Emu Groups page was showing; an empty combo reports -1, which max turns
  // into 0.
  const int shownGroups = std::max(0, cmbGroups_->currentIndex());
  cmbGroups_->clear();
  cmbGroup_->clear();
  for (const EmuGroup& group : editor_.Tables().groups) {
    cmbGroups_->addItem(Text(group.Name));
    cmbGroup_->addItem(Text(group.Name));
  }
  // Clamped to the new count: a shown index of 4 with 3 groups left becomes 2, and with no groups
  // min(0, -1) leaves the combo unselected.
  cmbGroups_->setCurrentIndex(std::min(shownGroups, cmbGroups_->count() - 1));
  // The Emulators page's combo follows the editor's selected group rather than the previous combo
  // index.
  cmbGroup_->setCurrentIndex(editor_.SelectedGroup());
  ShowGroupRecord();
  ShowEmulators();
}

void frmSetup::OnEmulatorGroupChosen(int group) {
  // Clearing the combo reports -1, which selects nothing.
  if (group < 0) return;
  editor_.SelectGroup(group);
  ShowEmulators();
}

void frmSetup::OnEmulatorChosen(int index) {
  if (filling_ || index < 0) return;
  editor_.SelectEmulator(index);
  ShowEmulatorFields();
}

void frmSetup::ShowEmulators() {
  // filling_ plus the blocker keeps OnEmulatorChosen from reacting while the list is rebuilt and
  // its index restored from the editor.
  filling_ = true;
  {
    QSignalBlocker quiet(cmbEmulator_);
    cmbEmulator_->clear();
    for (const std::string& name : editor_.EmulatorNames()) cmbEmulator_->addItem(Text(name));
    cmbEmulator_->setCurrentIndex(editor_.SelectedEmulator());
  }
  filling_ = false;
  // One flag enables or disables the emulator list, its three buttons and both menu buttons
  // together.
  const bool enabled = editor_.EmulatorControlsEnabled();
  for (QWidget* control : std::initializer_list<QWidget*>{
           cmbEmulator_, cGlCbNew_, cGlCbRemove_, cGlCbDefault_, cGlCbPathMenu_, cGlCbProfileMenu_})
    control->setEnabled(enabled);
  lblStatus_->setText(Text(editor_.DefaultEmulatorText()));
  ShowEmulatorFields();
}

void frmSetup::ShowEmulatorFields() {
  // With no current emulator all four boxes are emptied rather than left showing the previous
  // emulator.
  const Emulator* emulator = editor_.CurrentEmulator();
  const bool enabled = editor_.EmulatorFieldsEnabled();
  const std::pair<QLineEdit*, std::string> boxes[] = {
      {txtPath_, emulator ? emulator->ProgramPath : ""},
      {txtExeName_, emulator ? emulator->ExeName : ""},
      {txtParamOrder_, emulator ? emulator->ParamOrder : ""},
      {txtProfile_, emulator ? emulator->ProfilePath : ""}};
  for (const auto& [box, value] : boxes) {
    box->setText(Text(value));
    box->setEnabled(enabled);
  }
}

void frmSetup::OnNewEmulator() {
  // The list is rebuilt only when the editor reports a change, so a refused or cancelled New
  // leaves the controls as they are.
  if (editor_.NewEmulator()) ShowEmulators();
}

void frmSetup::OnRemoveEmulator() {
  if (editor_.RemoveEmulator()) ShowEmulators();
}

void frmSetup::OnDefaultEmulator() {
  // Only the status line changes; the list and fields stay as they are.
  editor_.SetDefaultEmulator();
  lblStatus_->setText(Text(editor_.DefaultEmulatorText()));
}

void frmSetup::OnPathMenu() {
  QMenu menu(this);
  menu.setObjectName("mnuPath");
  menu.addAction("Select emulator", this, [this] {
    if (editor_.SelectEmulatorProgram()) ShowEmulatorFields();
  });
  menu.addAction("Find emulator", this, [this] {
    RunSearch([this](const SearchHooks& hooks) { editor_.FindEmulator(hooks); }, lblStatus_);
  });
  // exec blocks until a choice or dismissal, with the menu opened just below the button's
  // bottom-left corner.
  menu.exec(cGlCbPathMenu_->mapToGlobal(QPoint(0, cGlCbPathMenu_->height())));
}

void frmSetup::OnProfileMenu() {
  if (editor_.SelectProfile()) ShowEmulatorFields();
}

// ---------------------------------------------------------------- Archivers page

void frmSetup::ShowArchiver() {
  // Blocked so setting the index does not run the currentIndexChanged lambda, which would call
  // ShowArchiver again.
  QSignalBlocker quiet(cmbArchiver_);
  cmbArchiver_->setCurrentIndex(editor_.SelectedArchiver());
  const ArchiverTable& archivers = editor_.Tables().archivers;
  // Path and extract parameter are read from parallel tables at the same selected archiver index.
  txtArchiverPath_->setText(Text(archivers.ProgramPaths[editor_.SelectedArchiver()]));
  txtExtractParam_->setText(Text(archivers.ExtractParams[editor_.SelectedArchiver()]));
}

void frmSetup::OnArchiverMenu() {
  QMenu menu(this);
  menu.setObjectName("mnuArchiver");
  menu.addAction("Select archiver", this, [this] {
    if (editor_.SelectArchiverProgram()) ShowArchiver();
  });
  menu.addAction("Find archiver", this, [this] {
    RunSearch([this](const SearchHooks& hooks) { editor_.FindArchiver(hooks); },
              lblArchiverStatus_);
  });
  menu.exec(cGlCbArchiverMenu_->mapToGlobal(QPoint(0, cGlCbArchiverMenu_->height())));
}

// ---------------------------------------------------------------- Interface and Priority

void frmSetup::BindOption(const Setting& setting, QWidget* control) {
  // The setting's address is kept; OptionControl matches by that address, so the Setting objects
  // must outlive the dialog.
  boundOptions_.push_back({&setting, control});
  const Setting* bound = &setting;
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    // toggled fires on setChecked too, so the filling_ guard drops changes made by ShowOptions; a
    // real toggle is stored and then ShowOptions runs so dependent controls, such as the media
    // folder box's visibility, follow at once.
    connect(box, &QCheckBox::toggled, this, [this, bound](bool on) {
      if (filling_) return;
      editor_.Options().YesNo(*bound) = on;
      ShowOptions();
    });
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    connect(list, &QComboBox::currentIndexChanged, this, [this, bound](int index) {
      // An index of -1 comes from an emptied drop-down and is not stored.
      if (!filling_ && index >= 0) editor_.Options().Choice(*bound) = index;
    });
  } else if (auto* text = qobject_cast<QLineEdit*>(control)) {
    // No filling_ guard is needed because textEdited fires only on typing, and ShowOptions is not
    // called, so the box keeps its cursor.
    connect(text, &QLineEdit::textEdited, this,
            [this, bound](const QString& typed) { editor_.Options().Text(*bound) = Std(typed); });
  }
}

QWidget* frmSetup::OptionControl(const Setting& setting) const {
  // A linear search by address: a Setting equal in value but at another address finds nothing.
  for (const BoundOption& option : boundOptions_)
    if (option.setting == &setting) return option.control;
  return nullptr;
}

void frmSetup::ShowOptions() {
  // The previous flag is restored rather than cleared, so a caller that was already filling stays
  // guarded after this returns.
  const bool wasFilling = filling_;
  filling_ = true;
  const SetupOptions& options = editor_.Options();
  for (const BoundOption& option : boundOptions_) {
    if (auto* box = qobject_cast<QCheckBox*>(option.control)) {
      box->setChecked(options.YesNo(*option.setting));
    } else if (auto* list = qobject_cast<QComboBox*>(option.control)) {
      list->setCurrentIndex(options.Choice(*option.setting));
    } else if (auto* text = qobject_cast<QLineEdit*>(option.control)) {
      // Set only when it differs: a box being typed in keeps its cursor.
      const QString value = Text(options.Text(*option.setting));
      if (text->text() != value) text->setText(value);
    }
  }
  // The media folder box and its Pick button are hidden whenever the media folder option is off.
  txtMediaDir_->setVisible(options.mediaDirEnabled);
  cGlCbPickMedia_->setVisible(options.mediaDirEnabled);
  filling_ = wasFilling;
  ShowBackgroundPreview();
}

void frmSetup::ShowBackgroundPreview() {
  // An empty or unreadable path gives a null pixmap, and the preview is cleared rather than left
  // showing an older picture.
  QPixmap picture(Text(editor_.Options().backgroundImage));
  if (picture.isNull()) {
    picBackground_->clear();
    return;
  }
  // Scaled into the 120 by 72 label keeping its aspect ratio, so a wide picture leaves bands above
  // and below.
  picBackground_->setPixmap(
      picture.scaled(picBackground_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- Emu Groups page

void frmSetup::ShowGroupRecord() {
  const int group = cmbGroups_->currentIndex();
  // An empty combo reports -1 and leaves the fields as they were.
  if (group < 0) return;
  const EmuGroup& record = editor_.Group(group);
  txtGroupName_->setText(Text(record.Name));
  txtExtensions_->setText(Text(record.Extensions));
  txtLargeIcon_->setText(Text(record.LargeIconPath));
  txtSmallIcon_->setText(Text(record.SmallIconPath));
  txtNameOffset_->setText(Text(NameOffsetText(record)));
  txtNameLength_->setText(Text(NameLengthText(record)));
  chkAlphaTest_->setChecked(record.AlphaTest);
}

void frmSetup::OnNewGroup() {
  // New starts from a default-built record; with no wizard set or the wizard not finished, nothing
  // changes.
  EmuGroup record;
  if (!runGroupWizard || !runGroupWizard(*this, record)) return;
  editor_.AddGroup(record);
  AddGroups();
  // AddGroups restores the old selection with signals blocked; this call runs unblocked, so it
  // selects the last group and ShowGroupRecord shows it.
  cmbGroups_->setCurrentIndex(cmbGroups_->count() - 1);
}

void frmSetup::OnEditGroup() {
  const int group = cmbGroups_->currentIndex();
  if (group < 0) return;
  // A copy, so a cancelled wizard leaves the editor's group untouched.
  EmuGroup record = editor_.Group(group);
  if (!runGroupWizard || !runGroupWizard(*this, record)) return;
  editor_.ReplaceGroup(group, record);
  AddGroups();
}

// ---------------------------------------------------------------- Plugins page

void frmSetup::ShowPlugins() {
  // filling_ covers the clear and refill so the currentRowChanged handler does not reselect in the
  // editor.
  filling_ = true;
  lstPlugins_->clear();
  for (const std::string& line : AddPlugins(editor_.Tables().plugins))
    lstPlugins_->addItem(Text(line));
  // The row is set only when the list has items; setting a row on an empty list would select
  // nothing.
  if (lstPlugins_->count() > 0) lstPlugins_->setCurrentRow(editor_.SelectedPlugin());
  filling_ = false;
  ShowPluginDetails();
}

void frmSetup::ShowPluginDetails() {
  filling_ = true;
  lstPluginEmulators_->clear();
  const std::vector<Plugin>& plugins = editor_.Tables().plugins;
  // Whether a plugin is shown depends on the list's item count, and the selected plugin is then
  // read from the editor's table by the editor's selected index.
  const bool any = lstPlugins_->count() > 0;
  const Plugin* plugin = any ? &plugins[editor_.SelectedPlugin()] : nullptr;
  lblPluginGroup_->setText(plugin ? Text(PluginGroupLabel(plugin->Group)) : QString());
  lblPluginComments_->setText(plugin ? Text(plugin->Comments) : QString());
  if (plugin)
    for (const PluginTick& tick : PluginEmulatorTicks(*plugin, editor_.Tables().emulatorLists)) {
      auto* item = new QListWidgetItem(Text(tick.exeName), lstPluginEmulators_);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(tick.ticked ? Qt::Checked : Qt::Unchecked);
    }
  // Cleared only after every item's check state is set, so none of those changes is stored as a
  // user tick.
  filling_ = false;
}

}  // namespace zd
