#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace app::testing {

// A real SMTP server on a loopback port (smtp_server.py under Debian's /usr/bin/python3) that
// keeps what it receives; ends with the test.
class SmtpServer {
 public:
  struct Options {
    int port = 0;  // 0: any free one
    bool silent = false;
    // How long the server holds its reply to a command: "RCPT", "DATA" (the reply after the
    // message text) or "QUIT".
    QMap<QString, double> holdSeconds;
    QString login;    // "user:password" that the server requires
    QStringList tls;  // certificate and key files: the server offers STARTTLS with them
    // A bare server that offers a login without STARTTLS and answers whatever comes; it keeps the
    // lines it receives (ReceivedLines) instead of messages.
    bool bareWithLogin = false;
  };

  // Check Started() before use.
  explicit SmtpServer(const Options& options);
  SmtpServer() : SmtpServer(Options{}) {}
  ~SmtpServer();
  SmtpServer(const SmtpServer&) = delete;
  SmtpServer& operator=(const SmtpServer&) = delete;

  bool Started() const { return port_ > 0; }
  int Port() const { return port_; }
  QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

  struct Received {
    QJsonObject record;  // mail_from, rcpt_tos, login, message (headers, from_name, parts, ...)
    QByteArray raw;
    QStringList Recipients() const;
    QString Header(const char* name) const;
    QJsonObject Part(int index) const;
    QStringList Lines(int part = 0) const;
  };
  // In the order received.
  std::vector<Received> Messages() const;
  // What a bare server received, line by line.
  QByteArray ReceivedLines() const;

 private:
  QString LinesFile() const;

  QTemporaryDir store_;
  QProcess process_;
  int port_ = 0;
};

// A loopback port with nobody listening on it.
int UnusedPort();

}  // namespace app::testing
