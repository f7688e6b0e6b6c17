#pragma once
// The group wizard window: six panels over the skin's picture (welcome, names, extensions,
// icons, the name read from the rom, summary), a list of the steps at the left, "<< Back" and
// "Next >>" below. The logic is GroupWizard's; the window shows it and passes on what is typed
// and clicked.
#include <string>

#include "setup/GroupWizard.h"
#include "skin/WizardWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;

namespace zd {

class cGlCb;
class WizardIconPanel;

// Opens the wizard on `record`, modal to `owner`, and waits until it closes. Returns true when
// the user finished with Done; `record` then holds the result (else it is left as it was).
bool RunGroupWizard(QWidget& owner, AppState& state, Host& host, EmuGroup& record);

class frmWizEmuGroup : public WizardWindow {
  Q_OBJECT

 public:
  frmWizEmuGroup(AppState& state, Host& host, const EmuGroup& record, QWidget* owner = nullptr);

  const GroupWizard& Wizard() const { return wizard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ApplyColours() override;
  WizardMove MoveNext() override { return wizard_.Next(); }
  WizardMove MoveBack() override { return wizard_.Back(); }
  void ShowPage() override;

 private:
  QWidget* BuildWelcome();
  QWidget* BuildNames();
  QWidget* BuildExtensions();
  QWidget* BuildIcons();
  QWidget* BuildRomName();
  QWidget* BuildSummary();
  void ShowRomNameControls();
  void FillExtensionList(int selectRow);
  void OnAdd();
  void OnRemove();

  AppState& state_;
  // Where the built-in pictures are when the program folder lacks them.
  std::string defaultPictureFolder_;
  GroupWizard wizard_;

  QLineEdit* txtLongName_ = nullptr;
  QLineEdit* txtShortName_ = nullptr;
  QLineEdit* txtExtension_ = nullptr;
  cGlCb* cGlCbAdd_ = nullptr;
  QListWidget* lstExtensions_ = nullptr;
  cGlCb* cGlCbRemove_ = nullptr;
  WizardIconPanel* iconPanel_ = nullptr;
  QCheckBox* chkReadName_ = nullptr;
  QLabel* lblOffset_ = nullptr;
  QLineEdit* txtOffset_ = nullptr;
  QLabel* lblLength_ = nullptr;
  QLineEdit* txtLength_ = nullptr;
  QCheckBox* chkAlphaTest_ = nullptr;
  cGlCb* cGlCbTest_ = nullptr;
  QPlainTextEdit* txtSummary_ = nullptr;
};

}  // namespace zd
