/*
 * Sends one mail over SMTP with libcurl while the caller waits in a local Qt event loop.
 * ParseServer checks the host and optional port; Send checks the envelope, builds a Transfer that
 * owns the easy handle and the message, and hands it to the Watcher, which drives libcurl's multi
 * interface from socket notifiers and one timer. When libcurl reports the transfer done, the
 * Watcher's callback stores the result and quits the loop; Abort quits it with no result. A set
 * transfer_ means a mail is under way, and another Send fails until it ends.
 */
#include "app/smtp_client.h"

#include "app/mail_message.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace app {
namespace {

// sendProgress is emitted only when the percentage has risen by at least this much since the last
// signal, or on reaching 100.
constexpr int kProgressStep = 2;  // percent

bool IsHostChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes of 0x80 and above pass, so host names in UTF-8 are accepted.
  return std::isalnum(byte) || c == '-' || c == '.' || c == '_' || byte >= 0x80;  // UTF-8 names too
}

bool IsIpv6Char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Only spaces and tabs are trimmed; an all-blank text gives an empty view, which ParseServer
  // rejects as an empty host.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> ParsePort(std::string_view text) {
  int port = 0;
  // The end check rejects trailing characters: "587" passes, while "25x", "0" and "65536" fail.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

// Without a port, the address keeps the port ServerAddress starts with.
std::optional<ServerAddress> ParseServer(std::string_view text) {
  text = TrimBlanks(text);
  std::string_view host = text;
  std::string_view rest;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    // An unclosed bracket and the empty "[]" are rejected.
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    host = text.substr(0, close + 1);
    rest = text.substr(close + 1);
    if (!std::all_of(host.begin() + 1, host.end() - 1, IsIpv6Char)) return std::nullopt;
  } else {
    // Without brackets the first colon splits host from port: "mailhost:587" gives port 587, while
    // a bare "::1" leaves an empty host and is rejected.
    const auto colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
  }
  ServerAddress address{std::string(host)};
  if (rest.empty()) return address;
  // After the closing bracket only a colon may follow, so "[::1]x" is rejected.
  if (rest[0] != ':') return std::nullopt;
  const auto port = ParsePort(rest.substr(1));
  if (!port) return std::nullopt;
  address.port = *port;
  return address;
}

// Lets libcurl's multi interface wait on the Qt event loop: a notifier for each socket it
// watches and one timer for its time-outs.
class SmtpClient::Watcher {
 public:
  // libcurl is given this pointer for its callbacks, so a Watcher cannot be copied.
  explicit Watcher(std::function<void(CURLcode)> done) : multi_(curl_multi_init()), done_(std::move(done)) {
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Watcher::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Watcher::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timer_.setSingleShot(true);
    // On a timeout, libcurl is told to act on CURL_SOCKET_TIMEOUT, which runs its own timers.
    QObject::connect(&timer_, &QTimer::timeout, &owner_, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
  }
  ~Watcher() {
    timer_.stop();
    curl_multi_cleanup(multi_);
  }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  void Add(CURL* easy) { curl_multi_add_handle(multi_, easy); }
  void Remove(CURL* easy) { curl_multi_remove_handle(multi_, easy); }
  // Ends the connections at once: libcurl would otherwise say QUIT on them and wait for the
  // reply without returning to the event loop.
  void Sever() {
    // Shutting down each watched socket makes the pending waits fail at once, so removing the
    // handle returns without a reply.
    for (const auto& watched : sockets_) ::shutdown(watched.first, SHUT_RDWR);
  }

 private:
  struct Notifiers {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
  };

  static int OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<Watcher*>(self)->Watch(socket, what);
    return 0;
  }
  static int OnTimer(CURLM*, long timeoutMs, void* self) {
    auto& timer = static_cast<Watcher*>(self)->timer_;
    // A negative timeout means libcurl wants no timer at all.
    if (timeoutMs < 0) {
      timer.stop();
    } else {
      // At most one day, so the milliseconds fit QTimer's int.
      timer.start(static_cast<int>(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    }
    return 0;
  }

  void Watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
      const auto found = sockets_.find(socket);
      if (found == sockets_.end()) return;
      Drop(found->second.read);
      Drop(found->second.write);
      sockets_.erase(found);
      return;
    }
    // The first sign of a socket creates its entry with no notifiers.
    Notifiers& notifiers = sockets_[socket];
    // Each direction follows what libcurl now asks for, and on activation libcurl is told which
    // one, CURL_CSELECT_IN or CURL_CSELECT_OUT, fired.
    Enable(notifiers.read, socket, QSocketNotifier::Read, CURL_CSELECT_IN, what & CURL_POLL_IN);
    Enable(notifiers.write, socket, QSocketNotifier::Write, CURL_CSELECT_OUT, what & CURL_POLL_OUT);
  }

  void Enable(QSocketNotifier*& notifier, curl_socket_t socket, QSocketNotifier::Type type, int events,
              bool on) {
    // A notifier is made only the first time its direction is wanted; after that it is only
    // enabled or disabled.
    if (notifier == nullptr && on) {
      notifier = new QSocketNotifier(socket, type, &owner_);
      QObject::connect(notifier, &QSocketNotifier::activated, &owner_,
                       [this, socket, events] { Act(socket, events); });
    }
    if (notifier != nullptr) notifier->setEnabled(on);
  }

  // libcurl may drop a socket while its notifier is being delivered: delete it later.
  static void Drop(QSocketNotifier* notifier) {
    if (notifier == nullptr) return;
    notifier->setEnabled(false);
    notifier->deleteLater();
  }

  void Act(curl_socket_t socket, int events) {
    int running = 0;
    // The running count goes unused: finished transfers are read from libcurl's messages below.
    curl_multi_socket_action(multi_, socket, events, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      // done_ may be called for each finished transfer; the callback in the constructor keeps only
      // the first result.
      if (message->msg == CURLMSG_DONE) done_(message->data.result);
    }
  }

  CURLM* multi_;
  std::function<void(CURLcode)> done_;
  // Destroying it deletes the notifiers still parented to it and cuts the connections whose
  // lambdas capture this.
  QObject owner_;  // parent of the notifiers, context of the connections
  QTimer timer_;
  std::map<curl_socket_t, Notifiers> sockets_;
};

// One message on its way: the easy handle and what its callbacks need.
class SmtpClient::Transfer {
 public:
  Transfer(SmtpClient& client, std::string message) : client_(client), message_(std::move(message)) {}
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(recipients_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void Configure(const ServerAddress& server, const MailEnvelope& envelope, const TimeOuts& timeOuts) {
    const std::string url = "smtp://" + server.host + ':' + std::to_string(server.port);
    // Only envelope.to is a recipient.
    recipients_ = curl_slist_append(nullptr, envelope.to.c_str());
    // Rounded up to whole seconds: 1500 ms gives 2, 0 gives 0.
    const long operationSeconds = (timeOuts.operationMs + 999) / 1000;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, envelope.from.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients_);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message_.size()));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::Read);
    curl_easy_setopt(easy, CURLOPT_READDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::Reply);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_);
    // TLS is used when the server offers it; otherwise the mail goes in plain text.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeOuts.connectMs));
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, operationSeconds);
    // A transfer slower than one byte per second for the operation time is aborted.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, operationSeconds);
    // A connection of its own, closed with QUIT when the message is out.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  }

  QString ErrorText(CURLcode code) const {
    // libcurl fills error_ on failure; when it stays empty, the generic text for the code is used.
    return QString::fromUtf8(error_[0] != 0 ? error_ : curl_easy_strerror(code));
  }

  // The handle exists from construction, and Configure must run before it is added to the Watcher.
  CURL* const easy = curl_easy_init();
  std::optional<CURLcode> result;
  // Points at Send's local loop only while that loop exists.
  QEventLoop* loop = nullptr;

 private:
  static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    // Each call copies on from where the last one stopped, and 0 ends the upload. Example: 1000
    // bytes into a 640-byte buffer gives 640, then 360, then 0.
    const std::size_t length = std::min(size * count, transfer.message_.size() - transfer.sent_);
    std::memcpy(buffer, transfer.message_.data() + transfer.sent_, length);
    transfer.sent_ += length;
    return length;
  }

  // libcurl hands each reply line of the server to the header callback.
  static std::size_t Reply(char* buffer, std::size_t size, std::size_t count, void* self) {
    const std::size_t length = size * count;
    // Blank lines are skipped, so lastReply_ keeps the latest non-empty reply line.
    QString line = QString::fromUtf8(buffer, static_cast<qsizetype>(length)).trimmed();
    if (!line.isEmpty()) static_cast<Transfer*>(self)->client_.lastReply_ = std::move(line);
    return length;
  }

  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (total <= 0) return 0;
    // Example: total 1000 and now 250 give 25, emitted if the last report was 23 or less.
    const int percent = static_cast<int>(std::min<curl_off_t>(now * 100 / total, 100));
    // 100 is reported once even when it is less than a step above the last report.
    if (percent >= transfer.reported_ + kProgressStep || (percent == 100 && transfer.reported_ != 100)) {
      transfer.reported_ = percent;
      emit transfer.client_.sendProgress(percent);
    }
    return 0;
  }

  SmtpClient& client_;
  std::string message_;
  std::size_t sent_ = 0;
  int reported_ = 0;
  curl_slist* recipients_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
};

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {
  // A function-local static, so curl_global_init runs once, on the first SmtpClient built.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
  watcher_ = std::make_unique<Watcher>([this](CURLcode code) {
    if (!transfer_ || transfer_->result) return;
    transfer_->result = code;
    if (transfer_->loop != nullptr) transfer_->loop->quit();
  });
}

SmtpClient::~SmtpClient() = default;

bool SmtpClient::Send(const MailEnvelope& envelope, std::string message) {
  // This also covers a Send from an event handled while another mail waits in loop.exec.
  if (transfer_) return Fail(QStringLiteral("Another mail is being sent."));
  const std::optional<ServerAddress> server = ParseServer(envelope.server);
  if (!server) return Fail(QStringLiteral("Invalid SMTP server: ") + Text(envelope.server));
  // The addresses go into SMTP commands, so a line break in one is refused before anything
  // connects.
  if (HasLineBreak(envelope.from) || HasLineBreak(envelope.to)) {
    return Fail(QStringLiteral("A line break in an address is not allowed."));
  }
  if (envelope.from.find('@') == std::string::npos) {
    return Fail(QStringLiteral("Invalid sender address (no @): ") + Text(envelope.from));
  }
  if (envelope.to.empty()) return Fail(QStringLiteral("No recipient."));

  // Cleared so it holds only this mail's replies.
  lastReply_.clear();
  transfer_ = std::make_unique<Transfer>(*this, std::move(message));
  transfer_->Configure(*server, envelope, timeOuts_);
  emit beforeSend();
  QEventLoop loop;
  transfer_->loop = &loop;
  watcher_->Add(transfer_->easy);
  // The loop is entered only while no result is stored; the callback's quit ends it once one is.
  if (!transfer_->result) loop.exec();
  // No result after the loop means Abort ended it; severing lets the removal below return at once.
  if (!transfer_->result) watcher_->Sever();
  watcher_->Remove(transfer_->easy);
  // transfer_ is empty again before any return, so another Send can start; the handle is freed
  // only after its removal.
  const std::unique_ptr<Transfer> done = std::move(transfer_);
  // An aborted mail returns false without the failed signal.
  if (!done->result) return false;  // aborted
  if (*done->result != CURLE_OK) return Fail(done->ErrorText(*done->result));
  emit afterSend();
  return true;
}

void SmtpClient::Abort() {
  // Abort only ends the wait; Send then severs and cleans up, and with no mail under way nothing
  // happens.
  if (transfer_ && transfer_->loop != nullptr) transfer_->loop->quit();
}

bool SmtpClient::Fail(const QString& error) {
  emit failed(error);
  return false;
}

}  // namespace app
