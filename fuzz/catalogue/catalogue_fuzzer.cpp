// Feeds damaged data files to the loader. The first byte picks packed or plain text and the layout;
// the rest is the file. Whatever the bytes, the load ends loaded or with the load failure message,
// within the catalogue's capacities, and whatever loaded saves and reads back the same. The
// unpacker's own limit bounds what a packed file may announce.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/data_file.h"
#include "catalogue/kept_scripts.h"

namespace {

class Recorder : public catalogue::MessageSink, public catalogue::KeptScripts {
 public:
  void ShowMessage(const std::string& text) override { last = text; }

  std::string last;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool packed = (data[0] & 1) == 0;
  const auto layout = (data[0] & 2) == 0 ? catalogue::DataLayout::kCurrent : catalogue::DataLayout::kOld;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

  // Loads replace what an earlier input left, so one catalogue serves every run.
  static Recorder host;
  static catalogue::TDBClass db{host};
  host = Recorder();
  const catalogue::LoadOutcome outcome = packed ? catalogue::ReadPackedText(file, layout, db, host)
                                                : catalogue::ReadDataText(file, layout, db, host);
  Check(db.Count() <= catalogue::TDBClass::kCapacity &&
        db.Updaters().Count() <= catalogue::TUpdaters::kCapacity);
  Check((outcome == catalogue::LoadOutcome::kFailed) == (host.last == catalogue::kLoadFailedMessage));
  if (outcome != catalogue::LoadOutcome::kLoaded) return 0;

  const std::string saved = catalogue::BuildDataText(db, host.scripts);
  static Recorder again;
  static catalogue::TDBClass reloaded{again};
  again = Recorder();
  Check(catalogue::ReadDataText(saved, catalogue::DataLayout::kCurrent, reloaded, again) ==
        catalogue::LoadOutcome::kLoaded);
  Check(catalogue::BuildDataText(reloaded, again.scripts) == saved);
  return 0;
}
