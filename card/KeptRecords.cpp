/*
 * Collects the raw log records that can be carried over unchanged into new log files, one slot per
 * picture number.
 */
#include "card/KeptRecords.h"

#include <algorithm>

#include "logset/PictureName.h"
#include "text/IgnoringCase.h"

namespace pictra {

KeptRecords ReadableRecordsOf(const FoundSet& set, int count) {
  // Slot n - 1 belongs to picture n. A count of zero or less gives an empty list, and the loop
  // below then never runs.
  KeptRecords kept(static_cast<std::size_t>(std::max(count, 0)));
  for (int n = 1; n <= count; ++n) {
    const std::string name = PictureName(n);
    for (const LogRecordFound& record : set.records) {
      if (record.bytes.size() == kPictureLogRecordSize &&
          SameIgnoringCase(record.pictureName, name)) {
        kept[static_cast<std::size_t>(n - 1)] = record.bytes;
        break;
      }
    }
  }
  return kept;
}

int KeptCount(const KeptRecords& kept) {
  return static_cast<int>(std::count_if(kept.begin(), kept.end(),
                                        [](const auto& record) { return record.has_value(); }));
}

}  // namespace pictra
