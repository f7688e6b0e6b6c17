#pragma once
// One download of a small text over http or https (Qt Network), for the update data file.
// It counts only with a 2xx answer, at most `maxBytes` (a longer one fails whole), within
// `deadlineMs` in all (a server that drips a byte now and then cannot hold it), after at most
// `maxRedirects` redirects, none to another scheme and none from https to http. Certificate
// errors fail with their reason; they are never ignored.
#include <QList>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <functional>
#include <string>

#include "details/modUpdateData.h"

class QNetworkAccessManager;

namespace zd {

struct DownloadLimits {
  int deadlineMs = 15000;
  qint64 maxBytes = 1024 * 1024;
  int maxRedirects = 5;
};

class clsTextDownload : public QObject {
  Q_OBJECT

 public:
  explicit clsTextDownload(QObject* parent = nullptr);
  ~clsTextDownload() override;

  void SetLimits(const DownloadLimits& limits) { limits_ = limits; }
  // The proxies of access type 0 for an address; the system's (http_proxy, https_proxy,
  // no_proxy) unless set.
  using ProxyChooser = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery&)>;
  void SetProxyChooser(ProxyChooser chooser) { proxyChooser_ = std::move(chooser); }
  // Certificate authorities trusted besides the system's.
  void AddCaCertificates(const QList<QSslCertificate>& certificates) {
    extraAuthorities_ += certificates;
  }

  // Starts the download of `address` with access type 0 (system proxies) or 1 (direct).
  // Finished comes once, also for an address that is no web address.
  void Start(const std::string& address, int accessType);
  // Stops at once; Finished comes with `aborted` set.
  void Abort();
  bool Running() const { return reply_ != nullptr; }

 signals:
  void Finished(const zd::DownloadedText& result);

 private:
  void Fail(const std::string& failure, bool aborted = false);
  void Complete();
  void Received();
  void Redirected(const QUrl& target);
  void Deliver(DownloadedText result);

  DownloadLimits limits_;
  ProxyChooser proxyChooser_;
  QList<QSslCertificate> extraAuthorities_;
  QNetworkAccessManager* manager_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QTimer deadline_;
  QByteArray received_;
  QString certificateFailure_;
};

}  // namespace zd
