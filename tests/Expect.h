#pragma once

// Checks that several test programs share.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/PictraError.h"

namespace pictra::testing {

// The text of the PictraError that action throws; "no error" when it throws none.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PictraError& error) {
    return error.what();
  }
  return "no error";
}

// Whether text begins with prefix; shows both when not.
inline ::testing::AssertionResult StartsWith(const std::string& text, const std::string& prefix) {
  if (text.starts_with(prefix)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << text << "\" does not begin with \"" << prefix << "\"";
}

}  // namespace pictra::testing
