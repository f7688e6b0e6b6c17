// The buttons' table the program follows is the one the README and the help page show.
#include <gtest/gtest.h>

#include <string>

#include "DataFolders.h"
#include "TempDir.h"
#include "controller/PadButtons.h"

namespace zd {
namespace {

// The help page writes an apostrophe as it is; only & < > are escaped there.
std::string HtmlText(std::string text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += c;
  }
  return escaped;
}

TEST(PadButtonTableDocsTest, TheReadmeAndTheHelpPageShowEveryRowOfTheTable) {
  const std::string readme = test::ReadFile(std::string(ZD_SOURCE_DATA_DIR) + "/../README.md");
  const std::string help = test::ReadFile(std::string(ZD_SOURCE_DATA_DIR) + "/Help/main.htm");
  for (const PadButtonRow& row : kPadButtonTable) {
    SCOPED_TRACE(row.buttons);
    EXPECT_NE(readme.find(std::string("| ") + row.buttons + " | " + row.mainWindow + " | " +
                          row.menus + " |"),
              std::string::npos);
    std::string line =
        "<dt>" + HtmlText(row.buttons) + "</dt><dd>" + HtmlText(row.mainWindow) + ".";
    if (std::string(row.menus) != "-")
      line += " In menus and message boxes: " + HtmlText(row.menus) + ".";
    EXPECT_NE(help.find(line + "</dd>"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace zd
