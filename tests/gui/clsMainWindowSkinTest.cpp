// The skin on real widgets: the shipped skins applied to a main window, edit mode with
// Ctrl+right selection and keyboard nudging, dragging presses, and saving what is shown.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>
#include <fstream>

#include "DataFolders.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "Sanitizers.h"
#include "Screenshots.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "skin/SkinIniFile.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

// These are the names by which the skin files address the twelve buttons that SkinnedWindow
// creates.
const char* const kButtonNames[] = {"cGlCbProgram", "cGlCbEmulators", "cGlCbRoms",
                                    "cGlCbGo",      "cGlCbConfig",    "cGlCbPlugins",
                                    "cGlCbMedia",   "cGlCbDetails",   "cGlCbMyComputer",
                                    "cGlCbUpDir",   "cGlCbMinimize",  "cGlCbExit"};

// A main window with the objects a skin works on, painted and pressed through the skin.
class SkinnedWindow : public QWidget {
 public:
  // Creates every named child the skin looks up, including the rom list inside its picLvw
  // container and two hidden 12x12 icons, and creates the skin only after all of them.
  explicit SkinnedWindow(AppState& state) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window) {
    setObjectName("frmMain");
    for (const char* name : kButtonNames) (new cGlCb(this))->setObjectName(name);
    (new QWidget(this))->setObjectName("webDetails");
    auto* container = new QWidget(this);
    container->setObjectName("picLvw");
    auto* list = new QTreeWidget(container);
    list->setObjectName("lvwRoms");
    list->setHeaderLabels({"Rom Name", "Filename", "File size"});
    for (const char* rom : {"Aurora Drift (E)", "Basalt Knights (U)", "Copper Canyon Rally (J)"})
      new QTreeWidgetItem(list, {rom, QString(rom).left(6).toLower() + ".smc", "1 MB"});
    (new QLabel("Status", this))->setObjectName("lblStatus");
    for (const char* name : {"picWbIcon", "picFrmIcon"}) {
      auto* icon = new QWidget(this);
      icon->setObjectName(name);
      icon->resize(12, 12);
      icon->hide();
    }
    skin = new clsMainWindowSkin(state, *this);
  }

  clsMainWindowSkin* skin;

 protected:
  // The skin paints the whole window surface.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    skin->Paint(painter);
  }
  // A press that the skin does not take as a drag gets Qt's default handling.
  void mousePressEvent(QMouseEvent* event) override {
    if (!skin->SurfacePressed(*event)) QWidget::mousePressEvent(event);
  }
};

class MainWindowSkinTest : public ::testing::Test {
 protected:
  // Skins and pictures resolve from the source data folder, and AllowUncheckedMessages lets
  // messages through without queued answers.
  MainWindowSkinTest() : state(host) {
    test::GuiApp();
    host.AllowUncheckedMessages();
    state.appDir = std::string(ZD_SOURCE_DATA_DIR) + "/";
  }

  // Sends only a press, with no release.
  void Key(QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &press);
  }

  test::ScriptedHost host;
  AppState state;
};

TEST_F(MainWindowSkinTest, ShippedSkinsPlaceEveryObjectAndSizeTheWindow) {
  const std::string data = state.appDir;
  struct Row {
    const char* name;
    std::string file;
    QSize size;
  };
  // An empty file name loads the default skin.
  const Row rows[] = {{"default", "", {1120, 680}},
                      {"ember", data + "Skins/Ember/Ember.skn", {1120, 680}},
                      {"daylight", data + "Skins/Daylight/Daylight.skn", {880, 620}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SkinnedWindow window(state);
    window.skin->LoadSkin(row.file, false);
    window.show();
    EXPECT_EQ(window.size(), row.size);
    // Every layout object except the window itself must sit at its rectangle and be visible, and a
    // button's picture and caption must match the layout.
    for (const SkinObject& object : window.skin->Layout().objects) {
      if (object.kind == SkinObjectKind::MainWindow) continue;
      SCOPED_TRACE(object.name);
      QWidget* widget = window.skin->Object(QString::fromStdString(object.name));
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->geometry(),
                QRect(object.rect.left, object.rect.top, object.rect.width, object.rect.height));
      EXPECT_TRUE(widget->isVisible());
      if (auto* button = qobject_cast<cGlCb*>(widget)) {
        EXPECT_EQ(button->Picture().has_value(), object.showsPicture);
        EXPECT_EQ(button->Caption().toStdString(), object.button.caption);
      }
    }
    // The rom list fills its container.
    auto* list = window.findChild<QTreeWidget*>("lvwRoms");
    EXPECT_EQ(list->size(), window.skin->Object("picLvw")->size());
    EXPECT_FALSE(state.bSkinChanged);
    test::SaveScreenshot(window, std::string("skins-standin-") + row.name);
  }
}

TEST_F(MainWindowSkinTest, CtrlRightPressSelectsAndArrowKeysNudgeInEditMode) {
  SkinnedWindow window(state);
  window.skin->LoadSkin("", false);
  window.show();
  cGlCb* roms = window.findChild<cGlCb*>("cGlCbRoms");
  const QRect before = roms->geometry();

  // Outside edit mode the gesture selects nothing.
  test::SendMouse(*roms, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton,
                  Qt::ControlModifier);
  EXPECT_FALSE(window.skin->Editor().SelectionActive());

  // Edit mode shows the hidden icons.
  window.skin->SetEditMode(true);
  EXPECT_TRUE(window.findChild<QWidget*>("picWbIcon")->isVisible());
  // Releasing first makes the next press a fresh Ctrl+right press.
  test::SendMouse(*roms, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton,
                  Qt::ControlModifier);
  test::SendMouse(*roms, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton,
                  Qt::ControlModifier);
  ASSERT_EQ(window.skin->Editor().Selected(), "cGlCbRoms");

  // Ctrl+Shift+Alt+Right moves the left edge by 4 and the right edge by 8.
  Key(*roms, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(roms->geometry(), before.adjusted(4, 0, 8, 0));  // moved 4 and 4 wider
  EXPECT_TRUE(state.bSkinChanged);
  test::SaveScreenshot(window, "skins-standin-edit");

  // The rom list is selected through its container, by a press on the list.
  auto* list = window.findChild<QTreeWidget*>("lvwRoms");
  // A second Ctrl+right press on the selected button clears the selection.
  test::SendMouse(*roms, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton,
                  Qt::ControlModifier);
  EXPECT_FALSE(window.skin->Editor().SelectionActive());
  test::SendMouse(*list->viewport(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton,
                  Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(window.skin->Editor().Selected(), "picLvw");
  QWidget* container = window.skin->Object("picLvw");
  // Shift+Down on the list leaves it as tall as its container, so the list follows the container.
  Key(*list, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list->height(), container->height());

  window.skin->SetEditMode(false);
  EXPECT_FALSE(window.findChild<QWidget*>("picWbIcon")->isVisible());
}

TEST_F(MainWindowSkinTest, PressesOnTheFreeSurfaceDragOnlyInsideTheRectangle) {
  SkinnedWindow window(state);
  window.skin->LoadSkin("", false);  // the default skin drags by its title strip
  window.show();
  auto press = [&](QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    return window.skin->SurfacePressed(event);
  };
  // The drag strip covers y 20 but not y 40, and presses outside it return false.
  EXPECT_TRUE(press({300, 20}));
  EXPECT_FALSE(press({300, 40}));
  EXPECT_FALSE(press({300, 200}));
}

TEST_F(MainWindowSkinTest, SavingStoresWhatTheWindowShows) {
  test::TempDir dir;
  SkinnedWindow window(state);
  window.skin->LoadSkin(state.appDir + "Skins/Ember/Ember.skn", false);
  window.show();
  window.findChild<cGlCb*>("cGlCbGo")->move(30, 340);
  const std::string file = dir.File("moved.skn");
  ASSERT_TRUE(window.skin->SaveSkin(file));
  SkinIniFile saved(file);
  // The moved left edge is saved, the picture name is kept, and the format version is written as
  // 2.
  EXPECT_EQ(saved.Get("frmMain", "cGlCbGo_Left"), "30");
  EXPECT_EQ(saved.Get("frmMain", "cGlCbGo_Picture"), "btn-quicklinks.png");
  EXPECT_EQ(saved.Get("Format", "Version"), "2");
}

TEST_F(MainWindowSkinTest, AnimatedLoadsEndAtTheSkinsPlacesAndTheWindowTakesItsPicturesSize) {
  test::TempDir dir;
  test::WriteFile(dir.File("moved.skn"),
                  "[Format]\nVersion=2\n[frmMain]\nfrmMain_Picture=" + state.appDir +
                      "Skin/main.png\nfrmMain_Width=3000\nfrmMain_Height=1500\n"
                      "cGlCbProgram_Left=30\ncGlCbProgram_Top=60\ncGlCbProgram_Height=50\n"
                      "cGlCbProgram_Width=80\n");
  SkinnedWindow window(state);
  window.show();
  window.skin->LoadSkin(dir.File("moved.skn"), true);
  // The animation flag is clear again once LoadSkin returns, and the button is already at its
  // final place.
  EXPECT_FALSE(state.windowAnimation);
  EXPECT_EQ(window.findChild<cGlCb*>("cGlCbProgram")->geometry(), QRect(30, 60, 80, 50));
  EXPECT_TRUE(window.findChild<cGlCb*>("cGlCbProgram")->isVisible());
  // The window's own size keys have no lasting effect.
  EXPECT_EQ(window.size(), QSize(647, 490));
}

TEST_F(MainWindowSkinTest, SkinsMenuPopupPositionAndListBackground) {
  SkinnedWindow window(state);
  window.skin->LoadSkin("", false);
  QMenu* menu = window.skin->SkinsMenu();
  QStringList entries;
  for (QAction* action : menu->actions()) entries << (action->isSeparator() ? "-" : action->text());
  // The skins of the program folder by name, then the skin commands.
  EXPECT_EQ(entries, QStringList({"Default", "Daylight", "Ember", "-", "&Load Skin", "&Save Skin",
                                  "&Revert to default skin", "Download Skins!", "-",
                                  "Change S&ound scheme...", "-", "Edit current skin",
                                  "Defn. window moving rectangle", "Object properties window...",
                                  "Listview background", "Popupmenu position"}));
  // The last entry's submenu is the popup position menu; choosing entry 0 moves the check to it,
  // sets PopupAlign to 0 and marks the skin changed.
  QMenu* popup = menu->actions().last()->menu();
  ASSERT_NE(popup, nullptr);
  // The skin's own choice is checked and does not count as a change.
  EXPECT_TRUE(popup->actions()[2]->isChecked());
  EXPECT_FALSE(state.bSkinChanged);
  popup->actions()[0]->trigger();
  EXPECT_TRUE(popup->actions()[0]->isChecked());
  EXPECT_FALSE(popup->actions()[2]->isChecked());
  EXPECT_EQ(window.skin->Layout().PopupAlign, 0);
  EXPECT_TRUE(state.bSkinChanged);

  state.bSkinChanged = false;
  const std::string tile = state.appDir + "Skin/btn-roms.png";
  // The queued answer goes to the "Select image" dialog that entry 0 opens; entry 1 clears the
  // background path.
  host.AnswerDialog(tile);
  QMenu* listBackground = menu->actions()[entries.indexOf("Listview background")]->menu();
  ASSERT_NE(listBackground, nullptr);
  listBackground->actions()[0]->trigger();
  EXPECT_EQ(host.dialogRequests.back().title, "Select image");
  EXPECT_EQ(window.skin->Layout().ListviewBackgroundPath, tile);
  EXPECT_TRUE(state.bSkinChanged);
  listBackground->actions()[1]->trigger();
  EXPECT_EQ(window.skin->Layout().ListviewBackgroundPath, "");
}

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse() {
  // Reads VmSize from /proc/self/status, in kB; returns 0 if the line is not found.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return rlim_t{std::stoull(line.substr(7))} * 1024;
  return 0;
}

TEST_F(MainWindowSkinTest, AnObjectFarLargerThanTheWindowIsDrawnWithinTheWindow) {
  test::TempDir dir;
  test::WriteFile(dir.File("huge.skn"),
                  "[Format]\nVersion=2\n[frmMain]\ncGlCbProgram_Left=10\ncGlCbProgram_Top=10\n"
                  "cGlCbProgram_Width=32767\ncGlCbProgram_Height=32767\ncGlCbProgram_Picture=\n"
                  "cGlCbProgram_Caption=WWWW\ncGlCbProgram_TextPositionH=0\n"
                  "cGlCbProgram_TextPositionV=0\ncGlCbProgram_FontSize=20\n"
                  "cGlCbProgram_colourBackColour=#FFFFFF\ncGlCbProgram_Backcolor=#"
                  "FFFFFF\ncGlCbProgram_colourTextStdColour=#0\n"
                  "cGlCbProgram_UsePictures=False\n");
  // A button drawn whole at that size would take 4 GiB; the limit turns such a drawing into
  // a failed one instead of a machine out of memory.
  if (test::kAddressSanitizer) GTEST_SKIP() << "the address space cannot be limited under ASan";
  // The limit is the current use plus 1 GiB, and it is restored once the window is destroyed.
  rlimit before{};
  ::getrlimit(RLIMIT_AS, &before);
  rlimit limited = before;
  limited.rlim_cur = AddressSpaceInUse() + (rlim_t{1} << 30);
  ::setrlimit(RLIMIT_AS, &limited);
  QImage shot;
  {
    SkinnedWindow window(state);
    window.skin->LoadSkin(dir.File("huge.skn"), false);
    window.show();
    shot = window.grab().toImage();
  }
  ::setrlimit(RLIMIT_AS, &before);
  // The button's white face with its black caption at the top left, inside the window.
  int dark = 0, light = 0;
  // Counts dark and light pixels in a 70x30 patch at the button's top left; more than 20 of each
  // means both the face and the caption were drawn.
  for (int y = 10; y < 40; ++y) {
    for (int x = 10; x < 80; ++x) {
      dark += qGray(shot.pixel(x, y)) < 64;
      light += qGray(shot.pixel(x, y)) > 192;
    }
  }
  EXPECT_GT(dark, 20);
  EXPECT_GT(light, 20);
}
}  // namespace
}  // namespace zd
