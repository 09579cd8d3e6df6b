// Fuzz target: a card directory made from the input (see CardInput.h), read and checked as the
// radio reads it. Whatever the card holds, the check finds and tells; it never fails itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "card/CardCheck.h"
#include "card/KeptRecords.h"
#include "card/PictureFetch.h"
#include "card/PictureTable.h"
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
  // Each record's own fields, read as found: whole, with a time that is a time, and a name to
  // fetch its picture under that Windows and FAT take.
  for (const LogRecordFound& record : check.set.records) {
    if (record.bytes.size() != kPictureLogRecordSize) std::abort();
    if (record.time &&
        (record.time->month < 1 || record.time->month > 12 || record.time->day < 1 ||
         record.time->day > 31 || record.time->hour > 23 || record.time->minute > 59)) {
      std::abort();
    }
    const std::string name = FetchedName(&record, record.pictureName);
    for (unsigned char c : name) {
      if (c < 0x20 ||
          std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
        std::abort();
      }
    }
  }
  const ReceivedPictures received = ReceivedPicturesOf(check.set);
  if (received.pictures < static_cast<int>(received.callSigns.size())) std::abort();
  if (PictureTableOfSet(check.set).empty()) std::abort();
  for (const auto& kept : ReadableRecordsOf(check.set, kMaxPictures)) {
    if (kept && kept->size() != kPictureLogRecordSize) std::abort();
  }
  (void)check.Mendable();
  (void)check.NeedsNewSet();
  return 0;
}
