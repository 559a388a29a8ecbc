/*
 * Tests the file functions against real files in a fresh temporary directory, which each test
 * makes current before it runs: directory and file listings, creating nested directories,
 * renaming, a file's modification time and disk queries by drive letter or path.
 */
#include "libs/file_functions.h"

#include "temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "common/failure.h"

namespace libs {
namespace {

namespace fs = std::filesystem;

// Runs each test inside a fresh temporary directory and restores the current directory.
class FileFunctionsTest : public testing::Test {
 protected:
  void SetUp() override { fs::current_path(root_); }
  void TearDown() override { fs::current_path(previous_); }
  static void Touch(const fs::path& path, const char* text = "x") { std::ofstream(path) << text; }

  // Members are initialized in declaration order: previous_ is read before temp_ exists, and root_
  // needs temp_ already built, so moving root_ above temp_ would break it.
  const fs::path previous_ = fs::current_path();
  test_support::TempDir temp_;
  const fs::path root_ = temp_.path();
};

TEST_F(FileFunctionsTest, ListingsSkipHiddenEntriesAndIgnoreCase) {
  for (const char* dir : {"Y", "x", ".h", "b/c"}) fs::create_directories(dir);
  for (const char* file : {"beta.txt", "Alpha.txt", ".hidden"}) Touch(file);
  fs::create_symlink("x", "link");
  fs::current_path("b");

  std::vector<std::string> expected{"/"};
  // From b, the listing is "/", then each ancestor of the current directory from the top down,
  // then the directory itself and its subdirectories. For a root of /tmp/t that is "/", "/tmp",
  // "/tmp/t", "/tmp/t/b", "/tmp/t/b/c".
  for (fs::path partial; const auto& part : root_.relative_path()) {
    partial /= part;
    expected.push_back("/" + partial.string());
  }
  expected.push_back((root_ / "b").string());
  expected.push_back((root_ / "b" / "c").string());
  EXPECT_EQ(DirectoryListing(), expected);
  EXPECT_TRUE(FileListing().empty());

  fs::current_path(root_);
  const std::vector<std::string> listing = DirectoryListing();
  // The last four entries are the children. Hidden ".h" is left out, the symlink to a directory is
  // kept, and the sort ignores case, so the order is b, link, x, Y.
  const std::vector<std::string> subdirs(listing.end() - 4, listing.end());
  const std::string r = root_.string();
  EXPECT_EQ(subdirs, (std::vector<std::string>{r + "/b", r + "/link", r + "/x", r + "/Y"}));
  EXPECT_EQ(FileListing(), (std::vector<std::string>{"Alpha.txt", "beta.txt"}));
  // Every entry, including the last, ends with "\r".
  EXPECT_EQ(ListingText(FileListing()), "Alpha.txt\rbeta.txt\r");
}

TEST_F(FileFunctionsTest, RootListsItselfOnce) {
  fs::current_path("/");
  const std::vector<std::string> listing = DirectoryListing();
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing[0], "/");
  // At the root, the directory and the top of its ancestor chain are the same, so "/" must appear
  // only once.
  EXPECT_NE(listing[1], "/");
  EXPECT_EQ(CurrentDirectory(), "/");
}

TEST_F(FileFunctionsTest, ForceDirectoriesCreatesEveryLevel) {
  EXPECT_TRUE(ForceDirectories("/"));
  EXPECT_TRUE(ForceDirectories((root_ / "n1" / "n2").string() + "/"));
  EXPECT_TRUE(fs::is_directory(root_ / "n1" / "n2"));
  EXPECT_TRUE(ForceDirectories("rel/a/b"));
  EXPECT_TRUE(fs::is_directory(root_ / "rel" / "a" / "b"));
  Touch("file");
  // Fails because "file" is a regular file, not a directory.
  EXPECT_FALSE(ForceDirectories("file/sub"));
  EXPECT_THROW(ForceDirectories(""), common::Failure);
}

TEST_F(FileFunctionsTest, RenameNeverReplaces) {
  Touch("old", "1");
  Touch("taken", "2");
  EXPECT_FALSE(RenameFile("old", "taken"));
  EXPECT_TRUE(fs::exists("old"));
  EXPECT_TRUE(RenameFile("old", "new"));
  EXPECT_FALSE(fs::exists("old"));
  EXPECT_FALSE(RenameFile("missing", "other"));
}

TEST_F(FileFunctionsTest, FileAgeHasTwoSecondPrecision) {
  Touch("f");
  std::tm local{};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 5;
  local.tm_mday = 7;
  local.tm_hour = 10;
  local.tm_min = 15;
  local.tm_sec = 31;
  // tm_mon 5 is June because months count from 0, and -1 lets mktime decide on daylight saving
  // time.
  local.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimes("f", times), 0);
  common::DateTime expected = 0;
  common::DateTime time = 0;
  ASSERT_TRUE(common::TryEncodeDate(2021, 6, 7, expected));
  ASSERT_TRUE(common::TryEncodeTime(10, 15, 30, 0, time));
  // A modification time of 10:15:31 reads back as 10:15:30, so odd seconds are rounded down to
  // even ones.
  EXPECT_EQ(FileAge("f"), expected + time);
  EXPECT_THROW(FileAge("missing"), common::Failure);
  EXPECT_THROW(FileAge(root_.string()), common::Failure);
}

TEST_F(FileFunctionsTest, DrivesAreLettersOrPaths) {
  // Drive letters with or without ":" or ":\" behave like the path "/", and "." behaves like the
  // current directory.
  for (const char* root : {"c", "C", "C:", "C:\\", "/", "."}) {
    EXPECT_GT(DiskSize(root), 0) << root;
    EXPECT_GE(DiskFree(root), 0) << root;
    EXPECT_LE(DiskFree(root), DiskSize(root)) << root;
  }
  for (const char* nothing : {"Q", "q:", "/no/such/path"}) {
    // An unknown letter or a missing path gives -1 for both size and free space, while an empty
    // name throws.
    EXPECT_EQ(DiskFree(nothing), -1) << nothing;
    EXPECT_EQ(DiskSize(nothing), -1) << nothing;
  }
  EXPECT_THROW(DiskFree(""), common::Failure);
}

}  // namespace
}  // namespace libs
