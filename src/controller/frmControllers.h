#pragma once
// The game controllers window: the controllers plugged in by name, a test of their buttons
// (each press named as it comes; presses do not work the window meanwhile), and the setting
// that turns controller input off.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;

namespace zd {

class clsPadInput;

inline constexpr const char* kTextControllersTitle = "Game controllers";
inline constexpr const char* kTextNoController = "(No controller plugged in)";
inline constexpr const char* kTextPressAButton = "Press a button on a controller to test it.";
inline constexpr const char* kTextControllersOff = "Controller input is off.";

class frmControllers : public QDialog {
  Q_OBJECT

 public:
  // `setEnabled` stores the setting and turns reading on or off.
  frmControllers(clsPadInput& input, bool enabled, std::function<void(bool)> setEnabled,
                 QWidget* owner);
  ~frmControllers() override;

  QListWidget* lstControllers() const { return lstControllers_; }
  QLabel* lblButtonTest() const { return lblButtonTest_; }
  QCheckBox* chkControllers() const { return chkControllers_; }

 private:
  void ShowControllers();

  clsPadInput& input_;
  QListWidget* lstControllers_;
  QLabel* lblButtonTest_;
  QCheckBox* chkControllers_;
};

}  // namespace zd
