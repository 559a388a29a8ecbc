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

// Fills an empty catalogue from a document and returns its scripts. Missing keys count as empty;
// unknown keys, wrong types, bad dates and more entries than the catalogue holds throw
// std::invalid_argument.
catalogue::TScripts CatalogueFromJson(const nlohmann::ordered_json& document, catalogue::TDBClass& db,
                                      const common::CodePage& page = {});

}  // namespace lmo
