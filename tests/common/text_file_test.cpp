#include "common/text_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>

#include "common/failure.h"

namespace common {
namespace {

using namespace std::chrono_literals;

class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("text_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Runs a child process that holds an exclusive lock on `path` for `hold`.
  pid_t LockInOtherProcess(const std::string& path, std::chrono::milliseconds hold) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      ::flock(fd, LOCK_EX);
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

  std::filesystem::path dir_;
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
  EXPECT_THROW(LoadTextFile(dir_.string()), Failure);
  EXPECT_THROW(SaveTextFile("x", Path("no/such/dir")), Failure);
}

TEST_F(TextFileTest, LockHeldTooLongGivesEmptyText) {
  SaveTextFile("content", Path("locked"));
  const pid_t child = LockInOtherProcess(Path("locked"), 1500ms);
  EXPECT_EQ(LoadTextFile(Path("locked"), LockRetry{10ms, 200ms}), "");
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
  EXPECT_FALSE(std::filesystem::exists(Path("dir.tmp~")));
}

}  // namespace
}  // namespace common
