#pragma once
// The sound scheme window: a tree of the sound events, the sound file of the selected one
// (chosen from the current folder's .wav files or with "..."), a play button, OK and Cancel.
#include <QDialog>

#include "sound/SoundSchemeEditor.h"

class QComboBox;
class QPalette;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zd {

class cGlCb;

class frmSoundScheme : public QDialog {
  Q_OBJECT

 public:
  frmSoundScheme(AppState& state, SoundEngine& engine, QWidget* owner = nullptr);

  // Opens the window owned by `owner` and returns when it has closed (the menu entry
  // "Change S&ound scheme...").
  // `colours`, when given, dress the window like the skin of its owner.
  static void ShowSoundScheme(AppState& state, SoundEngine& engine, QWidget* owner,
                              const QPalette* colours = nullptr);

  const SoundSchemeEditor& Editor() const { return editor_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void done(int result) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildTree();
  void FillFileList();
  void ShowSelection();
  void OnTreeSelection();
  void OnListChoice(int index);
  void OnSelect();
  void OnSoundTest();
  void OnOk();
  void DressButtons();

  AppState& state_;
  SoundEngine& engine_;
  SoundSchemeEditor editor_;

  QTreeWidget* tvwSounds_;
  QLabel* lblFilename_;
  QComboBox* cmbFilename_;
  cGlCb* cGlCbSelect_;
  cGlCb* cGlCbSoundTest_;
  cGlCb* cGlCbOK_;
  cGlCb* cGlCbCancel_;
};

}  // namespace zd
