#pragma once

#include <string>
#include <utility>
#include <vector>

#include "catalogue/db_item.h"
#include "catalogue/load_effects.h"
#include "catalogue/message_sink.h"
#include "catalogue/updaters.h"
#include "common/text_file.h"

namespace catalogue {

// The two script texts that a save writes into the data file.
struct TScripts {
  std::string start;
  std::string finish;
};

// How a LoadFromFile or LoadOldFile ended. A failed load keeps what it read before the failure, the
// record it was reading included.
enum class LoadOutcome { kNoFile, kLoaded, kFailed };

// How much a load may unpack, and how long it waits for a file that another process holds locked.
struct LoadLimits {
  std::size_t unpacked = common::kMaxTextSize;
  common::LockRetry lock;
};

// The catalogue: its version text, updater list and up to kCapacity records numbered from 1.
// Failures are reported through the MessageSink given at construction, which must outlive it.
class TDBClass {
 public:
  static constexpr int kCapacity = 5000;

  explicit TDBClass(MessageSink& messages);

  int Count() const { return count_; }
  // Record n, 1 to Count(); throws common::Failure for any other number.
  TDBItem& Item(int n);
  const TDBItem& Item(int n) const;

  const std::string& Version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }

  TUpdaters& Updaters() { return updaters_; }
  const TUpdaters& Updaters() const { return updaters_; }

  // Appends a record stamped with the current date and time and returns its number. A full catalogue
  // reports kAddFailedMessage and returns 0.
  int AddItem(const std::string& name, const std::string& comment, const std::string& typ,
              const std::string& link);
  // Removes record n, moving the later ones forward; other numbers change nothing.
  void DeleteItem(int n);

  // Appends an updater "@" and returns its number; a full list reports kAddFailedMessage and returns 0.
  int AddUpdater();
  void DeleteUpdater(int k) { updaters_.Delete(k); }

  // Both save with common::ReplaceFile, so a failed save keeps the previous file. False after
  // reporting kSaveFailedMessage with the reason.
  bool SaveToFile(const std::string& path, const TScripts& scripts, common::LockRetry lock = {}) const;
  bool SaveUnpacked(const std::string& path, const TScripts& scripts, common::LockRetry lock = {}) const;

  // Read a packed data file (current or old layout) into the catalogue; see LoadEffects for what
  // else changes. A file cut short or damaged part-way keeps the records before the damage.
  LoadOutcome LoadFromFile(const std::string& path, LoadEffects& effects, const LoadLimits& limits = {});
  LoadOutcome LoadOldFile(const std::string& path, LoadEffects& effects, const LoadLimits& limits = {});

  MessageSink& Messages() const { return messages_; }

 private:
  friend class TDataTextReader;

  MessageSink& messages_;
  std::string version_;
  TUpdaters updaters_;
  int count_ = 0;
  std::vector<TDBItem> records_;  // kCapacity slots, allocated once
};

// Counts the distinct values of one field, ignoring ASCII case; the values are kept in order of first
// appearance.
class TOneInstanceSearch {
 public:
  enum Field { kName = 1, kTyp = 2, kComment = 3, kLink = 4 };

  int CountDistinct(const TDBClass& db, int field);
  int Count() const { return static_cast<int>(values_.size()); }
  const std::vector<std::string>& Values() const { return values_; }

 private:
  std::vector<std::string> values_;
};

}  // namespace catalogue
