/*
 * Hashes a byte string with OpenSSL's EVP interface and spells the 32-byte digest as 64 lower-case
 * hex characters, high nibble first, so byte 0x3A becomes "3a".
 */
#include "linkcheck/sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace linkcheck {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace linkcheck
