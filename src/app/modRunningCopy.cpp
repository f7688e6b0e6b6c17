/*
 * The client connects to the socket, writes show followed by a newline, and allows 2 seconds each
 * for the connection and the write. The server, a child of clsShowRequests, clears any stale
 * socket file and listens. It calls the show callback when a connection's received data starts
 * with "show".
 */
#include "app/modRunningCopy.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace zd {

namespace {

constexpr char kShowRequest[] = "show\n";
constexpr int kAnswerWaitMs = 2000;

}  // namespace

bool AskRunningCopyToShow(const std::string& socketPath) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath));
  if (!socket.waitForConnected(kAnswerWaitMs)) return false;
  socket.write(kShowRequest);
  return socket.waitForBytesWritten(kAnswerWaitMs);
}

clsShowRequests::clsShowRequests(const std::string& socketPath, std::function<void()> show)
    : server_(new QLocalServer(this)), show_(std::move(show)) {
  const QString name = QString::fromStdString(socketPath);
  // Only the same user may connect.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is held, so a socket file left there is from a copy that crashed.
  QLocalServer::removeServer(name);
  server_->listen(name);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // Drains every pending connection, and each socket deletes itself later once it disconnects.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().startsWith("show") && show_) show_();
      });
    }
  });
}

clsShowRequests::~clsShowRequests() { Close(); }

void clsShowRequests::Close() {
  // Guarded so the explicit Close and the destructor's call can both run.
  if (server_->isListening()) server_->close();
}

}  // namespace zd
