/*
 * Finds the link-check result file for a data file and describes a link's cached verdict together
 * with the day it was checked.
 */
#include "app/windows/last_link_check.h"

#include "common/text_file.h"

#include <chrono>
#include <cstdio>

namespace app {
namespace {

std::string DayText(linkcheck::TimePoint when) {
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(when)};
  // 16 bytes hold "YYYY-MM-DD" and its terminator; snprintf cuts anything longer.
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

}  // namespace

std::string LinkCheckFile(const std::string& dataFile) {
  try {
    return linkcheck::ResultCache::FileFor(common::LoadTextFile(dataFile),
                                           linkcheck::ResultCache::DefaultFolder());
  } catch (const common::FileError&) {
    return {};
  }
}

LastLinkCheck::LastLinkCheck(const std::string& dataFile) : cache_(LinkCheckFile(dataFile)) {}

std::string LastLinkCheck::Describe(const std::string& link) const {
  const auto entry = cache_.Find(link);
  // A link that was never checked gets an empty text.
  if (!entry) return {};
  return "Link checked " + DayText(entry->checked) + ": " + linkcheck::DescribeVerdict(entry->verdict);
}

}  // namespace app
