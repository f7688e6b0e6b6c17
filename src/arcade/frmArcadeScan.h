#pragma once
// The scan-file window: lists the AutoRead folder's scan files by their emulator's name and
// returns the one chosen (or another file picked with "File...").
#include <string>
#include <vector>

#include "skin/PictureDialog.h"

class QLabel;
class QListWidget;

namespace zd {

class cGlCb;

class frmArcadeScan : public PictureDialog {
  Q_OBJECT

 public:
  frmArcadeScan(AppState& state, QWidget* owner);

  // The chosen scan file; "" when the window was cancelled.
  const std::string& Chosen() const { return chosen_; }

  QListWidget* lstScanFiles() const { return lstScanFiles_; }
  cGlCb* cGlCbOK() const { return cGlCbOK_; }
  cGlCb* cGlCbCancel() const { return cGlCbCancel_; }
  cGlCb* cGlCbSelectOther() const { return cGlCbSelectOther_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Ok();
  void SelectOther();
  void ApplyColours() override;

  AppState& state_;
  std::vector<std::string> files_;
  std::string chosen_;
  QLabel* lblHeading_ = nullptr;
  QListWidget* lstScanFiles_ = nullptr;
  cGlCb* cGlCbOK_ = nullptr;
  cGlCb* cGlCbCancel_ = nullptr;
  cGlCb* cGlCbSelectOther_ = nullptr;
};

// Opens the window owned by `owner` and waits for it; the chosen scan file or "".
std::string ChooseScanFile(QWidget& owner, AppState& state);

}  // namespace zd
