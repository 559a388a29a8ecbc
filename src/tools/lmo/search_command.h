#pragma once

#include <string>
#include <vector>

#include "catalogue/search.h"

// The options of `lmo search` and the lines it prints.
namespace lmo {

struct SearchRequest {
  std::string dataFile;
  catalogue::TSearchCriteria criteria;
  catalogue::TSortState sort;
};

// The request that the arguments after "search" make; UsageError naming what is wrong otherwise.
SearchRequest ParseSearchArguments(const std::vector<std::string>& arguments);

// No, Name, Type, Comment and Link separated by tabs, with tab, line feed, carriage return and
// backslash inside a field written as \t \n \r \\.
std::string FormatResultRow(const catalogue::TResultRow& row);

}  // namespace lmo
