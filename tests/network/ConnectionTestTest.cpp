/*
 * Table-driven checks of two connection helpers. SeemsConnected is expected to trust a known
 * reachability and to fall back to the interface state only when reachability is Unknown or
 * absent. ConfirmUpdatesBoard should ask a yes/no question only when an update service is
 * configured and the online check says offline, and it opens the board unless the answer is No.
 * Each board row builds its own temp home, scripted host and AppState, so answers and settings
 * cannot leak between rows.
 */
#include <gtest/gtest.h>

#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/modConnectionTest.h"
#include "details/modUpdateData.h"
#include "shell/modMainSettings.h"

namespace zd {
namespace {

TEST(SeemsConnected, OnlineIsConnectedAndUnknownFallsBackToTheInterfaces) {
  using R = NetworkReachability;
  const struct {
    std::optional<R> reachability;
    bool interfaceUp;
    bool connected;
  } rows[] = {
      {R::Online, false, true},   {R::Disconnected, true, false}, {R::Local, true, false},
      {R::Site, true, false},     {R::Unknown, true, true},       {R::Unknown, false, false},
      {std::nullopt, true, true}, {std::nullopt, false, false},
  };
  for (const auto& row : rows) {
    // A missing reachability is printed as -1, so a failing nullopt row can still be told apart
    // from the enum rows.
    SCOPED_TRACE(testing::Message() << (row.reachability ? static_cast<int>(*row.reachability) : -1)
                                    << " " << row.interfaceUp);
    EXPECT_EQ(SeemsConnected(row.reachability, row.interfaceUp), row.connected);
  }
}

TEST(ConfirmUpdatesBoard, AsksOnlyWhenOfflineWithAService) {
  const struct {
    bool service;
    bool online;
    int answer;  // 0: no question expected
    bool opens;
  } rows[] = {
      {false, false, 0, true},
      {true, true, 0, true},
      {true, false, kIdYes, true},
      {true, false, kIdNo, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.service << row.online << row.answer);
    test::TempDir home;
    test::ScriptedHost host;
    AppState state(host);
    state.appDir = home.Folder();
    // Naming a data file address in the settings file is what makes the service count as
    // configured in these rows; rows without it leave the settings file unwritten.
    if (row.service)
      WriteProfileKey(state, home.File(kSettingsFile), "Updates", "Datafile Location",
                      "https://home.example/data.zdd");
    // An answer is queued only when a question is expected, so an unexpected prompt shows up in
    // the message count check below.
    if (row.answer) host.Answer(row.answer);
    // The lambda returns the row's online flag, so the row alone decides what the connection check
    // reports.
    EXPECT_EQ(ConfirmUpdatesBoard(state, [&] { return row.online; }), row.opens);
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), row.answer ? 1u : 0u);
    if (row.answer) {
      EXPECT_EQ(messages[0].text,
                "Note: You don't seem to have an internet connection, you need an active internet "
                "connection to view the board.\r\n\r\nYou'll probably be prompted by IE to dial "
                "up, or init your connection.\r\n\r\nDo you wish to continue?");
      EXPECT_EQ(messages[0].style, kMbYesNo | kMbQuestion);
    }
  }
}

}  // namespace
}  // namespace zd
