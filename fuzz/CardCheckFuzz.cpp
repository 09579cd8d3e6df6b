// Fuzz target: a card directory made from the input (see CardInput.h), read and checked as the
// radio reads it. Whatever the card holds, the check finds and tells; it never fails itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "card/CardCheck.h"
#include "fuzz/CardInput.h"
#include "fuzz/Scratch.h"
#include "text/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictra;
  static const fuzz::Scratch scratch;
  const auto card = fuzz::SplitCardInput({reinterpret_cast<const char*>(data), size});
  fuzz::LayOut(card, scratch.path());

  const CardCheck check = CheckCardSet(scratch.path());
  // Each record has its picture's place, within PHOTO's entries; so has each unnamed entry.
  if (check.pictureOfRecord.size() != check.set.records.size()) std::abort();
  for (const auto& at : check.pictureOfRecord) {
    if (at && *at >= check.set.photo.size()) std::abort();
  }
  for (std::size_t at : check.unnamed) {
    if (at >= check.set.photo.size()) std::abort();
  }
  for (const Finding& finding : check.findings) {
    if (Render(finding.text).empty()) std::abort();
  }
  if (Render(check.Summary()).empty()) std::abort();
  (void)check.Mendable();
  (void)check.NeedsNewSet();
  return 0;
}
