#pragma once
// What both wizard windows share: a window drawn on its picture (PictureDialog), the stack of
// pages in the picture's well, the rail of steps at the left, the back and next buttons below,
// and the colours that read on the picture.
#include <QColor>
#include <QList>

#include "shell/AppState.h"
#include "skin/PictureDialog.h"
#include "widgets/WizardMove.h"

class QLabel;
class QStackedWidget;

namespace zd {

class cGlCb;

// Shows `window` (a wizard window on `record`'s copy) modal to `owner`, in the owner's colours,
// and waits until it closes. Returns true when the user finished; `record` then holds the
// wizard's result, else it is left as it was.
template <typename Window, typename Record>
bool RunWizardWindow(Window& window, QWidget& owner, Record& record) {
  window.setPalette(owner.palette());
  const bool finished = window.exec() == QDialog::Accepted && window.Wizard().Finished();
  if (finished) record = window.Wizard().Result();
  return finished;
}

class WizardWindow : public PictureDialog {
  Q_OBJECT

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

  // What the wizard's logic does with a click of the next or the back button.
  virtual WizardMove MoveNext() = 0;
  virtual WizardMove MoveBack() = 0;
  // Shows the page the wizard is on: its step, its captions and where the focus goes.
  virtual void ShowPage() = 0;

 private:
  // Shows the page moved to, or ends the window as the wizard finished or closed.
  void Follow(WizardMove move);

  QStackedWidget* pages_ = nullptr;
  QList<QLabel*> steps_;
  cGlCb* back_ = nullptr;
  cGlCb* next_ = nullptr;
};

}  // namespace zd
