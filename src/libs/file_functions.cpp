/*
 * Implements the file-system functions on top of POSIX calls. Drive texts map to paths whose file
 * system statvfs measures, and file stamps become local calendar date-times. Directories are
 * created parent first, and renames refuse to overwrite. DirectoryListing and FileListing share
 * VisibleEntries, and ListingText joins either result.
 */
#include "libs/file_functions.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>

#include "common/failure.h"
#include "common/text_ops.h"

namespace libs {
namespace {

enum class Space { kFree, kTotal };

// The path to query for a drive text, or the empty text for a drive that names nothing.
std::string DrivePath(const std::string& drive) {
  if (drive.empty()) throw common::Failure("No drive given");
  const bool letter = (drive[0] >= 'A' && drive[0] <= 'Z') || (drive[0] >= 'a' && drive[0] <= 'z');
  // A letter alone, or followed by ":", ":\" or ":/", is a drive form. "D:" maps to the empty text
  // and gives -1, while "D:x" is queried as a path.
  const bool driveForm = letter && (drive.size() == 1 || drive.substr(1) == ":" || drive.substr(1) == ":\\" ||
                                    drive.substr(1) == ":/");
  if (!driveForm) return drive;
  return DriveLetterPath(drive[0]);
}

double DiskSpace(const std::string& drive, Space which) {
  const std::string path = DrivePath(drive);
  struct statvfs info {};
  if (path.empty() || ::statvfs(path.c_str(), &info) != 0) return -1;
  const auto blocks = which == Space::kFree ? info.f_bavail : info.f_blocks;
  return static_cast<double>(blocks) * static_cast<double>(info.f_frsize);
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const std::string lowerA = common::LowerCase(a);
  const std::string lowerB = common::LowerCase(b);
  // When the lowered texts are equal, the order falls back to byte order, so "A" sorts before "a"
  // and the order stays total.
  return lowerA != lowerB ? lowerA < lowerB : a < b;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Visible entries of `dir` that are (or are not) directories, sorted.
std::vector<std::string> VisibleEntries(const std::string& dir, bool directories) {
  std::vector<std::string> names;
  // The unique_ptr closes the stream on every return, and a directory that cannot be opened lists
  // nothing.
  std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(dir.c_str()), ::closedir);
  if (!stream) return names;
  while (const dirent* entry = ::readdir(stream.get())) {
    const std::string name = entry->d_name;
    // This skips "." and ".." as well as hidden entries. stat follows links, so a link to a
    // directory counts as a directory.
    if (name[0] == '.') continue;
    if (IsDirectory(JoinPath(dir, name)) == directories) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

}  // namespace

std::string DriveLetterPath(char letter) {
  return common::UpperAscii(letter) == 'C' ? "/" : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

double DiskFree(const std::string& drive) {
  return DiskSpace(drive, Space::kFree);
}
double DiskSize(const std::string& drive) {
  return DiskSpace(drive, Space::kTotal);
}

common::DateTime FileAge(const std::string& fileName) {
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    throw common::Failure("Cannot read the age of " + fileName);
  }
  std::tm local{};
  const std::time_t seconds = info.st_mtime;
  common::DateTime date = 0;
  common::DateTime time = 0;
  if (!::localtime_r(&seconds, &local) ||
      !common::TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date) ||
      !common::TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59) / 2 * 2, 0, time)) {
    throw common::Failure("File date outside the calendar: " + fileName);
  }
  return date + time;
}

bool ForceDirectories(const std::string& dir) {
  if (dir.empty()) throw common::Failure("Cannot create an unnamed directory");
  std::string path = dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path == "/" || IsDirectory(path)) return true;
  const std::size_t slash = path.rfind('/');
  // Parents are made first, by recursion: "a/b" makes "a" and then "a/b", and "/x" recurses to the
  // root. A name with no slash has no parent to make.
  if (slash != std::string::npos && !ForceDirectories(slash == 0 ? "/" : path.substr(0, slash))) return false;
  // EEXIST still counts as success when the path is a directory by now, as when another process
  // made it in between.
  return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && IsDirectory(path));
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL or ENOSYS mean the flag is unsupported; any other error, EEXIST included, is a plain
  // failure.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace flag gets a look first.
  struct stat existing {};
  // lstat treats a dangling symbolic link as an existing name.
  return ::lstat(newName.c_str(), &existing) != 0 && ::rename(oldName.c_str(), newName.c_str()) == 0;
}

std::string CurrentDirectory() {
  std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), ::free);
  if (!path) throw common::Failure("Cannot read the current directory");
  return path.get();
}

std::vector<std::string> DirectoryListing() {
  const std::string current = CurrentDirectory();
  std::vector<std::string> entries{"/"};
  // Each slash after the first marks a parent: "/a/b" gives "/", "/a", and then "/a/b" itself is
  // added below.
  for (std::size_t slash = current.find('/', 1); slash != std::string::npos;
       slash = current.find('/', slash + 1)) {
    entries.push_back(current.substr(0, slash));
  }
  if (current != "/") entries.push_back(current);
  for (const std::string& name : VisibleEntries(current, true)) entries.push_back(JoinPath(current, name));
  return entries;
}

std::vector<std::string> FileListing() {
  return VisibleEntries(CurrentDirectory(), false);
}

std::string ListingText(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + '\r';
  return text;
}

}  // namespace libs
