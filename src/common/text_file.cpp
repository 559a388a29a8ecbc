#include "common/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

namespace common {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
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

// What went wrong, as the reason of a FileError.
struct Problem {
  int code;
  std::string reason;
};

Problem SystemProblem(int code = errno) {
  return {code, std::strerror(code)};
}

Problem NotRegular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return SystemProblem(EISDIR);
  return {EINVAL, "not a regular file"};
}

const Problem kLocked{EWOULDBLOCK, "locked by another process"};

[[noreturn]] void ThrowReadError(const std::string& fileName, const Problem& problem) {
  if (problem.code == kLocked.code)
    throw LockTimeout(FileError::kRead, fileName, problem.reason, problem.code);
  throw FileError(FileError::kRead, fileName, problem.reason, problem.code);
}

[[noreturn]] void ThrowSaveError(const std::string& fileName, const Problem& problem) {
  throw FileError(FileError::kSave, fileName, problem.reason, problem.code);
}

bool LockWithRetry(int fd, int operation, LockRetry retry) {
  const auto deadline = std::chrono::steady_clock::now() + retry.limit;
  for (;;) {
    if (::flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(retry.interval);
  }
}

Problem LockProblem() {
  return errno == EWOULDBLOCK ? kLocked : SystemProblem();
}

// Opens without waiting on a FIFO or a device; only a regular file comes back open, with its
// status in `info`.
FileDescriptor OpenRegular(const std::string& fileName, int flags, mode_t mode, struct stat& info,
                           Problem& problem) {
  if (::stat(fileName.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    problem = NotRegular(info);
    return FileDescriptor();
  }
  FileDescriptor file(::open(fileName.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (!file.valid()) {
    problem = SystemProblem();
    return file;
  }
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = NotRegular(info);
    return FileDescriptor();
  }
  return file;
}

Problem TooLarge(std::size_t limit) {
  return {EFBIG, "larger than " + std::to_string(limit >> 20) + " MiB"};
}

// Reads to the end, refusing more than `limit` bytes.
bool ReadAll(int fd, std::size_t limit, std::string& out, Problem& problem) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = SystemProblem();
      return false;
    }
    if (static_cast<std::size_t>(n) > limit - out.size()) {
      problem = TooLarge(limit);
      return false;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Truncates and writes an open file in place.
bool Rewrite(int fd, const std::string& text) {
  return ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, text);
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: symbolic links followed, even to a target that does not exist yet.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return path;
    const std::string next(target, static_cast<std::size_t>(n));
    path = next.starts_with('/') ? next : Folder(path) + "/" + next;
  }
  return path;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The existing target, open for the exclusive lock and, when the user may, for writing in place.
struct Target {
  FileDescriptor file;
  bool exists = false;
  bool writable = false;
  struct stat info {};
};

bool OpenTarget(const std::string& path, Target& target, Problem& problem) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    problem = SystemProblem();
    return false;
  }
  target.exists = true;
  target.file = OpenRegular(path, O_WRONLY, 0, target.info, problem);
  target.writable = target.file.valid();
  if (!target.writable) {
    if (problem.code != EACCES && problem.code != ETXTBSY && problem.code != EROFS) return false;
    target.file = OpenRegular(path, O_RDONLY, 0, target.info, problem);
    if (!target.file.valid()) return false;
  }
  return true;
}

constexpr char kTempSuffix[] = "XXXXXX";
constexpr std::size_t kTempSuffixLength = sizeof kTempSuffix - 1;
constexpr std::time_t kStaleSeconds = 60;

std::string BaseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The new file of a save of `path` is "." + its name + "." + six characters.
bool IsTempNameOf(const std::string& entry, const std::string& base) {
  const std::string prefix = "." + base + ".";
  if (entry.size() != prefix.size() + kTempSuffixLength || !entry.starts_with(prefix)) return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// Removes what saves of `path` that were killed left behind: our own new files, untouched for a
// minute and not locked by a save under way (each save locks its new file while it writes it).
void RemoveStaleTemps(const std::string& folder, const std::string& base) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTempNameOf(name, base)) continue;
    const std::string file = folder + "/" + name;
    FileDescriptor temp(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!temp.valid() || ::fstat(temp.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (info.st_uid != ::geteuid() || now - info.st_mtime < kStaleSeconds) continue;
    if (::flock(temp.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(file.c_str());
  }
  ::closedir(dir);
}

// Writes the new file beside `path` and renames it over; false with `cantCreate` when the folder
// does not let a file be made.
bool WriteBeside(const std::string& path, const std::string& text, const Target& target, Problem& problem,
                 bool& cantCreate) {
  const std::string folder = Folder(path);
  RemoveStaleTemps(folder, BaseName(path));
  std::string name = folder + "/." + BaseName(path) + "." + kTempSuffix;
  FileDescriptor temp(::mkstemp(name.data()));
  if (!temp.valid()) {
    problem = SystemProblem();
    cantCreate = problem.code == EACCES || problem.code == EPERM;
    return false;
  }
  // Tells a later save that this one is alive; a lock of a new file is always free.
  (void)::flock(temp.get(), LOCK_EX | LOCK_NB);
  bool written = true;
  if (target.exists) {
    // The owner first: a change of owner clears the set-id bits that the mode then restores.
    if (::fchown(temp.get(), target.info.st_uid, target.info.st_gid) != 0)
      (void)!::fchown(temp.get(), static_cast<uid_t>(-1), target.info.st_gid);
    written = ::fchmod(temp.get(), target.info.st_mode & 07777) == 0;
  } else {
    written = ::fchmod(temp.get(), NewFileMode()) == 0;
  }
  written = written && WriteAll(temp.get(), text) && ::fsync(temp.get()) == 0;
  if (!written) problem = SystemProblem();
  if (!temp.Close() && written) {
    problem = SystemProblem();
    written = false;
  }
  if (!written || ::rename(name.c_str(), path.c_str()) != 0) {
    if (written) problem = SystemProblem();
    ::unlink(name.c_str());
    return false;
  }
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) (void)::fsync(dir.get());
  return true;
}

// Where a save in place keeps the old bytes until the new ones are safely down: the user's data folder.
std::string KeepFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data != nullptr && data[0] == '/') {
    folder = data;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    folder = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  folder += "/lumarest";
  for (std::size_t slash = 1; slash != std::string::npos; slash = folder.find('/', slash + 1))
    ::mkdir(folder.substr(0, slash).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

// A copy of `bytes`, written down, named after `path` in the keep folder; empty when none could be made.
std::string KeepCopy(const std::string& path, const std::string& bytes, Problem& problem) {
  const std::string folder = KeepFolder();
  std::string name = folder + "/" + BaseName(path) + ".old." + kTempSuffix;
  FileDescriptor copy(folder.empty() ? -1 : ::mkstemp(name.data()));
  if (!copy.valid()) {
    problem = folder.empty() ? Problem{ENOENT, "no data folder to keep the old file in"} : SystemProblem();
    return {};
  }
  if (WriteAll(copy.get(), bytes) && ::fsync(copy.get()) == 0 && copy.Close()) return name;
  problem = SystemProblem();
  ::unlink(name.c_str());
  return {};
}

// Writes over the file itself. The new length is reserved first, so a full disk fails before a
// byte of the old file changes; a copy of the old bytes stays in the keep folder until the new
// ones are written and flushed, and a failed write puts the old bytes back.
bool WriteInPlace(const std::string& path, const std::string& text, Target& target, Problem& problem) {
  std::string old;
  FileDescriptor reader(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!reader.valid() || !ReadAll(reader.get(), SIZE_MAX, old, problem)) {
    if (!reader.valid()) problem = SystemProblem();
    return false;
  }
  const int fd = target.file.get();
  if (text.size() > old.size()) {
    const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(text.size()));
    if (reserved != 0) {
      problem = SystemProblem(reserved);
      (void)!::ftruncate(fd, static_cast<off_t>(old.size()));
      return false;
    }
  }
  const std::string copy = KeepCopy(path, old, problem);
  if (copy.empty()) return false;
  if (Rewrite(fd, text) && ::fsync(fd) == 0) {
    ::unlink(copy.c_str());
    if (target.file.Close()) return true;
    problem = SystemProblem();
    return false;
  }
  problem = SystemProblem();
  if (Rewrite(fd, old) && ::fsync(fd) == 0) {
    ::unlink(copy.c_str());
  } else {
    problem.reason += "; the old file is kept as " + copy;
  }
  return false;
}

}  // namespace

FileError::FileError(Operation operation, const std::string& path, std::string reason, int code)
    : Failure(operation == kRead ? "Error reading from" + path : "Error saving to " + path),
      operation_(operation),
      path_(path),
      reason_(std::move(reason)),
      code_(code) {}

std::string FileError::Describe() const {
  return (operation_ == kRead ? "cannot read " : "cannot save ") + path_ + ": " + reason_;
}

std::string ReadWholeFile(const std::string& fileName, std::size_t limit, LockRetry retry) {
  Problem problem{};
  struct stat info {};
  FileDescriptor file = OpenRegular(fileName, O_RDONLY, 0, info, problem);
  if (!file.valid()) ThrowReadError(fileName, problem);
  if (static_cast<std::size_t>(info.st_size) > limit) {
    ThrowReadError(fileName, TooLarge(limit));
  }
  if (!LockWithRetry(file.get(), LOCK_SH, retry)) ThrowReadError(fileName, LockProblem());
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  const bool read = ReadAll(file.get(), limit, text, problem);
  ::flock(file.get(), LOCK_UN);
  if (!read) ThrowReadError(fileName, problem);
  return text;
}

std::string LoadTextFile(const std::string& fileName, LockRetry retry) {
  try {
    return ReadWholeFile(fileName, kMaxTextSize, retry);
  } catch (const LockTimeout&) {
    return {};
  }
}

void SaveTextFile(const std::string& text, const std::string& fileName, LockRetry retry) {
  Problem problem{};
  struct stat info {};
  FileDescriptor file = OpenRegular(fileName, O_WRONLY | O_CREAT, 0666, info, problem);
  if (!file.valid()) ThrowSaveError(fileName, problem);
  if (!LockWithRetry(file.get(), LOCK_EX, retry)) ThrowSaveError(fileName, LockProblem());
  if (!Rewrite(file.get(), text)) ThrowSaveError(fileName, SystemProblem());
  if (!file.Close()) ThrowSaveError(fileName, SystemProblem());
}

void ReplaceFile(const std::string& text, const std::string& fileName, LockRetry retry) {
  const std::string path = FollowLinks(fileName);
  Problem problem{};
  Target target;
  if (!OpenTarget(path, target, problem)) ThrowSaveError(fileName, problem);
  if (target.exists && !LockWithRetry(target.file.get(), LOCK_EX, retry)) {
    ThrowSaveError(fileName, LockProblem());
  }
  bool cantCreate = false;
  if (WriteBeside(path, text, target, problem, cantCreate)) return;
  if (!cantCreate || !target.writable) ThrowSaveError(fileName, problem);
  if (!WriteInPlace(path, text, target, problem)) ThrowSaveError(fileName, problem);
}

}  // namespace common
