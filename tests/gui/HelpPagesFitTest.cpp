// Every help page reads in the help window's smallest view without a sideways scroll bar.
#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <filesystem>

#include "DataFolders.h"
#include "GuiTestApp.h"
#include "details/frmAssist.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

TEST(HelpPagesFit, TheSmallestHelpViewNeedsNoSidewaysScrolling) {
  test::GuiApp();
  // The help window's smallest client area less the frame around its page.
  const QSize smallest(kAssistMinWidth - 10, kAssistMinHeight - 36);
  ASSERT_EQ(smallest, QSize(473, 109));
  HtmlView view;
  view.resize(smallest);
  view.show();
  const fs::path help = fs::path(ZD_SOURCE_DATA_DIR) / "Help";
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(help)) {
    if (entry.path().extension() != ".htm") continue;
    SCOPED_TRACE(entry.path().filename().string());
    bool loaded = false;
    bool ok = false;
    auto connection = QObject::connect(&view, &HtmlView::navigationComplete, [&](bool success) {
      loaded = true;
      ok = success;
    });
    view.Navigate(entry.path().string());
    ASSERT_TRUE(test::WaitFor([&] { return loaded; }, 20000));
    QObject::disconnect(connection);
    EXPECT_TRUE(ok);
    int width = -1;
    view.page()->runJavaScript("document.documentElement.scrollWidth",
                               [&](const QVariant& value) { width = value.toInt(); });
    ASSERT_TRUE(test::WaitFor([&] { return width >= 0; }, 10000));
    EXPECT_LE(width, smallest.width());
    ++pages;
  }
  EXPECT_GE(pages, 11);
}

}  // namespace
}  // namespace zd
