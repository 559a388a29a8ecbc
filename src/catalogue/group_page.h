#pragma once

#include <string>

namespace catalogue {

// The group page a link belongs to: the link cut after the name that follows its last "/group/"
// (ASCII case ignored). A link without "/group/" is its own page; a group name with no "/" after
// it gives the empty text.
std::string GroupPage(const std::string& link);

}  // namespace catalogue
