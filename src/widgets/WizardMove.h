#pragma once
// What a wizard's next or back button did. Both wizards' logic answers with it, and their
// windows follow it the same way (WizardWindow).

namespace zd {

enum class WizardMove { kMoved, kStayed, kClosed, kFinished };

}  // namespace zd
