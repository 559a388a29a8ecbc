/*
 * Runs the lha archiver as a child process on files written to a temporary folder, so that its
 * wall-clock and processor times can be set against the in-process packer. Prepare looks for lha
 * on PATH, makes the folder and writes a 1 KiB sample plus kCopies copies of the text. StartUp,
 * OneCopy and AllCopies differ only in the files Pack names, and Run forks, execs and collects the
 * child's resource usage.
 */
#include "lha_peer.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace lzh_bench {
namespace {

namespace fs = std::filesystem;

constexpr char kLha[] = "lha";
constexpr char kSmallName[] = "small.txt";
constexpr size_t kSmallSize = 1024;

std::optional<fs::path> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // The <= lets the segment after the last colon be tried. With PATH "/a:/b", find gives npos for
  // the final segment, which min clamps to 5, so /a and then /b are tried, after which start
  // becomes 6 and the loop stops. An empty segment becomes a bare name relative to the current
  // folder.
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string CopyName(int i) {
  return "copy" + std::to_string(i) + ".bin";
}

double SecondsOf(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs a program with its output discarded.
Seconds Run(const std::vector<std::string>& argv) {
  // execvp needs a null-terminated array of char pointers, and these point into argv's strings,
  // which outlive the child's start.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
  if (pid == 0) {
    // The child sends both output streams to /dev/null and exits with 127 if exec fails, which the
    // parent's status check then reports as a failure.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 returns the child's resource usage, whose user plus system time covers all its threads
  // and becomes the cpu half of Seconds.
  wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  return {wall, SecondsOf(usage.ru_utime) + SecondsOf(usage.ru_stime)};
}

}  // namespace

std::optional<LhaPeer> LhaPeer::Prepare(const std::string& text) {
  if (!FindOnPath(kLha)) return std::nullopt;
  std::string pattern = (fs::temp_directory_path() / "lzh-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  LhaPeer peer{fs::path(pattern)};
  WriteFile(peer.folder_ / kSmallName, text.substr(0, kSmallSize));
  for (int i = 1; i <= kCopies; ++i) WriteFile(peer.folder_ / CopyName(i), text);
  return peer;
}

LhaPeer::LhaPeer(LhaPeer&& other) noexcept : folder_(std::move(other.folder_)) {
  other.folder_.clear();
}

LhaPeer::~LhaPeer() {
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

Seconds LhaPeer::StartUp() {
  return Pack(1, kSmallName);
}

Seconds LhaPeer::OneCopy() {
  return Pack(1, CopyName(1));
}

Seconds LhaPeer::AllCopies() {
  return Pack(kCopies, CopyName(1));
}

// Packs `first`, then copies 2.. up to `files`. lha reports success even when it cannot write,
// so the archive's presence is checked.
Seconds LhaPeer::Pack(int files, const std::string& first) {
  const fs::path archive = folder_ / "out.lzh";
  // Removed first so that an archive left by an earlier round cannot pass the presence check
  // below.
  fs::remove(archive);
  std::vector<std::string> argv{kLha, "cq", archive.string(), (folder_ / first).string()};
  for (int i = 2; i <= files; ++i) argv.push_back((folder_ / CopyName(i)).string());
  const Seconds seconds = Run(argv);
  if (!fs::exists(archive) || fs::file_size(archive) == 0) throw std::runtime_error("lha wrote no archive");
  return seconds;
}

}  // namespace lzh_bench
