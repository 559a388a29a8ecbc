#include "app/mail/smtp_client.h"

#include "app/mail/mail_message.h"
#include "app/mail/netrc.h"

#include <QEventLoop>
#include <QPointer>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace app {
namespace {

constexpr int kProgressStep = 2;   // percent
constexpr int kIdleWaitMs = 1000;  // libcurl's own time-outs and Abort() wake the thread sooner
constexpr int kImplicitTlsPort = 465;
constexpr char kNoTls[] =
    "The server offers no encrypted connection (STARTTLS), which a login or tls=require needs. Nothing was "
    "sent.";

bool IsHostChar(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '-' || c == '.' || c == '_' || byte >= 0x80;  // UTF-8 names too
}

bool IsIpv6Char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<int> ParsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
    return std::nullopt;
  return port;
}

QString Text(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string NetrcFile(const MailSecurity& security) {
  if (!security.netrcFile.empty()) return security.netrcFile;
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != 0 ? std::string(home) + "/.netrc" : std::string();
}

// The host as ~/.netrc names it: without an IPv6 address's brackets.
std::string NetrcHost(const ServerAddress& server) {
  const std::string& host = server.host;
  return host.starts_with('[') ? host.substr(1, host.size() - 2) : host;
}

}  // namespace

std::optional<ServerAddress> ParseServer(std::string_view text) {
  text = TrimBlanks(text);
  std::string_view host = text;
  std::string_view rest;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    host = text.substr(0, close + 1);
    rest = text.substr(close + 1);
    if (!std::all_of(host.begin() + 1, host.end() - 1, IsIpv6Char)) return std::nullopt;
  } else {
    const auto colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
  }
  ServerAddress address{std::string(host)};
  if (rest.empty()) return address;
  if (rest[0] != ':') return std::nullopt;
  const auto port = ParsePort(rest.substr(1));
  if (!port) return std::nullopt;
  address.port = *port;
  return address;
}

// One message on its way, driven by a thread of its own: libcurl's SMTP awaits the replies to the
// end of the message and to QUIT inside its own calls, which on the UI thread would stop every
// window for as long as the server takes. The thread touches no Qt object; what the UI thread must
// learn it posts as queued calls to relay_.
class SmtpClient::Transfer {
 public:
  Transfer(SmtpClient& client, std::string message) : client_(client), message_(std::move(message)) {}
  ~Transfer() {
    Stop();
    curl_multi_cleanup(multi_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(recipients_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  void Configure(const ServerAddress& server, const MailEnvelope& envelope, const TimeOuts& timeOuts,
                 const MailSecurity& security) {
    ConfigureSecurity(server, security);
    recipients_ = curl_slist_append(nullptr, envelope.to.c_str());
    const long operationSeconds = (timeOuts.operationMs + 999) / 1000;
    curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, envelope.from.c_str());
    curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, recipients_);
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message_.size()));
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &Transfer::Read);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::Reply);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OpenSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::CloseSocket);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeOuts.connectMs));
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, operationSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, operationSeconds);
    // A connection of its own, closed with QUIT when the message is out.
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Cancelling during a slow name look-up leaves the look-up behind instead of waiting for it.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
  }

  // A login goes only over TLS: without one from the server the transfer fails before AUTH.
  void ConfigureSecurity(const ServerAddress& server, const MailSecurity& security) {
    const bool tls = security.tls != MailTls::kOff;
    const std::optional<NetrcLogin> login =
        tls ? ReadNetrcLogin(NetrcFile(security), NetrcHost(server)) : std::nullopt;
    const bool implicitTls = tls && server.port == kImplicitTlsPort;
    const std::string url =
        (implicitTls ? "smtps://" : "smtp://") + server.host + ':' + std::to_string(server.port);
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_usessl level = CURLUSESSL_NONE;
    if (tls) level = security.tls == MailTls::kRequire || login ? CURLUSESSL_ALL : CURLUSESSL_TRY;
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(level));
    curl_easy_setopt(easy_, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    if (!security.caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, security.caFile.c_str());
    if (login) {
      curl_easy_setopt(easy_, CURLOPT_USERNAME, login->login.c_str());
      curl_easy_setopt(easy_, CURLOPT_PASSWORD, login->password.c_str());
    }
  }

  // `loop` quits once the transfer has ended.
  void Start(QEventLoop& loop) {
    loop_ = &loop;
    worker_ = std::thread(&Transfer::Work, this);
  }

  // Ends the transfer soon, even while libcurl awaits a reply inside one of its calls: shutting the
  // connection down wakes that wait, which then fails at once.
  void Abort() {
    {
      const std::lock_guard lock(socketsMutex_);
      aborted_ = true;
      for (const curl_socket_t socket : sockets_) ::shutdown(socket, SHUT_RDWR);
    }
    curl_multi_wakeup(multi_);
  }

  // Ends the transfer now: for a client that goes away, or a loop told to exit before the end.
  void Stop() {
    if (!worker_.joinable()) return;
    if (!ended_) Abort();
    worker_.join();
    if (loop_->isRunning()) loop_->quit();
  }

  bool Aborted() const { return aborted_; }
  // Valid once stopped.
  CURLcode Result() const { return result_; }
  QString ErrorText() const {
    if (result_ == CURLE_USE_SSL_FAILED) return QString::fromLatin1(kNoTls);
    return QString::fromUtf8(error_[0] != 0 ? error_ : curl_easy_strerror(result_));
  }

 private:
  void Work() {
    curl_multi_add_handle(multi_, easy_);
    int running = 1;
    CURLMcode code = CURLM_OK;
    while (running > 0 && !aborted_) {
      code = curl_multi_perform(multi_, &running);
      if (code != CURLM_OK) break;
      if (running > 0) curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg == CURLMSG_DONE) result_ = message->data.result;
    }
    if (code != CURLM_OK) std::snprintf(error_, sizeof error_, "%s", curl_multi_strerror(code));
    // A transfer cut short ends here, without QUIT.
    curl_multi_remove_handle(multi_, easy_);
    Post([this] {
      ended_ = true;
      loop_->quit();
    });
  }

  template <typename Call>
  void Post(Call call) {
    QMetaObject::invokeMethod(&relay_, std::move(call), Qt::QueuedConnection);
  }

  static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = std::min(size * count, transfer.message_.size() - transfer.sent_);
    std::memcpy(buffer, transfer.message_.data() + transfer.sent_, length);
    transfer.sent_ += length;
    return length;
  }

  // libcurl hands each reply line of the server to the header callback.
  static std::size_t Reply(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    transfer.Post([&client = transfer.client_, line = std::string(buffer, length)] {
      QString text = Text(line).trimmed();
      if (!text.isEmpty()) client.lastReply_ = std::move(text);
    });
    return length;
  }

  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer.aborted_) return 1;
    if (total <= 0) return 0;
    const int percent = static_cast<int>(std::min<curl_off_t>(now * 100 / total, 100));
    if (percent >= transfer.reported_ + kProgressStep || (percent == 100 && transfer.reported_ != 100)) {
      transfer.reported_ = percent;
      transfer.Post([&client = transfer.client_, percent] { emit client.sendProgress(percent); });
    }
    return 0;
  }

  // libcurl opens and closes its sockets through these, so that Abort() knows them.
  static curl_socket_t OpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer.socketsMutex_);
    if (transfer.aborted_) return CURL_SOCKET_BAD;
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD) transfer.sockets_.insert(socket);
    return socket;
  }

  static int CloseSocket(void* self, curl_socket_t socket) {
    auto& transfer = *static_cast<Transfer*>(self);
    const std::lock_guard lock(transfer.socketsMutex_);
    transfer.sockets_.erase(socket);
    return ::close(socket);
  }

  SmtpClient& client_;
  CURLM* const multi_ = curl_multi_init();
  CURL* const easy_ = curl_easy_init();
  curl_slist* recipients_ = nullptr;
  QObject relay_;

  // The UI thread's.
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;

  // The worker's while it runs, the UI thread's once it has been joined.
  std::thread worker_;
  const std::string message_;
  std::size_t sent_ = 0;
  int reported_ = 0;
  CURLcode result_ = CURLE_ABORTED_BY_CALLBACK;  // unless libcurl tells how the transfer ended
  char error_[CURL_ERROR_SIZE] = {};

  // Both threads'.
  std::atomic<bool> aborted_ = false;
  std::mutex socketsMutex_;
  std::set<curl_socket_t> sockets_;
};

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

SmtpClient::~SmtpClient() {
  if (transfer_) transfer_->Stop();
}

bool SmtpClient::Send(const MailEnvelope& envelope, std::string message) {
  if (transfer_) return Fail(QStringLiteral("Another mail is being sent."));
  const std::optional<ServerAddress> server = ParseServer(envelope.server);
  if (!server) return Fail(QStringLiteral("Invalid SMTP server: ") + Text(envelope.server));
  if (envelope.to.empty()) return Fail(QStringLiteral("No recipient."));
  if (!IsMailbox(envelope.from))
    return Fail(QStringLiteral("Invalid sender address: ") + Text(envelope.from));
  if (!IsMailbox(envelope.to)) return Fail(QStringLiteral("Invalid recipient address: ") + Text(envelope.to));

  lastReply_.clear();
  transfer_ = std::make_unique<Transfer>(*this, std::move(message));
  transfer_->Configure(*server, envelope, timeOuts_, security_);
  emit beforeSend();
  const QPointer<SmtpClient> alive(this);
  QEventLoop loop;
  transfer_->Start(loop);
  loop.exec();
  if (!alive) return false;  // destroyed meanwhile, which ended the transfer
  const std::unique_ptr<Transfer> done = std::move(transfer_);
  done->Stop();
  if (done->Result() == CURLE_OK) {
    emit afterSend();
    return true;
  }
  if (done->Aborted()) return false;
  return Fail(done->ErrorText());
}

void SmtpClient::Abort() {
  if (transfer_) transfer_->Abort();
}

bool SmtpClient::Fail(const QString& error) {
  emit failed(error);
  return false;
}

}  // namespace app
