/*
 * Runs a Python SMTP server as a child process for tests and reads back what it received. The
 * constructor starts the server and waits until it prints its port on the first line of standard
 * output. The destructor stops it by closing its standard input. Messages pairs each stored .json
 * record with the .eml file of the same name, in file-name order. Received answers queries on that
 * JSON.
 */
#include "smtp_server.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app::testing {

SmtpServer::SmtpServer(const Options& options) {
  QStringList arguments{QStringLiteral(LUMAREST_SMTP_SERVER), store_.path(), QStringLiteral("--port"),
                        QString::number(options.port)};
  // The bare server replaces the whole argument list, including the store folder and the port. The
  // options handled below are still added after it.
  if (options.bareWithLogin) arguments = QStringList{QStringLiteral(LUMAREST_BARE_SMTP_SERVER), LinesFile()};
  if (!options.tls.isEmpty()) arguments << QStringLiteral("--tls") << options.tls;
  if (options.silent) arguments << QStringLiteral("--silent");
  // Each held entry becomes "--hold key=seconds", for example key "x" with 3 becomes "--hold x=3".
  for (auto hold = options.holdSeconds.begin(); hold != options.holdSeconds.end(); ++hold)
    arguments << QStringLiteral("--hold") << hold.key() + QLatin1Char('=') + QString::number(hold.value());
  if (!options.login.isEmpty()) arguments << QStringLiteral("--login") << options.login;
  // Standard error goes to the test's own output, so only the port line arrives on standard
  // output.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Debian's own interpreter, which has python3-aiosmtpd, whatever python3 comes first on PATH.
  process_.start(QStringLiteral("/usr/bin/python3"), arguments);
  // Waits until a whole line is available, or until ten seconds pass with no new output.
  while (process_.waitForReadyRead(10000) && !process_.canReadLine()) {
  }
  // If the server printed nothing, or printed something that is not a number, the port is 0 and
  // the test fails.
  port_ = process_.canReadLine() ? process_.readLine().trimmed().toInt() : 0;
  EXPECT_GT(port_, 0) << "the SMTP server did not start";
}

SmtpServer::~SmtpServer() {
  process_.closeWriteChannel();  // the server ends when its standard input closes
  // The server gets five seconds to exit on its own before it is killed.
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

std::vector<SmtpServer::Received> SmtpServer::Messages() const {
  std::vector<Received> messages;
  const QDir folder(store_.path());
  // Records are read in name order. If either file of a pair cannot be opened, a failure is
  // recorded and that message is skipped.
  for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile record(folder.filePath(name));
    QFile raw(folder.filePath(QString(name).replace(QLatin1String(".json"), QLatin1String(".eml"))));
    if (!record.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << name.toStdString();
      continue;
    }
    messages.push_back({QJsonDocument::fromJson(record.readAll()).object(), raw.readAll()});
  }
  return messages;
}

QString SmtpServer::LinesFile() const {
  return QDir(store_.path()).filePath(QStringLiteral("lines.log"));
}

QByteArray SmtpServer::ReceivedLines() const {
  QFile lines(LinesFile());
  // If the server wrote no lines file, the result is empty.
  return lines.open(QIODevice::ReadOnly) ? lines.readAll() : QByteArray();
}

QStringList SmtpServer::Received::Recipients() const {
  QStringList recipients;
  for (const QJsonValue& to : record[QLatin1String("rcpt_tos")].toArray()) recipients << to.toString();
  return recipients;
}

QString SmtpServer::Received::Header(const char* name) const {
  // Looking up a missing key in a Qt JSON value gives an undefined value, so a missing header
  // comes back as an empty string.
  return record[QLatin1String("message")][QLatin1String("headers")][QLatin1String(name)].toString();
}

// An index outside the parts array gives an empty object.
QJsonObject SmtpServer::Received::Part(int index) const {
  return record[QLatin1String("message")][QLatin1String("parts")][index].toObject();
}

QStringList SmtpServer::Received::Lines(int part) const {
  QStringList lines;
  for (const QJsonValue& line : Part(part)[QLatin1String("lines")].toArray()) lines << line.toString();
  return lines;
}

// Binding to port 0 on the loopback address lets the kernel pick a free port, which is then read
// back. The result is 0 if bind or getsockname fails. The socket is closed before returning, so
// the port is only free at the time of the check.
int UnusedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(socket);
  return port;
}

}  // namespace app::testing
