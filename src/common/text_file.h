#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "common/failure.h"

// Whole-file reading and writing of byte texts.
namespace common {

// The most bytes one text may hold: a whole-file read, a script's text value and an unpacked data
// file all stop here, so no input can make the program take all memory.
inline constexpr std::size_t kMaxTextSize = std::size_t{64} << 20;

// How long a read or a save waits for a lock that another process holds.
struct LockRetry {
  std::chrono::milliseconds interval{110};
  std::chrono::milliseconds limit{30000};
};

// A file operation that failed. what() is the message the program and its scripts know
// ("Error reading from" + path, "Error saving to " + path); reason() says why, and code() is the
// errno value closest to it.
class FileError : public Failure {
 public:
  enum Operation { kRead, kSave };
  FileError(Operation operation, const std::string& path, std::string reason, int code);

  Operation operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  int code() const { return code_; }
  // "cannot read PATH: REASON" or "cannot save PATH: REASON".
  std::string Describe() const;

 private:
  Operation operation_;
  std::string path_;
  std::string reason_;
  int code_;
};

// Another process held the file locked for the whole retry time.
class LockTimeout : public FileError {
 public:
  using FileError::FileError;
};

// The bytes of a regular file of at most `limit` bytes, read under a shared lock. A folder, a
// device or a FIFO is refused without waiting on it. Throws FileError("Error reading from" + name),
// or LockTimeout when the lock never came.
std::string ReadWholeFile(const std::string& fileName, std::size_t limit = kMaxTextSize,
                          LockRetry retry = {});

// ReadWholeFile, except that a lock never granted gives the empty text.
std::string LoadTextFile(const std::string& fileName, LockRetry retry = {});

// Creates or empties a regular file in place, under an exclusive lock, and writes the bytes.
// Throws FileError("Error saving to " + name).
void SaveTextFile(const std::string& text, const std::string& fileName, LockRetry retry = {});

// A save that never leaves a half-written file: the bytes go to a new file beside the real target
// (a symbolic link is followed), which takes the old file's mode and, where permitted, its owner,
// and then replaces it; new files that killed saves of the same target left behind are removed
// first. In a folder the user may not write to, an existing writable file is written in place
// instead: its new length reserved first, and its old bytes kept in the user's data folder
// ($XDG_DATA_HOME/lumarest) until the new ones are down, so a full disk or a failed write leaves the
// old file whole. Throws FileError("Error saving to " + name).
void ReplaceFile(const std::string& text, const std::string& fileName, LockRetry retry = {});

}  // namespace common
