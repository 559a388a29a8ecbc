// lmo check-links against a real web server on loopback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/lines.h"
#include "common/text_file.h"
#include "link_server.h"
#include "lmo_fixture.h"

namespace lmo {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test gets a LinkServer on loopback and builds its data files in the test's folder through
// lmo itself.
class CheckLinksTest : public LmoTest {
 protected:
  CheckLinksTest() {
    // Results are kept in the test's folder; no proxy of the machine's stands between.
    setenv("XDG_DATA_HOME", File("data").c_str(), 1);
    for (const char* proxy :
         {"http_proxy", "https_proxy", "ftp_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
      unsetenv(proxy);
  }

  // A data file whose records are named after their links.
  std::string Catalogue(const std::vector<std::string>& links) {
    nlohmann::json records = nlohmann::json::array();
    // Each record is named "name of" plus its link, which lets the tests predict each output row.
    for (const std::string& link : links) records.push_back({{"name", "name of " + link}, {"link", link}});
    common::SaveTextFile(nlohmann::json{{"version", "1"}, {"records", records}}.dump(), File("links.json"));
    // A failed build fails the test, but the path is still returned.
    EXPECT_EQ(Lmo({"build", File("links.json"), File("links.lmo")}).status, 0);
    return File("links.lmo");
  }

  // Hits(method, path) counts the requests this server received, which tells cached results from
  // fresh ones.
  linkcheck::testing::LinkServer server_;
  static constexpr const char* kSampleJson = LUMAREST_SAMPLE_JSON;
};

TEST_F(CheckLinksTest, AllAliveExitsWithZeroAndPrintsOnlyTheSummary) {
  // The mailto link counts as skipped rather than checked. With nothing dead, the status is 0 and
  // stdout holds the summary alone.
  const Outcome check = Lmo({"check-links", Catalogue({server_.Url("/ok"), "mailto:me@example.org"})});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "Links: 2 checked: 1 alive, 0 moved, 0 dead, 0 doubtful, 1 skipped\n");
}

TEST_F(CheckLinksTest, WarnsWhenNoServerAnsweredAtAll) {
  // The .invalid top-level domain never resolves, so no server answers for this link.
  const std::string nowhere = "http://no-such-host.invalid/a.zip";
  const Outcome offline = Lmo({"check-links", Catalogue({nowhere, "mailto:me@example.org"})});
  EXPECT_EQ(offline.status, 1);
  EXPECT_THAT(offline.err, HasSubstr("no server answered at all"));
  // Once any server answers, here with a dead /gone, the warning disappears, though the status
  // stays 1 for the dead link.
  const Outcome online = Lmo({"check-links", Catalogue({nowhere, server_.Url("/gone")})});
  EXPECT_EQ(online.status, 1);
  EXPECT_THAT(online.err, IsEmpty());
}

TEST_F(CheckLinksTest, ListsTheLinksNotAliveAndExitsWithOneWhenSomeAreDead) {
  const std::string file =
      Catalogue({server_.Url("/ok"), server_.Url("/missing"), server_.Url("/moved"), "www.example.org"});
  // Each row gives the record's position, name, link and result. Record 1 is alive and not listed,
  // and the link with no scheme is dead without any request being made.
  const Outcome check = Lmo({"check-links", file, "--jobs", "4", "--timeout=5"});
  EXPECT_EQ(check.status, 1) << check.err;
  EXPECT_EQ(check.out, "2\tname of " + server_.Url("/missing") + "\t" + server_.Url("/missing") +
                           "\tdead: 404\n" + "3\tname of " + server_.Url("/moved") + "\t" +
                           server_.Url("/moved") + "\tmoved permanently -> " + server_.Url("/ok") + "\n" +
                           "4\tname of www.example.org\twww.example.org\t"
                           "dead: not opened: no http, https, ftp or mailto address\n"
                           "Links: 4 checked: 1 alive, 1 moved, 2 dead, 0 doubtful, 0 skipped\n");
}

TEST_F(CheckLinksTest, JsonGivesEveryResultAndASecondCheckTakesAliveLinksFromTheFirst) {
  const std::string file = Catalogue({server_.Url("/ok"), server_.Url("/gone")});
  // The second run repeats the check against the results the first run stored.
  for (const bool second : {false, true}) {
    const Outcome check = Lmo({"check-links", file, "--json"});
    EXPECT_EQ(check.status, 1) << check.err;
    std::vector<nlohmann::json> lines;
    // With --json, stdout holds one JSON object per line and the summary goes to stderr.
    for (const std::string& line : common::SplitLines(check.out))
      lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u) << check.out;
    EXPECT_EQ(lines[0], (nlohmann::json{{"record", 1},
                                        {"name", "name of " + server_.Url("/ok")},
                                        {"link", server_.Url("/ok")},
                                        {"outcome", "alive"},
                                        {"status", 200},
                                        {"detail", "200"},
                                        {"final_url", server_.Url("/ok")},
                                        {"cached", second}}));
    EXPECT_EQ(lines[1]["outcome"], "dead");
    EXPECT_EQ(lines[1]["status"], 410);
    EXPECT_EQ(lines[1]["cached"], false);
    EXPECT_THAT(check.err, HasSubstr(second ? "Links: 2 checked (1 from an earlier check): 1 alive"
                                            : "Links: 2 checked: 1 alive"));
  }
  // The alive /ok was asked for once across both runs, while the dead /gone was asked twice, so
  // only alive results are reused.
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 1);
  EXPECT_EQ(server_.Hits("HEAD", "/gone"), 2);
  // --max-age=0 asks again.
  EXPECT_EQ(Lmo({"check-links", "--max-age=0", file}).status, 1);
  // The hit count for /ok rises from 1 to 2.
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 2);
}

TEST_F(CheckLinksTest, WrongUsageAndUnreadableFilesExitWithTwo) {
  const std::string file = Catalogue({server_.Url("/ok")});
  common::SaveTextFile("not a data file", File("damaged.lmo"));
  // No file, two files, zero jobs, --timeout with no value, an unknown unit in --max-age, an
  // unknown option, and a missing or damaged data file all end with status 2.
  const std::vector<std::vector<std::string>> calls = {{"check-links"},
                                                       {"check-links", file, file},
                                                       {"check-links", file, "--jobs", "0"},
                                                       {"check-links", file, "--timeout"},
                                                       {"check-links", file, "--max-age=1w"},
                                                       {"check-links", file, "--salvage"},
                                                       {"check-links", File("missing.lmo")},
                                                       {"check-links", File("damaged.lmo")}};
  for (const auto& call : calls) {
    const Outcome check = Lmo(call);
    EXPECT_EQ(check.status, 2) << call.back();
    EXPECT_THAT(check.err, HasSubstr("lmo: ")) << call.back();
    EXPECT_EQ(check.out, "") << call.back();
  }
  // None of the calls reached the server.
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 0);
}

// The bundled sample catalogue checked through a local mirror that http_proxy names: the mirror
// stands in for the sample's hosts, so no request leaves the machine. Its https links are asked for
// as http (a mirror of https hosts would need certificates that the machine trusts); three are
// gone and one moved.
TEST_F(CheckLinksTest, TheSampleCatalogueUnderALocalMirror) {
  nlohmann::json sample = nlohmann::json::parse(common::ReadWholeFile(kSampleJson));
  std::string listing;
  std::string expected;
  int number = 0;
  for (nlohmann::json& record : sample["records"]) {
    auto link = record["link"].get<std::string>();
    ASSERT_TRUE(link.starts_with("https://")) << link;
    link.erase(4, 1);
    record["link"] = link;
    const std::string row = std::to_string(++number) + "\t" + record["name"].get<std::string>() + "\t" + link;
    // Records 3, 23 and 43 are left out of the listing, so the mirror answers 404 for them: the 3
    // dead of 50.
    if (number % 20 == 3) {
      expected += row + "\tdead: 404\n";
    } else if (number == 13) {
      expected += row + "\tmoved permanently -> " + link + "latest/\n";
      // A listing line "url 301 target" makes the mirror redirect, and the target needs a line of
      // its own to be alive.
      listing += link + " 301 " + link + "latest/\n" + link + "latest/\n";
    } else {
      // A bare URL line is a page the mirror serves.
      listing += link + "\n";
    }
  }
  common::SaveTextFile(sample.dump(), File("sample.json"));
  ASSERT_EQ(Lmo({"build", File("sample.json"), File("sample.lmo")}).status, 0);
  common::SaveTextFile(listing, File("mirror.txt"));
  linkcheck::testing::LinkServer::Options options;
  options.mirror = File("mirror.txt");
  const linkcheck::testing::LinkServer mirror(options);

  setenv("http_proxy", mirror.Url("/").c_str(), 1);
  // An empty no_proxy lets no host bypass the mirror.
  setenv("no_proxy", "", 1);
  const Outcome check = Lmo({"check-links", File("sample.lmo")});
  // Both variables are removed again, so they reach no later Lmo call of this process.
  unsetenv("http_proxy");
  unsetenv("no_proxy");
  EXPECT_EQ(check.status, 1) << check.err;
  // The summary adds up: 46 alive + 1 moved + 3 dead = 50. The mirror's proxied count of 54 is 50
  // HEADs, 1 for the redirect target and 3 ranged GETs.
  EXPECT_EQ(check.out, expected + "Links: 50 checked: 46 alive, 1 moved, 3 dead, 0 doubtful, 0 skipped\n");
  // One HEAD a link, one for the new address, and a ranged GET after each 404.
  EXPECT_EQ(mirror.Stats()["proxied"], 54);
}

}  // namespace
}  // namespace lmo
