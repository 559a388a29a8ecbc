/*
 * Checks that Pair, the one-call form of the engine's arithmetic, gives exactly what an Arithmetic
 * running state gives when it is fed the same two operands one at a time. It tries every operator
 * over a grid of ordinary values, signed zeros, a huge value, infinities and NaN. Result holds
 * either the value or the message of the common::Failure that stopped the arithmetic, and Catching
 * converts a throw into that form. So a throw on one path must be matched by a throw with the same
 * message on the other.
 */
#include "engine/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/failure.h"
#include "engine/expression_forms.h"

namespace engine {
namespace {

// A value or the failure that stopped the arithmetic; values compare with their sign and NaN.
struct Result {
  long double value = 0;
  std::string failure;

  // Two results are equal only if their failure messages match as well as their values, so a value
  // never equals a failure.
  bool operator==(const Result& other) const {
    if (failure != other.failure) return false;
    // NaN is made equal to NaN here; plain == would make every NaN case fail.
    if (std::isnan(value) || std::isnan(other.value)) return std::isnan(value) && std::isnan(other.value);
    // 0.0 == -0.0 is true in IEEE arithmetic, so the sign bits are compared as well, and a -0
    // result on one path fails against +0 on the other.
    return value == other.value && std::signbit(value) == std::signbit(other.value);
  }
};

template <typename Evaluate>
Result Catching(Evaluate evaluate) {
  Result result;
  try {
    // Only common::Failure is caught; any other exception still reaches the test framework.
    result.value = evaluate();
  } catch (const common::Failure& failure) {
    result.failure = failure.what();
  }
  return result;
}

// Two operands taken one by one, as evaluation takes any number of them.
Result Running(long double v0, char op, long double v1) {
  return Catching([&] {
    Arithmetic arithmetic;
    // The operator travels with the first operand, matching Pair(v0, op, v1).
    arithmetic.First(v0, op);
    arithmetic.Next(v1, '+', Chain);
    return arithmetic.s;
  });
}

TEST(Arithmetic, PairGivesWhatTheRunningStateGivesForEveryOperator) {
  const char operators[] = {'+', '-', '*', '/',     '=', ':', '<', '>',
                            '!', '?', '&', kOrCode, '#', '$', '%', '^'};
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double values[] = {0.0L, -0.0L, 1, -1, 2.5L, -3, 64, 0.1L, 1e300L, inf, -inf, std::nanl("")};
  for (const char op : operators) {
    for (const long double v0 : values) {
      for (const long double v1 : values) {
        const Result pair = Catching([&] { return Pair(v0, op, v1); });
        // The operator is printed as a number so that a code with no printable character still
        // shows in the message.
        EXPECT_EQ(pair, Running(v0, op, v1)) << "operator " << int(op) << ", operands " << v0 << ", " << v1;
      }
    }
  }
}

// In IEEE arithmetic -1 * 0 is -0, yet the product is expected without a sign. A sum of two
// negative zeros stays -0, just as -0 + -0 = -0 in IEEE, while -0 + +0 would give +0.
TEST(Arithmetic, TermsAndChainsJoinTheEmptySumSoNegativeZeroComesOutAsZero) {
  EXPECT_FALSE(std::signbit(Pair(-1, '*', 0)));
  EXPECT_TRUE(std::signbit(Pair(-0.0L, '+', -0.0L)));
}

}  // namespace
}  // namespace engine
