#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Catalogue texts are bytes in the system code page; JSON carries Unicode. A text that is valid UTF-8
// travels as a JSON string. Any other text travels as {"bytes": "..."}, where every character from
// U+0000 to U+00FF stands for the byte of the same value, so the bytes come back exactly.
namespace lmo {

bool IsValidUtf8(std::string_view text);

nlohmann::ordered_json ByteTextToJson(const std::string& text);
// Throws std::invalid_argument naming `what` when the value is neither form.
std::string ByteTextFromJson(const nlohmann::ordered_json& value, const std::string& what);

}  // namespace lmo
