/*
 * Checks which strings count as web addresses, then two callers built on that rule: opening a
 * configured page through the host, and deciding whether the update service has a data-file
 * address. The fixture gives each test a temporary program folder and a scripted host that records
 * opened addresses and messages. Set writes a key into the settings file's [Updates] section
 * before the code under test reads it. Each table row carries its own trace, so a failing case
 * names its address.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "shell/modMainSettings.h"
#include "shell/modWebAddress.h"

namespace zd {
namespace {

TEST(IsWebAddress, TakesOnlyPlainAbsoluteHttpAndHttpsAddresses) {
  const std::string longest = "https://a.example/" + std::string(kMaxWebAddressLength - 18, 'x');
  // The rejected rows cover other schemes, relative paths, an empty host, user info before the
  // host, a space and a line break, broken percent escapes, port 0 or 65536 or a port with
  // letters, a host starting with a hyphen, angle brackets, non-ASCII bytes and a backslash.
  const struct {
    std::string address;
    bool accepted;
  } rows[] = {
      {"https://zephyr.example/", true},
      {"http://zephyr.example", true},
      {"HTTPS://Zephyr.Example/news/index.htm?week=12&lang=en#top", true},
      {"http://127.0.0.1:8080/data.zdd", true},
      {"http://[::1]:631/", true},
      {"https://a.example/%7Euser/", true},
      {longest, true},
      {longest + "x", false},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>hi</b>", false},
      {"/home/ann/page.htm", false},
      {"zephyr.example/news", false},
      {"ftp://files.example/", false},
      {"http://", false},
      {"http:///path", false},
      {"https://good.example@evil.example/", false},
      {"https://a.example/with space", false},
      {"https://a.example/\nSet-Cookie: x", false},
      {"https://a.example/%zz", false},
      {"https://a.example/%4", false},
      {"https://a.example:0/", false},
      {"https://a.example:65536/", false},
      {"https://a.example:80x/", false},
      {"https://-a.example/", false},
      {"https://a.example/<script>", false},
      {"https://ex\xc3\xa4mple.example/", false},
      {"https://a.example\\@b.example/", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    EXPECT_EQ(IsWebAddress(row.address), row.accepted);
  }
}

class WebAddressCommandTest : public ::testing::Test {
 protected:
  // Pointing appDir at the temporary folder puts the settings file that Set writes, and the code
  // under test reads, inside that folder.
  void SetUp() override { state.appDir = home.Folder(); }
  // A later Set for the same kind replaces the earlier value, which the table loop and the
  // data-file checks below rely on.
  void Set(WebAddressKind kind, const std::string& value) {
    WriteProfileKey(state, home.File(kSettingsFile), "Updates", WebAddressKey(kind), value);
  }
  test::TempDir home;
  test::ScriptedHost host;
  // state is built from host, so it has to be declared after host, because members are initialised
  // in declaration order.
  AppState state{host};
};

TEST_F(WebAddressCommandTest, OpensOnlyWebAddressesAndOtherwiseSaysWhichKeyToSet) {
  const struct {
    WebAddressKind kind;
    const char* value;
    bool opened;
    const char* message;
  } rows[] = {
      {WebAddressKind::Homepage, "https://home.example/", true, ""},
      {WebAddressKind::SkinsPage, "https://home.example/skins/", true, ""},
      {WebAddressKind::Homepage, "", false,
       "No address is set for the home page.\n\nSet \"Homepage Location\" in the [Updates] "
       "section of Zephyrdeck.ini to an http or https address."},
      {WebAddressKind::SkinsPage, "file:///usr/bin/xterm", false,
       "No address is set for the skins page.\n\nSet \"Skins Page Location\" in the [Updates] "
       "section of Zephyrdeck.ini to an http or https address."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    Set(row.kind, row.value);
    // Clearing before each call keeps one row's opened address out of the next row's check.
    host.openedAddresses.clear();
    EXPECT_EQ(OpenWebAddress(state, row.kind), row.opened);
    if (row.opened) {
      EXPECT_EQ(host.openedAddresses, std::vector<std::string>{row.value});
      // An accepted address must open without any message box.
      host.ExpectNoMoreMessages();
      continue;
    }
    // A rejected value opens nothing and shows exactly one information message naming the key; an
    // empty value and a file: address both get the "No address is set" wording.
    EXPECT_TRUE(host.openedAddresses.empty());
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, row.message);
    EXPECT_EQ(messages[0].style, kMbInformation);
  }
}

TEST_F(WebAddressCommandTest, TheServiceNeedsADataFileAddress) {
  // With no key written yet, the result depends only on whether the build's default data-file
  // location is itself a web address.
  EXPECT_EQ(UpdateServiceConfigured(state), IsWebAddress(kDefaultDatafileLocation))
      << "only the address the build names, if any";
  // A home page address alone does not configure the service.
  Set(WebAddressKind::Homepage, "https://home.example/");
  EXPECT_FALSE(UpdateServiceConfigured(state));
  // An invalid data-file address counts as unset.
  Set(WebAddressKind::Datafile, "javascript:void(0)");
  EXPECT_FALSE(UpdateServiceConfigured(state));
  Set(WebAddressKind::Datafile, "https://home.example/data.zdd");
  EXPECT_TRUE(UpdateServiceConfigured(state));
}

}  // namespace
}  // namespace zd
