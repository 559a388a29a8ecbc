/*
 * Parses the check-links arguments and formats the results. ParseCheckLinksArguments fills a
 * request from the options and one data file. FormatCheckLine and CheckResultToJson render one
 * result as an escaped tab-separated line or as a JSON object. NoServerAnswered and SummaryLine
 * look over all results after the check. Names and links are converted from the catalogue's code
 * page; the verdict's detail and final URL are taken as UTF-8.
 */
#include "tools/lmo/check_links_command.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/lines.h"
#include "tools/lmo/byte_text_json.h"
#include "tools/lmo/usage_error.h"

namespace lmo {
namespace {

using linkcheck::Outcome;

// Removes one trailing suffix character and reports it in suffix, or 0 when there is none: "30m"
// gives "30" and 'm'.
std::string_view TrimSuffix(std::string_view text, std::string_view suffixes, char& suffix) {
  suffix = 0;
  if (!text.empty() && suffixes.find(text.back()) != std::string_view::npos) {
    suffix = text.back();
    text.remove_suffix(1);
  }
  return text;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  // from_chars must consume the whole text, so "12x" and an empty text fail, and so does a leading
  // '+' or blank.
  return !text.empty() && std::from_chars(text.data(), end, value).ptr == end;
}

int ParseJobs(std::string_view text) {
  int jobs = 0;
  if (!ParseNumber(text, jobs) || jobs < 1 || jobs > 1000)
    throw UsageError("--jobs: expected a number of connections from 1 to 1000");
  return jobs;
}

// Seconds, with a fraction if need be.
std::chrono::milliseconds ParseTimeout(std::string_view text) {
  double seconds = 0;
  // Written with ! so that a NaN, which fails both comparisons, is refused too.
  if (!ParseNumber(text, seconds) || !(seconds >= 0.001 && seconds <= 3600))
    throw UsageError("--timeout: expected seconds from 0.001 to 3600, such as 10 or 2.5");
  // Rounded to the nearest millisecond: 2.5 gives 2500 ms.
  return std::chrono::milliseconds(std::lround(seconds * 1000));
}

// Whole seconds, or a number followed by s, m, h or d.
std::chrono::seconds ParseMaxAge(std::string_view text) {
  char unit = 0;
  text = TrimSuffix(text, "smhd", unit);
  long long count = 0;
  // The limit is 3650 days divided by the unit, so count * scale cannot overflow: "7d" gives count
  // 7 against a limit of 3650, and 604800 seconds.
  const long long scale = unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 1;
  if (!ParseNumber(text, count) || count < 0 || count > 3650LL * 86400 / scale)
    throw UsageError("--max-age: expected an age such as 0, 3600, 30m, 12h or 7d, at most 3650d");
  return std::chrono::seconds(count * scale);
}

}  // namespace

CheckLinksRequest ParseCheckLinksArguments(const std::vector<std::string>& arguments) {
  CheckLinksRequest request;
  std::vector<std::string> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // After "--", every argument, even one starting with "--", counts as the data file.
    if (optionsEnded || !argument.starts_with("--")) {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    // Without '=', find gives npos and substr takes the whole argument as the name.
    const std::string name = argument.substr(0, equals);
    if (name == "--json") {
      if (equals != std::string::npos) throw UsageError("--json takes no value");
      request.json = true;
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value even if it begins with "--", so "--jobs --json"
      // fails in ParseJobs.
      value = arguments[++i];
    } else {
      throw UsageError(name + " needs a value");
    }
    if (name == "--jobs") {
      request.options.jobs = ParseJobs(value);
    } else if (name == "--timeout") {
      request.options.timeout = ParseTimeout(value);
    } else if (name == "--max-age") {
      request.options.maxAge = ParseMaxAge(value);
    } else {
      throw UsageError("check-links: unknown option " + name);
    }
  }
  // Counted only after all options are read, so the data file may stand before or after them.
  if (positional.size() != 1)
    throw UsageError("check-links takes one data file; " + std::to_string(positional.size()) +
                     (positional.size() == 1 ? " was given" : " were given"));
  request.dataFile = positional[0];
  return request;
}

std::string FormatCheckLine(const linkcheck::LinkResult& result, const std::string& name,
                            const common::CodePage& page) {
  std::string line = std::to_string(result.record);
  // Only the name and the link come from the catalogue and need the code page; the verdict's
  // description is appended as it is.
  for (const std::string& field : {name, result.link}) {
    line.push_back('\t');
    common::AppendEscapedField(line, page.IsUtf8() ? field : page.ToUtf8(field));
  }
  line.push_back('\t');
  common::AppendEscapedField(line, linkcheck::DescribeVerdict(result.verdict));
  return line;
}

nlohmann::ordered_json CheckResultToJson(const linkcheck::LinkResult& result, const std::string& name,
                                         const common::CodePage& page) {
  const linkcheck::Verdict& verdict = result.verdict;
  nlohmann::ordered_json line;
  line["record"] = result.record;
  line["name"] = ByteTextToJson(name, page);
  line["link"] = ByteTextToJson(result.link, page);
  line["outcome"] = linkcheck::OutcomeName(verdict.outcome);
  // A status of 0 means no HTTP or FTP code was received, and it is written as null.
  line["status"] = verdict.status != 0 ? nlohmann::ordered_json(verdict.status) : nullptr;
  line["detail"] = ByteTextToJson(verdict.detail);
  line["final_url"] = verdict.finalUrl.empty() ? nlohmann::ordered_json() : ByteTextToJson(verdict.finalUrl);
  line["cached"] = result.cached;
  return line;
}

bool NoServerAnswered(const std::vector<linkcheck::LinkResult>& results) {
  const auto asked = [](const linkcheck::LinkResult& result) { return !result.verdict.finalUrl.empty(); };
  const auto answered = [](const linkcheck::LinkResult& result) { return result.verdict.status != 0; };
  // Needs at least one result with a final URL, so an empty list returns false.
  return std::any_of(results.begin(), results.end(), asked) &&
         std::none_of(results.begin(), results.end(), answered);
}

std::string SummaryLine(const std::vector<linkcheck::LinkResult>& results) {
  std::array<int, 5> counts{};
  int cached = 0;
  for (const linkcheck::LinkResult& result : results) {
    // at() throws for an outcome value of 5 or more, which keeps the array in step with the enum.
    ++counts.at(static_cast<std::size_t>(result.verdict.outcome));
    cached += result.cached ? 1 : 0;
  }
  std::string line = "Links: " + std::to_string(results.size()) + " checked";
  if (cached > 0) line += " (" + std::to_string(cached) + " from an earlier check)";
  for (std::size_t i = 0; i < counts.size(); ++i) {
    // The five counts follow in outcome order, the first after a colon: "Links: 3 checked: 2
    // alive, 0 moved, 1 dead, 0 doubtful, 0 skipped".
    line += i == 0 ? ": " : ", ";
    line += std::to_string(counts[i]) + " " + linkcheck::OutcomeName(static_cast<Outcome>(i));
  }
  return line;
}

}  // namespace lmo
