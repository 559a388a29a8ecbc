#include "common/text_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "common/failure.h"

namespace common {
namespace {

using namespace std::chrono_literals;

class TextFileTest : public testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.File(name); }

  // Runs a child process that holds a lock (LOCK_EX or LOCK_SH) on `path` for `hold`.
  pid_t LockInOtherProcess(const std::string& path, std::chrono::milliseconds hold, int operation = LOCK_EX) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      ::flock(fd, operation);
      char c = 'x';
      (void)!::write(ready[1], &c, 1);
      ::usleep(static_cast<useconds_t>(hold.count() * 1000));
      ::_exit(0);
    }
    char c;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
  }

  // The errno value of the FileError that `work` throws, or 0.
  template <typename Work>
  static int FailureCode(Work work) {
    try {
      work();
    } catch (const FileError& failure) {
      return failure.code();
    }
    return 0;
  }

  test_support::TempDir dir_;
};

TEST_F(TextFileTest, RoundTripKeepsEveryByte) {
  const std::string text("a\0b\r\n\xff\x01", 7);
  SaveTextFile(text, Path("bytes"));
  EXPECT_EQ(LoadTextFile(Path("bytes")), text);
  SaveTextFile("", Path("bytes"));
  EXPECT_EQ(LoadTextFile(Path("bytes")), "");
}

TEST_F(TextFileTest, MissingFileAndBadTargetFail) {
  try {
    LoadTextFile(Path("missing"));
    FAIL();
  } catch (const Failure& e) {
    EXPECT_EQ(std::string(e.what()), "Error reading from" + Path("missing"));
  }
  EXPECT_THROW(LoadTextFile(dir_.path().string()), Failure);
  EXPECT_THROW(SaveTextFile("x", Path("no/such/dir")), Failure);
}

TEST_F(TextFileTest, LockHeldTooLongGivesEmptyText) {
  SaveTextFile("content", Path("locked"));
  const pid_t child = LockInOtherProcess(Path("locked"), 1500ms);
  EXPECT_EQ(LoadTextFile(Path("locked"), LockRetry{10ms, 200ms}), "");
  EXPECT_THROW(ReadWholeFile(Path("locked"), kMaxTextSize, LockRetry{10ms, 200ms}), LockTimeout);
  ::waitpid(child, nullptr, 0);
}

TEST_F(TextFileTest, LockReleasedWhileWaitingGivesContent) {
  SaveTextFile("content", Path("locked"));
  const pid_t child = LockInOtherProcess(Path("locked"), 200ms);
  EXPECT_EQ(LoadTextFile(Path("locked"), LockRetry{10ms, 5000ms}), "content");
  ::waitpid(child, nullptr, 0);
}

TEST_F(TextFileTest, ReplaceFileKeepsOldFileWhenWriteFails) {
  SaveTextFile("old", Path("target"));
  ReplaceFile("new", Path("target"));
  EXPECT_EQ(LoadTextFile(Path("target")), "new");
  std::filesystem::create_directory(Path("dir"));
  EXPECT_THROW(ReplaceFile("x", Path("dir")), Failure);
  EXPECT_TRUE(std::filesystem::is_directory(Path("dir")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2)
      << "no temporary file stays";
}

// Only regular files are read or written, and nothing waits on a FIFO or a device.
TEST_F(TextFileTest, FoldersDevicesAndFifosAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(FailureCode([&] { LoadTextFile(Path("fifo")); }), EINVAL);
  EXPECT_EQ(FailureCode([&] { SaveTextFile("x", Path("fifo")); }), EINVAL);
  EXPECT_EQ(FailureCode([&] { ReplaceFile("x", Path("fifo")); }), EINVAL);
  EXPECT_EQ(FailureCode([] { LoadTextFile("/dev/zero"); }), EINVAL);
  EXPECT_EQ(FailureCode([&] { LoadTextFile(dir_.path().string()); }), EISDIR);
  try {
    LoadTextFile("/dev/zero");
  } catch (const FileError& failure) {
    EXPECT_EQ(failure.Describe(), "cannot read /dev/zero: not a regular file");
    EXPECT_STREQ(failure.what(), "Error reading from/dev/zero");
  }
}

TEST_F(TextFileTest, FilesAboveTheLimitAreRefused) {
  SaveTextFile("0123456789", Path("ten"));
  EXPECT_EQ(ReadWholeFile(Path("ten"), 10), "0123456789");
  EXPECT_EQ(FailureCode([&] { ReadWholeFile(Path("ten"), 9); }), EFBIG);
}

// Readers share the file; a writer waits for them, and a time-out is a failure for a save.
TEST_F(TextFileTest, ReadersShareTheLockAndWritersWaitForThem) {
  SaveTextFile("content", Path("shared"));
  const pid_t reader = LockInOtherProcess(Path("shared"), 1500ms, LOCK_SH);
  EXPECT_EQ(ReadWholeFile(Path("shared"), kMaxTextSize, LockRetry{10ms, 200ms}), "content");
  EXPECT_EQ(FailureCode([&] { ReplaceFile("new", Path("shared"), LockRetry{10ms, 200ms}); }), EWOULDBLOCK);
  EXPECT_EQ(FailureCode([&] { SaveTextFile("new", Path("shared"), LockRetry{10ms, 200ms}); }), EWOULDBLOCK);
  ::waitpid(reader, nullptr, 0);
  EXPECT_EQ(LoadTextFile(Path("shared")), "content");
}

// A save through a symbolic link replaces the file it names and keeps the link, the mode and the
// owner; no temporary file is left.
TEST_F(TextFileTest, ReplaceFileFollowsLinksAndKeepsModeAndOwner) {
  SaveTextFile("old", Path("real.lmo"));
  ASSERT_EQ(::chmod(Path("real.lmo").c_str(), 0640), 0);
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    ASSERT_EQ(::chown(Path("real.lmo").c_str(), 65534, 65534), 0);
  }
  std::filesystem::create_symlink("real.lmo", Path("link.lmo"));

  ReplaceFile("new", Path("link.lmo"));

  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.lmo")));
  EXPECT_EQ(LoadTextFile(Path("real.lmo")), "new");
  struct stat info {};
  ASSERT_EQ(::stat(Path("real.lmo").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (superuser) {
    EXPECT_EQ(info.st_uid, 65534u);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);

  ReplaceFile("fresh", Path("new.lmo"));
  ASSERT_EQ(::stat(Path("new.lmo").c_str(), &info), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask) << "a new file gets the usual mode, not mkstemp's";
}

// In a folder the user may not write to, a file the user may write is written in place. The
// superuser may write anywhere, so the save then runs in a child process as nobody.
TEST_F(TextFileTest, ReplaceFileWritesInPlaceWhereTheFolderIsReadOnly) {
  const std::string folder = Path("readonly");
  std::filesystem::create_directory(folder);
  const std::string file = folder + "/data.lmo";
  SaveTextFile("old", file);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const bool superuser = ::geteuid() == 0;
  if (superuser) {
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  } else {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  }
  // The old bytes are kept in the user's data folder while the new ones are written.
  const std::string data = Path("data");
  std::filesystem::create_directory(data);
  ::chmod(data.c_str(), 0777);
  ::setenv("XDG_DATA_HOME", data.c_str(), 1);
  const auto save = [&] {
    try {
      ReplaceFile("new", file);
      return true;
    } catch (const FileError&) {
      return false;
    }
  };
  if (superuser) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && save() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  } else {
    EXPECT_TRUE(save());
    ::chmod(folder.c_str(), 0755);
  }
  EXPECT_EQ(LoadTextFile(file), "new");
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
  EXPECT_TRUE(std::filesystem::is_empty(data + "/lumarest")) << "the kept copy goes once the save is down";
  ::unsetenv("XDG_DATA_HOME");
}

// Saves killed between making their new file and renaming it leave ".data.lmo.XXXXXX" behind.
TEST_F(TextFileTest, ReplaceFileRemovesStaleNewFilesOfItsTargetOnly) {
  const std::string file = Path("data.lmo");
  const auto make = [&](const char* name, std::time_t age) {
    SaveTextFile("half a catalogue", Path(name));
    const timespec when = {std::time(nullptr) - age, 0};
    const timespec times[2] = {when, when};
    EXPECT_EQ(::utimensat(AT_FDCWD, Path(name).c_str(), times, 0), 0);
  };
  constexpr std::time_t kDay = 24 * 60 * 60;
  make(".data.lmo.a1B2c3", kDay);    // a killed save's
  make(".data.lmo.LIVEsv", kDay);    // a save under way holds its lock
  make(".data.lmo.recent", -kDay);   // just made
  make(".other.lmo.x1y2z3", kDay);   // another target's
  make(".data.lmo.toolong7", kDay);  // not of the pattern
  const int live = ::open(Path(".data.lmo.LIVEsv").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  ReplaceFile("catalogue", file);
  ::close(live);
  EXPECT_FALSE(std::filesystem::exists(Path(".data.lmo.a1B2c3")));
  for (const char* kept : {".data.lmo.LIVEsv", ".data.lmo.recent", ".other.lmo.x1y2z3", ".data.lmo.toolong7"})
    EXPECT_TRUE(std::filesystem::exists(Path(kept))) << kept;
  EXPECT_EQ(LoadTextFile(file), "catalogue");
}

}  // namespace
}  // namespace common
