#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pictra {

// The transceiver's fixed ID, part of every picture's name and every picture log record.
inline constexpr std::string_view kRadioId = "T7HWQ";

// The most pictures one card set holds.
inline constexpr int kMaxPictures = 30;

// The largest picture the transceiver accepts, in bytes.
inline constexpr std::uintmax_t kMaxPictureBytes = 40500;

// The card name of picture n (1..kMaxPictures): "M", the radio ID, n in six digits, ".jpg";
// for instance "MT7HWQ000001.jpg".
std::string PictureName(int n);

}  // namespace pictra
