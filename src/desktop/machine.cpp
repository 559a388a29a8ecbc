#include "desktop/machine.h"

#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace desktop {
namespace {

// udev writes blanks and other bytes of a label as \xNN.
std::string Unescape(const std::string& name) {
  std::string text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i + 3 < name.size() && name.compare(i, 2, "\\x") == 0 &&
        std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
      text += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      text += name[i];
    }
  }
  return text;
}

std::string LabelOfDevice(dev_t device) {
  std::unique_ptr<DIR, int (*)(DIR*)> labels(::opendir("/dev/disk/by-label"), ::closedir);
  if (!labels) return {};
  while (const dirent* entry = ::readdir(labels.get())) {
    struct stat info {};
    const std::string name = entry->d_name;
    if (name[0] == '.' || ::stat(("/dev/disk/by-label/" + name).c_str(), &info) != 0) continue;
    if (S_ISBLK(info.st_mode) && info.st_rdev == device) return Unescape(name);
  }
  return {};
}

// The type of the last mount of `device` in /proc/self/mountinfo:
// "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPEROPTIONS".
std::string FileSystemType(dev_t device) {
  std::ifstream mounts("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::string line, type;
  while (std::getline(mounts, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers, field;
    fields >> id >> parent >> numbers;
    if (numbers != wanted) continue;
    while (fields >> field && field != "-") {
    }
    fields >> type;
  }
  return type;
}

}  // namespace

std::uint32_t TickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

std::string EffectiveUserName() {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_name;
}

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool NetworkUp() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* entry = list; entry && !up; entry = entry->ifa_next) {
    up = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return up;
}

MemoryStatus ReadMemory() {
  std::ifstream info("/proc/meminfo");
  MemoryStatus memory;
  std::string name;
  std::uint64_t kib = 0;
  std::string unit;
  while (info >> name >> kib) {
    std::getline(info, unit);
    const std::uint64_t bytes = kib * 1024;
    if (name == "MemTotal:") memory.ramTotal = bytes;
    if (name == "MemAvailable:") memory.ramAvailable = bytes;
    if (name == "SwapTotal:") memory.swapTotal = bytes;
    if (name == "SwapFree:") memory.swapFree = bytes;
  }
  return memory;
}

std::optional<DiskClusters> ClustersOf(const std::string& path) {
  struct statvfs info {};
  if (path.empty() || ::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  return DiskClusters{info.f_frsize, info.f_blocks, info.f_bavail};
}

std::optional<Volume> VolumeOfPath(const std::string& path) {
  struct stat file {};
  struct statvfs system {};
  if (path.empty() || ::stat(path.c_str(), &file) != 0 || ::statvfs(path.c_str(), &system) != 0) {
    return std::nullopt;
  }
  return Volume{LabelOfDevice(file.st_dev), FileSystemType(file.st_dev),
                static_cast<std::uint32_t>(system.f_fsid)};
}

std::string TemporaryDirectory() {
  const char* variable = std::getenv("TMPDIR");
  std::string dir = variable && variable[0] == '/' ? variable : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace desktop
