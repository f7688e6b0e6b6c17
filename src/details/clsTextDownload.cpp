/*
 * Runs one limited GET per Start. Start stops any running download, makes a fresh manager that
 * uses either no proxy or the chooser, and wires the reply's signals to handlers that enforce the
 * size, redirect and time limits. Every failure goes through Fail, which stops the deadline and
 * aborts and detaches the reply. Success goes through Complete. A null reply_ marks that no
 * download is running, and each handler checks it so that a late signal does nothing.
 */
#include "details/clsTextDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QStringList>
#include <cstdio>

#include "shell/modWebAddress.h"

namespace zd {

namespace {

// Hands the manager's proxy questions to a chooser (the system's by default).
class ChooserProxyFactory : public QNetworkProxyFactory {
 public:
  explicit ChooserProxyFactory(clsTextDownload::ProxyChooser chooser)
      : chooser_(std::move(chooser)) {}
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return chooser_ ? chooser_(query) : QNetworkProxyFactory::systemProxyForQuery(query);
  }

 private:
  clsTextDownload::ProxyChooser chooser_;
};

std::string Seconds(int milliseconds) {
  char text[32];
  // %g drops trailing zeros: 15000 gives 15, and 2500 gives 2.5.
  std::snprintf(text, sizeof text, "%g", milliseconds / 1000.0);
  return text;
}

std::string Megabytes(qint64 bytes) {
  // A whole number of mebibytes is shown as such (1048576 gives 1 MiB); anything else is shown in
  // bytes.
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

clsTextDownload::clsTextDownload(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    Fail("The server did not send the whole file within " + Seconds(limits_.deadlineMs) +
         " seconds.");
  });
}

clsTextDownload::~clsTextDownload() {
  if (reply_) {
    // Disconnected first, so the finished signal that abort sends reaches no handler of an object
    // being destroyed.
    reply_->disconnect(this);
    reply_->abort();
  }
}

void clsTextDownload::Start(const std::string& address, int accessType) {
  // A download still running gets its Finished, with aborted set, before the new one begins.
  Abort();
  received_.clear();
  certificateFailure_.clear();
  if (!IsWebAddress(address)) {
    // Deferred, so Finished never comes before Start returns, just as for a real download.
    QTimer::singleShot(0, this, [this] {
      Deliver({false, false, "", "The address is no http or https address."});
    });
    return;
  }
  delete manager_;
  manager_ = new QNetworkAccessManager(this);
  if (accessType == kAccessDirect)
    manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  else
    manager_->setProxyFactory(new ChooserProxyFactory(proxyChooser_));

  QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::StrictMode));
  // Qt itself refuses redirects from https to http under this policy; Redirected adds the check on
  // the scheme.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(limits_.maxRedirects);
  if (!extraAuthorities_.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(extraAuthorities_);
    request.setSslConfiguration(tls);
  }
  reply_ = manager_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &clsTextDownload::Received);
  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    // A declared length over the limit fails before any body arrives. Redirect answers are spared,
    // since their length says nothing about the file.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > limits_.maxBytes &&
        reply_->attribute(QNetworkRequest::RedirectionTargetAttribute).isNull())
      Fail("The file is larger than " + Megabytes(limits_.maxBytes) + ".");
  });
  connect(reply_, &QNetworkReply::redirected, this, &clsTextDownload::Redirected);
  connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
    QStringList reasons;
    for (const QSslError& error : errors) reasons << error.errorString();
    // Only noted here; Complete reports it, checking it before the status.
    certificateFailure_ = reasons.join("; ");
  });
  connect(reply_, &QNetworkReply::finished, this, &clsTextDownload::Complete);
  deadline_.start(limits_.deadlineMs);
}

void clsTextDownload::Abort() {
  if (reply_) Fail("The download was stopped.", true);
}

void clsTextDownload::Received() {
  if (!reply_) return;
  received_ += reply_->readAll();
  // Checked on every chunk, so a body without a length header is cut off as soon as it passes the
  // limit.
  if (received_.size() > limits_.maxBytes)
    Fail("The file is larger than " + Megabytes(limits_.maxBytes) + ".");
}

void clsTextDownload::Redirected(const QUrl& target) {
  if (!reply_) return;
  const QString from = reply_->url().scheme().toLower();
  const QString to = target.scheme().toLower();
  const bool allowed = IsWebAddress(target.toString(QUrl::FullyEncoded).toStdString()) &&
                       !(from == "https" && to == "http");
  if (!allowed) {
    Fail("The server sent the download on to an address that is not allowed: " +
         target.toString(QUrl::FullyEncoded).left(200).toStdString());
  }
}

void clsTextDownload::Complete() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  received_ += reply->readAll();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Checks run in this order: size, certificate, redirect count, HTTP status, then any other
  // network error. The first that applies gives the reason.
  if (received_.size() > limits_.maxBytes) {
    Fail("The file is larger than " + Megabytes(limits_.maxBytes) + ".");
    return;
  }
  if (!certificateFailure_.isEmpty()) {
    Fail("The server's certificate was refused: " + certificateFailure_.toStdString());
    return;
  }
  if (reply->error() == QNetworkReply::TooManyRedirectsError) {
    Fail("The server redirected the download more than " + std::to_string(limits_.maxRedirects) +
         " times.");
    return;
  }
  // Status 0 means no HTTP answer came at all, so it falls through to the network error below.
  if (status != 0 && (status < 200 || status > 299)) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    Fail("The server answered " + std::to_string(status) +
         (reason.isEmpty() ? "" : " " + reason.toStdString()) + ".");
    return;
  }
  if (reply->error() != QNetworkReply::NoError || status == 0) {
    Fail(reply->errorString().toStdString());
    return;
  }
  DownloadedText result;
  result.ok = true;
  result.text = received_.toStdString();
  // Cleared before Deliver, so a receiver that starts a new download sees none running.
  reply_ = nullptr;
  deadline_.stop();
  reply->disconnect(this);
  reply->deleteLater();
  Deliver(std::move(result));
}

void clsTextDownload::Fail(const std::string& failure, bool aborted) {
  deadline_.stop();
  if (QNetworkReply* reply = reply_) {
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  // Cleared so that a failed download leaves no partial text behind for the next Start.
  received_.clear();
  Deliver({false, aborted, "", failure});
}

void clsTextDownload::Deliver(DownloadedText result) { emit Finished(result); }

}  // namespace zd
