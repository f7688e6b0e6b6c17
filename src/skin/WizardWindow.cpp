/*
 * Builds the frame shared by the wizard windows and routes its two buttons into the subclass's
 * wizard logic. The constructor places the page stack inside the well, the step rail and the back
 * and next buttons; each click asks MoveBack or MoveNext for a WizardMove, and Follow turns it
 * into a page change, accept or reject. ApplyFrameColours samples the background picture under
 * each area so text and buttons read on it.
 */
#include "skin/WizardWindow.h"

#include <QStackedWidget>

#include "widgets/WizardWidgets.h"
#include "widgets/cGlCb.h"
#include "widgets/modWizardLayout.h"

namespace zd {

WizardWindow::WizardWindow(AppState& state, const char* name, const QString& title,
                           const char* pagesName, const char* const* stepNames, int stepCount,
                           const QString& backCaption, QWidget* owner)
    : PictureDialog(state, name, owner, kWizardTitleHeight,
                    [&] { return DrawnWizardPicture(title, stepCount); }) {
  setWindowTitle(title);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName(pagesName);
  // The stack sits 16 pixels in from the well's sides and 14 from its top and bottom.
  pages_->setGeometry(kWizardPanelWell.adjusted(16, 14, -16, -14));
  steps_ = MakeWizardSteps(this, stepNames, stepCount);
  back_ = MakeWizardButton(this, "cGlCbBack", backCaption);
  back_->setGeometry(kWizardBackButton);
  next_ = MakeWizardButton(this, "cGlCbNext", "Next >>");
  next_->setGeometry(kWizardNextButton);
  setTabOrder(back_, next_);
  connect(back_, &cGlCb::Click, this, [this] { Follow(MoveBack()); });
  connect(next_, &cGlCb::Click, this, [this] { Follow(MoveNext()); });
}

// kStayed leaves the window as it is; accept and reject end exec, whose result RunWizardWindow
// checks together with the wizard's own finished state.
void WizardWindow::Follow(WizardMove move) {
  switch (move) {
    case WizardMove::kMoved:
      ShowPage();
      break;
    case WizardMove::kFinished:
      accept();
      break;
    case WizardMove::kClosed:
      reject();
      break;
    case WizardMove::kStayed:
      break;
  }
}

// Keeps the visible page and the rail's marked step on the same index.
void WizardWindow::ShowStep(int page) {
  pages_->setCurrentIndex(page);
  MarkWizardStep(steps_, page);
}

WizardWindow::PageColours WizardWindow::ApplyFrameColours() {
  PageColours colours;
  colours.well = ColourUnder(Background(), kWizardPanelWell);
  colours.text = TextColourOn(colours.well);
  colours.accent = palette().color(QPalette::Highlight);
  QPalette pageColours = pages_->palette();
  pageColours.setColor(QPalette::WindowText, colours.text);
  pageColours.setColor(QPalette::Disabled, QPalette::WindowText,
                       MixColours(colours.well, colours.text, 0.45));
  pages_->setPalette(pageColours);
  // The rail's colour is sampled from its rectangle with 200 pixels cut off the bottom.
  ColourWizardSteps(steps_, ColourUnder(Background(), kWizardStepRail.adjusted(0, 0, 0, -200)));
  for (cGlCb* button : {back_, next_})
    DressWizardButton(*button, ColourUnder(Background(), button->geometry()), colours.accent);
  return colours;
}

}  // namespace zd
