/*
 * Serves canned HTTP answers from a QTcpServer, or a QSslServer with TLS, that lives on a QThread
 * of its own. The constructor blocks until that thread listens and has handed back its port
 * through a promise. Each socket gathers bytes until a blank line ends a request head. The head is
 * stored under the mutex and given to the answerer, whose ServedAnswer says to send everything,
 * drip it byte by byte, stay silent or close. The destructor quits the thread, whose finished
 * signal deletes the server.
 */
#include "LoopbackServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <future>

namespace zd::test {

// Content-Length comes from the body's size: body "hello" gives "Content-Length: 5". The extra
// headers follow it, then the blank line, then the body.
QByteArray HttpAnswer(int status, const QByteArray& reason, const QByteArray& body,
                      const QByteArray& headers) {
  return "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
         "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" +
         body;
}

// Defined here, so the header holds it only as an incomplete type behind unique_ptr.
struct LoopbackServer::Worker {
  QThread thread;
};

LoopbackServer::LoopbackServer(Answerer answer) : answer_(std::move(answer)) { Run("", ""); }

LoopbackServer::LoopbackServer(Answerer answer, const std::string& certificatePem,
                               const std::string& keyPem)
    : answer_(std::move(answer)), tls_(true) {
  Run(certificatePem, keyPem);
}

// quit stops the worker's event loop and wait blocks until the thread is done. The socket handlers
// capture this, so none of them may still be running once the members are destroyed.
LoopbackServer::~LoopbackServer() {
  worker_->thread.quit();
  worker_->thread.wait();
}

std::string LoopbackServer::Address(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

QList<QByteArray> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

namespace {

QByteArray ReadPem(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The started handler runs on the worker thread, so the server and its sockets belong to that
// thread. Capturing the promise by reference holds because get() below blocks until set_value has
// run. The PEM files are read here on the calling thread and come out empty when they cannot be
// opened.
void LoopbackServer::Run(const std::string& certificatePem, const std::string& keyPem) {
  worker_ = std::make_unique<Worker>();
  std::promise<quint16> listening;
  auto started = listening.get_future();
  const QByteArray certificate = tls_ ? ReadPem(certificatePem) : QByteArray();
  const QByteArray key = tls_ ? ReadPem(keyPem) : QByteArray();
  QObject::connect(&worker_->thread, &QThread::started, [this, &listening, certificate, key] {
    QTcpServer* server = nullptr;
    if (tls_) {
      auto* tlsServer = new QSslServer;
      QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
      configuration.setLocalCertificate(QSslCertificate(certificate, QSsl::Pem));
      // The key is read as RSA, matching the rsa:2048 key that MakeLoopbackCertificate makes.
      configuration.setPrivateKey(QSslKey(key, QSsl::Rsa, QSsl::Pem));
      // The server asks no certificate of the client.
      configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
      tlsServer->setSslConfiguration(configuration);
      server = tlsServer;
    } else {
      server = new QTcpServer;
    }
    QObject::connect(&worker_->thread, &QThread::finished, server, &QObject::deleteLater);
    // Drains every waiting connection in one go.
    QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this, server] {
      while (QTcpSocket* socket = server->nextPendingConnection()) {
        // Holds bytes read from this socket that do not yet make a whole head. It is freed when
        // the socket is destroyed.
        auto* head = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [head] { delete head; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
          *head += socket->readAll();
          // Requests one after another on a kept connection, each answered in turn.
          while (head->contains("\r\n\r\n")) {
            // For "GET /a ...\r\n\r\nGET /b" the first request is everything up to and including
            // the blank line. "GET /b" stays behind in the buffer until more bytes arrive.
            const QByteArray request = head->left(head->indexOf("\r\n\r\n") + 4);
            head->remove(0, request.size());
            {
              std::lock_guard lock(mutex_);
              requests_.push_back(request);
            }
            const ServedAnswer answer = answer_(request);
            // Nothing is written and the connection stays open.
            if (answer.silent) return;
            if (answer.closeAtOnce) {
              socket->disconnectFromHost();
              return;
            }
            if (answer.dripMs <= 0) {
              socket->write(answer.bytes);
              // Without Content-Length, the client can only find the end of the body when the
              // connection closes.
              if (!answer.bytes.contains("Content-Length:")) socket->disconnectFromHost();
              continue;
            }
            // The timer is a child of the socket, so it goes when the socket goes. The shared
            // counter holds the position between ticks. A 10-byte answer with dripMs 50 writes one
            // byte on each of 10 ticks, and the 11th tick stops the timer and closes the
            // connection.
            auto* drip = new QTimer(socket);
            auto sent = std::make_shared<qsizetype>(0);
            QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, sent, answer] {
              if (*sent >= answer.bytes.size()) {
                drip->stop();
                socket->disconnectFromHost();
                return;
              }
              socket->write(answer.bytes.mid((*sent)++, 1));
            });
            drip->start(answer.dripMs);
            // Requests still buffered on this connection are not handled while the drip runs.
            return;
          }
        });
      }
    });
    // Port 0 lets the system choose a free port, and serverPort() reports the one it chose.
    server->listen(QHostAddress::LocalHost, 0);
    listening.set_value(server->serverPort());
  });
  worker_->thread.start();
  port_ = started.get();
}

// The folder is concatenated directly with the file names, so it must end in a separator. -nodes
// leaves the key without a passphrase, so QSslKey can read it as is. The subjectAltName lets
// clients that check the host accept 127.0.0.1. openssl's output is thrown away, and only its exit
// status decides the result.
bool MakeLoopbackCertificate(const std::string& folder) {
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      folder + "key.pem' -out '" + folder + "cert.pem' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace zd::test
