/*
 * Drives HtmlView as a live widget: each test writes local pages into a temporary folder,
 * navigates to them and waits on the navigationComplete signal, whose results the fixture records
 * in order. SetUp must start the GUI application before any widget is built. Show ties writing,
 * navigating and waiting together, so later checks always see a finished page. The tests cover
 * reported addresses, a page whose start is deferred, failed loads and hover status text. They
 * also read and write form fields through Elements and SetElementAttribute, and veto form
 * submissions through beforeNavigate.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <functional>

#include "GuiTestApp.h"
#include "ScriptedHost.h"
#include "TempDir.h"
#include "details/modDetailsPaneEvents.h"
#include "widgets/HtmlView.h"

namespace zd {
namespace {

using test::GuiApp;
using test::WaitFor;

class HtmlViewTest : public ::testing::Test {
 protected:
  // GuiApp runs first because Qt widgets cannot be created before the application object exists.
  void SetUp() override {
    GuiApp();
    view = std::make_unique<HtmlView>();
    // The size matches the full-page link in the hover test, so any point inside the view lands on
    // that link.
    view->resize(345, 251);
    view->show();
    // Each completion result is appended. A test spots a new navigation by the vector growing past
    // a size it noted beforehand, and reads success from back().
    QObject::connect(view.get(), &HtmlView::navigationComplete,
                     [this](bool ok) { completed.push_back(ok); });
  }

  // Writes a page into the test folder, shows it and waits for navigation complete.
  std::string Show(const std::string& name, const std::string& html) {
    std::string path = folder.File(name);
    test::WriteFile(path, html);
    // Noting the count before Navigate keeps an earlier page's completion from satisfying the
    // wait. On a timeout the name is reported, but the path is still returned.
    std::size_t before = completed.size();
    view->Navigate(path);
    EXPECT_TRUE(WaitFor([&] { return completed.size() > before; })) << name;
    return path;
  }

  test::TempDir folder;
  std::unique_ptr<HtmlView> view;
  std::vector<bool> completed;
};

TEST_F(HtmlViewTest, APageLoadsRaisesNavigationCompleteAndReportsItsAddress) {
  std::filesystem::create_directories(folder.Path() / "my pages");
  Show("my pages/first page.htm", "<html><body><p id='p'>Hello</p></body></html>");
  ASSERT_FALSE(completed.empty());
  EXPECT_TRUE(completed.back());
  // Spaces are percent-encoded in the reported address, so "my pages/first page.htm" is reported
  // as "my%20pages/first%20page.htm" after the folder's absolute prefix.
  EXPECT_EQ(view->LocationURL(), "file://" + folder.Folder() + "my%20pages/first%20page.htm");

  std::size_t before = completed.size();
  // Reloading the same page must raise navigationComplete again.
  view->Refresh();
  EXPECT_TRUE(WaitFor([&] { return completed.size() > before; }));

  before = completed.size();
  view->Navigate("about:blank");
  EXPECT_TRUE(WaitFor([&] { return completed.size() > before; }));
  EXPECT_EQ(view->LocationURL(), "about:blank");
}

// A view whose page waits for StartPage: what it is given meanwhile shows once it starts.
TEST_F(HtmlViewTest, ADeferredPageShowsTheLastAddressGivenOnceItStarts) {
  const std::string first = folder.File("first.htm"), second = folder.File("second.htm");
  test::WriteFile(first, "<html><body>first</body></html>");
  test::WriteFile(second, "<html><body>second</body></html>");
  struct Row {
    const char* what;
    std::function<void(HtmlView&)> start;
  };
  // These are three ways of starting a deferred page: an explicit StartPage, asking for page(),
  // and Elements, which has to run a script. Each must leave PageStarted true and load the last
  // address given.
  const Row rows[] = {
      {"started", [](HtmlView& deferred) { deferred.StartPage(); }},
      {"its page asked for", [](HtmlView& deferred) { ASSERT_NE(deferred.page(), nullptr); }},
      {"a script run", [](HtmlView& deferred) { deferred.Elements(2000); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The view is rebuilt for every row, so each way of starting begins from an unstarted view.
    HtmlView deferred(nullptr, true);
    int loads = 0, leaving = 0;
    QObject::connect(&deferred, &HtmlView::navigationComplete, [&](bool ok) { loads += ok; });
    QObject::connect(&deferred, &HtmlView::aboutToNavigate, [&] { ++leaving; });
    deferred.SetBackgroundColour(QColor(10, 20, 30));
    deferred.Navigate(first);
    deferred.Refresh();  // nothing to reload yet
    deferred.Navigate(second);
    // aboutToNavigate fires for both Navigate calls even with no page yet. The Refresh with
    // nothing to reload does not add to the count.
    EXPECT_EQ(leaving, 2);
    // A condition that is never true just pumps events for the given time, long enough for an
    // early load to show up.
    WaitFor([] { return false; }, 200);
    EXPECT_FALSE(deferred.PageStarted());
    EXPECT_EQ(deferred.Page(), nullptr);
    EXPECT_EQ(loads, 0);
    // Before the start, LocationURL already reports the second address, not the first.
    EXPECT_EQ(deferred.LocationURL(), "file://" + second);

    row.start(deferred);
    ASSERT_TRUE(deferred.PageStarted());
    // A background colour set before the start is applied to the page once it is created.
    EXPECT_EQ(deferred.Page()->backgroundColor(), QColor(10, 20, 30));
    EXPECT_TRUE(WaitFor([&] { return loads > 0; }));
    EXPECT_EQ(deferred.LocationURL(), "file://" + second);
    EXPECT_EQ(deferred.Page(), deferred.page());
  }
}

TEST_F(HtmlViewTest, AMissingPageStillEndsTheNavigation) {
  std::size_t before = completed.size();
  view->Navigate(folder.File("missing.htm"));
  // A file that does not exist still ends the navigation, with false.
  ASSERT_TRUE(WaitFor([&] { return completed.size() > before; }));
  EXPECT_FALSE(completed.back());
}

TEST_F(HtmlViewTest, AHoveredLinksAddressReachesTheStatusLine) {
  test::ScriptedHost host;
  // Status text passes through the details pane's handler, which records into the host's
  // statusTexts.
  QObject::connect(view.get(), &HtmlView::statusTextChanged, [&host](const QString& text) {
    HandleDetailsStatusText(host, text.toStdString());
  });
  Show("links.htm",
       "<html><body style='margin:0'><a href='https://example.org/zd/help.htm' "
       "style='display:block;width:345px;height:251px'>help</a></body></html>");

  // Mouse events go to the focus proxy when the view has one, and otherwise to the view itself.
  QWidget* surface = view->focusProxy() ? view->focusProxy() : view.get();
  ASSERT_TRUE(WaitFor([&] {
    // Two different points make each poll a real pointer move. Repeating them until a status text
    // arrives covers a page that is not yet ready to report hovering.
    for (QPoint at : {QPoint(40, 40), QPoint(60, 50)}) {
      QMouseEvent move(QEvent::MouseMove, at, surface->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QCoreApplication::sendEvent(surface, &move);
    }
    return !host.statusTexts.empty();
  }));
  EXPECT_EQ(host.statusTexts.front(), "https://example.org/zd/help.htm");
}

TEST_F(HtmlViewTest, TheElementCollectionReadsAndWritesFormFields) {
  Show("form.htm",
       "<html><body><form>"
       "<input type='checkbox' name='Sound' checked>"
       "<input type='text' name='Speed' value='60'>"
       "<select name='Video'><option value='gl'>OpenGL</option>"
       "<option value='soft' selected>Software</option></select>"
       "</form><script>document.forms[0].Speed.value='page';</script></body></html>");

  // Returns -1 when no element has the name, and the ASSERT_GE lines below catch that.
  auto findByName = [](const std::vector<HtmlElement>& all, const std::string& name) {
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i].name == name) return static_cast<int>(i);
    return -1;
  };
  std::vector<HtmlElement> all = view->Elements();
  ASSERT_FALSE(all.empty());
  // Indices into this list are the element numbers that SetElementAttribute takes.
  EXPECT_EQ(all.front().tagName, "HTML");  // document order, from the root
  int sound = findByName(all, "Sound"), speed = findByName(all, "Speed"),
      video = findByName(all, "Video");
  ASSERT_GE(sound, 0);
  ASSERT_GE(speed, 0);
  ASSERT_GE(video, 0);
  EXPECT_EQ(all[sound].checked, std::optional<bool>(true));
  // The page's script replaced the markup's 60 with "page", and that is the value the field
  // reports.
  EXPECT_EQ(all[speed].value, std::optional<std::string>("page"));  // the field's live value
  EXPECT_FALSE(all[speed].checked.has_value());
  EXPECT_EQ(all[video].value, std::optional<std::string>("soft"));
  EXPECT_FALSE(all[0].value.has_value());

  // The string "False" clears the box.
  EXPECT_TRUE(view->SetElementAttribute(sound, "checked", "False"));
  // Quotes, a backslash and apostrophes must come back unchanged.
  EXPECT_TRUE(view->SetElementAttribute(speed, "value", "75 \"fast\" \\ 'x'"));
  EXPECT_TRUE(view->SetElementAttribute(video, "value", "gl"));
  // An index past the end of the collection fails instead of writing anything.
  EXPECT_FALSE(view->SetElementAttribute(100000, "value", "x"));

  all = view->Elements();
  EXPECT_EQ(all[sound].checked, std::optional<bool>(false));
  EXPECT_EQ(all[speed].value, std::optional<std::string>("75 \"fast\" \\ 'x'"));
  EXPECT_EQ(all[video].value, std::optional<std::string>("gl"));

  // The attribute name is matched regardless of case, and "1" ticks the box.
  EXPECT_TRUE(view->SetElementAttribute(sound, "CHECKED", "1"));
  EXPECT_EQ(view->Elements()[sound].checked, std::optional<bool>(true));
}

TEST_F(HtmlViewTest, AFormSubmissionIsSeenAsOneAndCanBeCancelled) {
  std::string path = Show("profile.htm",
                          "<html><body><form action='profile.htm'>"
                          "<input type='text' name='Speed' value='60'>"
                          "<input type='submit' id='save'></form></body></html>");
  std::string shown = view->LocationURL();

  struct Seen {
    QUrl url;
    bool form;
  };
  std::vector<Seen> seen;
  // The flag lets one handler veto the first submission and allow the second.
  bool cancelForms = true;
  QObject::connect(view.get(), &HtmlView::beforeNavigate,
                   [&](const QUrl& url, bool isForm, bool* cancel) {
                     seen.push_back({url, isForm});
                     // Only form submissions are cancelled. Setting *cancel keeps the current page
                     // shown.
                     if (isForm && cancelForms) *cancel = true;
                   });

  view->page()->runJavaScript("document.getElementById('save').click();");
  ASSERT_TRUE(WaitFor([&] { return !seen.empty(); }));
  EXPECT_TRUE(seen.back().form);
  // The form's relative action resolves to the page's own file.
  EXPECT_EQ(seen.back().url.path().toStdString(), path);
  // Events are pumped so that a navigation slipping past the veto would change the address.
  WaitFor([] { return false; }, 300);
  EXPECT_EQ(view->LocationURL(), shown);  // cancelled: the page stays

  cancelForms = false;
  std::size_t before = completed.size();
  view->page()->runJavaScript("document.getElementById('save').click();");
  ASSERT_TRUE(WaitFor([&] { return completed.size() > before; }));
  // The form is sent by GET, so Speed=60 is appended as a query to the same address.
  EXPECT_EQ(view->LocationURL(), shown + "?Speed=60");

  seen.clear();
  // A plain Navigate still passes through beforeNavigate, with isForm false.
  Show("other.htm", "<html></html>");
  ASSERT_FALSE(seen.empty());
  EXPECT_FALSE(seen.back().form);  // an ordinary navigation is no form submission
}

}  // namespace
}  // namespace zd
