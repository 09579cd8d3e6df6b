#pragma once

// Checks that several test programs share.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "base/PictraError.h"
#include "platform/Platform.h"
#include "tests/Said.h"
#include "text/Messages.h"

namespace pictra::testing {

// The text of the PictraError that action throws, as the user reads it; "no error" when it throws
// none.
inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PictraError& error) {
    return TextForUser(error);
  }
  return "no error";
}

// The PictraError that action throws; nullopt when it throws none.
inline std::optional<PictraError> ErrorThrownBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const PictraError& error) {
    return error;
  }
  return std::nullopt;
}

// Whether text begins with prefix; shows both when not.
inline ::testing::AssertionResult StartsWith(const std::string& text, const std::string& prefix) {
  if (text.starts_with(prefix)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << text << "\" does not begin with \"" << prefix << "\"";
}

// Whether text is prefix, ": " and the operating system's text for cause. On Windows, whose
// system gives its own errors for some of these failures, any cause after ": " will do.
inline ::testing::AssertionResult SaysWhy(const std::string& text, const std::string& prefix,
                                          [[maybe_unused]] std::errc cause) {
#ifdef _WIN32
  const std::string expected = prefix + ": ";
  if (text.starts_with(expected) && text.size() > expected.size()) {
    return ::testing::AssertionSuccess();
  }
#else
  const std::string expected = prefix + ": " + platform::ErrorText(std::make_error_code(cause));
  if (text == expected) return ::testing::AssertionSuccess();
#endif
  return ::testing::AssertionFailure() << "\"" << text << "\" is not \"" << expected << "\"";
}

}  // namespace pictra::testing
