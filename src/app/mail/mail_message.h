#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class TextEncoding { k8Bit, kBase64 };

struct MailAttachment {
  std::string fileName;  // UTF-8, no folders
  std::string mimeType;  // empty: application/octet-stream
  std::string content;
};

// One message in bytes. Header texts (name, subject) are UTF-8; the body lines are already in
// `charSet`.
struct MailMessage {
  std::string fromName;
  std::string from;
  std::string to;
  std::string subject;
  std::string charSet;
  TextEncoding encoding = TextEncoding::k8Bit;
  std::vector<std::string> bodyLines;
  std::vector<MailAttachment> attachments;
};

// What makes each message unique.
struct MailStamp {
  std::string date;       // RFC 5322 date-time
  std::string messageId;  // without the angle brackets
  std::string boundary;   // of the multipart body
};

// A C0 control byte or DEL: a line break or a NUL in a header or an address would start a header
// or a command of the sender's choosing, or cut the address short.
bool HasControl(std::string_view text);

// One plain mailbox, local@domain: a dot-string of printable ASCII without blanks, quotes or the
// separators of lists and parameters, and a host name. Anything else could add recipients or
// parameters to the envelope or to the To: header.
bool IsMailbox(std::string_view address);

// Why the message cannot go out as it stands, or empty.
std::string RefusalOf(const MailMessage& message);

// The message as it travels: CR LF line ends, non-ASCII header texts as encoded words, the text
// in 8bit or base64 (base64 also where 8bit cannot carry it), attachments as base64 parts of a
// multipart message. Dot-stuffing is the transport's job.
std::string ComposeMessage(const MailMessage& message, const MailStamp& stamp);

}  // namespace app
