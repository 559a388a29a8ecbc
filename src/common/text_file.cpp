#include "common/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "common/failure.h"

namespace common {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether the close itself succeeded (delayed write errors show here).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool LockWithRetry(int fd, LockRetry retry) {
  const auto deadline = std::chrono::steady_clock::now() + retry.limit;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(retry.interval);
  }
}

bool ReadAll(int fd, std::string& out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string LoadTextFile(const std::string& fileName, LockRetry retry) {
  FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    throw Failure("Error reading from" + fileName);
  }
  std::string text;
  if (!LockWithRetry(file.get(), retry)) return text;
  const bool read = ReadAll(file.get(), text);
  ::flock(file.get(), LOCK_UN);
  if (!read) throw Failure("Error reading from" + fileName);
  return text;
}

void SaveTextFile(const std::string& text, const std::string& fileName) {
  FileDescriptor file(::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.valid() || !WriteAll(file.get(), text) || !file.Close()) {
    throw Failure("Error saving to " + fileName);
  }
}

void ReplaceFile(const std::string& text, const std::string& fileName) {
  const std::string temp = fileName + ".tmp~";
  FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  const bool written = file.valid() && WriteAll(file.get(), text) && ::fsync(file.get()) == 0;
  if (!file.valid() || !file.Close() || !written || ::rename(temp.c_str(), fileName.c_str()) != 0) {
    ::unlink(temp.c_str());
    throw Failure("Error saving to " + fileName);
  }
}

}  // namespace common
