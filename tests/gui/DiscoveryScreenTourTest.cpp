// What a new user with RetroArch meets, in each shipped skin: the first run's offer of the
// emulators found on a made-up system (mednafen, and RetroArch with five cores described by
// their .info files), then Setup on the NES group's RetroArch core. With ZD_SCREENSHOT_DIR set
// they are saved there as "<skin>-first-run-offer.png" and "<skin>-setup-retroarch-core.png".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "DemoHomeWindow.h"
#include "FakeProgramSystem.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ScopedEnvironment.h"
#include "SetupFromMenu.h"
#include "ShippedSkins.h"
#include "UnexpectedDialogGuard.h"
#include "setup/frmSetup.h"
#include "shell/modMainSettings.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::SkinRow;

constexpr char kNestopia[] = "RetroArch - Nintendo - NES / Famicom (Nestopia UE)";

// Debian's cores and the lines of their .info files that discovery reads.
struct Core {
  const char* file;
  const char* displayName;
  const char* extensions;
};
constexpr Core kCores[] = {
    {"nestopia_libretro", "Nintendo - NES / Famicom (Nestopia UE)", "nes|fds|unf|unif"},
    {"gambatte_libretro", "Nintendo - Game Boy / Color (Gambatte)", "gb|gbc|dmg"},
    {"mgba_libretro", "Nintendo - Game Boy Advance (mGBA)", "gb|gbc|gba"},
    {"bsnes_mercury_performance_libretro", "Nintendo - SNES / SFC (bsnes-mercury Performance)",
     "sfc|smc"},
    {"mednafen_vb_libretro", "Nintendo - Virtual Boy (Beetle VB)", "vb|vboy|bin"},
};

// Chooses the entry of a drop-down with the keyboard, as a person does.
void ChooseWithKeys(QComboBox& box, int index) {
  box.setFocus();
  while (box.currentIndex() < index) QTest::keyClick(&box, Qt::Key_Down);
}

class DiscoveryScreenTourTest : public ::testing::TestWithParam<SkinRow>,
                                public test::DemoHomeWindow {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_P(DiscoveryScreenTourTest, TheFirstRunOffersRetroArchCoresAndSetupShowsThem) {
  test::WindowsExpected setupWindow("zd::frmSetup");  // the first run's Setup
  test::FakeProgramSystem system;
  const test::ScopedEnvironment home("HOME", system.File("home"));
  const std::string mednafen = system.Program("games/mednafen");
  const std::string retroarch = system.Program("path/retroarch");
  const std::string cores = system.File("sys/usr/lib/x86_64-linux-gnu/libretro/");
  const std::string infos = system.File("sys/usr/share/libretro/info/");
  fs::create_directories(cores);
  fs::create_directories(infos);
  for (const Core& core : kCores) {
    test::WriteFile(cores + core.file + ".so", "core");
    test::WriteFile(infos + core.file + ".info",
                    std::string("display_name = \"") + core.displayName +
                        "\"\nsupported_extensions = \"" + core.extensions + "\"\n");
  }
  test::UseSeededProgramFolder(state_, home_);
  if (*GetParam().file)
    WriteProfileKey(state_, state_.appDir + kVisualsFile, "PointTo", "Skin", GetParam().file);

  host_.QueueAnswer(kIdYes);  // "Set them up now?"
  host_.QueueAnswer(kIdOk);   // "Added the following emulators:"
  std::string question;
  QImage offer;
  host_.SetMessageBoxObserver([&](QMessageBox& box) {
    if (!question.empty()) return;
    question = box.text().toStdString();
    QTimer::singleShot(0, &box, [&offer, box = QPointer<QMessageBox>(&box)] {
      if (box && box->isVisible()) offer = box->grab().toImage();
    });
  });
  QImage setupPicture;
  std::string emulatorShown;
  bool clicked = false;
  QTimer okWhenFilled;
  QObject::connect(&okWhenFilled, &QTimer::timeout, [&] {
    frmSetup* setup = test::OpenSetupDialog();
    if (!setup || clicked || offer.isNull()) return;
    clicked = true;
    auto* groups = setup->findChild<QComboBox*>("cmbGroup");
    auto* emulators = setup->findChild<QComboBox*>("cmbEmulator");
    ChooseWithKeys(*groups, groups->findText("Nintendo Entertainment System"));
    ChooseWithKeys(*emulators, emulators->findText(kNestopia));
    QCoreApplication::processEvents();
    emulatorShown = emulators->currentText().toStdString();
    setupPicture = setup->grab().toImage();
    test::Click(*setup->findChild<cGlCb*>("cGlCbOK"));
  });
  okWhenFilled.start(20);
  LoadWindow();
  ASSERT_TRUE(
      test::WaitFor([&] { return clicked && !test::OpenSetupDialog() && window->isEnabled(); }));

  // The offer names each core's emulator under its system, with RetroArch's program.
  for (const std::string& line :
       {"Nintendo Entertainment System: Mednafen - NES (" + mednafen + "), " + kNestopia + " (" +
            retroarch + ")",
        std::string("RetroArch - Nintendo - Virtual Boy (Beetle VB) (") + retroarch + ")",
        std::string("RetroArch - Nintendo - SNES / SFC (bsnes-mercury Performance) (") + retroarch +
            ")"})
    EXPECT_NE(question.find(line), std::string::npos) << line << "\n" << question;
  EXPECT_EQ(emulatorShown, kNestopia);
  test::KeepPicture(offer, GetParam(), "first-run-offer", 4);
  test::KeepPicture(setupPicture, GetParam(), "setup-retroarch-core", 40);
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, DiscoveryScreenTourTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const ::testing::TestParamInfo<SkinRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd
