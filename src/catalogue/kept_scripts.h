#pragma once

#include <string>

#include "catalogue/db_class.h"

namespace catalogue {

// The effects of a load for a reader of data files that runs nothing: it keeps the scripts and
// ignores the program's state.
class KeptScripts : public LoadEffects {
 public:
  void SetStartScript(const std::string& script) override { scripts.start = script; }
  void SetFinishScript(const std::string& script) override { scripts.finish = script; }
  void SetDateCriterion(common::DateTime) override {}
  void SetUpdaterEntry(int) override {}
  void RunStartScript() override {}

  TScripts scripts;
};

}  // namespace catalogue
