// The update data refresh against a web server on loopback: what counts as a data file, what
// reaches "Zephyrdeck.ini", and what the user is told.
#include <gtest/gtest.h>

#include <filesystem>

#include "LoopbackServer.h"
#include "NetworkTestApp.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/modUpdateData.h"
#include "shell/modMainSettings.h"
#include "shell/modWebAddress.h"

namespace zd::test {
namespace {

// All four keys with http addresses; the good rows expect them copied in this order.
const QByteArray kGoodDataFile =
    "[Updates]\r\n"
    "Homepage Location=https://home.example/\r\n"
    "Skins Page Location=https://home.example/skins/\r\n"
    "Updates Website=https://home.example/news/\r\n"
    "Datafile Location=https://home.example/data.zdd\r\n";

struct Row {
  const char* name;
  ServedAnswer answer;
  bool copied;
  // The reason that follows the warning, or the addresses that were copied.
  std::string reasonStart;
  std::vector<std::string> addresses;  // Homepage, Skins, Updates, Datafile
};

// Each test gets a fresh temp home, a scripted host and a state bound to that host. The state is
// declared after the host, so the host exists before the state is constructed with it.
class UpdateDataRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkApp();
    // Pointing the state at the temp folder makes the settings file and the stored data file
    // resolve there.
    state.appDir = home.Folder();
  }

  std::string SettingsPath() const { return home.Folder() + kSettingsFile; }
  // A settings file that names the data file, with other settings that must stay.
  void WriteSettings(const std::string& dataFile) {
    // The [Preferences] section and the kept Homepage let failing rows check that the file is left
    // byte for byte as written.
    WriteFile(SettingsPath(),
              "[Preferences]\r\nLast Folder=/roms/snes/\r\n\r\n[Updates]\r\nDatafile Location=" +
                  dataFile + "\r\nHomepage Location=https://kept.example/\r\n");
  }
  // Names the address in the settings, then runs the refresh with DownloadNow under the given
  // limits, collecting each status text. Access type 0 is the default.
  bool Refresh(const std::string& address, const DownloadLimits& limits, int access = 0) {
    WriteSettings(address);
    std::vector<std::string> statuses;
    const bool copied = RunUpdateDataRefresh(
        state, access,
        [&](const std::string& url, int type) { return DownloadNow(url, type, limits); },
        [&](const std::string& text) { statuses.push_back(text); });
    // Every run, successful or not, must report at least the first status.
    EXPECT_FALSE(statuses.empty());
    if (!statuses.empty()) {
      EXPECT_EQ(statuses.front(), "Downloading data file...");
    }
    if (copied) {
      EXPECT_EQ(statuses.back(), "Data file successfully loaded!");
    }
    // The stored data file must be gone afterwards, whether the refresh succeeded or failed.
    EXPECT_FALSE(std::filesystem::exists(home.File("Zephyrdeck Update Data.zdd")))
        << "the stored data file is deleted";
    return copied;
  }

  TempDir home;
  ScriptedHost host;
  AppState state{host};
};

TEST_F(UpdateDataRefreshTest, CopiesOnlyAGoodDataFileAndSaysWhyOthersFail) {
  // 2 MiB of filler, twice the 1 MiB limit the failure text names.
  const QByteArray big(2 * 1024 * 1024, 'x');
  // None of these values is an http or https address; the row still expects a copy, with all four
  // keys left empty.
  const QByteArray hostile =
      "[Updates]\r\nHomepage Location=javascript:alert(1)\r\nSkins Page Location=file:///etc/"
      "passwd\r\nUpdates Website=data:text/html,<b>hi</b>\r\nDatafile Location=/etc/passwd\r\n";
  // An extra [Preferences] section in the download must not reach the local Last Folder, which is
  // checked at the end of the loop.
  const QByteArray withPreferences =
      kGoodDataFile + "\r\n[Preferences]\r\nLast Folder=/somewhere/else/\r\n";
  const QByteArray withoutSkins =
      "[Updates]\r\nHomepage Location=https://home.example/\r\nUpdates Website=https://"
      "home.example/news/\r\nDatafile Location=https://home.example/data.zdd\r\n";
  const std::vector<std::string> good = {"https://home.example/", "https://home.example/skins/",
                                         "https://home.example/news/",
                                         "https://home.example/data.zdd"};
  const Row rows[] = {
      {"a good file", {HttpAnswer(200, "OK", kGoodDataFile)}, true, "", good},
      {"404", {HttpAnswer(404, "Not Found", kGoodDataFile)}, false, "The server answered 404", {}},
      {"an html page",
       {HttpAnswer(200, "OK", "<html><body>Please log in to the hotspot</body></html>")},
       false,
       "The downloaded file has no [Updates] section",
       {}},
      {"garbage",
       {HttpAnswer(200, "OK", QByteArray("\x00\xff\x13[Upd", 8))},
       false,
       "The downloaded file has no [Updates] section",
       {}},
      {"a file-not-found page",
       {HttpAnswer(200, "OK", "[Updates]\r\nFile not found\r\n")},
       false,
       "The server answered with a \"file not found\" page",
       {}},
      {"2 MiB announced", {HttpAnswer(200, "OK", big)}, false, "The file is larger than 1 MiB", {}},
      {"2 MiB unannounced",
       {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + kGoodDataFile + big},
       false,
       "The file is larger than 1 MiB",
       {}},
      {"a closed connection", {{}, 0, false, true}, false, "", {}},
      {"a redirect to file:",
       {HttpAnswer(302, "Found", "", "Location: file:///etc/passwd\r\n")},
       false,
       "",
       {}},
      {"hostile values", {HttpAnswer(200, "OK", hostile)}, true, "", {"", "", "", ""}},
      {"an extra [Preferences]", {HttpAnswer(200, "OK", withPreferences)}, true, "", good},
      {"no skins page key",
       {HttpAnswer(200, "OK", withoutSkins)},
       true,
       "",
       {"https://home.example/", "", "https://home.example/news/",
        "https://home.example/data.zdd"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new server per row starts each row with no recorded requests; it captures the row by
    // reference.
    LoopbackServer server([&](const QByteArray&) { return row.answer; });
    const bool copied = Refresh(server.Address("/data.zdd"), {});
    EXPECT_EQ(copied, row.copied);
    if (!row.copied) {
      const auto messages = host.TakeMessages();
      ASSERT_EQ(messages.size(), 1u);
      // Starts-with check: the warning must open the message.
      EXPECT_EQ(messages[0].text.rfind("Warning! The update data file was not available!", 0), 0u)
          << messages[0].text;
      EXPECT_EQ(messages[0].style, 0) << "OK button, no icon";
      // The reason is expected right after a blank line that follows the warning.
      EXPECT_NE(messages[0].text.find("\n\n" + row.reasonStart), std::string::npos)
          << messages[0].text;
      // Exact comparison with what WriteSettings produced for this row's address.
      EXPECT_EQ(ReadFile(SettingsPath()),
                "[Preferences]\r\nLast Folder=/roms/snes/\r\n\r\n[Updates]\r\nDatafile Location=" +
                    server.Address("/data.zdd") + "\r\nHomepage Location=https://kept.example/\r\n")
          << "Zephyrdeck.ini is left alone";
      continue;
    }
    // A successful refresh must show no message at all.
    host.ExpectNoMoreMessages();
    int index = 0;
    // kAllWebAddresses is walked in the same order as row.addresses, so index pairs each key with
    // its expected value.
    for (WebAddressKind kind : kAllWebAddresses)
      EXPECT_EQ(ReadProfileKey(state, SettingsPath(), "Updates", WebAddressKey(kind)),
                row.addresses[index++])
          << WebAddressKey(kind);
    // The local [Preferences] value survives every copy, including the row whose download carries
    // its own.
    EXPECT_EQ(ReadProfileKey(state, SettingsPath(), "Preferences", "Last Folder"), "/roms/snes/");
  }
}

TEST_F(UpdateDataRefreshTest, ADeadlineEndsServersThatDripOrSayNothing) {
  // As its trace name says, this answer is sent a byte every 200 ms, so the whole file would take
  // tens of seconds, far beyond the deadline.
  const ServedAnswer drip{HttpAnswer(200, "OK", kGoodDataFile), 200};
  // This answer accepts the connection but sends nothing.
  const ServedAnswer silent{{}, 0, true};
  DownloadLimits limits;
  // 900 ms is expected to reach the user as "0.9 seconds".
  limits.deadlineMs = 900;
  for (const auto& [name, answer] :
       {std::pair{"a byte per 200 ms", drip}, std::pair{"no answer", silent}}) {
    SCOPED_TRACE(name);
    LoopbackServer server([answer](const QByteArray&) { return answer; });
    EXPECT_FALSE(Refresh(server.Address("/data.zdd"), limits));
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find("did not send the whole file within 0.9 seconds"),
              std::string::npos)
        << messages[0].text;
  }
}

TEST_F(UpdateDataRefreshTest, RedirectsAreFollowedAtMostFiveTimes) {
  // Two and five redirects must still succeed; six is one more than the limit allows.
  for (const auto& [hops, copied] : {std::pair{2, true}, std::pair{5, true}, std::pair{6, false}}) {
    SCOPED_TRACE(hops);
    LoopbackServer server([hops = hops](const QByteArray& request) -> ServedAnswer {
      // "/hop/N" sends on to "/hop/N+1" until the last one serves the file.
      const QByteArray path = request.split(' ').value(1);
      // The path is the second word of the request line; /hop/0 gives n = 0, so with hops = 6 the
      // file is only served after six redirects.
      const int n = path.startsWith("/hop/") ? path.mid(5).toInt() : 0;
      if (n < hops)
        return {
            HttpAnswer(302, "Found", "", "Location: /hop/" + QByteArray::number(n + 1) + "\r\n")};
      return {HttpAnswer(200, "OK", kGoodDataFile)};
    });
    EXPECT_EQ(Refresh(server.Address("/hop/0"), {}), copied);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), copied ? 0u : 1u) << (messages.empty() ? "" : messages[0].text);
    if (!copied) {
      EXPECT_NE(messages[0].text.find("more than 5 times"), std::string::npos) << messages[0].text;
    }
  }
}

TEST_F(UpdateDataRefreshTest, WithoutAServiceNothingIsDownloadedAndTheKeysAreNamed) {
  // An empty address, a file: address and an ftp: address all count as no service.
  for (const char* dataFile : {"", "file:///etc/passwd", "ftp://files.example/data.zdd"}) {
    SCOPED_TRACE(dataFile);
    WriteSettings(dataFile);
    const std::string before = ReadFile(SettingsPath());
    bool downloaded = false;
    // The downloader only records that it was called, and no status callback is passed.
    EXPECT_FALSE(RunUpdateDataRefresh(state, 0,
                                      [&](const std::string&, int) {
                                        downloaded = true;
                                        return DownloadedText{};
                                      },
                                      {}));
    EXPECT_FALSE(downloaded);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "No update service is configured for this copy of Zephyrdeck.\n\nTo use one, set "
              "these keys in the [Updates] section of Zephyrdeck.ini to http or https "
              "addresses:\nHomepage Location\nSkins Page Location\nUpdates Website\nDatafile "
              "Location");
    // The settings file must be unchanged when no service is configured.
    EXPECT_EQ(ReadFile(SettingsPath()), before);
  }
}

TEST_F(UpdateDataRefreshTest, AnAbortedDownloadTellsNobodyAndChangesNothing) {
  WriteSettings("https://home.example/data.zdd");
  const std::string before = ReadFile(SettingsPath());
  // The stored data file is written beforehand to show that the finish step deletes it even when
  // nothing is reported.
  WriteFile(home.File("Zephyrdeck Update Data.zdd"), "[Updates]\r\n");
  // The finish step is called directly with an unsuccessful outcome that, going by the test's
  // name, stands for an aborted download.
  EXPECT_FALSE(FinishUpdateDataRefresh(state, {false, true, "", "stopped"}, {}));
  host.ExpectNoMoreMessages();
  EXPECT_EQ(ReadFile(SettingsPath()), before);
  EXPECT_FALSE(std::filesystem::exists(home.File("Zephyrdeck Update Data.zdd")));
}

}  // namespace
}  // namespace zd::test
