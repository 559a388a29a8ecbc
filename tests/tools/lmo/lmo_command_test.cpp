// Runs the lmo tool as a user would, on real files, and looks at its output and exit status.
#include "temp_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/text_file.h"
#include "lmo_fixture.h"

namespace lmo {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The tool's compressed output must match a stored reference byte for byte. Then a binary buffer
// with NUL and high bytes has to survive a compress and decompress round trip.
TEST_F(LmoTest, CompressMatchesTheReferenceAndDecompressInverts) {
  const Outcome packed = Lmo({"compress", LUMAREST_TESTDATA "/lzh/hello.in", File("hello.lz")});
  EXPECT_EQ(packed.status, 0) << packed.err;
  EXPECT_EQ(common::LoadTextFile(File("hello.lz")), common::LoadTextFile(LUMAREST_TESTDATA "/lzh/hello.lz"));

  std::string bytes;
  // 7 and 256 share no factor, so each run of 256 indices gives all 256 byte values (for example,
  // i=37 gives 259 % 256 = 3). The 3000 bytes hold about eleven full cycles.
  for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>(i * 7 % 256));
  common::SaveTextFile(bytes, File("bytes"));
  ASSERT_EQ(Lmo({"compress", File("bytes"), File("bytes.lz")}).status, 0);
  ASSERT_EQ(Lmo({"decompress", File("bytes.lz"), File("bytes.out")}).status, 0);
  EXPECT_EQ(common::LoadTextFile(File("bytes.out")), bytes);
}

// The dump is JSON with keys in catalogue order. Building from that JSON must reproduce the
// original file exactly, so no field may be lost or re-encoded.
TEST_F(LmoTest, DumpShowsTheCatalogueAndBuildOfItGivesTheSameFile) {
  const std::string lmo = SmallCatalogue();
  const Outcome dump = Lmo({"dump", lmo});
  ASSERT_EQ(dump.status, 0) << dump.err;
  // An updater that is not plain ASCII is written as a {"bytes": ...} object. Its raw byte 0xF6
  // (seen by unpack below) appears as code point U+00F6 in UTF-8, and CR/LF in the script become
  // JSON escapes.
  EXPECT_THAT(dump.out,
              StartsWith("{\n  \"version\": \"0.9\",\n  \"updaters\": [\n    \"first@example.org\",\n"
                         "    {\n      \"bytes\": \"j\xC3\xB6rg@example.org\"\n    }\n  ],\n"
                         "  \"startScript\": \"main()\\r\\n{\\r\\n}\\r\\n\",\n"));
  EXPECT_THAT(dump.out,
              HasSubstr("\"name\": \"Zeta Player\",\n      \"comment\": \"plays\\tmusic\\\\fast\",\n"
                        "      \"type\": \"program\",\n      \"link\": \"http://z/\",\n"
                        "      \"date\": \"2004-03-05\"\n"));
  common::SaveTextFile(dump.out, File("dump.json"));
  ASSERT_EQ(Lmo({"build", File("dump.json"), File("again.lmo")}).status, 0);
  EXPECT_EQ(common::LoadTextFile(File("again.lmo")), common::LoadTextFile(lmo));
}

// Unpack writes the decompressed plain text. Fields end in NUL, and the parts of a date end in
// \x01 and carry no leading zeros.
TEST_F(LmoTest, UnpackWritesThePlainText) {
  const std::string lmo = SmallCatalogue();
  ASSERT_EQ(Lmo({"unpack", lmo, File("plain")}).status, 0);
  const std::string plain = common::LoadTextFile(File("plain"));
  // The literal is split after "\0" and "\x01" so that a following digit is not read into the
  // escape. "\x013" would be one hex escape, and "\02" one octal escape. The s suffix keeps the
  // embedded NULs that a C string would stop at.
  EXPECT_THAT(plain, StartsWith("0.9\0"
                                "4\0"
                                "2\0"
                                "first@example.org\0"
                                "j\xF6rg@example.org\0"
                                "main()\r\n{\r\n}\r\n\0"
                                "\0"
                                "Zeta Player\0plays\tmusic\\fast\0program\0"
                                "http://z/\0"
                                "2004\x01"
                                "3\x01"
                                "5\x01\0"s));
  // The last record has an empty second field, which shows as two NULs in a row.
  EXPECT_THAT(plain, testing::EndsWith("Caf\xE9\0\0book\0http://c/\0"
                                       "2004\x01"
                                       "3\x01"
                                       "4\x01\0"s));
}

// A row holds the record's 1-based position, then name, type, comment and link, separated by tabs.
// Tabs, backslashes and CR/LF inside a cell are written as escapes, so each record stays on one
// line.
TEST_F(LmoTest, SearchPrintsEscapedRowsAndTheCount) {
  const Outcome search = Lmo({"search", SmallCatalogue(), "--sort=4", "--fields=comment", "music"});
  EXPECT_EQ(search.status, 0) << search.err;
  EXPECT_EQ(search.out, "1\tZeta Player\tprogram\tplays\\tmusic\\\\fast\thttp://z/\nResult count: 1\n");
  EXPECT_THAT(search.err, IsEmpty());
  // The quotes are part of the argument handed to lmo. The match lies after the CR/LF in the
  // comment of record 2.
  const Outcome lines = Lmo({"search", SmallCatalogue(), "\"line two\""});
  EXPECT_EQ(lines.out, "2\talpha editor\tprogram\tline one\\r\\nline two\thttp://a/\nResult count: 1\n");
}

// Options come before the search text, and numbers lists the expected record positions in printed
// order.
struct SearchCase {
  std::vector<std::string> options;
  std::string text;
  std::vector<int> numbers;
};

// Found by gtest through argument-dependent lookup, this names a failing parameter by its options
// and text.
void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.options) << " " << ::testing::PrintToString(c.text);
}

class LmoSearchTest : public LmoTest, public ::testing::WithParamInterface<SearchCase> {};

// Collects the leading number of each row with stoi until the count line. rfind(..., 0) == 0 is a
// starts-with test.
TEST_P(LmoSearchTest, OptionsSetTheCriteriaAndOrder) {
  std::vector<std::string> arguments{"search", SmallCatalogue()};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  arguments.push_back(GetParam().text);
  const Outcome search = Lmo(arguments);
  ASSERT_EQ(search.status, 0) << search.err;
  std::istringstream lines(search.out);
  std::vector<int> numbers;
  std::string line;
  while (std::getline(lines, line) && line.rfind("Result count: ", 0) != 0)
    numbers.push_back(std::stoi(line));
  EXPECT_EQ(numbers, GetParam().numbers);
  // If the count line never appears, getline leaves line empty and this check fails.
  EXPECT_EQ(line, "Result count: " + std::to_string(numbers.size()));
}

// The default order puts "alpha editor" (2) before "Zeta Player" (1), so it does not follow byte
// values, where 'Z' sorts before 'a'. --desc exactly reverses it (2,3,4,1 becomes 1,4,3,2). An
// empty --fields finds nothing unless --and is given, and then every record matches even "zzz".
// With --and over name and link, "a" finds only record 2, because record 1's link has no 'a'.
// Matching ignores case unless --case is given. "--" ends the options, so "--and" is searched as
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LmoSearchTest,
    ::testing::Values(SearchCase{{}, "", {2, 3, 4, 1}}, SearchCase{{"--sort=4"}, "", {1, 2, 3, 4}},
                      SearchCase{{"--desc"}, "", {1, 4, 3, 2}},
                      SearchCase{{"--sort=1", "--desc"}, "", {1, 2, 3, 4}},
                      SearchCase{{"--fields=type"}, "program", {2, 1}}, SearchCase{{"--fields="}, "", {}},
                      SearchCase{{"--and", "--fields="}, "zzz", {2, 3, 4, 1}},
                      SearchCase{{"--and", "--fields=name,link"}, "a", {2}},
                      SearchCase{{"--or"}, "ALPHA", {2}}, SearchCase{{"--case"}, "ALPHA", {}},
                      SearchCase{{"--since=2004-03-05", "--sort=4"}, "", {1, 2}},
                      SearchCase{{"--fields=name"}, "\xE9", {4}}, SearchCase{{"--"}, "--and", {}}));

// An argument starting with "@" names a file in the test's folder (see the loop below). Status 2
// is used for wrong usage and 1 for a failed run.
struct FailureCase {
  std::vector<std::string> arguments;
  int status;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.arguments);
}

class LmoFailureTest : public LmoTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LmoFailureTest, ExitsWithTheStatusAndSaysWhy) {
  // Every case gets these inputs: a short byte sequence that loading rejects, JSON with a date
  // that build refuses, and JSON cut off mid-value.
  common::SaveTextFile("\x40\0\0\0\x12\x34\x56"s, File("damaged.lmo"));
  common::SaveTextFile("{\"records\": [{\"name\": \"x\", \"date\": \"2004-02-30\"}]}", File("bad-date.json"));
  common::SaveTextFile("{\"version\": ", File("broken.json"));
  std::vector<std::string> arguments;
  for (const std::string& a : GetParam().arguments)
    arguments.push_back(a.rfind("@", 0) == 0 ? File(a.substr(1)) : a);
  const Outcome outcome = Lmo(arguments);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_THAT(outcome.err, HasSubstr(GetParam().message));
  // A failed run must not print partial results.
  EXPECT_THAT(outcome.out, IsEmpty());
}

const std::string kLoadFailed = "Error during loading a datafile, sorry.";

// x.lmo is never created, so the status-2 cases show that arguments and options are checked before
// any file is opened. --max-size rejects a value that is too large ("2G") the same way as one it
// cannot parse. The last case reports the parse error even though the output folder does not
// exist, so the input is read before the output is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, LmoFailureTest,
    ::testing::Values(
        FailureCase{{}, 2, "Usage:"}, FailureCase{{"frobnicate"}, 2, "unknown command \"frobnicate\""},
        FailureCase{{"dump"}, 2, "dump takes IN.lmo; 0 operands were given"},
        FailureCase{{"compress", "@a"}, 2, "compress takes IN and OUT; 1 operand was given"},
        FailureCase{{"search", "@x.lmo"}, 2, "search takes IN.lmo and TEXT"},
        FailureCase{{"search", "@x.lmo", "--sort=5", "t"}, 2, "--sort=5: the column is"},
        FailureCase{{"search", "@x.lmo", "--since=2004-2-3", "t"}, 2, "--since=2004-2-3: expected"},
        FailureCase{{"search", "@x.lmo", "--fields=name,typ", "t"}, 2, "unknown field \"typ\""},
        FailureCase{{"search", "@x.lmo", "--verbose", "t"}, 2, "unknown option --verbose"},
        FailureCase{{"dump", "--salvage=1", "@x.lmo"}, 2, "dump: unknown option --salvage"},
        FailureCase{{"unpack", "--codepage=latin2", "@a", "@b"}, 2, "unpack: unknown option --codepage"},
        FailureCase{{"dump", "--codepage=no-such-page", "@x.lmo"}, 2, "unknown code page"},
        FailureCase{{"dump", "--max-size=12X", "@x.lmo"}, 2, "--max-size: expected a size"},
        FailureCase{{"dump", "--max-size=2G", "@x.lmo"}, 2, "--max-size: expected a size"},
        FailureCase{{"dump", "@damaged.lmo"}, 1, kLoadFailed},
        FailureCase{{"search", "@damaged.lmo", "x"}, 1, kLoadFailed},
        FailureCase{{"unpack", "@damaged.lmo", "@out"}, 1, kLoadFailed},
        FailureCase{{"dump", "@missing.lmo"}, 1, "missing.lmo"},
        FailureCase{{"decompress", "@missing", "@out"}, 1, "missing"},
        FailureCase{{"build", "@bad-date.json", "@out.lmo"}, 1, "records[0].date"},
        FailureCase{{"build", "@broken.json", "@out.lmo"}, 1, "parse"},
        FailureCase{{"build", "@broken.json", "@no/such/dir/out.lmo"}, 1, "parse"}));

// The catalogue holds at most 50 updaters, and 51 are given. A refused build must leave no output
// file.
TEST_F(LmoTest, BuildRefusesWhatTheCatalogueCannotHold) {
  std::string json = "{\"updaters\": [";
  // The loop writes "0@x" for k=0 and ",\"1@x\"" onwards, so the array is joined without a leading
  // comma.
  for (int k = 0; k < 51; ++k) json += (k ? ",\"" : "\"") + std::to_string(k) + "@x\"";
  common::SaveTextFile(json + "]}", File("many.json"));
  const Outcome outcome = Lmo({"build", File("many.json"), File("many.lmo")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("more than 50"));
  EXPECT_FALSE(std::filesystem::exists(File("many.lmo")));

  common::SaveTextFile("{\"records\": [{\"name\": \"a\\u0000b\"}]}", File("zero.json"));
  const Outcome zero = Lmo({"build", File("zero.json"), File("zero.lmo")});
  EXPECT_EQ(zero.status, 1);
  EXPECT_THAT(zero.err, HasSubstr("Error during saving a datafile, sorry."));
}

// The reproduction: megabytes of "[" took 75 bytes a level before the parse error came.
TEST_F(LmoTest, BuildRefusesDeepNestingAtOnce) {
  // 16 << 20 is 16,777,216 brackets. At 75 bytes a level, the input would need about 1.26 GB
  // before the parse error.
  common::SaveTextFile(std::string(16 << 20, '['), File("deep.json"));
  const Outcome outcome = Lmo({"build", File("deep.json"), File("deep.lmo")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("nested deeper than 64 levels"));
  // On Linux, ru_maxrss from wait4 is the child's peak in KiB. 300 MiB leaves room for the 16 MiB
  // input but not for its levels.
  EXPECT_LT(outcome.peakKib, 300 * 1024) << "memory for the input, not for its levels";
  EXPECT_FALSE(std::filesystem::exists(File("deep.lmo")));
  // Exactly 64 levels must pass the depth check. The build may still fail for other reasons, so
  // only the nesting message is checked.
  common::SaveTextFile(std::string(64, '[') + std::string(64, ']'), File("deep64.json"));
  EXPECT_THAT(Lmo({"build", File("deep64.json"), File("deep64.lmo")}).err, Not(HasSubstr("nested deeper")));
}

// A full 200 KB file system whose folder the user may not write to, and a catalogue that does not
// fit: the save is written in place and must fail with the old catalogue whole.
TEST_F(LmoTest, InPlaceSaveOnAFullDiskKeepsTheOldCatalogue) {
  const std::string mount = File("small-disk");
  std::filesystem::create_directory(mount);
  // Skips unless the test runs as root and the mount succeeds, because only root can mount a small
  // tmpfs.
  if (::geteuid() != 0 || ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=200k,mode=0755") != 0)
    GTEST_SKIP() << "needs to mount a tmpfs (root): " << std::strerror(errno);
  const std::string target = mount + "/data.lmo";
  // The file is built as root and given to nobody. The unprivileged run can then write the file
  // but not the root-owned 0755 folder, so no new file can be created beside it.
  ASSERT_EQ(Lmo({"build", kSmallJson, target}).status, 0);
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
  const std::string before = common::LoadTextFile(target);

  // 2000 records of 200 letters make about 400 KB of names, over the 200k disk.
  std::string big = "{\"records\": [";
  unsigned seed = 7;
  for (int r = 0; r < 2000; ++r) {
    std::string name;
    // A fixed seed makes the letters varied yet the same on every run.
    for (int c = 0; c < 200; ++c) name += static_cast<char>('a' + (seed = seed * 1103515245 + 12345) % 26);
    big += (r ? ",{\"name\": \"" : "{\"name\": \"") + name + "\"}";
  }
  common::SaveTextFile(big + "]}", File("big.json"));
  // The data folder is world-writable, so nobody may put files there. The last check asserts that
  // nothing is left in its lumarest folder.
  const std::string dataHome = File("data-home");
  std::filesystem::create_directory(dataHome);
  ::chmod(dataHome.c_str(), 0777);

  // Runs as nobody, with XDG_DATA_HOME set to the folder above.
  const Outcome outcome = Lmo({"build", File("big.json"), target}, {}, kNobody, dataHome);
  const std::string after = common::LoadTextFile(target);
  // The file is read and dumped before unmounting, because unmounting a tmpfs discards what it
  // held.
  const Outcome dump = Lmo({"dump", target});
  ::umount(mount.c_str());
  EXPECT_EQ(outcome.status, 1);
  EXPECT_THAT(outcome.err, HasSubstr("No space left on device"));
  EXPECT_EQ(after, before);
  EXPECT_EQ(dump.status, 0) << dump.err;
  const std::string kept = dataHome + "/lumarest";
  EXPECT_TRUE(!std::filesystem::exists(kept) || std::filesystem::is_empty(kept)) << "no copy left behind";
}

// Writes to /dev/full fail with ENOSPC. Even --help must report that and exit with 1 instead of 0.
TEST_F(LmoTest, OutputThatCannotBeWrittenIsAFailure) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", SmallCatalogue()}, {"search", SmallCatalogue(), ""}, {"--help"}}) {
    const Outcome outcome = Lmo(arguments, "/dev/full");
    EXPECT_EQ(outcome.status, 1) << arguments[0];
    EXPECT_EQ(outcome.err, "lmo: cannot write to standard output: No space left on device\n") << arguments[0];
  }
}

TEST_F(LmoTest, LoadFailuresSayWhy) {
  common::SaveTextFile("{\"records\": [{\"name\": \"a\"}, {\"name\": \"b\", \"date\": \"2004-01-02\"}]}",
                       File("two.json"));
  ASSERT_EQ(Lmo({"build", File("two.json"), File("two.lmo")}).status, 0);
  const Outcome plain = Lmo({"unpack", File("two.lmo"), File("two.txt")});
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::string fields = common::LoadTextFile(File("two.txt"));
  // The first record has no date, so the first "2004\x01" belongs to record 2. Four bytes are
  // replaced, making its year not a number.
  fields.replace(fields.find("2004\x01"), 4, "20x4");
  common::SaveTextFile(fields, File("two.txt"));
  // Compressing the edited plain text gives a catalogue that decompresses fine but fails when its
  // fields are read.
  ASSERT_EQ(Lmo({"compress", File("two.txt"), File("bad-date.lmo")}).status, 0);

  const Outcome badDate = Lmo({"dump", File("bad-date.lmo")});
  EXPECT_EQ(badDate.status, 1);
  EXPECT_EQ(badDate.err, kLoadFailed + "\nlmo: record 2, date: not a decimal number\n");

  ::chmod(File("two.lmo").c_str(), 0);
  // After chmod 0, root can still read the file, so the permission case runs only when access
  // really fails.
  if (::access(File("two.lmo").c_str(), R_OK) != 0) {  // the superuser reads it anyway
    const Outcome unreadable = Lmo({"dump", File("two.lmo")});
    EXPECT_EQ(unreadable.err,
              kLoadFailed + "\nlmo: cannot read " + File("two.lmo") + ": Permission denied\n");
  }
  // File("") is the test's folder itself, which is not a readable file.
  const Outcome folder = Lmo({"compress", File(""), File("x.lz")});
  EXPECT_EQ(folder.status, 1);
  EXPECT_THAT(folder.err, HasSubstr(": Is a directory"));
}

// A file that another process keeps locked is an error, not an empty input.
TEST_F(LmoTest, LockHeldThroughTheWaitIsAnError) {
  common::SaveTextFile("content", File("locked"));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  // The child takes an exclusive flock and then writes to the pipe. It sleeps far past the
  // one-second wait and is killed afterwards.
  if (holder == 0) {
    const int fd = ::open(File("locked").c_str(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    (void)!::write(ready[1], "x", 1);
    ::sleep(30);
    ::_exit(0);
  }
  char c;
  // Blocks until the lock is held, so lmo never starts before it.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const Outcome outcome = Lmo({"compress", "--lock-wait=1", File("locked"), File("locked.lz")});
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "lmo: cannot read " + File("locked") + ": locked by another process\n");
  EXPECT_FALSE(std::filesystem::exists(File("locked.lz")));
}

// A stream that announces more than the limit is refused before anything is unpacked; the limit
// can be set.
TEST_F(LmoTest, OverAnnouncingStreamIsRefusedAtOnce) {
  std::string claim = common::LoadTextFile(LUMAREST_TESTDATA "/lzh/hello.lz");
  // The first four bytes hold the announced size, little-endian, so these bytes announce
  // 0x7FFFFFFF.
  claim.replace(0, 4, "\xFF\xFF\xFF\x7F");
  common::SaveTextFile(claim, File("claim.lz"));
  const Outcome refused = Lmo({"decompress", File("claim.lz"), File("claim.out")});
  EXPECT_EQ(refused.status, 1);
  // 67108864 is 64 << 20, the default limit when --max-size is absent.
  EXPECT_EQ(refused.err, "lmo: " + File("claim.lz") +
                             ": Packed text announces 2147483647 bytes, more than the limit of 67108864.\n");
  EXPECT_FALSE(std::filesystem::exists(File("claim.out")));

  common::SaveTextFile(std::string(3000, 'a'), File("run"));
  ASSERT_EQ(Lmo({"compress", File("run"), File("run.lz")}).status, 0);
  // 2K is 2048, less than the 3000 bytes of the run. A limit of 3000 passes, so a size equal to
  // the limit is allowed.
  EXPECT_EQ(Lmo({"decompress", "--max-size=2K", File("run.lz"), File("run.out")}).status, 1);
  EXPECT_EQ(Lmo({"compress", "--max-size=2K", File("run"), File("run.lz")}).status, 1) << "nor read more";
  const Outcome raised = Lmo({"decompress", "--max-size=3000", File("run.lz"), File("run.out")});
  EXPECT_EQ(raised.status, 0) << raised.err;
  EXPECT_EQ(common::LoadTextFile(File("run.out")), std::string(3000, 'a'));
}

// A catalogue in a single-byte code page dumps as readable text and is searched with a keyword
// typed in UTF-8.
TEST_F(LmoTest, CodePageTextsTravelAsTheirCharacters) {
  common::SaveTextFile("{\"records\": [{\"name\": \"\u0160koda \u010ditanka\", \"link\": \"http://s/\"}]}",
                       File("cz.json"));
  ASSERT_EQ(Lmo({"build", "--codepage=windows-1250", File("cz.json"), File("cz.lmo")}).status, 0);
  const Outcome plain = Lmo({"unpack", File("cz.lmo"), File("cz.txt")});
  ASSERT_EQ(plain.status, 0);
  // With windows-1250, Š is stored as byte 0x8A and č as 0xE8.
  EXPECT_THAT(common::LoadTextFile(File("cz.txt")), HasSubstr("\x8Akoda \xE8itanka\0"s));

  const Outcome bytes = Lmo({"dump", File("cz.lmo")});
  // Without a code page, each byte becomes the code point of the same value, so 0x8A is written as
  // U+008A.
  EXPECT_THAT(bytes.out, HasSubstr("\"bytes\": \"\xC2\x8Akoda \xC3\xA8itanka\""));
  const Outcome dump = Lmo({"dump", "--codepage=windows-1250", File("cz.lmo")});
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_THAT(dump.out, HasSubstr("\"name\": \"\xC5\xA0koda \xC4\x8Ditanka\""));

  const Outcome search = Lmo({"search", "--codepage=windows-1250", File("cz.lmo"), "\xC4\x8Ditanka"});
  // The type and comment are empty, which leaves adjacent tabs in the row.
  EXPECT_EQ(search.out, "1\t\xC5\xA0koda \xC4\x8Ditanka\t\t\thttp://s/\nResult count: 1\n");
  // Without the code page, the UTF-8 keyword bytes are compared to the stored single bytes and
  // match nothing.
  EXPECT_EQ(Lmo({"search", File("cz.lmo"), "\xC4\x8Ditanka"}).out, "Result count: 0\n") << "bytes as typed";
}

// A damaged catalogue gives what was read before the damage, and still fails.
TEST_F(LmoTest, SalvagePrintsTheRecordsBeforeTheDamage) {
  std::string packed = common::LoadTextFile(SmallCatalogue());
  // Cutting 12 bytes damages the packed text near its end.
  common::SaveTextFile(packed.substr(0, packed.size() - 12), File("cut.lmo"));

  const Outcome strict = Lmo({"dump", File("cut.lmo")});
  EXPECT_EQ(strict.status, 1);
  EXPECT_THAT(strict.out, IsEmpty());
  EXPECT_THAT(strict.err, HasSubstr("Packed text is damaged: it ends after "));

  const Outcome salvage = Lmo({"dump", "--salvage", File("cut.lmo")});
  EXPECT_EQ(salvage.status, 1);
  // Salvage changes only what is printed; the error and status stay the same.
  EXPECT_EQ(salvage.err, strict.err);
  const auto document = nlohmann::ordered_json::parse(salvage.out);
  ASSERT_GE(document["records"].size(), 2u);
  // Some records are lost to the cut, so fewer than the catalogue's four are printed, but the
  // first two survive.
  EXPECT_LT(document["records"].size(), 5u);
  EXPECT_EQ(document["records"][0]["name"], "Zeta Player");
  EXPECT_EQ(document["records"][1]["name"], "alpha editor");
}

TEST_F(LmoTest, HelpExplainsTheBytesForm) {
  const Outcome help = Lmo({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("{\"bytes\": \"...\"}"));
  EXPECT_THAT(help.out, HasSubstr("Result count: N"));
}

}  // namespace
}  // namespace lmo
