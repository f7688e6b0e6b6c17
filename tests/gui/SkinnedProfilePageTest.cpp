// A rom's option page (Configure on a shipped profile) wears the skin's colours in every shipped
// skin, so that a dark skin does not show a white page; the profile file itself is left as it
// is, and the colours leave with the page. With ZD_SCREENSHOT_DIR set, the page is saved there
// as a picture.
#include <gtest/gtest.h>

#include <QVariantMap>
#include <QWebEnginePage>
#include <algorithm>
#include <regex>
#include <string>

#include "DemoHomeWindow.h"
#include "GuiInput.h"
#include "GuiTestApp.h"
#include "ShippedSkins.h"
#include "app/frmMain.h"
#include "app/frmMainConfigure.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/HtmlView.h"
#include "widgets/cGlCb.h"

namespace zd {
namespace {

using test::SkinRow;
using test::WaitFor;

constexpr char kRom[] = "brickyard bob.nes";
constexpr char kOtherRom[] = "neon drift.pce";
constexpr int kGroupNes = 4;

// The computed colours of the page's parts, as "#rrggbb".
constexpr char kShownColoursScript[] = R"JS(
(function() {
  function hex(colour) {
    var parts = colour.match(/[0-9.]+/g).slice(0, 3);
    return '#' + parts.map(function(n) { return ('0' + (+n).toString(16)).slice(-2); }).join('');
  }
  function shown(selector, property) {
    var element = document.querySelector(selector);
    return element ? hex(getComputedStyle(element)[property]) : '';
  }
  var ground = getComputedStyle(document.body).backgroundColor;
  return {ground: /^rgba\(.*, 0\)$/.test(ground) ? 'none' : hex(ground),
          text: shown('body', 'color'), label: shown('label', 'color'),
          panel: shown('fieldset', 'backgroundColor'), list: shown('select', 'backgroundColor'),
          listText: shown('select', 'color')};
})())JS";

// The value "#rrggbb" of `--name` in a skin's palette.css; "" when it has none.
std::string PaletteColour(const std::string& palette, const std::string& name) {
  std::smatch found;
  const std::regex pattern("--" + name + R"(\s*:\s*(#[0-9a-fA-F]{6})\s*;)");
  return std::regex_search(palette, found, pattern)
             ? QString::fromStdString(found[1].str()).toLower().toStdString()
             : "";
}

class SkinnedProfilePageTest : public ::testing::TestWithParam<SkinRow>,
                               public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome();
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    profile = home_.File("HtmlProfiles/fceux.htm");
    state_.setup.emulatorLists.resize(std::max<size_t>(state_.setup.emulatorLists.size(), 21));
    state_.setup.emulatorLists[kGroupNes].Emulators = {
        Emulator{"FCEUX", "/bin/true", "true", "%params% %rompath%%rom%", profile}};
    state_.setup.emulatorLists[kGroupNes].DefaultEmulator = 0;
  }
  void TearDown() override { CloseWindow(); }

  QVariantMap ShownColours() {
    QVariantMap answer;
    bool answered = false;
    window->webDetails()->page()->runJavaScript(kShownColoursScript, [&](const QVariant& result) {
      answer = result.toMap();
      answered = true;
    });
    EXPECT_TRUE(WaitFor([&] { return answered; }));
    return answer;
  }
  // Shows `page` in the pane and waits for it.
  void ShowPlainPage(const std::string& page) {
    bool loaded = false;
    QMetaObject::Connection done = QObject::connect(
        window->webDetails(), &HtmlView::navigationComplete, [&loaded](bool ok) { loaded = ok; });
    window->webDetails()->Navigate(page);
    EXPECT_TRUE(WaitFor([&] { return loaded; }));
    QObject::disconnect(done);
  }

  std::string profile;
};

TEST_P(SkinnedProfilePageTest, TheOptionPageWearsTheSkinAndLeavesTheProfileAsItIs) {
  const std::string profileBefore = test::ReadFile(profile);
  const std::string palette = test::ReadFile(state_.SkinFolder + "web/palette.css");
  ASSERT_FALSE(PaletteColour(palette, "bg").empty());
  ASSERT_TRUE(ChooseRomWithEmulator(kRom));
  test::Click(*window->Button("cGlCbConfig"));
  ASSERT_TRUE(window->Configure().PageWatched());

  const QVariantMap shown = ShownColours();
  struct Part {
    const char* what;
    const char* variable;  // the palette colour it shows
  } parts[] = {{"ground", "bg"},     {"text", "text"},      {"label", "text"},
               {"panel", "surface"}, {"list", "surface-2"}, {"listText", "text"}};
  for (const Part& part : parts) {
    SCOPED_TRACE(part.what);
    EXPECT_EQ(shown.value(part.what).toString().toStdString(),
              PaletteColour(palette, part.variable));
  }
  // In a dark skin light text on a dark page, in the light skin the other way round.
  const QColor ground(shown.value("ground").toString()), text(shown.value("text").toString());
  EXPECT_EQ(ground.lightnessF() > 0.5, GetParam().light) << ground.name().toStdString();
  EXPECT_GT(std::abs(text.lightnessF() - ground.lightnessF()), 0.5);

  WaitFor([] { return false; }, 600);  // the page paints after its load ends
  const QImage picture = window->webDetails()->grab().toImage();
  // What the person sees: the page's ground in the corner, not white in a dark skin.
  const QColor corner = picture.pixelColor(picture.width() - 6, picture.height() - 6);
  EXPECT_EQ(corner.lightnessF() > 0.5, GetParam().light) << corner.name().toStdString();
  test::KeepPicture(picture, GetParam(), "option-page");
  test::KeepPicture(window->grab().toImage(), GetParam(), "option-page-window", 50);

  // Leaving the page saves the options; the profile file is never written.
  ASSERT_TRUE(SelectAndWait(RowNamed(kOtherRom)));
  EXPECT_FALSE(window->Configure().PageWatched());
  EXPECT_EQ(test::ReadFile(profile), profileBefore);
  // The skin's colours went with the page: a page without colours of its own has none.
  const std::string plain = home_.File("plain.htm");
  test::WriteFile(plain, "<html><body><p>plain</p></body></html>");
  ShowPlainPage(plain);
  EXPECT_EQ(ShownColours().value("ground").toString().toStdString(), "none");
}

// A profile with colours of its own keeps them: the skin's stand beneath the page's rules.
TEST_P(SkinnedProfilePageTest, AProfileWithColoursOfItsOwnKeepsThem) {
  test::WriteFile(profile,
                  "<html><head><!--\n[Zephyrdeck Info]\nName=FCEUX\nMode=1\n-->\n"
                  "<style>:root { --bg: #123456; } body { background: var(--bg); color: #fedcba; }"
                  "</style></head><body><form><label><input type='checkbox' name='chkSound' "
                  "value='-sound'>Sound</label><select name='cmbSpeed'><option>1</option>"
                  "</select><fieldset></fieldset></form></body></html>");
  ASSERT_TRUE(ChooseRomWithEmulator(kRom));
  test::Click(*window->Button("cGlCbConfig"));
  ASSERT_TRUE(window->Configure().PageWatched());
  const QVariantMap shown = ShownColours();
  EXPECT_EQ(shown.value("ground").toString().toStdString(), "#123456");
  EXPECT_EQ(shown.value("text").toString().toStdString(), "#fedcba");
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinnedProfilePageTest,
                         ::testing::ValuesIn(test::kShippedSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
