#pragma once
// The key editor: seven rows around the current control, a tick that saves and closes and a
// cross that closes. Every key press of the application comes to it (clsKeyCapture).
#include <QLabel>
#include <QWidget>
#include <array>

#include "keyplug/KeyEditor.h"
#include "keyplug/modDeclaresAndConstants.h"

namespace zd::keyplug {

class clsKeyCapture;

inline constexpr const char* kEditorTitle = "Snes9x key configuration";
inline constexpr const char* kEditorHeading = "Snes9x keyboard configuration";
inline constexpr const char* kRomHeadingPrefix = "Configuration for: ";
inline constexpr const char* kEditorHint =
    "Nb: Push escape if you want to use the current key, tab to assign nothing.";

class frmMain : public QWidget {
  Q_OBJECT

 public:
  frmMain(const EditorTarget& target, const KeyTable& keys, QWidget* parent = nullptr);

  const KeyEditor& Editor() const { return editor_; }
  // The tick: writes the keys in one rewrite of the file and closes; a failure is told once
  // and the editor stays open with the file as it was.
  bool Save();

  // For tests and screenshots: the cells of row 0 to 6 (name, code, key), the tick, the cross.
  QLabel* Cell(int row, int column) const { return cells_[row][column]; }
  QLabel* Heading() const { return lblHeading_; }
  QLabel* Tick() const { return imgTick_; }
  QLabel* Cross() const { return imgCross_; }
  // Which of tick and cross shows its border (nullptr for neither).
  QLabel* Bordered() const { return bordered_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void KeyDown(int scanCode);
  void ShowRows();
  void ShowBorder(QLabel* picture);
  QLabel* MakeLabel(const QString& text, const QRect& place, const QColor& colour);
  QLabel* MakePicture(const QString& resource, const QPoint& at);

  EditorTarget target_;
  KeyEditor editor_;
  clsKeyCapture* capture_ = nullptr;
  QLabel* imgHeader_ = nullptr;
  QLabel* lblHeading_ = nullptr;
  std::array<std::array<QLabel*, 3>, kVisibleRows> cells_{};
  QLabel* imgHint_ = nullptr;
  QLabel* imgTick_ = nullptr;
  QLabel* imgCross_ = nullptr;
  QLabel* bordered_ = nullptr;
};

}  // namespace zd::keyplug
