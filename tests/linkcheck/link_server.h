#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace linkcheck::testing {

// link_server.py under Debian's /usr/bin/python3: a web server on loopback addresses that answers
// each way a link can fare (its paths are listed there), and counts what it was asked. Ends with
// the object.
class LinkServer {
 public:
  struct Options {
    std::vector<std::string> addresses{"127.0.0.1"};  // each stands for a host
    double delay = 0;                                 // seconds before every answer
    bool tls = false;                                 // also a server with a self-signed certificate
    std::string ftpRoot;                              // also an anonymous FTP server over this folder
    std::string mirror;  // a file of addresses: the server answers for their hosts as a proxy
  };

  // Throws std::runtime_error when the server does not start.
  explicit LinkServer(const Options& options);
  LinkServer() : LinkServer(Options{}) {}
  ~LinkServer();
  LinkServer(const LinkServer&) = delete;
  LinkServer& operator=(const LinkServer&) = delete;

  int Port() const { return port_; }
  // "http://ADDRESS:PORT" + path.
  std::string Url(const std::string& path, const std::string& address = "127.0.0.1") const;
  std::string TlsUrl(const std::string& path) const;
  std::string FtpUrl(const std::string& path) const;
  // What /_stats tells: "hits", "max_active", "max_total", "abandoned", "agents", "proxied".
  nlohmann::json Stats() const;
  // The requests with `method` for `path` at `address` so far.
  int Hits(const std::string& method, const std::string& path,
           const std::string& address = "127.0.0.1") const;

 private:
  pid_t child_ = -1;
  int input_ = -1;  // the server's standard input; closing it ends the server
  int port_ = 0;
  int tlsPort_ = 0;
  int ftpPort_ = 0;
};

// A loopback port held bound without listening, so that connections to it are refused for as
// long as the object lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int Port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

}  // namespace linkcheck::testing
