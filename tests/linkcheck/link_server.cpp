/*
 * Runs the Python link server as a child process and reads its counters over HTTP. The constructor
 * turns Options into command-line arguments, forks and execs python3, and reads one JSON line of
 * ports from the child's standard output; it keeps the write end of the child's standard input as
 * the signal to end it. The destructor closes that end, gives the child about five seconds to
 * exit, then kills it. Url, TlsUrl and FtpUrl build addresses from the ports read at start, and
 * Stats and Hits fetch /_stats with libcurl. RefusingPort holds a bound loopback socket that never
 * listens.
 */
#include "link_server.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace linkcheck::testing {
namespace {

// The server's first line, or empty when none comes within half a minute.
std::string ReadFirstLine(int fd) {
  std::string line;
  char c = 0;
  pollfd wait{fd, POLLIN, 0};
  while (::poll(&wait, 1, 30000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

// Returning size * count tells libcurl that every byte was taken; anything less would abort the
// transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* text) {
  static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

std::string Get(const std::string& url) {
  std::string body;
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // "*" exempts every host from proxies, so a proxy that a test sets in the environment never
  // carries the stats request.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
  const CURLcode code = curl_easy_perform(easy);
  curl_easy_cleanup(easy);
  // Only transfer failures throw; an HTTP error status still returns its body.
  if (code != CURLE_OK) throw std::runtime_error(url + ": " + curl_easy_strerror(code));
  return body;
}

}  // namespace

LinkServer::LinkServer(const Options& options) {
  std::vector<std::string> arguments{"/usr/bin/python3", LUMAREST_LINK_SERVER, "--delay",
                                     std::to_string(options.delay), "--addresses"};
  std::string addresses;
  for (const std::string& address : options.addresses) addresses += (addresses.empty() ? "" : ",") + address;
  arguments.push_back(addresses);
  if (options.tls) arguments.emplace_back("--tls");
  if (!options.ftpRoot.empty()) arguments.insert(arguments.end(), {"--ftp-root", options.ftpRoot});
  if (!options.mirror.empty()) arguments.insert(arguments.end(), {"--mirror", options.mirror});
  int input[2];
  int output[2];
  // Close-on-exec keeps the parent's pipe ends out of python3; dup2 clears the flag on descriptors
  // 0 and 1, so those two survive exec.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipe for the link server");
  child_ = ::fork();
  // The child wires the pipes to its standard input and output and execs; if exec fails it leaves
  // with _exit(127), running none of the parent's destructors.
  if (child_ == 0) {
    ::dup2(input[0], 0);
    ::dup2(output[1], 1);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  ::close(output[1]);
  // Kept open for the server's lifetime; closing it in the destructor is what tells the server to
  // stop.
  input_ = input[1];
  const std::string line = ReadFirstLine(output[0]);
  ::close(output[0]);
  // Empty means the child wrote nothing within the wait, for example because python3 or the script
  // could not start.
  if (line.empty()) throw std::runtime_error("the link server did not start");
  const nlohmann::json ports = nlohmann::json::parse(line);
  port_ = ports["port"].get<int>();
  // A null port means that server was not asked for, and its port stays 0.
  if (!ports["tls_port"].is_null()) tlsPort_ = ports["tls_port"].get<int>();
  if (!ports["ftp_port"].is_null()) ftpPort_ = ports["ftp_port"].get<int>();
}

LinkServer::~LinkServer() {
  if (input_ >= 0) ::close(input_);
  // Nothing to wait for if fork failed.
  if (child_ <= 0) return;
  int status = 0;
  // Polls up to 100 times at 50 ms, about five seconds, for the child to exit after its input
  // closed.
  for (int i = 0; i < 100 && ::waitpid(child_, &status, WNOHANG) == 0; ++i) ::usleep(50000);
  // Still running after the grace period: kill it and reap it so no zombie is left.
  if (::waitpid(child_, &status, WNOHANG) == 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, &status, 0);
  }
}

std::string LinkServer::Url(const std::string& path, const std::string& address) const {
  return "http://" + address + ":" + std::to_string(port_) + path;
}

std::string LinkServer::TlsUrl(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(tlsPort_) + path;
}

std::string LinkServer::FtpUrl(const std::string& path) const {
  return "ftp://127.0.0.1:" + std::to_string(ftpPort_) + path;
}

nlohmann::json LinkServer::Stats() const {
  return nlohmann::json::parse(Get(Url("/_stats")));
}

int LinkServer::Hits(const std::string& method, const std::string& path, const std::string& address) const {
  return Stats()["hits"].value(method + " " + address + " " + path, 0);
}

// Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
// back; without listen(), connections to it are refused.
RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no loopback port to refuse connections on");
  // The port comes back in network byte order.
  port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  ::close(socket_);
}

}  // namespace linkcheck::testing
