#pragma once

#include <stdexcept>

namespace pictra {

// An error that ends the current step. what() is the German text shown to the user.
class PictraError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pictra
