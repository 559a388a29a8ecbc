#pragma once

#include <string>
#include <vector>

#include "engine/cline_parser.h"
#include "engine/source_place.h"

// What can be known of a program before it runs: faults in its text and names nothing declares.
// Findings are warnings; the program runs the same whatever they say.
namespace engine {

struct Finding {
  SourcePlace place;
  std::string message;
};

// Prepares `text` (called `name`) in `program`, whose libraries are declared, without running
// it, and lists the findings in the order of their places. `hostNames` are the variables and
// functions the host declares later, when it runs the program.
std::vector<Finding> CheckProgram(TCLineParser& program, const std::string& text, const std::string& name,
                                  const std::vector<std::string>& hostNames = {});

}  // namespace engine
