#pragma once

#include "app/config/settings.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct ServerAddress {
  std::string host;  // a name, an IPv4 address or a bracketed IPv6 address
  int port = 25;
};

// "host" or "host:port", blanks around it ignored; nullopt for anything else, so that the text
// cannot change what the URL asks for.
std::optional<ServerAddress> ParseServer(std::string_view text);

struct MailEnvelope {
  std::string server;  // "host" or "host:port"; port 25 when none is given
  std::string from;
  std::string to;
};

// How the client guards the connection: TLS as MailTls says (STARTTLS, or TLS from the start on
// port 465), the server's certificate checked against `caFile` or the system's authorities, and a
// login from `netrcFile` (empty: ~/.netrc) sent only over TLS.
struct MailSecurity {
  MailTls tls = MailTls::kAuto;
  std::string caFile;
  std::string netrcFile;
};

// SMTP over libcurl: greeting, EHLO (STARTTLS and a login as MailSecurity says), sender, one recipient, the
// message, QUIT. Send() returns when the message is out or has failed. Meanwhile a thread of the client's own
// runs the transfer, since libcurl awaits some replies inside its calls, and Send() runs the event loop, so
// the program's windows keep repainting and taking input. Signals come, and LastReply() changes, on the
// caller's thread only; destroying the client during a send ends the transfer and waits for its thread.
class SmtpClient final : public QObject {
  Q_OBJECT

 public:
  struct TimeOuts {
    int connectMs = 60000;    // until the server has greeted and answered EHLO
    int operationMs = 60000;  // for each later reply, and for a stalled upload
  };

  explicit SmtpClient(QObject* parent = nullptr);
  ~SmtpClient() override;

  void SetTimeOuts(const TimeOuts& timeOuts) { timeOuts_ = timeOuts; }
  void SetSecurity(MailSecurity security) { security_ = std::move(security); }
  // False when the message did not go out; failed() has told why, unless Abort() ended it.
  bool Send(const MailEnvelope& envelope, std::string message);
  // Ends the send under way at once; Send() then returns false, unless the server had already
  // taken the message. Safe from any slot.
  void Abort();
  bool IsSending() const { return transfer_ != nullptr; }
  // The last line the server answered, such as "250 OK".
  const QString& LastReply() const { return lastReply_; }

 signals:
  void beforeSend();
  void sendProgress(int percent);  // in steps of at least 2
  void afterSend();
  void failed(const QString& error);

 private:
  class Transfer;

  bool Fail(const QString& error);

  TimeOuts timeOuts_;
  MailSecurity security_;
  QString lastReply_;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace app
