/*
 * Turns the mail window's fields into envelope and message bytes, and makes the per-message stamp.
 * PrepareMail checks the header fields with RefusalOf before it looks up the character set. It
 * then converts the body with that set's codec, splits the body into lines and reads each
 * attachment. The first failure sets `error` and returns what was filled so far.
 */
#include "app/mail/mail_fields.h"

#include "app/config/text_codec.h"
#include "common/code_page.h"
#include "common/lines.h"
#include "common/random.h"
#include "common/text_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace app {
namespace {

std::string Utf8(const QString& text) {
  return TextCodec().FromQString(text);
}

// From the process-wide generator that scripts use too: sending reseeds it and draws from it.
QString RandomHex() {
  // Makes eight draws, each padded with zeros to at least four hex digits, so values below 0x10000
  // give 32 characters in all.
  QString hex;
  for (int i = 0; i < 8; ++i)
    hex += QStringLiteral("%1").arg(common::Random(0x10000), 4, 16, QLatin1Char('0'));
  return hex;
}

std::string DomainOf(const std::string& address) {
  const auto at = address.rfind('@');
  const std::string domain = at == std::string::npos ? std::string() : address.substr(at + 1);
  const bool plain = !domain.empty() && std::all_of(domain.begin(), domain.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
  });
  return plain ? domain : "lumarest.invalid";
}

}  // namespace

PreparedMail PrepareMail(const MailFields& fields) {
  PreparedMail prepared;
  MailMessage& message = prepared.message;
  message.from = Utf8(fields.from.trimmed());
  message.to = Utf8(fields.to.trimmed());
  message.fromName = Utf8(fields.userName);
  message.subject = Utf8(fields.subject);
  message.charSet = Utf8(fields.charSet.trimmed());
  message.encoding = fields.encoding;
  // The header fields are refused before the character set is looked up, so a bad address is
  // reported even when the set is also unknown.
  if (const std::string refusal = RefusalOf(message); !refusal.empty()) {
    prepared.error = QString::fromStdString(refusal);
    return prepared;
  }
  std::optional<common::CodePage> page = common::CodePage::Find(message.charSet);
  if (!page) {
    prepared.error = QStringLiteral("Unknown character set: ") + fields.charSet;
    return prepared;
  }
  prepared.envelope = {Utf8(fields.host), message.from, message.to};
  message.bodyLines = common::SplitLines(TextCodec(std::move(*page)).FromQString(fields.body));
  const QMimeDatabase types;
  for (const QString& path : fields.attachments) {
    std::string content;
    try {
      // The first unreadable file ends preparation with `error` set, while attachments read before
      // it stay in `message`.
      content = common::ReadWholeFile(QFile::encodeName(path).toStdString());
    } catch (const common::FileError&) {
      prepared.error = QStringLiteral("Cannot read the attachment ") + path;
      return prepared;
    }
    message.attachments.push_back({Utf8(QFileInfo(path).fileName()),
                                   types.mimeTypeForFile(path).name().toStdString(), std::move(content)});
  }
  return prepared;
}

MailStamp NewMailStamp(const std::string& from) {
  common::Randomize();
  const QDateTime now = QDateTime::currentDateTime();
  // The id is 32 hex digits, a dot and the milliseconds since the epoch, followed by '@' and the
  // sender's domain. The boundary takes eight further draws.
  const QString id = RandomHex() + QLatin1Char('.') + QString::number(now.toMSecsSinceEpoch());
  return {now.toString(Qt::RFC2822Date).toStdString(), id.toStdString() + '@' + DomainOf(from),
          "=_lumarest_" + RandomHex().toStdString()};
}

}  // namespace app
