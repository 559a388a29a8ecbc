#pragma once

#include <string>
#include <vector>

#include "common/date_time.h"

// The file-system operations of std_file that are more than one system call. Paths use "/";
// hidden entries are those whose name begins with ".". A failure throws common::Failure.
namespace libs {

// The root file system for the drive letter C (either case); the empty text for any other.
std::string DriveLetterPath(char letter);

// Free bytes available to this user, or total bytes, of the file system that `drive` names: the
// letter C (alone or as "C:" or "C:\") stands for the root file system, any other single letter
// for nothing (-1); a longer text is a path whose file system is queried (-1 when it cannot be).
// The empty text fails.
double DiskFree(const std::string& drive);
double DiskSize(const std::string& drive);

// The last modification as local date-time, seconds rounded down to even as a file-system stamp
// of two-second precision holds them. Fails for a missing file or a directory.
common::DateTime FileAge(const std::string& fileName);

// True when `path` names a directory (a symbolic link to one included).
bool IsDirectory(const std::string& path);

// Creates `dir` and every missing parent; true when it exists as a directory afterwards.
// The empty text fails.
bool ForceDirectories(const std::string& dir);

// Fails (false) when `newName` exists; never replaces it.
bool RenameFile(const std::string& oldName, const std::string& newName);

// The current directory as a full path; only the root ends in "/".
std::string CurrentDirectory();

// "/", every directory from there down to the current one, then its visible subdirectories, all
// as full paths; subdirectories sorted ignoring ASCII case.
std::vector<std::string> DirectoryListing();
// The names of the current directory's visible non-directory entries, sorted ignoring ASCII case.
std::vector<std::string> FileListing();

// Each entry followed by a carriage return.
std::string ListingText(const std::vector<std::string>& entries);

}  // namespace libs
