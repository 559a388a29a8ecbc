#pragma once

#include <chrono>
#include <string>

// Whole-file reading and writing of byte texts.
namespace common {

// How long LoadTextFile waits for a lock that another process holds.
struct LockRetry {
  std::chrono::milliseconds interval{110};
  std::chrono::milliseconds limit{30000};
};

// The file's bytes, read under an exclusive whole-file lock. A lock never granted within
// `retry.limit` gives the empty text; a file that cannot be opened or read throws
// Failure("Error reading from" + name).
std::string LoadTextFile(const std::string& fileName, LockRetry retry = {});

// Creates or empties the file and writes the bytes; throws Failure("Error saving to " + name).
void SaveTextFile(const std::string& text, const std::string& fileName);

// Writes beside the target and renames over it, so a failed save leaves the old file whole.
// Throws Failure("Error saving to " + name).
void ReplaceFile(const std::string& text, const std::string& fileName);

}  // namespace common
