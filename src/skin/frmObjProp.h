#pragma once
// The object properties window: a small frameless tool window beside the main window that
// shows the selected skin object's place, colours, font, picture and caption, and writes
// every change straight into the object, so the main window shows it at once. The values
// and the rules live in modObjectProperties; this window shows them and reports edits.
#include <QImage>
#include <QWidget>
#include <string>

#include "shell/AppState.h"
#include "skin/modObjectProperties.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zd {

class cGlCb;
class clsMainWindowSkin;

class frmObjProp : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{299, 400};

  frmObjProp(AppState& state, clsMainWindowSkin& skin, QWidget& mainWindow);
  ~frmObjProp() override;

  // Refills every field from the selected object.
  void GetUpdate();
  // Takes the background of the skin in use (again, after a skin load).
  void LoadSkinPicture();
  // Writes the fields into the selected object and lets the main window show it.
  void ApplyObjectProperties();
  // The fields as shown.
  const ObjectFields& Fields() const { return fields_; }
  const QImage& Background() const { return background_; }
  bool OnTop() const { return onTop_; }

 signals:
  // The window has closed (OK, its close, or the menu entry).
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  QLabel* AddLabel(const QString& text, int x, int y);
  cGlCb* AddButton(const char* name, const QString& caption, const QRect& place);
  QLineEdit* AddGeometryBox(const char* name, const QString& label, int y);
  void ShowFields();
  void ShowColour();
  void ShowFont();
  void ShowPicturePath();
  void PaintCheckBoxes(bool enabled);
  // Field handlers.
  void ObjectChosen(int index);
  void ColourClicked();
  void FontClicked();
  void PictureClicked();
  void PictureToggled(bool ticked);
  void GeometryLeft(QLineEdit& box);
  // The value last read from the object for a geometry box.
  const std::string* ShownValue(const QLineEdit& box) const;
  void SetOnTop(bool on);
  bool KeyPressed(QKeyEvent& event);

  AppState& state_;
  clsMainWindowSkin& skin_;
  QWidget& mainWindow_;
  QImage background_;
  ObjectFields fields_;
  std::vector<std::string> objects_;
  bool refreshing_ = false;
  bool onTop_ = false;
  bool leavingBox_ = false;
  bool choosing_ = false;  // an object is being chosen from the list

  QComboBox* cmbObject_ = nullptr;
  QComboBox* cmbColour_ = nullptr;
  QFrame* picColour_ = nullptr;
  QLabel* lblFont_ = nullptr;
  cGlCb* cGlCbFont_ = nullptr;
  QCheckBox* chkPicture_ = nullptr;
  QLabel* lblPicturePath_ = nullptr;
  cGlCb* cGlCbPicture_ = nullptr;
  QLineEdit* txtCaption_ = nullptr;
  QComboBox* cmbHTextAlign_ = nullptr;
  QComboBox* cmbVTextAlign_ = nullptr;
  QLineEdit* txtTop_ = nullptr;
  QLineEdit* txtLeft_ = nullptr;
  QLineEdit* txtHeight_ = nullptr;
  QLineEdit* txtWidth_ = nullptr;
  QToolButton* chkOnTop_ = nullptr;
  cGlCb* cGlCbOK_ = nullptr;
};

}  // namespace zd
