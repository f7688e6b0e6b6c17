#pragma once
// The arcade wizard window: five pages over the skin's picture (welcome, pictures, emulator and
// rom, profile, summary), a list of the steps at the left, the back and next buttons below.
// The logic is ArcadeWizard's; the window shows it and passes on what is typed and clicked.
#include <QDialog>
#include <QImage>
#include <QList>
#include <string>

#include "arcade/ArcadeWizard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace zd {

class cGlCb;
class WizardIconPanel;

// Opens the wizard on `record`, modal to `owner` (which stays disabled meanwhile), and waits
// until it closes. Returns true when the user finished; `record` then holds the result, else it
// is left as it was.
bool RunArcadeWizard(QWidget& owner, AppState& state, Host& host, ItemRecord& record);

class frmWizArcade : public QDialog {
  Q_OBJECT

 public:
  frmWizArcade(AppState& state, Host& host, const ItemRecord& record, QWidget* owner = nullptr);

  const ArcadeWizard& Wizard() const { return wizard_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildWelcome();
  QWidget* BuildVisuals();
  QWidget* BuildEmulator();
  QWidget* BuildProfile();
  QWidget* BuildSummary();
  void ShowPage();
  void OnNext();
  void OnBack();
  void ApplyColours();

  AppState& state_;
  std::string defaultPictureFolder_;
  ArcadeWizard wizard_;
  QImage background_;

  QStackedWidget* pages_ = nullptr;
  QList<QLabel*> steps_;
  WizardIconPanel* iconPanel_ = nullptr;
  QLineEdit* txtIconCaption_ = nullptr;
  QComboBox* cmbEmulatorPath_ = nullptr;
  cGlCb* cGlCbEmuSelect_ = nullptr;
  QLineEdit* txtParamOrder_ = nullptr;
  QLineEdit* txtRom_ = nullptr;
  QComboBox* cmbProfile_ = nullptr;
  cGlCb* cGlCbProfileSelect_ = nullptr;
  QPlainTextEdit* txtSummary_ = nullptr;
  cGlCb* cGlCbBack_ = nullptr;
  cGlCb* cGlCbNext_ = nullptr;
};

}  // namespace zd
