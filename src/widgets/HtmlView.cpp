/*
 * Wraps QWebEngineView so the page can be made late, navigations can be vetoed, remote loads
 * blocked, a low-priority style sheet injected, and form elements read or set by index through
 * scripts that are waited for. Until CreatePage runs, the address, background colour and style are
 * only stored; StartPage, page() and every script call make the page and apply them. Element
 * indexes follow document.getElementsByTagName('*') order, so an index from ReadElements means the
 * same element for SetFields or SetElementAttribute only while the document is unchanged.
 */
#include "widgets/HtmlView.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <utility>

namespace zd {
namespace {

// Quotes text as a JavaScript string literal, e.g. a"b becomes "a\"b". Backslashes are escaped
// first so the later escapes are not doubled; U+2028 and U+2029 are escaped because older engines
// end a string at them.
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

// Sets one element by index: 'checked' goes to the property and counts '', '0' or 'false' in any
// case as off; 'value' goes to the live property; any other name becomes an attribute. Answers
// false when no element has that index.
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

// Sets the fields of a list [{i: index, c: checked, v: value}, ...]; answers true.
constexpr char kSetFieldsScript[] = R"JS(
(function(list) {
  var all = document.getElementsByTagName('*');
  for (var n = 0; n < list.length; n++) {
    var e = all[list[n].i];
    if (!e) continue;
    if ('c' in list[n] && 'checked' in e) e.checked = list[n].c;
    if ('v' in list[n] && 'value' in e) e.value = list[n].v;
  }
  return true;
})(%1))JS";

// Gives the document a style sheet of its own before anything of the page is read: adopted, so
// that it is not among the page's elements, and in a cascade layer, beneath all of the page's
// own rules.
constexpr char kPageStyleScript[] = R"JS(
(function(css) {
  var sheet = new CSSStyleSheet();
  sheet.replaceSync('@layer zephyrdeck {\n' + css + '\n}');
  document.adoptedStyleSheets = document.adoptedStyleSheets.concat([sheet]);
})(%1))JS";

// The name under which the style script is found again and replaced.
constexpr char kPageStyleScriptName[] = "zephyrdeck-page-style";

}  // namespace

// Lets only local pages and their local parts load while switched on.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  bool localOnly = false;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (!localOnly) return;
    const QString scheme = info.requestUrl().scheme();
    // file, data, about and blob pass; http, https and every other scheme are blocked.
    if (scheme != "file" && scheme != "data" && scheme != "about" && scheme != "blob")
      info.block(true);
  }
};

bool HtmlViewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // Subframe navigations are always allowed and never reported.
  if (!isMainFrame) return true;
  lastType_ = type;
  bool cancel = false;
  // Connected with DirectConnection in CreatePage, so listeners have set cancel before it is read
  // on the next line.
  emit beforeNavigate(url, type == NavigationTypeFormSubmitted, &cancel);
  return !cancel;
}

QUrl AddressToUrl(const std::string& address) {
  QString text = QString::fromStdString(address);
  if (text.startsWith('/')) return QUrl::fromLocalFile(text);
  QUrl url(text, QUrl::TolerantMode);
  // Without a scheme fromUserInput decides, e.g. a bare host name becomes a web address.
  if (url.scheme().isEmpty()) return QUrl::fromUserInput(text);
  return url;
}

HtmlView::HtmlView(QWidget* parent, bool deferPage)
    : QWebEngineView(parent), interceptor_(new LocalOnlyInterceptor(this)) {
  // With deferPage the page waits for StartPage, page() or a script call.
  if (!deferPage) CreatePage();
}

void HtmlView::CreatePage() {
  page_ = new HtmlViewPage(this);
  // The colour to show until the first page paints may have been given before the page was.
  if (background_.isValid()) page_->setBackgroundColor(background_);
  // Reapplies a style given before the page existed.
  if (!pageStyle_.empty()) SetPageStyle(pageStyle_);
  setPage(page_);
  page_->setUrlRequestInterceptor(interceptor_);
  // DirectConnection keeps the veto synchronous: the view's listeners must answer before
  // acceptNavigationRequest returns.
  connect(page_, &HtmlViewPage::beforeNavigate, this, &HtmlView::beforeNavigate,
          Qt::DirectConnection);
  connect(page_, &QWebEnginePage::linkHovered, this, &HtmlView::statusTextChanged);
  connect(page_, &QWebEnginePage::loadFinished, this, &HtmlView::navigationComplete);
}

void HtmlView::StartPage() {
  if (page_) return;
  CreatePage();
  // An address given to Navigate before the page existed is loaded once and then cleared.
  if (!pending_.isEmpty()) load(std::exchange(pending_, QUrl()));
}

void HtmlView::showEvent(QShowEvent* event) {
  if (page_) {
    QWebEngineView::showEvent(event);
  } else {
    QWidget::showEvent(event);  // the page, when it is made, is shown as the view is
  }
}

HtmlViewPage* HtmlView::page() {
  // Asking for the page makes it if it does not exist yet.
  StartPage();
  return page_;
}

void HtmlView::Navigate(const std::string& address) {
  // Emitted even when the load is deferred, so listeners see every request.
  emit aboutToNavigate();
  if (!page_) {
    // Only the latest deferred address is kept.
    pending_ = AddressToUrl(address);
    return;
  }
  load(AddressToUrl(address));
}

void HtmlView::Stop() {
  // Before the page exists there is nothing to stop; a pending address stays pending.
  if (page_) stop();
}

void HtmlView::Refresh() {
  if (!page_) return;  // the address given meanwhile loads when the page starts
  emit aboutToNavigate();
  page_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

void HtmlView::SetBackgroundColour(const QColor& colour) {
  background_ = colour;
  if (page_) page_->setBackgroundColor(colour);
}

void HtmlView::SetPageStyle(const std::string& css) {
  pageStyle_ = css;
  if (!page_) return;
  QWebEngineScriptCollection& scripts = page_->scripts();
  // Removes the previous style script so at most one is injected; an empty css only removes it.
  for (const QWebEngineScript& old : scripts.find(kPageStyleScriptName)) scripts.remove(old);
  if (css.empty()) return;
  QWebEngineScript script;
  script.setName(kPageStyleScriptName);
  // DocumentCreation runs it before the page's own scripts, and the application world keeps the
  // function out of the page's reach; it applies from the next load on, not to the document
  // already shown.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QString(kPageStyleScript).arg(JsString(css)));
  scripts.insert(script);
}

void HtmlView::SetLocalOnly(bool localOnly) { interceptor_->localOnly = localOnly; }

std::string HtmlView::LocationURL() const {
  // Before the page exists this reports the pending address.
  return (page_ ? url() : pending_).toString(QUrl::FullyEncoded).toStdString();
}

QVariant HtmlView::RunScriptAndWait(const QString& script, int timeoutMs) {
  StartPage();
  QEventLoop loop;
  QVariant answer;
  bool answered = false;
  // The timer's context is the loop, so the timer is dropped with the loop when the answer comes
  // first.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  page_->runJavaScript(
      script, QWebEngineScript::ApplicationWorld,
      [&loop, &answer, &answered, alive = QPointer<QEventLoop>(&loop)](const QVariant& result) {
        if (!alive) return;
        answer = result;
        answered = true;
        loop.quit();
      });
  // If the answer came during runJavaScript, exec would wait out the whole timeout, so it is
  // skipped.
  if (!answered) loop.exec();
  // An invalid QVariant means no answer came within timeoutMs.
  return answer;
}

std::vector<HtmlElement> HtmlView::Elements(int timeoutMs) {
  // A timeout gives an empty list; ReadElements tells a timeout from a real answer.
  return ReadElements(timeoutMs).value_or(std::vector<HtmlElement>{});
}

std::optional<std::vector<HtmlElement>> HtmlView::ReadElements(int timeoutMs) {
  const QVariant answer = RunScriptAndWait(kReadElementsScript, timeoutMs);
  // Invalid means a timeout; null means the script gave nothing usable.
  if (!answer.isValid() || answer.isNull()) return std::nullopt;
  std::vector<HtmlElement> elements;
  const QVariantList items = answer.toList();
  elements.reserve(items.size());
  for (const QVariant& entry : items) {
    const QVariantList fields = entry.toList();
    // Short entries are skipped rather than failing the whole read.
    if (fields.size() < 5) continue;
    HtmlElement element;
    // Tag names are upper-cased, e.g. an SVG element reporting "svg" comes back "SVG".
    element.tagName = fields[0].toString().toUpper().toStdString();
    element.name = fields[1].toString().toStdString();
    element.type = fields[2].toString().toStdString();
    // checked and value stay unset for non-form elements, and checked also for fields that are
    // neither checkbox nor radio.
    if (!fields[3].isNull()) element.checked = fields[3].toBool();
    if (!fields[4].isNull()) element.value = fields[4].toString().toStdString();
    elements.push_back(std::move(element));
  }
  return elements;
}

bool HtmlView::SetFields(const std::vector<HtmlFieldSetting>& settings, int timeoutMs) {
  QJsonArray list;
  for (const HtmlFieldSetting& setting : settings) {
    // Only the fields given are sent; an absent c or v leaves that property alone.
    QJsonObject item{{"i", setting.index}};
    if (setting.checked) item["c"] = *setting.checked;
    if (setting.value) item["v"] = QString::fromStdString(*setting.value);
    list.append(item);
  }
  const QString data = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
  // The JSON array is pasted in as a literal; the result is false on a timeout too.
  return RunScriptAndWait(QString(kSetFieldsScript).arg(data), timeoutMs).toBool();
}

bool HtmlView::SetElementAttribute(int index, const std::string& attribute,
                                   const std::string& value, int timeoutMs) {
  QString script =
      QString(kSetAttributeScript).arg(index).arg(JsString(attribute), JsString(value));
  return RunScriptAndWait(script, timeoutMs).toBool();
}

}  // namespace zd
