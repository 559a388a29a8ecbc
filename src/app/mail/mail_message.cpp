/*
 * Checks a MailMessage and writes it out as one mail. RefusalOf validates the header fields and
 * addresses. ComposeMessage writes the headers, then either a single text/plain body or a
 * multipart/mixed body with the text first and each attachment after it in base64. The helpers
 * build the header pieces: encoded words for non-ASCII text, a quoted or percent-encoded file
 * name, and base64 cut into 76-character lines.
 */
#include "app/mail/mail_message.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>

namespace app {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr std::size_t kLongestLine = 998;      // octets, without CR LF
constexpr std::size_t kBase64LineLength = 76;  // characters
// 45 bytes make 60 base64 characters. With "=?utf-8?B?" (10) and "?=" (2) around them, a word is
// 72 characters long.
constexpr std::size_t kEncodedWordBytes = 45;  // 60 base64 characters: a word of at most 75

std::string Base64(std::string_view bytes) {
  return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

std::string Base64Lines(std::string_view bytes) {
  const std::string encoded = Base64(bytes);
  std::string out;
  // Cuts the text into lines of 76 characters, each followed by CR LF. For example, 100 bytes give
  // 136 characters: one line of 76 and one of 60. Empty input gives an empty string.
  for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
    out += encoded.substr(at, kBase64LineLength);
    out += kCrLf;
  }
  return out;
}

bool IsPlainAscii(std::string_view text) {
  // Bytes from 0x80 up fail the test whether char is signed or not. Text holding "=?" is sent as
  // encoded words so that a reader cannot take it for one.
  const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  return printable && text.find("=?") == std::string_view::npos;
}

// UTF-8 text as encoded words, each of whole characters, folded onto lines of their own.
std::string EncodedWords(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t end = std::min(at + kEncodedWordBytes, utf8.size());
    while (end > at + 1 && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?utf-8?B?" + Base64(utf8.substr(at, end - at)) + "?=";
    at = end;
  }
  return out;
}

// Plain text stays as it is unless it would make an over-long line; encoded words fold.
std::string HeaderText(std::string_view utf8) {
  // 998 minus 80 leaves 918, so a plain subject of up to 917 bytes stays as it is, and a longer
  // one is encoded and folded.
  return IsPlainAscii(utf8) && utf8.size() < kLongestLine - 80 ? std::string(utf8) : EncodedWords(utf8);
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

std::string Mailbox(const MailMessage& message) {
  if (message.fromName.empty()) return message.from;
  const std::string name =
      IsPlainAscii(message.fromName) ? Quoted(message.fromName) : EncodedWords(message.fromName);
  return name + " <" + message.from + ">";
}

// A file name as a parameter: quoted when it is plain ASCII, otherwise percent-encoded UTF-8.
std::string FileNameParameter(const std::string& name) {
  if (IsPlainAscii(name)) return "filename=" + Quoted(name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "filename*=utf-8''";
  for (unsigned char c : name) {
    // Every other byte, UTF-8 bytes included, becomes %XX in upper-case hex: 0xC3 gives %C3 and a
    // blank gives %20.
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// Uses base64 when asked for, or when any line exceeds 998 octets or holds a NUL.
bool NeedsBase64(const MailMessage& message) {
  if (message.encoding == TextEncoding::kBase64) return true;
  return std::any_of(message.bodyLines.begin(), message.bodyLines.end(), [](const std::string& line) {
    return line.size() > kLongestLine || line.find('\0') != std::string::npos;
  });
}

std::string TextPart(const MailMessage& message) {
  std::string body;
  for (const std::string& line : message.bodyLines) body += line + kCrLf;
  const bool base64 = NeedsBase64(message);
  // The character set goes in unquoted, so it must be a token. RefusalOf checks that, but
  // ComposeMessage does not call RefusalOf.
  std::string part = "Content-Type: text/plain; charset=" + message.charSet + kCrLf;
  part += std::string("Content-Transfer-Encoding: ") + (base64 ? "base64" : "8bit") + kCrLf + kCrLf;
  return part + (base64 ? Base64Lines(body) : body);
}

std::string AttachmentPart(const MailAttachment& attachment) {
  const std::string type = attachment.mimeType.empty() ? "application/octet-stream" : attachment.mimeType;
  std::string part = "Content-Type: " + type + kCrLf;
  part += "Content-Disposition: attachment; " + FileNameParameter(attachment.fileName) + kCrLf;
  part += std::string("Content-Transfer-Encoding: base64") + kCrLf + kCrLf;
  return part + Base64Lines(attachment.content);
}

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view("-_.:+").find(c) != std::string_view::npos;
  });
}

// ASCII alone, whatever the locale says of other bytes.
bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAtext(char c) {
  return IsAsciiAlnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

bool IsLabelChar(char c) {
  return IsAsciiAlnum(c) || c == '-';
}

// Words of `IsWordChar` characters joined by single dots.
bool IsDotString(std::string_view text, bool (*IsWordChar)(char)) {
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
    return false;
  return std::all_of(text.begin(), text.end(), [IsWordChar](char c) { return c == '.' || IsWordChar(c); });
}

}  // namespace

bool HasControl(std::string_view text) {
  // Bytes from 0x80 up never count, whatever the signedness of char, so UTF-8 names and subjects
  // pass.
  return std::any_of(text.begin(), text.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; });
}

bool IsMailbox(std::string_view address) {
  // Splits at the last '@'. Because '@' is not atext, a local part holding one fails. For example,
  // "a.b@ex-ample.com" passes, while "a..b@x", "a@-x" and bracketed address literals fail.
  const auto at = address.rfind('@');
  if (at == std::string_view::npos) return false;
  const std::string_view local = address.substr(0, at);
  const std::string_view domain = address.substr(at + 1);
  return IsDotString(local, IsAtext) && IsDotString(domain, IsLabelChar) && domain.front() != '-' &&
         domain.back() != '-';
}

std::string RefusalOf(const MailMessage& message) {
  // The first reason found wins, checked in this order: control characters in any of the four
  // fields, then the sender, the recipient and the character set. The body is not checked.
  for (const std::string* text : {&message.from, &message.to, &message.fromName, &message.subject}) {
    if (HasControl(*text))
      return "A line break or another control character in a header field (name, address or subject) is "
             "not allowed.";
  }
  if (!IsMailbox(message.from)) return "Invalid sender address: " + message.from;
  if (!IsMailbox(message.to)) return "Invalid recipient address: " + message.to;
  if (!IsToken(message.charSet)) return "Invalid character set: " + message.charSet;
  return {};
}

std::string ComposeMessage(const MailMessage& message, const MailStamp& stamp) {
  std::string out;
  auto header = [&out](const char* name, const std::string& value) { out += name + (": " + value) + kCrLf; };
  header("Date", stamp.date);
  header("From", Mailbox(message));
  // The address goes in as given. Only the IsMailbox check in RefusalOf keeps list separators and
  // line breaks out of it.
  header("To", message.to);
  header("Subject", HeaderText(message.subject));
  header("Message-ID", '<' + stamp.messageId + '>');
  header("MIME-Version", "1.0");
  // With no attachment, the text part's own Content-Type lines become the last message headers,
  // and its blank line starts the body.
  if (message.attachments.empty()) return out + TextPart(message);

  header("Content-Type", "multipart/mixed; boundary=\"" + stamp.boundary + '"');
  const std::string delimiter = "--" + stamp.boundary;
  // Each delimiter after the first begins with a CR LF of its own, so the text keeps its last
  // line end.
  out += kCrLf + delimiter + kCrLf + TextPart(message);
  for (const MailAttachment& attachment : message.attachments) {
    out += kCrLf + delimiter + kCrLf + AttachmentPart(attachment);
  }
  return out + kCrLf + delimiter + "--" + kCrLf;
}

}  // namespace app
