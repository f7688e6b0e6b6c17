// zdtool update-data, run as a user runs it, against a web server on loopback.
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "NetworkTestApp.h"
#include "RunZdtool.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

namespace zd::test {
namespace {

// The javascript: value is expected to print as empty, and the file has no Datafile Location, so
// that key prints empty too.
const QByteArray kDataFile =
    "[Updates]\r\nHomepage Location=https://home.example/\r\nSkins Page "
    "Location=javascript:alert(1)\r\nUpdates Website=https://home.example/news/\r\n";

TEST(ToolUpdateData, PrintsTheAddressesAfterASuccessAndFailsOtherwise) {
  NetworkApp();
  LoopbackServer server([](const QByteArray& request) {
    // Only the exact /data.zdd path gets the data file; /gone.zdd falls through to the 404.
    if (request.startsWith("GET /data.zdd ")) return ServedAnswer{HttpAnswer(200, "OK", kDataFile)};
    return ServedAnswer{HttpAnswer(404, "Not Found", "<html>file not found</html>")};
  });
  // The system proxy would be asked without --direct; none must stand in the way here.
  ScopedEnvironment noProxy("no_proxy", "127.0.0.1,localhost");
  const struct {
    const char* name;
    std::string dataFile;  // "-" for no settings file at all
    std::vector<std::string> extra;
    int exitCode;
    std::string out;
    std::string errPart;
  } rows[] = {
      {"a good data file",
       server.Address("/data.zdd"),
       {"--direct"},
       0,
       "Homepage Location\thttps://home.example/\nSkins Page Location\t\nUpdates "
       "Website\thttps://home.example/news/\nDatafile Location\t\n",
       "Data file successfully loaded!"},
      {"the system's settings",
       server.Address("/data.zdd"),
       {},
       0,
       "Homepage Location\thttps://home.example/\nSkins Page Location\t\nUpdates "
       "Website\thttps://home.example/news/\nDatafile Location\t\n",
       "Downloading data file..."},
      {"a 404",
       server.Address("/gone.zdd"),
       {"--direct"},
       1,
       "",
       "Warning! The update data file was not available!"},
      {"no service",
       "-",
       {"--direct"},
       1,
       "",
       "No update service is configured for this copy of Zephyrdeck."},
      {"a stray word", server.Address("/data.zdd"), {"--direct", "now"}, 2, "", "usage: zdtool"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir home;
    // The "-" row writes nothing, so its home folder has no settings file at all.
    if (row.dataFile != "-")
      WriteFile(home.File("Zephyrdeck.ini"),
                "[Updates]\r\nDatafile Location=" + row.dataFile + "\r\n");
    std::vector<std::string> words = {"update-data", "--home", home.Folder()};
    words.insert(words.end(), row.extra.begin(), row.extra.end());
    const ToolRun run = RunZdtoolArgs(words);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
    EXPECT_EQ(run.out, row.out);
    // Only a substring of stderr is checked, so other status lines may come before or after it.
    EXPECT_NE(run.err.find(row.errPart), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace zd::test
