/*
 * Turns a catalogue and its start and finish scripts into a JSON document and back. Writing walks
 * the updaters and records in their 1-based order. Reading checks each object's keys, caps each
 * array at the catalogue's capacity, and adds updaters and records in document order, so their
 * numbers come out as in the document. Every text goes through byte_text_json with the given code
 * page, and error messages carry a path such as records[3].name.
 */
#include "tools/lmo/catalogue_json.h"

#include <stdexcept>
#include <string>

#include "tools/lmo/byte_text_json.h"
#include "tools/lmo/iso_date.h"

namespace lmo {
namespace {

using Json = nlohmann::ordered_json;

// The members of `object`, checked against the keys it may have.
const Json& ObjectWithKeys(const Json& object, std::initializer_list<const char*> keys,
                           const std::string& what) {
  if (!object.is_object()) throw std::invalid_argument(what + ": expected an object");
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    // A linear search over the few allowed keys; one unknown key refuses the whole object.
    for (const char* k : keys) known = known || key == k;
    if (!known) throw std::invalid_argument(what + ": unknown key \"" + key + "\"");
  }
  return object;
}

std::string TextMember(const Json& object, const char* key, const std::string& what,
                       const common::CodePage& page) {
  // An absent text key reads as the empty string.
  if (!object.contains(key)) return {};
  return ByteTextFromJson(object[key], what + "." + key, page);
}

const Json& ArrayMember(const Json& object, const char* key, size_t capacity, const std::string& what) {
  // Static, so the reference returned for a missing key stays valid after the call.
  static const Json kEmpty = Json::array();
  if (!object.contains(key)) return kEmpty;
  const Json& array = object[key];
  if (!array.is_array()) throw std::invalid_argument(what + "." + key + ": expected an array");
  // Checked before any entry of this array is added, so the catalogue never receives more entries
  // than it holds.
  if (array.size() > capacity) {
    throw std::invalid_argument(what + "." + key + ": more than " + std::to_string(capacity) + " entries");
  }
  return array;
}

common::DateTime DateMember(const Json& record, const std::string& what) {
  // A missing date gives DateTime 0, the day the help text calls "never set".
  if (!record.contains("date")) return 0;
  const Json& value = record["date"];
  // A date that is not a string counts as unparsable, so numbers and nulls get the same message as
  // a bad spelling.
  const auto date = value.is_string() ? ParseIsoDate(value.get_ref<const std::string&>()) : std::nullopt;
  if (!date) throw std::invalid_argument(what + ".date: expected a day written YYYY-MM-DD");
  return *date;
}

}  // namespace

Json CatalogueToJson(const catalogue::TDBClass& db, const catalogue::TScripts& scripts,
                     const common::CodePage& page) {
  const auto text = [&page](const std::string& bytes) { return ByteTextToJson(bytes, page); };
  Json updaters = Json::array();
  // Updaters and records are numbered from 1 to Count().
  for (int k = 1; k <= db.Updaters().Count(); ++k) updaters.push_back(text(db.Updaters().Item(k)));
  Json records = Json::array();
  for (int n = 1; n <= db.Count(); ++n) {
    const catalogue::TDBItem& item = db.Item(n);
    records.push_back(Json{{"name", text(item.Name)},
                           {"comment", text(item.Comment)},
                           {"type", text(item.Typ)},
                           {"link", text(item.Link)},
                           {"date", FormatIsoDate(item.Date)}});
  }
  return Json{{"version", text(db.Version())},
              {"updaters", std::move(updaters)},
              {"startScript", text(scripts.start)},
              {"finishScript", text(scripts.finish)},
              {"records", std::move(records)}};
}

catalogue::TScripts CatalogueFromJson(const Json& document, catalogue::TDBClass& db,
                                      const common::CodePage& page) {
  ObjectWithKeys(document, {"version", "updaters", "startScript", "finishScript", "records"}, "catalogue");
  db.SetVersion(TextMember(document, "version", "catalogue", page));
  const Json& updaters = ArrayMember(document, "updaters", catalogue::TUpdaters::kCapacity, "catalogue");
  for (size_t k = 0; k < updaters.size(); ++k) {
    // AddUpdater gives the number of the new slot, and SetItem then fills it.
    db.Updaters().SetItem(db.AddUpdater(),
                          ByteTextFromJson(updaters[k], "updaters[" + std::to_string(k) + "]", page));
  }
  const Json& records = ArrayMember(document, "records", catalogue::TDBClass::kCapacity, "catalogue");
  for (size_t n = 0; n < records.size(); ++n) {
    const std::string what = "records[" + std::to_string(n) + "]";
    const Json& record = ObjectWithKeys(records[n], {"name", "comment", "type", "link", "date"}, what);
    const int number =
        db.AddItem(TextMember(record, "name", what, page), TextMember(record, "comment", what, page),
                   TextMember(record, "type", what, page), TextMember(record, "link", what, page));
    // The date is set after AddItem, since AddItem takes only the four texts.
    db.Item(number).Date = DateMember(record, what);
  }
  return {TextMember(document, "startScript", "catalogue", page),
          TextMember(document, "finishScript", "catalogue", page)};
}

nlohmann::ordered_json ParseCatalogueJson(const std::string& text) {
  using Event = nlohmann::ordered_json::parse_event_t;
  // The callback runs while parsing. Throwing on an object or array start, once the reported depth
  // reaches kMaxJsonDepth, stops the parse before the deeper content is read; returning true keeps
  // every value.
  return nlohmann::ordered_json::parse(text, [](int depth, Event event, const nlohmann::ordered_json&) {
    const bool opens = event == Event::object_start || event == Event::array_start;
    if (opens && depth >= kMaxJsonDepth)
      throw std::invalid_argument("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return true;
  });
}

}  // namespace lmo
