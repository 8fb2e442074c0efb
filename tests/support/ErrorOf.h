#pragma once
// The message of the exception of class E (or one derived from it) that an action throws, for
// a test to compare with the text it expects; "no error" when the action throws nothing. An
// exception of another class goes on, and fails the test.
#include <exception>
#include <string>

template <class E = std::exception, class Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  }
  return "no error";
}
