#pragma once
// A web server on 127.0.0.1 for tests of downloads: it runs in a thread of its own (so a test
// may wait for a separate program that downloads from it) and answers each request as the
// test says: a whole answer, one byte at a time, nothing at all, or a closed connection.
// With a certificate and key it speaks TLS (QSslServer).
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace zd::test {

struct ServedAnswer {
  QByteArray bytes;     // head and body, as sent
  int dripMs = 0;       // above 0: one byte every dripMs
  bool silent = false;  // accept, read, never answer
  bool closeAtOnce = false;
};

// "HTTP/1.1 <status> <reason>" with Content-Length and `headers` (each ending in CR LF). The
// connection stays open for the next request; an answer without Content-Length closes it.
QByteArray HttpAnswer(int status, const QByteArray& reason, const QByteArray& body,
                      const QByteArray& headers = {});

class LoopbackServer {
 public:
  using Answerer = std::function<ServedAnswer(const QByteArray& request)>;
  // Plain http.
  explicit LoopbackServer(Answerer answer);
  // https with the PEM files of a certificate and its key.
  LoopbackServer(Answerer answer, const std::string& certificatePem, const std::string& keyPem);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  quint16 Port() const { return port_; }
  // "http://127.0.0.1:PORT" + path (https with TLS).
  std::string Address(const std::string& path) const;
  // The request heads received so far.
  QList<QByteArray> Requests() const;

 private:
  struct Worker;
  void Run(const std::string& certificatePem, const std::string& keyPem);

  Answerer answer_;
  bool tls_ = false;
  quint16 port_ = 0;
  mutable std::mutex mutex_;
  QList<QByteArray> requests_;
  std::unique_ptr<Worker> worker_;
};

// A self-signed certificate for 127.0.0.1 made by openssl in `folder`; false when openssl
// failed. The PEM files are folder + "cert.pem" and folder + "key.pem".
bool MakeLoopbackCertificate(const std::string& folder);

}  // namespace zd::test
