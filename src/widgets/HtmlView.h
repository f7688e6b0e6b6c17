#pragma once
// The embedded HTML view of the details pane, the help window and the updates board: a
// QWebEngineView with the operations and events the program relies on.
#include <QColor>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>
#include <string>
#include <vector>

namespace zd {

// One element of a page's element collection (document order), as the form code reads it.
struct HtmlElement {
  std::string tagName;               // upper case: "INPUT", "SELECT" ...
  std::string name;                  // the name attribute, "" when none
  std::string type;                  // "checkbox", "text", "select-one" ..., "" for others
  std::optional<bool> checked;       // check boxes and option buttons only
  std::optional<std::string> value;  // form fields only
};

// What to set on one element: its check state, its value, or both.
struct HtmlFieldSetting {
  int index = 0;  // in the element collection
  std::optional<bool> checked;
  std::optional<std::string> value;
};

// The page of an HtmlView: reports each navigation before it happens so it can be cancelled.
class HtmlViewPage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

  // Whether the navigation being decided was a click on a link.
  bool DecidingLinkClick() const { return lastType_ == NavigationTypeLinkClicked; }

 signals:
  // Raised before every navigation of the main frame. Set *cancel to keep the page shown.
  // Only direct connections can cancel.
  void beforeNavigate(const QUrl& url, bool isFormSubmission, bool* cancel);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  NavigationType lastType_ = NavigationTypeOther;
};

class HtmlView : public QWebEngineView {
  Q_OBJECT
 public:
  // With `deferPage`, the page (and with it the web engine's start, a fifth of a second on
  // the main thread) waits for StartPage(): the window around the view can paint first.
  // Until then Navigate only remembers the address, and LocationURL gives it.
  explicit HtmlView(QWidget* parent = nullptr, bool deferPage = false);

  // Makes the page, if not yet made, and shows the address given meanwhile.
  void StartPage();
  bool PageStarted() const { return page_ != nullptr; }
  // The view's page, made now if it was deferred (this hides the view's own page(), which
  // would make a plain page of its own).
  HtmlViewPage* page();

  // Shows a document: a local path ("/home/ann/zd/TempRender/details.htm"), a "file:" address,
  // "about:blank" or an internet address.
  void Navigate(const std::string& address);
  void Stop();
  // Reloads the current page from its file.
  void Refresh();
  // The address of the page shown, with "/" separators and spaces written as "%20".
  std::string LocationURL() const;

  // The page's element collection in document order. Runs in the application's own script
  // world, so the page's scripts cannot change what is read; waits for the answer while
  // letting events run, and gives an empty list when none comes within `timeoutMs`.
  std::vector<HtmlElement> Elements(int timeoutMs = 5000);
  // The same, but nullopt when the page gave no answer (it never loaded, or its scripts hang).
  std::optional<std::vector<HtmlElement>> ReadElements(int timeoutMs = 5000);
  // Sets every field of `settings` in one script run; values go in through the document, never
  // into its text. False when no answer came.
  bool SetFields(const std::vector<HtmlFieldSetting>& settings, int timeoutMs = 5000);
  // Lets the page load nothing but local files (and inline data) while set: for pages from
  // outside the program, such as emulator profiles.
  void SetLocalOnly(bool localOnly);
  // What the view shows until a page has painted (kept for a page that is made later).
  void SetBackgroundColour(const QColor& colour);
  // A style sheet that every page loaded from now on wears beneath its own, so that the page's
  // own rules win wherever they say something; "" takes it away again. It never shows among
  // the page's elements. Kept for a page that is made later.
  void SetPageStyle(const std::string& css);
  // Sets "checked" (a value of "", "0" or "false" in any case clears it) or "value" (selects
  // the matching entry of a drop-down list) of the element at `index`; any other attribute is
  // set as it is. False when there is no such element or no answer came.
  bool SetElementAttribute(int index, const std::string& attribute, const std::string& value,
                           int timeoutMs = 5000);

  // The page, or null while it is deferred.
  HtmlViewPage* Page() const { return page_; }

 signals:
  void beforeNavigate(const QUrl& url, bool isFormSubmission, bool* cancel);
  // The text of the link under the pointer; "" when the pointer leaves it.
  void statusTextChanged(const QString& text);
  // A navigation has ended (`ok` false when the page could not be loaded).
  void navigationComplete(bool ok);
  // Raised at the start of Navigate and Refresh, before the page is left: the one moment the
  // shown page's fields can still be read without waiting inside the engine's navigation.
  void aboutToNavigate();

 protected:
  // Showing a view without a page would make a plain page at once, and start the web engine.
  void showEvent(QShowEvent* event) override;

 private:
  QVariant RunScriptAndWait(const QString& script, int timeoutMs);
  void CreatePage();

  HtmlViewPage* page_ = nullptr;
  class LocalOnlyInterceptor* interceptor_;
  QUrl pending_;  // the address given while the page is deferred
  QColor background_;
  std::string pageStyle_;
};

// The address the view loads for a file path or address text.
QUrl AddressToUrl(const std::string& address);

}  // namespace zd
