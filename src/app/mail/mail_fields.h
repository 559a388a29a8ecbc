#pragma once

#include "app/mail/mail_message.h"
#include "app/mail/smtp_client.h"

#include <QString>
#include <QStringList>

namespace app {

// A mail as the mail window's fields hold it, or as a caller of SendDirect gives it.
struct MailFields {
  QString to;
  QString from;
  QString body;
  QString subject;
  QString host;
  QString charSet;
  QString userName;
  TextEncoding encoding = TextEncoding::k8Bit;
  QStringList attachments;  // file paths
};

// The envelope and the message in bytes: the body in the chosen character set (UTF-8 or a single-byte set
// known to iconv; characters it lacks become "?"), one line per line, the attachments read. `error` says why
// it could not be made.
struct PreparedMail {
  MailEnvelope envelope;
  MailMessage message;
  QString error;
};
PreparedMail PrepareMail(const MailFields& fields);

// Date, Message-ID (on the sender's domain) and boundary for a message sent now. Reseeds the
// process-wide random generator, which scripts share, and draws from it.
MailStamp NewMailStamp(const std::string& from);

}  // namespace app
