/*
 * Keeps a fixed array of up to kCapacity texts numbered from 1, with count_ marking how many of
 * the leading slots are live.
 */
#include "catalogue/updaters.h"

#include <utility>

#include "common/failure.h"

namespace catalogue {

const std::string& TUpdaters::Item(int k) const {
  if (k < 1 || k > count_) throw common::Failure("Updater number out of range");
  return entries_[static_cast<size_t>(k - 1)];
}

void TUpdaters::SetItem(int k, std::string text) {
  if (k < 1 || k > count_) throw common::Failure("Updater number out of range");
  entries_[static_cast<size_t>(k - 1)] = std::move(text);
}

int TUpdaters::Add() {
  if (count_ == kCapacity) return 0;
  // The slot may still hold text left there by Clear, so it is overwritten with a single @.
  entries_[static_cast<size_t>(count_)].assign(1, '@');
  return ++count_;
}

void TUpdaters::Delete(int k) {
  if (k < 1 || k > count_) return;
  for (int i = k; i < count_; ++i)
    entries_[static_cast<size_t>(i - 1)] = std::move(entries_[static_cast<size_t>(i)]);
  // The freed last slot is emptied here; Clear, by contrast, only resets the count.
  entries_[static_cast<size_t>(--count_)].clear();
}

}  // namespace catalogue
