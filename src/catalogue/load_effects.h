#pragma once

#include <string>

#include "common/date_time.h"

namespace catalogue {

// What a data file load changes outside the catalogue; the program implements it.
// Each call happens at the moment the loader reaches it, so a load that fails later keeps what came before.
class LoadEffects {
 public:
  virtual ~LoadEffects() = default;
  virtual void SetStartScript(const std::string& script) = 0;
  virtual void SetFinishScript(const std::string& script) = 0;
  // The latest record date (at midnight), after a load that read at least one record. The search keeps
  // its own time of day: see DateCriterionOnDay in search.h.
  virtual void SetDateCriterion(common::DateTime latestRecordDate) = 0;
  // The updaters editor's current entry; called with 1 when the loaded list has entries.
  virtual void SetUpdaterEntry(int entry) = 0;
  // Last step of a complete load: viewer mode runs the stored start script here. A std::exception
  // escaping it is reported like a load failure.
  virtual void RunStartScript() = 0;
};

}  // namespace catalogue
