#pragma once
// The setup dialog: a frameless window drawn from its skin picture, a column of six page
// buttons (Emu Groups, Emulators, Archivers, Interface, Priority, Plugins), the pages, OK and
// Cancel. The work happens in SetupEditor; this window shows it and turns clicks into calls.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "setup/SetupEditor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

namespace zd {

class cGlCb;

class frmSetup : public QWidget {
  Q_OBJECT

 public:
  enum Page {
    kPageEmuGroups,
    kPageEmulators,
    kPageArchivers,
    kPageInterface,
    kPagePriority,
    kPagePlugins,
    kPageCount
  };

  // The dialog, loaded and placed; show it owned by `owner` (ShowOwned). It deletes itself
  // when closed and gives `owner` back its input.
  frmSetup(AppState& state, QWidget* owner = nullptr);

  // The group wizard for "New" (an empty record) and "Edit" (a copy of the group); true
  // when the user finished it with Done and `record` holds the result.
  std::function<bool(QWidget& owner, EmuGroup& record)> runGroupWizard;

  SetupEditor& Editor() { return editor_; }
  void ShowPage(int page);
  int CurrentPage() const { return page_; }
  // Refreshes every control from the editor (after work done on the editor directly).
  void ShowEditor();
  // The first run's finds: added as Auto adds them, with its summary, on the Emulators page.
  void AddFoundEmulators(const std::vector<FoundEmulator>& found);

  // The control that shows and edits one of Setup's options (kSetupSettings); nullptr for an
  // option the pages show no control for.
  QWidget* OptionControl(const Setting& setting) const;

  cGlCb* PageButton(int page) const { return pageButtons_[page]; }
  QLabel* lblTitle() const { return lblTitle_; }

 signals:
  // Emitted as the window closes: whether OK saved, and whether the saved groups read a
  // folder differently.
  void Finished(bool saved, bool groupsChangeFolderReading);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building.
  cGlCb* MakeButton(QWidget* parent, const char* name, const QString& caption, bool clicks = true);
  QWidget* MakePage(const char* name);
  QLineEdit* MakeTextBox(QWidget* parent, const char* name);
  QLabel* MakeLabel(QWidget* parent, const QString& text, bool wrap = false);
  void BuildEmuGroupsPage();
  void BuildEmulatorsPage();
  void BuildArchiversPage();
  void BuildInterfacePage();
  void BuildPriorityPage();
  void BuildPluginsPage();
  void DressForPicture();

  // Emulators page.
  void AddGroups();
  void OnEmulatorGroupChosen(int group);
  void OnEmulatorChosen(int index);
  void ShowEmulators();
  void ShowEmulatorFields();
  void OnNewEmulator();
  void OnRemoveEmulator();
  void OnDefaultEmulator();
  void OnPathMenu();
  void OnProfileMenu();
  // Archivers page.
  void ShowArchiver();
  void OnArchiverMenu();
  // Interface and Priority pages: each option's control is bound to its setting, filled from
  // the editor's options by ShowOptions and storing the user's change there.
  void BindOption(const Setting& setting, QWidget* control);
  void ShowOptions();
  void ShowBackgroundPreview();
  // Emu Groups page.
  void ShowGroupRecord();
  void OnNewGroup();
  void OnEditGroup();
  // Plugins page.
  void ShowPlugins();
  void ShowPluginDetails();

  void OnOk();
  // What a search shows in `status` and how Esc stops its folder walk.
  SearchHooks Hooks(QLabel* status);
  void RunSearch(const std::function<void(const SearchHooks&)>& search, QLabel* status);

  AppState& state_;
  SetupEditor editor_;
  QImage background_;
  int page_ = kPageEmulators;
  bool loaded_ = false;
  bool saved_ = false;
  bool searching_ = false;
  bool stopSearch_ = false;
  bool filling_ = false;  // controls being filled: their change signals are not edits

  QLabel* lblTitle_;
  QStackedWidget* pages_;
  std::array<cGlCb*, kPageCount> pageButtons_{};
  cGlCb* cGlCbOK_;
  cGlCb* cGlCbCancel_;

  // Emu Groups.
  QComboBox* cmbGroups_;
  QLineEdit* txtGroupName_;
  QLineEdit* txtExtensions_;
  QLineEdit* txtLargeIcon_;
  QLineEdit* txtSmallIcon_;
  QLineEdit* txtNameOffset_;
  QLineEdit* txtNameLength_;
  QCheckBox* chkAlphaTest_;
  // Emulators.
  QComboBox* cmbGroup_;
  QComboBox* cmbEmulator_;
  cGlCb* cGlCbNew_;
  cGlCb* cGlCbRemove_;
  cGlCb* cGlCbDefault_;
  QLineEdit* txtPath_;
  QLineEdit* txtExeName_;
  QLineEdit* txtParamOrder_;
  QLineEdit* txtProfile_;
  cGlCb* cGlCbPathMenu_;
  cGlCb* cGlCbProfileMenu_;
  cGlCb* cGlCbAuto_;
  QLabel* lblStatus_;
  // Archivers.
  QComboBox* cmbArchiver_;
  QLineEdit* txtArchiverPath_;
  QLineEdit* txtExtractParam_;
  cGlCb* cGlCbArchiverMenu_;
  cGlCb* cGlCbArchiverAuto_;
  QLabel* lblArchiverStatus_;
  // Interface.
  QCheckBox* chkFlatBars_;
  QCheckBox* chkAutoSelect_;
  QCheckBox* chkBackground_;
  QCheckBox* chkListNames_;
  QLabel* picBackground_;
  cGlCb* cGlCbPickBackground_;
  QCheckBox* chkMediaDir_;
  QLineEdit* txtMediaDir_;
  cGlCb* cGlCbPickMedia_;
  struct BoundOption {
    const Setting* setting;
    QWidget* control;  // a check box (yes/no), a drop-down (choice) or a text box (text)
  };
  std::vector<BoundOption> boundOptions_;
  // Priority.
  QComboBox* cmbPriority_;
  QCheckBox* chkHighPriorityThread_;
  QCheckBox* chkResetPriority_;
  QCheckBox* chkCloseProcess_;
  QCheckBox* chkForceExclusive_;
  // Plugins.
  QListWidget* lstPlugins_;
  QLabel* lblPluginGroup_;
  QLabel* lblPluginComments_;
  QListWidget* lstPluginEmulators_;
  cGlCb* cGlCbConfigure_;
  cGlCb* cGlCbAbout_;
};

}  // namespace zd
