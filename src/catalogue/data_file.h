#pragma once

#include <string>
#include <string_view>

#include "catalogue/db_class.h"
#include "catalogue/lzh/codec.h"

// The plain text of a data file: fields ended by 0x00, record dates as year, month and day each ended
// by 0x01. On disk it is compressed (lzh/codec.h) except in the unpacked form.
namespace catalogue {

// The old layout carries two more fields, read and dropped, between the start and finish scripts.
enum class DataLayout { kCurrent, kOld };

// The text a save writes. Throws common::Failure when a field holds the byte 0x00 or a record date
// has no calendar day in the years 1 to 9999: such a file could not be read back.
std::string BuildDataText(const TDBClass& db, const TScripts& scripts);

// Reads a plain text into the catalogue, reporting through db.Messages(). Returns kLoaded or kFailed.
LoadOutcome ReadDataText(std::string_view text, DataLayout layout, TDBClass& db, LoadEffects& effects);

// Unpacks a packed text of at most `limit` bytes and reads it as a load does: a stream cut short or
// damaged part-way gives the records before the damage, and the failure is reported with its reason.
LoadOutcome ReadPackedText(std::string_view packed, DataLayout layout, TDBClass& db, LoadEffects& effects,
                           std::size_t limit = kMaxUnpackedSize);

}  // namespace catalogue
