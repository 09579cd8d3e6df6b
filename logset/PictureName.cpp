/*
 * Builds a picture's card name from its number, checked first so that six digits always suffice.
 */
#include "logset/PictureName.h"

#include <cstdio>
#include <stdexcept>

namespace pictra {

std::string PictureName(int n) {
  if (n < 1 || n > kMaxPictures) throw std::out_of_range("picture number out of range");
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06d", n);
  return "M" + std::string(kRadioId) + digits + ".jpg";
}

}  // namespace pictra
