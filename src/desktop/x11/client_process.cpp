#include "desktop/x11/client_process.h"

#include <X11/extensions/XRes.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>

#include "desktop/machine.h"

namespace desktop {
namespace {

// Nothing when the server has no client-id query or no pid for the window's client (one that
// came over TCP, for one).
std::optional<int> ServerKnownProcess(const XConnection& x, ::Window window) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XResQueryExtension(x.display(), &event, &error) || !XResQueryVersion(x.display(), &major, &minor) ||
      major * 100 + minor < 102) {
    return std::nullopt;
  }
  XResClientIdSpec query{window, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(x.display(), 1, &query, &count, &ids) != Success) return std::nullopt;
  std::optional<int> pid;
  for (long i = 0; i < count; ++i) {
    if (XResGetClientIdType(&ids[i]) == XRES_CLIENT_ID_PID && XResGetClientPid(&ids[i]) > 0) {
      pid = XResGetClientPid(&ids[i]);
    }
  }
  XResClientIdsDestroy(count, ids);
  return pid;
}

struct UnixSocket {
  std::string name;
  unsigned peer = 0;
};

void ReadSocketAttributes(const nlmsghdr* header, std::map<unsigned, UnixSocket>& sockets) {
  const auto* message = static_cast<const unix_diag_msg*>(NLMSG_DATA(header));
  UnixSocket& socket = sockets[message->udiag_ino];
  int length = static_cast<int>(header->nlmsg_len - NLMSG_LENGTH(sizeof *message));
  for (auto* attribute = reinterpret_cast<const rtattr*>(message + 1); RTA_OK(attribute, length);
       attribute = RTA_NEXT(attribute, length)) {
    const auto* data = static_cast<const char*>(RTA_DATA(attribute));
    if (attribute->rta_type == UNIX_DIAG_NAME) {
      socket.name.assign(data, RTA_PAYLOAD(attribute));
      if (!socket.name.empty() && socket.name[0] == '\0') socket.name.erase(0, 1);  // abstract
    } else if (attribute->rta_type == UNIX_DIAG_PEER) {
      socket.peer = *reinterpret_cast<const unsigned*>(data);
    }
  }
}

// Every Unix socket of the machine by inode, with its name and its peer's inode.
std::map<unsigned, UnixSocket> UnixSockets() {
  std::map<unsigned, UnixSocket> sockets;
  const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (fd < 0) return sockets;
  struct {
    nlmsghdr header;
    unix_diag_req request;
  } query{};
  query.header.nlmsg_len = sizeof query;
  query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  query.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  query.request.sdiag_family = AF_UNIX;
  query.request.udiag_states = ~0u;
  query.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_PEER;
  if (::send(fd, &query, sizeof query, 0) == static_cast<ssize_t>(sizeof query)) {
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
      ssize_t received = ::recv(fd, buffer, sizeof buffer, 0);
      if (received <= 0) break;
      for (auto* header = reinterpret_cast<const nlmsghdr*>(buffer); NLMSG_OK(header, received);
           header = NLMSG_NEXT(header, received)) {
        if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
          done = true;
          break;
        }
        ReadSocketAttributes(header, sockets);
      }
    }
  }
  ::close(fd);
  return sockets;
}

// The socket that a local display ":N" listens on; empty for a display over TCP.
std::string DisplaySocket(const XConnection& x) {
  std::string name = DisplayString(x.display());
  if (name.starts_with("unix:")) name.erase(0, 4);
  if (name.empty() || name[0] != ':') return {};
  return "/tmp/.X11-unix/X" + name.substr(1, name.find('.') - 1);
}

bool HoldsConnectionTo(int pid, const std::string& socketName) {
  namespace fs = std::filesystem;
  if (socketName.empty()) return false;
  const std::map<unsigned, UnixSocket> sockets = UnixSockets();
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (error || !target.starts_with("socket:[")) continue;
    const auto own = sockets.find(static_cast<unsigned>(std::stoul(target.substr(8))));
    if (own == sockets.end()) continue;
    const auto peer = sockets.find(own->second.peer);
    if (peer != sockets.end() && peer->second.name == socketName) return true;
  }
  return false;
}

int CheckedWindowPid(const XConnection& x, ::Window window) {
  const auto pid = x.Items(window, "_NET_WM_PID");
  if (pid.empty() || pid[0] == 0 || pid[0] > 0x7FFFFFFF) return 0;
  const auto machine = x.Bytes(window, "WM_CLIENT_MACHINE");
  if (!machine || *machine != HostName()) return 0;
  const int number = static_cast<int>(pid[0]);
  return HoldsConnectionTo(number, DisplaySocket(x)) ? number : 0;
}

}  // namespace

int ClientProcess(const XConnection& x, ::Window window) {
  if (window == 0) return 0;
  if (const auto pid = ServerKnownProcess(x, window)) return *pid;
  return CheckedWindowPid(x, window);
}

}  // namespace desktop
