#pragma once
// The arcade wizard window: five pages over the skin's picture (welcome, pictures, emulator and
// rom, profile, summary), a list of the steps at the left, the back and next buttons below.
// The logic is ArcadeWizard's; the window shows it and passes on what is typed and clicked.
#include <string>
#include <vector>

#include "arcade/ArcadeWizard.h"
#include "skin/WizardWindow.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zd {

class cGlCb;
class WizardIconPanel;

// Opens the wizard on `record`, modal to `owner` (which stays disabled meanwhile), and waits
// until it closes; the emulator field offers `emulatorChoices`. Returns true when the user
// finished; `record` then holds the result, else it is left as it was.
bool RunArcadeWizard(QWidget& owner, AppState& state, Host& host, ItemRecord& record,
                     const std::vector<std::string>& emulatorChoices = {});

class frmWizArcade : public WizardWindow {
  Q_OBJECT

 public:
  frmWizArcade(AppState& state, Host& host, const ItemRecord& record, QWidget* owner = nullptr,
               std::vector<std::string> emulatorChoices = {});

  const ArcadeWizard& Wizard() const { return wizard_; }

 protected:
  void ApplyColours() override;
  WizardMove MoveNext() override { return wizard_.Next(); }
  WizardMove MoveBack() override { return wizard_.Back(); }
  void ShowPage() override;

 private:
  QWidget* BuildWelcome();
  QWidget* BuildVisuals();
  QWidget* BuildEmulator();
  QWidget* BuildProfile();
  QWidget* BuildSummary();

  AppState& state_;
  std::string defaultPictureFolder_;
  std::vector<std::string> emulatorChoices_;
  ArcadeWizard wizard_;

  WizardIconPanel* iconPanel_ = nullptr;
  QLineEdit* txtIconCaption_ = nullptr;
  QComboBox* cmbEmulatorPath_ = nullptr;
  cGlCb* cGlCbEmuSelect_ = nullptr;
  QLineEdit* txtParamOrder_ = nullptr;
  QLineEdit* txtRom_ = nullptr;
  QComboBox* cmbProfile_ = nullptr;
  cGlCb* cGlCbProfileSelect_ = nullptr;
  QPlainTextEdit* txtSummary_ = nullptr;
};

}  // namespace zd
