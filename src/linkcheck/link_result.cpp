/*
 * Converts outcomes to and from their names and renders a verdict as one line of text.
 */
#include "linkcheck/link_result.h"

#include <array>

namespace linkcheck {
namespace {

// Indexed by the Outcome's value, so the order must match the enum's.
constexpr std::array<const char*, 5> kNames = {"alive", "moved", "dead", "doubtful", "skipped"};

}  // namespace

const char* OutcomeName(Outcome outcome) {
  // at throws std::out_of_range for a value outside the enum.
  return kNames.at(static_cast<std::size_t>(outcome));
}

std::optional<Outcome> OutcomeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<Outcome>(i);
  }
  return std::nullopt;
}

std::string DescribeVerdict(const Verdict& verdict) {
  if (verdict.outcome == Outcome::kMoved) return "moved permanently -> " + verdict.finalUrl;
  const std::string name = OutcomeName(verdict.outcome);
  return verdict.outcome == Outcome::kAlive ? name : name + ": " + verdict.detail;
}

}  // namespace linkcheck
