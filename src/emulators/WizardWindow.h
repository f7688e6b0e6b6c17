#pragma once
// What both wizard windows share: a frameless window drawn on the skin's picture of it (or a
// drawn stand-in), the stack of pages in the picture's well, the rail of steps at the left, the
// back and next buttons below, the title strip that drags the window, and the colours that
// read on the picture.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>

#include "shell/AppState.h"

class QLabel;
class QStackedWidget;

namespace zd {

class cGlCb;

class WizardWindow : public QDialog {
  Q_OBJECT

 public:
  const QImage& Background() const { return background_; }

 protected:
  // `name` is the window's name (its section in skin files); `title` heads the stand-in
  // picture of a skin without one; `pagesName` names the page stack.
  WizardWindow(AppState& state, const char* name, const QString& title, const char* pagesName,
               const char* const* stepNames, int stepCount, const QString& backCaption,
               QWidget* owner);

  QStackedWidget& Pages() const { return *pages_; }
  cGlCb& BackButton() const { return *back_; }
  cGlCb& NextButton() const { return *next_; }
  // The page `page` shown, its step marked on the rail.
  void ShowStep(int page);

  // The colours a page's own controls take: the well behind them, text that reads on it and
  // the skin's accent.
  struct PageColours {
    QColor well;
    QColor text;
    QColor accent;
  };
  // Colours the pages, the rail and the two buttons; the window's own controls follow.
  PageColours ApplyFrameColours();
  // Colours everything; called again whenever the window's palette changes.
  virtual void ApplyColours() = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QImage background_;
  QStackedWidget* pages_ = nullptr;
  QList<QLabel*> steps_;
  cGlCb* back_ = nullptr;
  cGlCb* next_ = nullptr;
  bool coloured_ = false;
};

}  // namespace zd
