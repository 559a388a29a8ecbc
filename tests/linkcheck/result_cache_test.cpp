// The result cache's file: what it keeps, and what it makes of a damaged one.
#include <gtest/gtest.h>

#include "common/text_file.h"
#include "linkcheck/result_cache.h"
#include "temp_dir.h"

namespace linkcheck {
namespace {

TEST(ResultCacheTest, IsNamedAfterTheCatalogueFilesSha256) {
  // The cache file sits directly in the given folder, named by a 64-hex-digit digest plus ".tsv",
  // without a doubled slash.
  EXPECT_EQ(ResultCache::FileFor("abc", "/cache/"),
            "/cache/ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad.tsv");
}

TEST(ResultCacheTest, KeepsEveryByteOfItsTextsAcrossASave) {
  const test_support::TempDir folder;
  // None of these folders exist yet, so Save must create them.
  const std::string file = folder.File("made/on/save/links.tsv");
  const TimePoint checked{std::chrono::seconds(1700000000)};
  // Tab, backslash, CR LF and bytes that are not valid UTF-8 must all survive the tab-separated
  // file unchanged.
  const std::string link = "http://example.org/a\tb\\c\r\nd \xE9\xFF";
  {
    ResultCache cache(file);
    // A cache whose file does not exist yet starts empty.
    EXPECT_FALSE(cache.Find(link));
    cache.Store({7, link, {Outcome::kMoved, 200, "301", "http://example.org/new\\\t"}, checked});
    cache.Store({8, "http://example.org/", {Outcome::kDead, 404, "404", ""}, checked});
    cache.Save();
  }
  // A fresh object reads back only what Save wrote.
  const auto entry = ResultCache(file).Find(link);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->verdict.outcome, Outcome::kMoved);
  EXPECT_EQ(entry->verdict.status, 200);
  EXPECT_EQ(entry->verdict.detail, "301");
  EXPECT_EQ(entry->verdict.finalUrl, "http://example.org/new\\\t");
  EXPECT_EQ(entry->checked, checked);
  // Each link keeps its own entry.
  EXPECT_EQ(ResultCache(file).Find("http://example.org/")->verdict.outcome, Outcome::kDead);
}

TEST(ResultCacheTest, ADamagedFileGivesWhatCanBeReadOfIt) {
  const test_support::TempDir folder;
  const std::string file = folder.File("links.tsv");
  // Only the damaged lines are lost: an unknown outcome, a time that is not a number, or too few
  // fields; the good lines around them still load.
  common::SaveTextFile(
      "lumarest link checks 1\n"
      "1700000000\talive\t200\thttp://a/\t200\thttp://a/\n"
      "1700000000\tbeautiful\t200\thttp://b/\t200\thttp://b/\n"
      "soon\talive\t200\thttp://c/\t200\thttp://c/\n"
      "1700000000\talive\t200\thttp://d/\n"
      "1700000000\talive\t200\thttp://e/\t200\thttp://e/\n",
      file);
  const ResultCache cache(file);
  EXPECT_TRUE(cache.Find("http://a/"));
  EXPECT_FALSE(cache.Find("http://b/"));
  EXPECT_FALSE(cache.Find("http://c/"));
  EXPECT_FALSE(cache.Find("http://d/"));
  EXPECT_TRUE(cache.Find("http://e/"));
  // A first line that is not the expected header makes the whole file count as empty.
  common::SaveTextFile("something else entirely\n1700000000\talive\t200\thttp://a/\t200\thttp://a/\n", file);
  EXPECT_FALSE(ResultCache(file).Find("http://a/"));
}

}  // namespace
}  // namespace linkcheck
