// The shipped templates filled in and shown in the real HTML view at the pane's built-in size.
// With ZD_SCREENSHOT_DIR set, each page is also saved there as a picture to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "DataFolders.h"
#include "GuiTestApp.h"
#include "IdentifyFixtures.h"
#include "Screenshots.h"
#include "TempDir.h"
#include "details/modDetailsPage.h"
#include "details/modDriveSummary.h"
#include "details/modItemDetails.h"
#include "details/modListEntryFields.h"
#include "details/modTemplateText.h"
#include "emulators/modEmulatorMenu.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using test::WaitFor;

// Ends with a slash, so template names are appended to it directly; it is both where templates are
// read from and the web folder handed to the page builders in `Context`.
const std::string kWebFolder = std::string(ZD_SOURCE_DATA_DIR) + "/web/";

std::string Template(const std::string& name) { return test::ReadFile(kWebFolder + name); }

// A small picture standing in for a rom's screenshot.
void WriteScreenshot(const std::string& path) {
  // 256 wide on purpose: `ARomWithItsScreenshot` expects the loaded image's `naturalWidth` to be
  // 256, so changing the size here breaks that check.
  QImage image(256, 224, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QColor(92, 148, 252));
  painter.fillRect(QRect(0, 176, 256, 48), QColor(200, 76, 12));
  painter.fillRect(QRect(60, 120, 24, 56), QColor(0, 168, 0));
  painter.fillRect(QRect(150, 40, 60, 20), QColor(252, 252, 252));
  // Painting is ended before saving, so the file holds the finished drawing.
  painter.end();
  // A failed ASSERT inside this void helper returns only from the helper, so the calling test goes
  // on and fails later on the missing picture.
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

class DetailsPagesTest : public ::testing::Test {
 protected:
  // The view is sized like the details pane, and every finished navigation bumps `completed`.
  // `Show` and `TheWelcomePageAsItStands` wait on that counter.
  void SetUp() override {
    test::GuiApp();
    view = std::make_unique<HtmlView>();
    view->resize(345, 251);
    view->show();
    // A counter, not a flag: a waiter snapshots it first, so a completion left over from an
    // earlier page cannot satisfy a new wait.
    QObject::connect(view.get(), &HtmlView::navigationComplete, [this](bool) { ++completed; });
  }

  // Shows a built page and waits until it is loaded and painted.
  void Show(const std::string& name, const std::string& page) {
    std::string path = folder.File(name + ".htm");
    test::WriteFile(path, page);
    // Snapshot taken before `Navigate`, so only a completion after this navigation ends the wait.
    int before = completed;
    view->Navigate(path);
    ASSERT_TRUE(WaitFor([&] { return completed > before; })) << name;
    // The condition never holds, so `WaitFor` runs its whole 400 ms, giving the loaded page time
    // to paint before the picture.
    WaitFor([] { return false; }, 400);  // let the page paint
    test::SaveScreenshot(*view, name);
  }

  // `runJavaScript` answers through a callback, so this waits on `done`. If it times out, `answer`
  // stays an empty QVariant, which reads as "" or 0 in the checks.
  QVariant Script(const QString& script) {
    QVariant answer;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant& result) {
      answer = result;
      done = true;
    });
    WaitFor([&] { return done; });
    return answer;
  }

  // The page's own stylesheets were found through the skin path token.
  void ExpectStyled() {
    // The page can only get this non-default background if its stylesheet links, built from the
    // web folder, resolved.
    EXPECT_EQ(Script("getComputedStyle(document.body).backgroundColor").toString(),
              "rgb(6, 8, 14)");
  }

  DetailsRequest Rom() {
    DetailsRequest request;
    request.fileName = "Super Mario World (U).smc";
    request.romName = "Super Mario World";
    request.emulatorName = "Snes9X";
    // 524800 bytes in all: 524288 plus 512.
    request.sizeBytes = 524288 + 512;
    request.groupNumber = 6;
    return request;
  }

  // `screenshotExists` decides whether the page carries an `img.shot` or a `.noshot` placeholder,
  // as the two rom tests check.
  DetailsContext Context(bool screenshotExists) {
    DetailsContext context;
    context.webFolder = kWebFolder;
    context.consoleName = "Super Nintendo Entertainment System";
    context.screenshotExists = screenshotExists;
    return context;
  }

  test::TempDir folder;
  std::unique_ptr<HtmlView> view;
  int completed = 0;
};

TEST_F(DetailsPagesTest, ARomWithItsScreenshot) {
  // A space and '#' in the folder, and a space and '%' in the file name, are characters a URL
  // treats specially. A `naturalWidth` of 256 shows the image path still loaded.
  std::filesystem::create_directories(folder.Path() / "shots #1");
  DetailsRequest request = Rom();
  request.screenshotPath = folder.File("shots #1/smw 100%.png");
  WriteScreenshot(request.screenshotPath);
  Show("rom-with-screenshot", BuildDetailsPage(Template(kDetailsTemplate), request, Context(true)));
  ExpectStyled();
  EXPECT_EQ(Script("document.querySelector('img.shot').naturalWidth").toInt(), 256);
  EXPECT_EQ(Script("document.querySelectorAll('.noshot').length").toInt(), 0);
  EXPECT_EQ(Script("document.querySelector('h1').textContent").toString(), "Super Mario World");
}

TEST_F(DetailsPagesTest, ARomWithoutScreenshotAndWithAnAsteriskName) {
  DetailsRequest request = Rom();
  // A name of "*" with no emulator chosen must bring the notes about asterisk-marked roms.
  request.romName = "*";
  request.emulatorName = kNoEmulatorSelected;
  Show("rom-without-screenshot",
       BuildDetailsPage(Template(kDetailsTemplate), request, Context(false)));
  ExpectStyled();
  // Without a screenshot there is no `img` element at all, and exactly one placeholder.
  EXPECT_EQ(Script("document.querySelectorAll('img').length").toInt(), 0);
  EXPECT_EQ(Script("document.querySelectorAll('.noshot').length").toInt(), 1);
  EXPECT_TRUE(Script("document.querySelector('.notes').textContent")
                  .toString()
                  .contains("highlights these roms with an asterisk"));
}

TEST_F(DetailsPagesTest, ATextFileHoldingAPageShowsItAsText) {
  DetailsRequest request = Rom();
  request.fileName = "readme.txt";
  // Markup in both the name and the text file must come out as text. The title staying unchanged
  // shows no script ran, no `script` or `b` element appears, and the `pre` keeps the literal tags.
  request.romName = "<script>document.title='run'</script>Readme";
  request.sizeBytes = 1843;
  request.groupNumber = 10;
  request.emulatorName = kNoEmulatorSelected;
  // CRLF line endings, as a text file from another system would have.
  request.commentsHtml = TextFileComments(
      "SUPER MARIO WORLD\r\n=================\r\n\r\nControls: B jump, Y run.\r\n"
      "<script>document.title='run'</script>\r\n<b>Not bold</b> 100% safe\r\n");
  DetailsContext context = Context(false);
  context.consoleName = "Text file";
  Show("text-file", BuildDetailsPage(Template(kDetailsTemplate), request, context));
  EXPECT_NE(Script("document.title").toString(), "run");
  EXPECT_EQ(
      Script("document.querySelectorAll('.notes script, .notes b, h1 script').length").toInt(), 0);
  EXPECT_TRUE(Script("document.querySelector('pre').textContent")
                  .toString()
                  .contains("<script>document.title='run'</script>"));
}

TEST_F(DetailsPagesTest, AnArchiveListsItsMembers) {
  DetailsRequest request = Rom();
  // A member named with angle brackets: finding "Zelda <3>.smc" in `innerText` shows it was shown
  // as text rather than parsed as a tag.
  request.fileName = "collection.zip";
  request.romName = "collection.zip";
  request.sizeBytes = 1536000;
  request.groupNumber = 12;
  request.commentsHtml =
      ArchiveComments({"Super Mario World (U).smc", "Zelda <3>.smc", "readme.txt"});
  DetailsContext context = Context(false);
  context.consoleName = "Compressed archive";
  Show("archive", BuildDetailsPage(Template(kDetailsTemplate), request, context));
  EXPECT_TRUE(
      Script("document.querySelector('.notes').innerText").toString().contains("Zelda <3>.smc"));
}

TEST_F(DetailsPagesTest, ADriveSummary) {
  DriveInfo info;
  info.available = true;
  info.label = "Games";
  info.serial = "3F2A-11BC";
  info.fileSystem = "vfat";
  // 12 GiB free (12 × 1073741824) of 30 GiB total (30 × 1073741824).
  info.freeBytes = 12'884'901'888ull;
  info.totalBytes = 32'212'254'720ull;
  Show("drive-summary",
       BuildNoticePage(Template(kNoticeTemplate), kWebFolder, DriveSummaryHeading("games"),
                       BuildDriveSummaryHtml(info, kDefaultFontTag, ".")));
  ExpectStyled();
  // Eight rows is the count `BuildDriveSummaryHtml` produces for an available drive with these
  // fields.
  EXPECT_EQ(Script("document.querySelectorAll('tr').length").toInt(), 8);

  // A default-built `DriveInfo`; this page and the next are only shown and pictured, with no check
  // on their content.
  Show("drive-not-ready",
       BuildNoticePage(Template(kNoticeTemplate), kWebFolder, "Drive /",
                       BuildDriveSummaryHtml(DriveInfo{}, kDefaultFontTag, ".")));
  Show("folder-notice", BuildNoticePage(Template(kNoticeTemplate), kWebFolder,
                                        NoticeHeadingForPicture(9), kDoubleClickToChangePath));
}

TEST_F(DetailsPagesTest, TheWelcomePageAsItStands) {
  // Navigates straight to the unfilled template file. The 400 ms paint wait is paid only when a
  // picture will be saved.
  int before = completed;
  view->Navigate(kWebFolder + kWelcomeTemplate);
  ASSERT_TRUE(WaitFor([&] { return completed > before; }));
  ExpectStyled();
  if (test::ScreenshotFolder()) {
    WaitFor([] { return false; }, 400);
    test::SaveScreenshot(*view, "welcome");
  }
}

// Each header template is filled the way a page would be. Afterwards no '%' may remain, which also
// requires the sample values themselves to contain none; they don't.
TEST_F(DetailsPagesTest, TheHeaderPagesWithSampleValues) {
  struct Page {
    const char* templateName;
    std::vector<std::pair<const char*, const char*>> tokens;
  };
  const Page pages[] = {
      {"snes_header.htm",
       {{"%rom_name%", "SUPER MARIOWORLD"},
        {"%file_name%", "smw.smc"},
        {"%rom_speed%", "2.68 MHz"},
        {"%storage_details%", "Rom + Ram + Battery"},
        {"%rom_size%", "4 Mbit"},
        {"%rom_mem_map%", "LoRom"},
        {"%rom_country%", "USA"},
        {"%rom_license%", "Nintendo"},
        {"%rom_version%", "1.0"},
        {"%rom_checksum%", "A0DA"},
        {"%rom_inverse_checksum%", "5F25"},
        {"%rom_maker%", "Nintendo"},
        {"%rom_sram_size%", "2 KB (16 Kbit)"},
        {"%rom_checksum_status%", "matches the data"}}},
      {"genesis_header.htm",
       {{"%intl_name%", "Sonic The Hedgehog"},
        {"%dom_name%", "Sonic The Hedgehog"},
        {"%console%", "SEGA MEGA DRIVE"},
        {"%copyright%", "(C)SEGA 1991.APR"},
        {"%product_type%", "Game"},
        {"%product_code%", "00001009-00"},
        {"%checksum%", "264A"},
        {"%checksum_status%", "matches the data"},
        {"%io_support%", "3-button pad "},
        {"%country%", "Japan Usa Europe "}}},
      {"gameboy_header.htm",
       {{"%romname%", "TETRIS"},
        {"%mapper%", "Rom only"},
        {"%romsize%", "32 KB"},
        {"%ramsize%", "None"},
        {"%country%", "Japan"},
        {"%license%", "Nintendo"},
        {"%sgb_license%", "0"},
        {"%sgb_flag%", "0"},
        {"%checksum%", "BF16"},
        {"%compliment%", "A00A"},
        {"%gbc_support%", ""},
        {"%maker%", "Nintendo"},
        {"%checksum_status%", "matches the data"},
        {"%header_check_status%", "matches the data"}}},
  };
  for (const Page& sample : pages) {
    SCOPED_TRACE(sample.templateName);
    std::string page = Template(sample.templateName);
    ApplyPercentToken(page);
    ApplySkinPathTokens(page, kWebFolder);
    for (const auto& [token, value] : sample.tokens) ReplaceToken(page, token, value);
    ApplyListEntryFields(page, test::SmwListMatch());
    ApplyPlayTokens(page, PlayFacts{3, 5400, 0, true});
    // These samples carry no comments, but the token must still be emptied for the '%' check.
    ReplaceToken(page, "%comments%", "");
    // Any '%' left over is a token none of the steps above filled, for example a misspelt one in a
    // template.
    EXPECT_EQ(page.find('%'), std::string::npos) << "a token the page does not fill";
    // Names the page after the template up to its first dot, so "snes_header.htm" is saved as
    // "snes_header".
    Show(std::string(sample.templateName).substr(0, std::string(sample.templateName).find('.')),
         page);
    ExpectStyled();
  }
}

// The background colour a skin's palette sets, as the page reports it ("rgb(6, 8, 14)").
std::string PaletteBackground(const std::string& webFolder) {
  // Finds the first "--bg: #" declaration and reads the six hex digits after its seven characters.
  // For example, "06080e" is 395278, which splits into 6, 8 and 14, giving "rgb(6, 8, 14)". With
  // no such declaration it returns "", which the caller rejects.
  std::string palette = test::ReadFile(webFolder + "palette.css");
  std::size_t at = palette.find("--bg: #");
  if (at == std::string::npos) return "";
  int colour = std::stoi(palette.substr(at + 7, 6), nullptr, 16);
  return "rgb(" + std::to_string(colour >> 16) + ", " + std::to_string((colour >> 8) & 0xFF) +
         ", " + std::to_string(colour & 0xFF) + ")";
}

// For each skin: the six templates must exist, and pages built from the skin's own folder must
// take that skin's palette background rather than the shared folder's.
TEST_F(DetailsPagesTest, EveryShippedSkinHasTheTemplatesAndItsOwnColours) {
  struct Skin {
    const char* name;
    std::string webFolder;
    QSize pane;
  };
  const std::string skins = std::string(ZD_SOURCE_DATA_DIR) + "/Skins/";
  const Skin rows[] = {{"Ember", skins + "Ember/web/", {345, 251}},
                       {"Daylight", skins + "Daylight/web/", {314, 314}}};
  std::filesystem::create_directories(folder.Path() / "shots");
  DetailsRequest request = Rom();
  request.screenshotPath = folder.File("shots/smw.png");
  WriteScreenshot(request.screenshotPath);
  request.commentsHtml = ArchiveComments({"Super Mario World (U).smc", "readme.txt"});
  for (const Skin& skin : rows) {
    SCOPED_TRACE(skin.name);
    for (const char* name : {kDetailsTemplate, kNoticeTemplate, kWelcomeTemplate, "snes_header.htm",
                             "genesis_header.htm", "gameboy_header.htm"})
      EXPECT_TRUE(std::filesystem::is_regular_file(skin.webFolder + name)) << name;
    std::string background = PaletteBackground(skin.webFolder);
    ASSERT_FALSE(background.empty());
    // Resized before `Show`, so each skin's pictures come out at that skin's pane size.
    view->resize(skin.pane);

    DetailsContext context = Context(true);
    context.webFolder = skin.webFolder;
    Show(std::string(skin.name) + "-rom",
         BuildDetailsPage(test::ReadFile(skin.webFolder + kDetailsTemplate), request, context));
    EXPECT_EQ(Script("getComputedStyle(document.body).backgroundColor").toString().toStdString(),
              background);
    DriveInfo info{true, "Games", "3F2A-11BC", "ext4", 12'884'901'888ull, 32'212'254'720ull};
    Show(std::string(skin.name) + "-drive",
         BuildNoticePage(test::ReadFile(skin.webFolder + kNoticeTemplate), skin.webFolder,
                         "Drive /", BuildDriveSummaryHtml(info, kDefaultFontTag, ".")));
    EXPECT_EQ(Script("getComputedStyle(document.body).backgroundColor").toString().toStdString(),
              background);
  }
}

}  // namespace
}  // namespace zd
