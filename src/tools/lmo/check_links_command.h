#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/code_page.h"
#include "linkcheck/link_checker.h"

// The options of `lmo check-links` and the lines it prints.
namespace lmo {

struct CheckLinksRequest {
  std::string dataFile;
  linkcheck::CheckOptions options;
  bool json = false;
};

// The request that the arguments after "check-links" make; UsageError naming what is wrong
// otherwise. Options take their value after a blank or after '='.
CheckLinksRequest ParseCheckLinksArguments(const std::vector<std::string>& arguments);

// No, Name, Link and the verdict's description separated by tabs, escaped as search escapes its
// rows; the texts in UTF-8 from the code page.
std::string FormatCheckLine(const linkcheck::LinkResult& result, const std::string& name,
                            const common::CodePage& page);

// {"record", "name", "link", "outcome", "status", "detail", "final_url", "cached"}; status and
// final_url are null when there is none.
nlohmann::ordered_json CheckResultToJson(const linkcheck::LinkResult& result, const std::string& name,
                                         const common::CodePage& page);

// True when requests were made but no server answered any: on a machine that is offline every
// link reads dead.
bool NoServerAnswered(const std::vector<linkcheck::LinkResult>& results);

// "Links: N checked (C from an earlier check): A alive, M moved, D dead, U doubtful, S skipped".
std::string SummaryLine(const std::vector<linkcheck::LinkResult>& results);

}  // namespace lmo
