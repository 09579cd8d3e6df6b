#pragma once

#include <stdexcept>

namespace pictra {

// An error that ends the current step. what() is the text shown to the user, in the language of
// this process (text/Translation.h).
class PictraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pictra
