#pragma once
// The parts both wizard windows are made of: texts, boxes and buttons dressed to read on the
// window's picture, and the icon chooser (file or built-in pictures) that shows a WizardIcons.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>
#include <string>

#include "widgets/WizardIcons.h"
#include "widgets/modPictureColours.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QScrollBar;

namespace zd {

class cGlCb;

QString WizardText(const std::string& text);
cGlCb* MakeWizardButton(QWidget* parent, const char* name, const QString& caption);
// A button on `under` (the colour of the picture or well behind it) with text that reads on it.
void DressWizardButton(cGlCb& button, const QColor& under, const QColor& accent);
QLabel* MakeWizardText(const QString& text, const char* name = nullptr);
QLabel* MakeWizardHeading(const QString& text);
QLineEdit* MakeWizardBox(const char* name);
// A page of a wizard's page stack: it shows the window's picture through it.
QWidget* MakeWizardPage(QLayout* layout);
// A page of `top` (a heading or a line of text) over `filling`, which takes the rest.
QWidget* MakeWizardFilledPage(QWidget* top, QWidget* filling);
// The summary page's box: read-only, its lines unwrapped.
QPlainTextEdit* MakeWizardSummaryBox();
// Width and height of the picture in the file; false when it is no picture Qt can read.
bool ReadPictureSize(const std::string& path, int& width, int& height);
// The rail of steps down the wizard's left side: a label a step ("lblStep0" ...).
QList<QLabel*> MakeWizardSteps(QWidget* parent, const char* const* names, int count);
// The current step bold, the ones reached enabled, the ones ahead greyed.
void MarkWizardStep(const QList<QLabel*>& steps, int current);
// Step texts that read on the rail's colour, the greyed ones a mix of both.
void ColourWizardSteps(const QList<QLabel*>& steps, const QColor& rail);

// What the icon chooser's controls are called in its window.
struct WizardIconNames {
  const char* fromFile;
  const char* fromResource;
  const char* largePreview;
  const char* smallPreview;
  const char* pickLarge;
  const char* pickSmall;
  const char* resourceLabel;
  const char* resourceNumber;
  const char* resourceScrollBar;
};

// "Select from file" or "Select from resource", the two previews with their "Pick..." buttons,
// and the resource number with its scroll bar; every change goes to `icons` and shows again.
class WizardIconPanel : public QWidget {
 public:
  // Built-in pictures are read from AppDir/Icons, else from `fallbackFolder`/Icons.
  WizardIconPanel(WizardIcons& icons, const WizardIconNames& names, std::string appDir,
                  std::string fallbackFolder, QWidget* buttonParent);

  // Shows the icons as `icons` holds them.
  void ShowIcons();
  // Colours the option marks and the buttons for a page of colour `well` and text `text`.
  void ApplyColours(const QColor& well, const QColor& text, const QColor& accent);

 private:
  WizardIcons& icons_;
  std::string appDir_;
  std::string fallbackFolder_;
  QRadioButton* optFromFile_ = nullptr;
  QRadioButton* optFromResource_ = nullptr;
  QLabel* imgLargeIcon_ = nullptr;
  QLabel* imgSmallIcon_ = nullptr;
  cGlCb* pickLarge_ = nullptr;
  cGlCb* pickSmall_ = nullptr;
  QLabel* lblResource_ = nullptr;
  QLabel* lblResourceNumber_ = nullptr;
  QScrollBar* vscrResource_ = nullptr;
};

}  // namespace zd
