/*
 * Packs text, behind a length header, with the tree-based Dictionary match finder.
 */
#include "catalogue/lzh/codec.h"
#include "catalogue/lzh/dictionary.h"
#include "catalogue/lzh/pack.h"

namespace catalogue {

std::string CompressString(std::string_view text) {
  return lzh::Pack<lzh::Dictionary>(text);
}

}  // namespace catalogue
