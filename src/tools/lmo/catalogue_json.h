#pragma once

#include <nlohmann/json.hpp>

#include "catalogue/db_class.h"
#include "common/code_page.h"

// The catalogue as a JSON document:
// {"version", "updaters": [...], "startScript", "finishScript",
//  "records": [{"name", "comment", "type", "link", "date": "YYYY-MM-DD"}]}
// with texts in the form of byte_text_json.h, through the catalogue's code page.
namespace lmo {

nlohmann::ordered_json CatalogueToJson(const catalogue::TDBClass& db, const catalogue::TScripts& scripts,
                                       const common::CodePage& page = {});

// A catalogue's document nests four levels; one nested deeper than this is refused as soon as the
// parser reaches the level, before it takes memory for the rest.
inline constexpr int kMaxJsonDepth = 64;

// The document in `text`. Throws nlohmann's parse errors, and std::invalid_argument when it nests
// deeper than kMaxJsonDepth.
nlohmann::ordered_json ParseCatalogueJson(const std::string& text);

// Fills an empty catalogue from a document and returns its scripts. Missing keys count as empty;
// unknown keys, wrong types, bad dates and more entries than the catalogue holds throw
// std::invalid_argument.
catalogue::TScripts CatalogueFromJson(const nlohmann::ordered_json& document, catalogue::TDBClass& db,
                                      const common::CodePage& page = {});

}  // namespace lmo
