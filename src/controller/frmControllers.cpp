/*
 * Builds the controllers dialog and keeps it in step with clsPadInput. Plug changes and the
 * checkbox redraw the list, and each buttonPressed is shown on the label. While the dialog exists
 * it is registered as the button test window, so presses do not work it.
 */
#include "controller/frmControllers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "controller/clsPadInput.h"

namespace zd {

frmControllers::frmControllers(clsPadInput& input, bool enabled,
                               std::function<void(bool)> setEnabled, QWidget* owner)
    : QDialog(owner), input_(input) {
  setObjectName("frmControllers");
  setWindowTitle(kTextControllersTitle);
  auto* layout = new QVBoxLayout(this);
  chkControllers_ = new QCheckBox("Game controllers drive Zephyrdeck", this);
  chkControllers_->setObjectName("chkControllers");
  chkControllers_->setChecked(enabled);
  layout->addWidget(chkControllers_);
  lstControllers_ = new QListWidget(this);
  lstControllers_->setObjectName("lstControllers");
  lstControllers_->setMinimumSize(320, 90);
  layout->addWidget(lstControllers_);
  lblButtonTest_ = new QLabel(this);
  lblButtonTest_->setObjectName("lblButtonTest");
  layout->addWidget(lblButtonTest_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // setEnabled runs first, so ShowControllers already sees reading started or stopped.
  connect(chkControllers_, &QCheckBox::toggled, this, [this, setEnabled](bool on) {
    setEnabled(on);
    ShowControllers();
  });
  connect(&input_, &clsPadInput::padsChanged, this, &frmControllers::ShowControllers);
  connect(&input_, &clsPadInput::buttonPressed, this,
          [this](const QString& pad, const QString& button) {
            lblButtonTest_->setText(pad + ": " + button);
          });
  // Paired with the destructor, which clears it, so clsPadInput never keeps a pointer to a closed
  // dialog.
  input_.SetButtonTestWindow(this);
  ShowControllers();
}

frmControllers::~frmControllers() { input_.SetButtonTestWindow(nullptr); }

void frmControllers::ShowControllers() {
  lstControllers_->clear();
  for (const std::string& name : input_.ConnectedNames())
    lstControllers_->addItem(QString::fromStdString(name));
  // A placeholder row stands in when no pad is open, including while input is off or paused.
  if (lstControllers_->count() == 0) lstControllers_->addItem(kTextNoController);
  // Resets the label too, so a plug change or toggle clears the last button shown.
  lblButtonTest_->setText(input_.Running() ? kTextPressAButton : kTextControllersOff);
}

}  // namespace zd
