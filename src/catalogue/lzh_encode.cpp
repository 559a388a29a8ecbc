/*
 * Compresses a text by handing it to the packer with the ar002-style match finder as its
 * dictionary.
 */
#include "catalogue/lzh.h"
#include "catalogue/lzh_dictionary.h"
#include "catalogue/lzh_pack.h"

namespace catalogue {

std::string CompressString(std::string_view text) {
  return lzh::Pack<lzh::Dictionary>(text);
}

}  // namespace catalogue
