/*
 * Wraps a Qt WebEngine view. HtmlViewPage turns each main-frame navigation into a cancellable
 * beforeNavigate signal. Elements and SetElementAttribute work on the page through JavaScript,
 * which RunScriptAndWait waits on in a local event loop up to a timeout. Both count elements by
 * position in document order, so an index from Elements fits SetElementAttribute only while the
 * page is unchanged.
 */
#include "details/HtmlView.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>

namespace zd {
namespace {

// Backslashes are escaped first so the escapes added after them are not doubled; then quotes, line
// breaks and the two Unicode line separators, which would end a JavaScript literal. For example,
// a"b becomes "a\"b".
QString JsString(const std::string& text) {
  QString quoted = QString::fromStdString(text);
  quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r");
  quoted.replace(QChar(0x2028), "\\u2028").replace(QChar(0x2029), "\\u2029");
  return '"' + quoted + '"';
}

// Reads every element of the document in order: tag, name, type, check state and value.
constexpr char kReadElementsScript[] = R"JS(
(function() {
  var all = document.getElementsByTagName('*');
  var out = [];
  for (var i = 0; i < all.length; i++) {
    var e = all[i];
    var item = [e.tagName, e.getAttribute('name') || '', '', null, null];
    if (e instanceof HTMLInputElement || e instanceof HTMLSelectElement ||
        e instanceof HTMLTextAreaElement || e instanceof HTMLButtonElement) {
      item[2] = e.type || '';
      item[4] = e.value;
      if (e.type === 'checkbox' || e.type === 'radio') item[3] = e.checked;
    }
    out.push(item);
  }
  return out;
})())JS";

// Checked is read as yes or no: empty, 0 or false in any case clears it, and anything else sets
// it. Value sets the live property, and other attributes go through setAttribute. False only when
// no element has that index.
constexpr char kSetAttributeScript[] = R"JS(
(function(index, attribute, value) {
  var e = document.getElementsByTagName('*')[index];
  if (!e) return false;
  var name = attribute.toLowerCase();
  if (name === 'checked' && 'checked' in e) {
    var off = value === '' || value === '0' || value.toLowerCase() === 'false';
    e.checked = !off;
  } else if (name === 'value' && 'value' in e) {
    e.value = value;
  } else {
    e.setAttribute(attribute, value);
  }
  return true;
})(%1, %2, %3))JS";

}  // namespace

bool HtmlViewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!isMainFrame) return true;
  bool cancel = false;
  // HtmlView forwards this signal over a direct connection, so a receiver can set cancel before it
  // is read here.
  emit beforeNavigate(url, type == NavigationTypeFormSubmitted, &cancel);
  return !cancel;
}

QUrl AddressToUrl(const std::string& address) {
  QString text = QString::fromStdString(address);
  // A leading slash means a local file path. Text without a scheme goes to fromUserInput, which
  // makes example.org an http address.
  if (text.startsWith('/')) return QUrl::fromLocalFile(text);
  QUrl url(text, QUrl::TolerantMode);
  if (url.scheme().isEmpty()) return QUrl::fromUserInput(text);
  return url;
}

HtmlView::HtmlView(QWidget* parent) : QWebEngineView(parent), page_(new HtmlViewPage(this)) {
  setPage(page_);
  connect(page_, &HtmlViewPage::beforeNavigate, this, &HtmlView::beforeNavigate,
          Qt::DirectConnection);
  connect(page_, &QWebEnginePage::linkHovered, this, &HtmlView::statusTextChanged);
  connect(page_, &QWebEnginePage::loadFinished, this, &HtmlView::navigationComplete);
}

void HtmlView::Navigate(const std::string& address) { load(AddressToUrl(address)); }

void HtmlView::Stop() { stop(); }

void HtmlView::Refresh() { page_->triggerAction(QWebEnginePage::ReloadAndBypassCache); }

std::string HtmlView::LocationURL() const {
  return url().toString(QUrl::FullyEncoded).toStdString();
}

QVariant HtmlView::RunScriptAndWait(const QString& script, int timeoutMs) {
  QEventLoop loop;
  QVariant answer;
  bool answered = false;
  // If no answer comes in time, the timer quits the loop and the answer stays an invalid QVariant.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  page_->runJavaScript(
      script, QWebEngineScript::ApplicationWorld,
      [&loop, &answer, &answered, alive = QPointer<QEventLoop>(&loop)](const QVariant& result) {
        // A result that arrives after a timeout finds the loop destroyed and the QPointer null, so
        // the stack references are never touched.
        if (!alive) return;
        answer = result;
        answered = true;
        loop.quit();
      });
  if (!answered) loop.exec();
  return answer;
}

std::vector<HtmlElement> HtmlView::Elements(int timeoutMs) {
  std::vector<HtmlElement> elements;
  // A timeout gives an invalid answer, which converts to an empty list and so to no elements.
  const QVariantList items = RunScriptAndWait(kReadElementsScript, timeoutMs).toList();
  elements.reserve(items.size());
  for (const QVariant& entry : items) {
    const QVariantList fields = entry.toList();
    if (fields.size() < 5) continue;
    HtmlElement element;
    element.tagName = fields[0].toString().toUpper().toStdString();
    element.name = fields[1].toString().toStdString();
    element.type = fields[2].toString().toStdString();
    // Null marks a field that applies only to form controls or to checkboxes and radios; such
    // fields keep their defaults.
    if (!fields[3].isNull()) element.checked = fields[3].toBool();
    if (!fields[4].isNull()) element.value = fields[4].toString().toStdString();
    elements.push_back(std::move(element));
  }
  return elements;
}

bool HtmlView::SetElementAttribute(int index, const std::string& attribute,
                                   const std::string& value, int timeoutMs) {
  QString script =
      QString(kSetAttributeScript).arg(index).arg(JsString(attribute), JsString(value));
  return RunScriptAndWait(script, timeoutMs).toBool();
}

}  // namespace zd
