// The plug-in's window tests fail on a dialog nobody answers instead of waiting for a person.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>

#include "KeyplugGui.h"

namespace zd::keyplug {
namespace {

TEST(KeyplugDialogGuard, AMessageBoxNobodyAnswersFailsTheTestAndIsClosed) {
  test::KeyplugApp();
  QMessageBox box(QMessageBox::Warning, "Snes9X keys", "Nobody answers this.");
  int answer = -1;
  EXPECT_NONFATAL_FAILURE(answer = box.exec(),
                          "unexpected message box \"Snes9X keys\": Nobody answers this.");
  EXPECT_EQ(answer, QDialog::Rejected);
  EXPECT_FALSE(box.isVisible());
}

TEST(KeyplugDialogGuard, TheBoxesAnAnswererTakesPass) {
  test::KeyplugApp();
  test::MessageBoxAnswerer answerer;
  QMessageBox box(QMessageBox::Information, "Snes9X keys", "Answered.");
  box.exec();
  ASSERT_EQ(answerer.seen.size(), 1u);
  EXPECT_EQ(answerer.seen[0].text.toStdString(), "Answered.");
}

}  // namespace
}  // namespace zd::keyplug
