// A module's state as the process finds it before the first test runs, so
// that a reset is checked against the program's own first values rather
// than against numbers a test restates.
#pragma once

#include <gtest/gtest.h>

template <typename State>
class FirstValues : public ::testing::Environment {
 public:
  explicit FirstValues(State (*take)()) : take_(take) {}
  void SetUp() override { state = take_(); }

  State state{};

 private:
  State (*take_)();
};

// Taken once every static initialisation has run and before any test.
template <typename State>
const State& recordAtStart(State (*take)()) {
  auto* values = new FirstValues<State>(take);  // owned by GoogleTest
  ::testing::AddGlobalTestEnvironment(values);
  return values->state;
}
