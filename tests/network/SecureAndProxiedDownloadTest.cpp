// Downloads over TLS with a certificate made for the test, and the two access types through a
// proxy on loopback.
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkProxy>
#include <QSslCertificate>

#include "LoopbackServer.h"
#include "NetworkTestApp.h"
#include "TempDir.h"

namespace zd::test {
namespace {

const QByteArray kDataFile = "[Updates]\r\nHomepage Location=https://home.example/\r\n";

// An unreadable file yields an empty list, which the size check after it turns into a failure.
QList<QSslCertificate> CertificatesIn(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

TEST(SecureDownload, CertificatesAreCheckedAndHttpsNeverFallsBackToHttp) {
  NetworkApp();
  TempDir folder;
  // The test reads cert.pem and key.pem from this folder, so it stops here if they could not be
  // made.
  ASSERT_TRUE(MakeLoopbackCertificate(folder.Folder())) << "openssl could not make a certificate";
  const auto trusted = CertificatesIn(folder.File("cert.pem"));
  ASSERT_EQ(trusted.size(), 1);
  LoopbackServer plain(
      [](const QByteArray&) { return ServedAnswer{HttpAnswer(200, "OK", kDataFile)}; });
  // The header sends the secure server's /down path on to the plain server's http address.
  const QByteArray toPlain =
      "Location: " + QByteArray::fromStdString(plain.Address("/data")) + "\r\n";
  // This server is given the certificate and key made above, so it answers over TLS.
  LoopbackServer secure(
      [toPlain](const QByteArray& request) {
        // The trailing space makes the match exact, so /down alone redirects and every other path
        // is served the data file.
        if (request.startsWith("GET /down "))
          return ServedAnswer{HttpAnswer(302, "Found", "", toPlain)};
        return ServedAnswer{HttpAnswer(200, "OK", kDataFile)};
      },
      folder.File("cert.pem"), folder.File("key.pem"));

  struct Row {
    const char* name;
    const char* path;
    bool trust;
    bool ok;
    // An empty prefix matches any failure text, because rfind of an empty string at position 0
    // returns 0.
    const char* failureStart;
  };
  const Row rows[] = {
      {"a self-signed certificate", "/data", false, false,
       "The server's certificate was refused: "},
      {"the certificate trusted", "/data", true, true, ""},
      {"a redirect from https to http", "/down", true, false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Access type 1 is the direct route, as the proxy test shows.
    const DownloadedText result =
        DownloadNow(secure.Address(row.path), 1, {}, [&](clsTextDownload& download) {
          // Only rows that trust the certificate add it; the first row leaves the self-signed
          // certificate unknown.
          if (row.trust) download.AddCaCertificates(trusted);
        });
    EXPECT_EQ(result.ok, row.ok) << result.failure;
    if (row.ok) {
      EXPECT_EQ(result.text, kDataFile.toStdString());
    } else {
      // A comparison of rfind(prefix, 0) with 0 is a starts-with check.
      EXPECT_EQ(result.failure.rfind(row.failureStart, 0), 0u) << result.failure;
      EXPECT_TRUE(result.text.empty());
    }
  }
  // The redirect row must fail before any connection to the http server, so that server records no
  // request at all.
  EXPECT_TRUE(plain.Requests().isEmpty()) << "the http address is never asked";
}

TEST(ProxiedDownload, AccessTypeZeroGoesThroughTheProxyAndOneGoesDirect) {
  NetworkApp();
  const QByteArray direct = "[Updates]\r\nHomepage Location=https://direct.example/\r\n";
  const QByteArray proxied = "[Updates]\r\nHomepage Location=https://proxied.example/\r\n";
  LoopbackServer server(
      [direct](const QByteArray&) { return ServedAnswer{HttpAnswer(200, "OK", direct)}; });
  // A proxy is asked for the whole address: "GET http://127.0.0.1:PORT/data HTTP/1.1".
  LoopbackServer proxy([proxied](const QByteArray& request) {
    // A direct request line starts with "GET /data", so only a proxy-style request for the
    // absolute address gets the proxied body; anything else gets a 400 and fails the row.
    if (!request.startsWith("GET http://")) return ServedAnswer{HttpAnswer(400, "Bad Request", "")};
    return ServedAnswer{HttpAnswer(200, "OK", proxied)};
  });
  // The chooser names the loopback proxy for every query; the access type alone decides whether it
  // is used.
  const auto throughProxy = [&](clsTextDownload& download) {
    download.SetProxyChooser([&](const QNetworkProxyQuery&) {
      return QList<QNetworkProxy>{
          QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", proxy.Port())};
    });
  };
  const struct {
    int access;
    QByteArray expected;
  } rows[] = {{0, proxied}, {1, direct}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.access);
    const DownloadedText result =
        DownloadNow(server.Address("/data"), row.access, {}, throughProxy);
    ASSERT_TRUE(result.ok) << result.failure;
    EXPECT_EQ(result.text, row.expected.toStdString());
  }
  // One request each at the proxy (row 0) and at the server (row 1) proves that neither row took
  // the other route.
  ASSERT_EQ(proxy.Requests().size(), 1);
  EXPECT_TRUE(
      proxy.Requests()[0].startsWith("GET " + QByteArray::fromStdString(server.Address("/data"))));
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST(TextDownload, RefusesWhatIsNoWebAddressWithoutConnecting) {
  NetworkApp();
  for (const char* address :
       {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://a.example/x"}) {
    SCOPED_TRACE(address);
    const DownloadedText result = DownloadNow(address, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, "The address is no http or https address.");
  }
}

}  // namespace
}  // namespace zd::test
