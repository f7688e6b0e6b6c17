// What each shipped skin looks like where a new user first looks: the action buttons' labels,
// the list's selected row and its columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>
#include <cstdlib>
#include <vector>

#include "DemoHomeWindow.h"
#include "GuiTestApp.h"
#include "app/frmMain.h"
#include "browser/clsRomListView.h"
#include "skin/clsMainWindowSkin.h"
#include "widgets/cGlCb.h"
#include "widgets/modVisual.h"

namespace zd {
namespace {

struct SkinRow {
  const char* name;
  const char* file;  // relative to the program folder; "" for the default skin
};

const SkinRow kSkins[] = {{"default", ""},
                          {"ember", "Skins/Ember/Ember.skn"},
                          {"daylight", "Skins/Daylight/Daylight.skn"}};

void PrintTo(const SkinRow& row, std::ostream* out) { *out << row.name; }

// The outer `depth` pixels of every side of a picture, as one list of colours.
std::vector<QRgb> Border(const QImage& picture, int depth) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (x < depth || y < depth || x >= picture.width() - depth || y >= picture.height() - depth)
        pixels.push_back(picture.pixel(x, y));
  return pixels;
}

class SkinListLooksTest : public ::testing::TestWithParam<SkinRow>, public test::DemoHomeWindow {
 protected:
  void SetUp() override {
    OpenDemoHome([this] {
      // A name longer than any list column, so that the columns have to give way.
      test::WriteFile(roms_ + "a very long file name of a homebrew demo (europe) (v1.10).nes",
                      "rom");
    });
    if (*GetParam().file) window->Skin().LoadSkin(home_.File(GetParam().file), false);
    window->lvwRoms()->SetView(RomListViewMode::kReport);
    window->show();
    test::WaitFor([] { return false; }, 200);
  }
  void TearDown() override { CloseWindow(); }
};

TEST_P(SkinListLooksTest, ActionLabelsStayClearOfTheirButtonsBorders) {
  for (const char* name : {"cGlCbConfig", "cGlCbPlugins", "cGlCbMedia", "cGlCbDetails"}) {
    SCOPED_TRACE(name);
    cGlCb& button = *window->Button(name);
    ASSERT_FALSE(button.Caption().isEmpty());
    const QImage labelled = button.grab().toImage();
    const QString caption = button.Caption();
    button.SetCaption("");
    const QImage plain = button.grab().toImage();
    button.SetCaption(caption);
    EXPECT_NE(labelled, plain) << "the label is drawn";
    EXPECT_EQ(Border(labelled, 3), Border(plain, 3)) << "the label touches the border";
  }
}

TEST_P(SkinListLooksTest, TheSelectedRowWearsTheListsColoursAndColumnsFit) {
  QTreeView& report = *window->lvwRoms()->ReportView();
  const QPalette colours = report.palette();
  const QColor stock = QApplication::style()->standardPalette().color(QPalette::Highlight);
  EXPECT_NE(colours.color(QPalette::Active, QPalette::Highlight), stock);
  EXPECT_EQ(colours.color(QPalette::Active, QPalette::HighlightedText),
            colours.color(QPalette::Text));
  // A tint of the background: nearer to it than the text is.
  auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
  };
  const QColor selection = colours.color(QPalette::Active, QPalette::Highlight);
  EXPECT_LT(distance(selection, colours.color(QPalette::Base)),
            distance(selection, colours.color(QPalette::Text)));

  // Every column within the visible list, the size column whole.
  const QHeaderView& header = *report.header();
  const int right = header.sectionViewportPosition(2) + header.sectionSize(2);
  EXPECT_LE(right, report.viewport()->width());
  EXPECT_GE(header.sectionSize(2), header.sectionSizeHint(2));
  EXPECT_EQ(report.textElideMode(), Qt::ElideMiddle);
}

// The scroll bars' track is a tint of the list's background, flat bars or not: never the
// desktop's own light track beside a dark list.
TEST_P(SkinListLooksTest, TheScrollBarsTrackWearsTheListsBackground) {
  QTreeView& report = *window->lvwRoms()->ReportView();
  const QColor base = report.palette().color(QPalette::Base);
  const QColor text = report.palette().color(QPalette::Text);
  auto distance = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
  };
  for (bool flat : {true, false}) {
    SCOPED_TRACE(flat ? "flat bars" : "plain bars");
    SetListviewExStyle(kListFlatScrollBars, report, flat);
    report.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar& bar = *report.horizontalScrollBar();
    bar.setValue(bar.minimum());
    QCoreApplication::processEvents();
    const QImage picture = bar.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Beside the handle's far end, which rests at the start.
    const QColor track = picture.pixelColor(picture.width() - 3, picture.height() / 2);
    EXPECT_LT(distance(track, base), distance(track, text))
        << "track " << track.name().toStdString() << " on a list of " << base.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinListLooksTest, ::testing::ValuesIn(kSkins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd
