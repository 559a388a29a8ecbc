/*
 * Parses the arguments of `lmo search` into a SearchRequest and formats each result row as one
 * tab-separated line. ParseSearchArguments sorts the arguments into options and operands, and
 * passes each option to ParseSearchOption, which writes straight into the criteria. The sort
 * column and direction are only collected there, and they are applied once after every argument
 * has been read. Any bad option, field, day, column or operand count throws UsageError.
 */
#include "tools/lmo/search_command.h"

#include "common/lines.h"
#include "tools/lmo/iso_date.h"
#include "tools/lmo/usage_error.h"

namespace lmo {
namespace {

// --fields=name,comment,link,type: exactly the named fields; an empty list names none.
void ParseFields(std::string_view list, catalogue::TSearchCriteria& criteria) {
  // All four flags are cleared first, so the list replaces the defaults and any earlier --fields.
  // A repeated --fields keeps only the last one.
  criteria.inName = criteria.inComment = criteria.inLink = criteria.inTyp = false;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view field = list.substr(0, comma);
    if (field == "name") {
      criteria.inName = true;
    } else if (field == "comment") {
      criteria.inComment = true;
    } else if (field == "link") {
      criteria.inLink = true;
    } else if (field == "type") {
      criteria.inTyp = true;
    } else {
      throw UsageError("--fields: unknown field \"" + std::string(field) +
                       "\" (the fields are name, comment, link and type)");
    }
    // A trailing comma is accepted: "name," leaves an empty view and the loop stops. "name,,type"
    // instead yields an empty field, which throws.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
}

// One option of `search`; the sort column and direction are gathered until all are read.
void ParseSearchOption(const std::string& argument, SearchRequest& request, int& sortColumn,
                       bool& descending) {
  if (argument.starts_with("--fields=")) {
    // 9 is the length of "--fields=".
    ParseFields(std::string_view(argument).substr(9), request.criteria);
  } else if (argument == "--and" || argument == "--or") {
    request.criteria.op =
        argument == "--and" ? catalogue::SearchOperator::kAnd : catalogue::SearchOperator::kOr;
  } else if (argument == "--case") {
    request.criteria.caseSensitive = true;
  } else if (argument.starts_with("--since=")) {
    // 8 is the length of "--since=".
    const auto day = ParseIsoDate(std::string_view(argument).substr(8));
    if (!day) throw UsageError(argument + ": expected a day written YYYY-MM-DD");
    request.criteria.applyDate = true;
    request.criteria.date = catalogue::DateCriterionOnDay(*day);
  } else if (argument.starts_with("--sort=")) {
    // The size must be exactly 8, which is "--sort=" plus one digit. So "--sort=10" is rejected
    // rather than read as column 1.
    if (argument.size() != 8 || argument[7] < '0' || argument[7] > '4')
      throw UsageError(argument + ": the column is a number from 0 to 4");
    sortColumn = argument[7] - '0';
  } else if (argument == "--desc") {
    descending = true;
  } else {
    throw UsageError("search: unknown option " + argument);
  }
}

}  // namespace

SearchRequest ParseSearchArguments(const std::vector<std::string>& arguments) {
  SearchRequest request;
  std::vector<std::string> positional;
  // With no --sort and no --desc, the request sorts on column 0 ascending.
  int sortColumn = 0;
  bool descending = false;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    // Anything not starting with "--", such as "-x" or "-", counts as an operand. After "--", even
    // "--case" is taken as search text.
    if (optionsEnded || !argument.starts_with("--")) {
      positional.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else {
      ParseSearchOption(argument, request, sortColumn, descending);
    }
  }
  if (positional.size() != 2) {
    throw UsageError("search takes IN.lmo and TEXT; " + std::to_string(positional.size()) +
                     (positional.size() == 1 ? " operand was given" : " operands were given"));
  }
  request.dataFile = positional[0];
  request.criteria.text = positional[1];
  // Set runs once here, so "--desc --sort=3" and "--sort=3 --desc" give the same order.
  request.sort.Set(sortColumn, descending);
  return request;
}

std::string FormatResultRow(const catalogue::TResultRow& row) {
  std::string line = std::to_string(row.No);
  // Type comes before Comment in the output line, which differs from the criteria's field order.
  for (const std::string* field : {&row.Name, &row.Type, &row.Comment, &row.Link}) {
    line.push_back('\t');
    common::AppendEscapedField(line, *field);
  }
  return line;
}

}  // namespace lmo
