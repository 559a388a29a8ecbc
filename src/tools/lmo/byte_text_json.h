#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "common/code_page.h"

// Catalogue texts are bytes in the system code page; JSON carries Unicode. In UTF-8 (the default
// code page) a text that is valid UTF-8 travels as a JSON string, any other text as
// {"bytes": "..."}, where every character from U+0000 to U+00FF stands for the byte of the same
// value. With a single-byte code page every text is a JSON string of the characters its bytes stand
// for. Either way the bytes come back exactly.
namespace lmo {

nlohmann::ordered_json ByteTextToJson(const std::string& text, const common::CodePage& page = {});
// Throws std::invalid_argument naming `what` when the value is neither form, or when it holds a
// character the code page lacks.
std::string ByteTextFromJson(const nlohmann::ordered_json& value, const std::string& what,
                             const common::CodePage& page = {});

}  // namespace lmo
