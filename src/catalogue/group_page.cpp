/*
 * Finds "/group/" in a lower-cased copy but cuts the original link, so the result keeps its case:
 * "x/Group/abc/file" gives "x/Group/abc/".
 */
#include "catalogue/group_page.h"

#include "common/text_ops.h"

namespace catalogue {

std::string GroupPage(const std::string& link) {
  const std::string lower = common::LowerCase(link);
  const auto group = lower.rfind("/group/");
  if (group == std::string::npos) return link;
  const auto groupEnd = lower.find('/', group + 1);
  const auto nameEnd = lower.find('/', groupEnd + 1);
  if (nameEnd == std::string::npos) return {};
  return link.substr(0, nameEnd + 1);
}

}  // namespace catalogue
