/*
 * Drives cGlCb through synthetic mouse, key and focus events and through grabs of its rendering.
 * EventLog turns each of the button's signals into a string, so a test compares the exact sequence
 * an input caused, and Take empties the log between steps. The look tests build a 40x30 button
 * with four set colours and a 20x10 picture that is half magenta, then read pixels at known points
 * in each state. The property tests check which values SaveProperties writes and that
 * LoadProperties brings them back, and they cover the access key, auto size, auto colour and the
 * focus underline.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>
#include <cmath>

#include "GuiInput.h"
#include "GuiTestApp.h"
#include "widgets/cGlCb.h"
#include "widgets/modSystemColours.h"

namespace zd {
namespace {

using test::SendKey;
using test::SendMouse;

// Every test here needs the application object.
class cGlCbTest : public ::testing::Test {
 protected:
  // A QApplication must exist before any widget is built; the two aliases give the look tests and
  // the property tests their own suite names on this same fixture.
  void SetUp() override { test::GuiApp(); }
};
using cGlCbLook = cGlCbTest;
using cGlCbProperties = cGlCbTest;

// Records the six events in the order they come.
class EventLog {
 public:
  // The three mouse signals carry a button, a shift state and a position, and each is logged as
  // "name button shift x,y", for example "MouseDown 1 0 6,6".
  explicit EventLog(cGlCb& button) {
    QObject::connect(&button, &cGlCb::Click, [this] { events << "Click"; });
    QObject::connect(&button, &cGlCb::MouseEnter, [this] { events << "MouseEnter"; });
    QObject::connect(&button, &cGlCb::MouseExit, [this] { events << "MouseExit"; });
    // Returns a new lambda for each name, so one formatter serves the three signals that share
    // that signature.
    auto mouse = [this](const char* name) {
      return [this, name](int b, int s, int x, int y) {
        events << QString("%1 %2 %3 %4,%5").arg(name).arg(b).arg(s).arg(x).arg(y);
      };
    };
    QObject::connect(&button, &cGlCb::MouseDown, mouse("MouseDown"));
    QObject::connect(&button, &cGlCb::MouseUp, mouse("MouseUp"));
    QObject::connect(&button, &cGlCb::MouseMove, mouse("MouseMove"));
  }
  // Hands back everything since the last Take and clears the log, so each expectation sees only
  // what the latest input caused.
  QStringList Take() {
    QStringList taken = events;
    events.clear();
    return taken;
  }
  QStringList events;
};

// kInside lies within both button sizes used here (60x24 and 40x30), and kOutside lies beyond
// both.
constexpr QPoint kInside(6, 6);
constexpr QPoint kOutside(200, 200);

// A move with no button changing; held gives the buttons that are down during the move, which is
// how a drag is made.
void MoveTo(cGlCb& button, QPoint at, Qt::MouseButtons held = Qt::NoButton) {
  SendMouse(button, QEvent::MouseMove, at, Qt::NoButton, held);
}

TEST_F(cGlCbTest, PressDragAwayComeBackAndReleaseClicks) {
  cGlCb button;
  button.resize(60, 24);
  EventLog log(button);

  MoveTo(button, kInside);
  // The first move inside reports MouseEnter before MouseMove, and the button field is 0 because
  // nothing is held.
  EXPECT_EQ(log.Take(), QStringList({"MouseEnter", "MouseMove 0 0 6,6"}));
  EXPECT_EQ(button.ButtonState(), cGlCb::kOver);

  SendMouse(button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  // The left button logs as 1 and no modifier as shift 0.
  EXPECT_EQ(log.Take(), QStringList({"MouseDown 1 0 6,6"}));
  EXPECT_EQ(button.ButtonState(), cGlCb::kPressedOver);

  MoveTo(button, kOutside, Qt::LeftButton);
  EXPECT_EQ(log.Take(), QStringList({"MouseExit"}));
  // Dragged out while held, the state drops to kRest; there is no separate pressed-away state.
  EXPECT_EQ(button.ButtonState(), cGlCb::kRest);
  MoveTo(button, kOutside + QPoint(5, 5), Qt::LeftButton);
  EXPECT_EQ(log.Take(), QStringList()) << "leaving is told once";

  MoveTo(button, QPoint(7, 8), Qt::LeftButton);
  // Coming back with the button still held brings back kPressedOver, and the move now logs button
  // 1.
  EXPECT_EQ(log.Take(), QStringList({"MouseEnter", "MouseMove 1 0 7,8"}));
  EXPECT_EQ(button.ButtonState(), cGlCb::kPressedOver);

  SendMouse(button, QEvent::MouseButtonRelease, QPoint(7, 8), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(log.Take(), QStringList({"Click", "MouseUp 1 0 7,8"})) << "Click comes before MouseUp";
  EXPECT_EQ(button.ButtonState(), cGlCb::kOver);
}

TEST_F(cGlCbTest, ReleasingAwayFromTheButtonDoesNotClick) {
  cGlCb button;
  button.resize(60, 24);
  EventLog log(button);
  MoveTo(button, kInside);
  SendMouse(button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  MoveTo(button, kOutside, Qt::LeftButton);
  log.Take();
  SendMouse(button, QEvent::MouseButtonRelease, kOutside, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(log.Take(), QStringList());
  EXPECT_EQ(button.ButtonState(), cGlCb::kRest);
}

// The right press carries Control, which logs as shift 2; no Click appears among the four logged
// events, so the second press cancelled the click.
TEST_F(cGlCbTest, ARightPressBeforeTheLeftReleaseCancelsTheClick) {
  cGlCb button;
  button.resize(60, 24);
  EventLog log(button);
  MoveTo(button, kInside);
  log.Take();
  SendMouse(button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  SendMouse(button, QEvent::MouseButtonPress, kInside, Qt::RightButton,
            Qt::LeftButton | Qt::RightButton, Qt::ControlModifier);
  SendMouse(button, QEvent::MouseButtonRelease, kInside, Qt::RightButton, Qt::LeftButton);
  SendMouse(button, QEvent::MouseButtonRelease, kInside, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(log.Take(), QStringList({"MouseDown 1 0 6,6", "MouseDown 2 2 6,6", "MouseUp 2 0 6,6",
                                     "MouseUp 1 0 6,6"}));
}

// Key repeats arrive as release and press pairs marked autorepeat; none of them clicks, and only
// the final real release does.
TEST_F(cGlCbTest, HoldingSpaceClicksOnceOnRelease) {
  cGlCb button;
  button.resize(60, 24);
  EventLog log(button);
  SendKey(button, QEvent::KeyPress, Qt::Key_Space, false, " ");
  for (int i = 0; i < 3; ++i) {
    SendKey(button, QEvent::KeyRelease, Qt::Key_Space, true, " ");
    SendKey(button, QEvent::KeyPress, Qt::Key_Space, true, " ");
  }
  EXPECT_EQ(log.Take(), QStringList());
  SendKey(button, QEvent::KeyRelease, Qt::Key_Space, false, " ");
  EXPECT_EQ(log.Take(), QStringList({"Click"}));
  EXPECT_EQ(button.ButtonState(), cGlCb::kRest) << "the state before the key comes back";

  // Return clicks on its press, with no release needed.
  SendKey(button, QEvent::KeyPress, Qt::Key_Return, false, "\r");
  EXPECT_EQ(log.Take(), QStringList({"Click"}));
}

// The log stays empty and the state stays kRest for every mouse and key input.
TEST_F(cGlCbTest, ADisabledButtonIgnoresMouseAndKeys) {
  cGlCb button;
  button.resize(60, 24);
  button.SetEnabled(false);
  EventLog log(button);
  MoveTo(button, kInside);
  SendMouse(button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  SendMouse(button, QEvent::MouseButtonRelease, kInside, Qt::LeftButton, Qt::NoButton);
  SendKey(button, QEvent::KeyPress, Qt::Key_Space, false, " ");
  SendKey(button, QEvent::KeyRelease, Qt::Key_Space, false, " ");
  SendKey(button, QEvent::KeyPress, Qt::Key_Return, false, "\r");
  EXPECT_EQ(log.Take(), QStringList());
  EXPECT_EQ(button.ButtonState(), cGlCb::kRest);
}

// ---- the look ----------------------------------------------------------------------------

constexpr uint32_t kBack = 0x00302010;  // stored as 0x00BBGGRR
constexpr uint32_t kHighlight = 0x00E0F0FF;
constexpr uint32_t kLowLight = 0x00102040;
constexpr uint32_t kIgnore = 0x00FF00FF;  // magenta
const QColor kPictureColour(100, 150, 200);

// Turns a stored 0x00BBGGRR value into the QColor that the grabs are compared against.
QColor Colour(uint32_t stored) { return ColourFromValue(stored); }

// ForceRedraw makes the grab show the current state, and RGB32 lets both pixel reads and
// whole-image equality ignore format differences.
QImage Grab(cGlCb& button) {
  button.ForceRedraw();
  return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A 20x10 picture: the left half magenta (the ignore colour), the right half a colour.
QImage TestPicture() {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 255));
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) picture.setPixelColor(x, y, kPictureColour);
  return picture;
}

// Every look test starts from this 40x30 button; auto dim, captions and extra pictures are set per
// test.
std::unique_ptr<cGlCb> LookButton() {
  auto button = std::make_unique<cGlCb>();
  button->resize(40, 30);
  button->SetColourBackColour(kBack);
  button->SetColourHighlight(kHighlight);
  button->SetColourLowLight(kLowLight);
  button->SetColourIgnore(kIgnore);
  button->SetPicture(TestPicture());
  return button;
}

// Gives the channel value the tests expect for a dimmed or brightened pixel: round to nearest, and
// anything above 254 becomes 255. For example 200 * 1.2 = 240, and 100 * 0.9 = 90.
int Scaled(int channel, float factor) {
  int value = static_cast<int>(std::nearbyint(static_cast<float>(channel) * factor));
  return value > 254 ? 255 : value;
}

TEST_F(cGlCbLook, EachStateHasItsBevelAndAutoDimImage) {
  auto button = LookButton();
  button->SetAutoDim(true);
  // The picture is centred: x = round(40/2 - 20/2) = 10, y = round(30/2 - 10/2) = 10.
  const QPoint ignored(12, 12);
  // The picture covers x 10..29 and y 10..19, and its coloured half starts at x 20, so (25,12) is
  // coloured and (12,12) is magenta.
  const QPoint coloured(25, 12);

  const QImage rest = Grab(*button);
  EXPECT_EQ(rest.pixelColor(0, 0), Colour(kBack)) << "no bevel at rest";
  EXPECT_EQ(rest.pixelColor(39, 29), Colour(kBack));
  EXPECT_EQ(rest.pixelColor(coloured), kPictureColour);
  EXPECT_EQ(rest.pixelColor(ignored), QColor(255, 0, 255));

  // Hovering draws a raised bevel: light on the top and left, dark on the right and bottom.
  MoveTo(*button, kInside);
  const QImage over = Grab(*button);
  EXPECT_EQ(over.pixelColor(0, 15), Colour(kHighlight)) << "raised: left side light";
  EXPECT_EQ(over.pixelColor(15, 0), Colour(kHighlight)) << "raised: top side light";
  EXPECT_EQ(over.pixelColor(39, 15), Colour(kLowLight)) << "raised: right side dark";
  EXPECT_EQ(over.pixelColor(15, 29), Colour(kLowLight)) << "raised: bottom side dark";
  // Auto dim brightens a hovered picture by 1.2, giving (120,180,240).
  EXPECT_EQ(over.pixelColor(coloured),
            QColor(Scaled(100, 1.2f), Scaled(150, 1.2f), Scaled(200, 1.2f)));
  EXPECT_EQ(over.pixelColor(ignored), QColor(255, 0, 255)) << "the ignore colour never changes";

  SendMouse(*button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  const QImage pressed = Grab(*button);
  EXPECT_EQ(pressed.pixelColor(0, 15), Colour(kLowLight)) << "sunken: left side dark";
  EXPECT_EQ(pressed.pixelColor(39, 15), Colour(kHighlight)) << "sunken: right side light";
  // Pressing darkens the picture by 0.9, giving (90,135,180).
  EXPECT_EQ(pressed.pixelColor(coloured),
            QColor(Scaled(100, 0.9f), Scaled(150, 0.9f), Scaled(200, 0.9f)));
  EXPECT_EQ(pressed.pixelColor(ignored), QColor(255, 0, 255));

  MoveTo(*button, kOutside, Qt::LeftButton);
  EXPECT_EQ(Grab(*button), rest) << "dragged away: back at rest";
}

// With auto dim off, the over and down pictures replace the main picture in their states, read at
// (12,12).
TEST_F(cGlCbLook, StatePicturesReplaceThePictureWhenAutoDimIsOff) {
  auto button = LookButton();
  QImage over(20, 10, QImage::Format_RGB32);
  over.fill(Qt::green);
  QImage down(20, 10, QImage::Format_RGB32);
  down.fill(Qt::blue);
  button->SetPictureOver(over);
  button->SetPictureDown(down);
  MoveTo(*button, kInside);
  EXPECT_EQ(Grab(*button).pixelColor(12, 12), QColor(Qt::green));
  SendMouse(*button, QEvent::MouseButtonPress, kInside, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(Grab(*button).pixelColor(12, 12), QColor(Qt::blue));

  button->SetUsePictures(false);  // then the one picture shows in every state
  // (25,12) shows the main picture's colour even while pressed.
  EXPECT_EQ(Grab(*button).pixelColor(25, 12), kPictureColour);
}

// Always-draw-bevel makes a resting button grab equal to a hovered one; both buttons have auto dim
// on and the same caption.
TEST_F(cGlCbLook, AlwaysDrawBevelMakesRestLookLikeHover) {
  auto resting = LookButton();
  resting->SetAutoDim(true);
  resting->SetCaption("Go");
  resting->SetAlwaysDrawBevel(true);
  auto hovered = LookButton();
  hovered->SetAutoDim(true);
  hovered->SetCaption("Go");
  MoveTo(*hovered, kInside);
  EXPECT_EQ(Grab(*resting), Grab(*hovered));
}

// With an empty picture, even a hovered button with a caption grabs as a plain fill of the back
// colour.
TEST_F(cGlCbLook, APictureWithoutImageLeavesOnlyTheBackground) {
  auto button = LookButton();
  button->SetCaption("Hidden");
  button->SetPicture(QImage());
  MoveTo(*button, kInside);
  QImage blank(40, 30, QImage::Format_RGB32);
  blank.fill(Colour(kBack));
  EXPECT_EQ(Grab(*button), blank) << "no frame, no caption";
}

// With pictures off, the caption must change at least one pixel away from the back colour, and
// hovering still draws the light left edge.
TEST_F(cGlCbLook, WithoutPictureTheFrameAndCaptionStillShow) {
  cGlCb button;
  button.resize(60, 24);
  button.SetColourBackColour(kBack);
  button.SetColourTextStdColour(0x00FFFFFF);
  button.SetColourHighlight(kHighlight);
  button.SetUsePictures(false);
  button.SetCaption("Play");
  const QImage rest = Grab(button);
  bool captionDrawn = false;
  for (int y = 0; y < rest.height() && !captionDrawn; ++y)
    for (int x = 0; x < rest.width(); ++x)
      captionDrawn = captionDrawn || rest.pixelColor(x, y) != Colour(kBack);
  EXPECT_TRUE(captionDrawn);
  MoveTo(button, kInside);
  EXPECT_EQ(Grab(button).pixelColor(0, 10), Colour(kHighlight));
}

// SetEnabled(false) leaves the rendering unchanged.
TEST_F(cGlCbLook, DisabledLooksTheSame) {
  auto enabled = LookButton();
  auto disabled = LookButton();
  disabled->SetEnabled(false);
  EXPECT_EQ(Grab(*enabled), Grab(*disabled));
}

// ---- properties ---------------------------------------------------------------------------

TEST_F(cGlCbProperties, DefaultsAreNotSavedAndSavedValuesComeBack) {
  // The buttons get a parent container.
  QWidget container;
  cGlCb fresh(&container);
  // A new button's hover text colour (dark blue) differs from its saved default, the text
  // colour, so it is the one value stored.
  EXPECT_EQ(fresh.SaveProperties().keys(), QStringList({"colourTextOverColour"}));

  cGlCb button(&container);
  button.SetCaption("&Exit");
  button.SetColourTextStdColour(0x00112233);
  button.SetColourTextOverColour(0x00112233);  // equal to the text colour: its default
  button.SetUseBevels(false);
  button.SetTextPositionV(3);
  button.SetAutoDim(true);
  const QVariantMap saved = button.SaveProperties();
  // Only values that differ from their defaults are stored, listed in sorted key order;
  // colourTextOverColour is missing because it now equals the text colour.
  EXPECT_EQ(saved.keys(), QStringList({"AutoDim", "Caption", "TextPositionV", "UseBevels",
                                       "colourTextStdColour"}));

  cGlCb loaded(&container);
  loaded.LoadProperties(saved);
  EXPECT_EQ(loaded.Caption(), "&Exit");
  // The access key is the letter after the ampersand, upper-cased.
  EXPECT_EQ(loaded.AccessKey(), QChar('E'));
  EXPECT_EQ(loaded.colourTextOverColour(), 0x00112233u);
  EXPECT_FALSE(loaded.UseBevels());
  EXPECT_EQ(loaded.TextPositionV(), 3);
  EXPECT_TRUE(loaded.AutoDim());
  // Keys that were never saved come back as defaults: a white highlight and kColourButtonFace for
  // the back colour.
  EXPECT_EQ(loaded.colourHighlight(), 0x00FFFFFFu);
  EXPECT_EQ(loaded.colourBackColour(), kColourButtonFace);
}

// A trailing ampersand has no letter after it, so the key is null; "Sa&ve" gives 'V'.
TEST_F(cGlCbProperties, AnAmpersandAtTheEndGivesNoAccessKey) {
  cGlCb button;
  button.SetCaption("Save &");
  EXPECT_TRUE(button.AccessKey().isNull());
  button.SetCaption("Sa&ve");
  EXPECT_EQ(button.AccessKey(), QChar('V'));
}

// With bevels, auto size adds 2 to each dimension of the picture, so 20x10 becomes 22x12; without
// bevels, setting the picture again gives exactly 20x10.
TEST_F(cGlCbProperties, AutoSizeFitsThePictureAndItsFrame) {
  cGlCb button;
  button.SetPicture(TestPicture());
  button.SetAutoSize(true);
  EXPECT_EQ(button.size(), QSize(22, 12));
  button.SetUseBevels(false);
  button.SetPicture(TestPicture());
  EXPECT_EQ(button.size(), QSize(20, 10));
}

// The container's colour (0x12,0x34,0x56) is stored back to front as 0x00563412, and turning auto
// colour off restores the earlier 0x80.
TEST_F(cGlCbProperties, AutoColourTakesTheContainersColourAndGivesItBack) {
  QWidget container;
  QPalette colours = container.palette();
  colours.setColor(container.backgroundRole(), QColor(0x12, 0x34, 0x56));
  container.setPalette(colours);
  cGlCb button(&container);
  button.SetColourBackColour(0x00000080);
  button.SetAutoColour(true);
  EXPECT_EQ(button.colourBackColour(), 0x00563412u);
  button.SetAutoColour(false);
  EXPECT_EQ(button.colourBackColour(), 0x00000080u);

  // A button without a container refuses auto colour, stays off and sends exactly one warning with
  // style 48 through the sink.
  cGlCb alone;
  std::vector<std::pair<std::string, int>> warnings;
  alone.SetMessageSink(
      [&](const std::string& text, int style) { warnings.emplace_back(text, style); });
  alone.SetAutoColour(true);
  EXPECT_FALSE(alone.AutoColour());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].first,
            "Sorry, AutoColour can't be changed, because the container doesn't support a BackColor "
            "property!");
  EXPECT_EQ(warnings[0].second, 48);
}

// With underline-on-focus off, gaining focus removes the font's own underline, and losing focus
// does not bring it back.
TEST_F(cGlCbProperties, TheFocusUnderlineGoesWithTheFocus) {
  QWidget window;
  cGlCb button(&window);
  QFont font = button.CaptionFont();
  font.setUnderline(true);
  button.SetCaptionFont(font);
  button.SetUseUnderlineOnFocus(false);
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(&button, &in);
  EXPECT_FALSE(button.CaptionFont().underline());
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(&button, &out);
  EXPECT_FALSE(button.CaptionFont().underline()) << "and it stays off";
}

}  // namespace
}  // namespace zd
