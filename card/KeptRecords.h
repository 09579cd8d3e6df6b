#pragma once

// What new log files keep of a set's old ones: each picture's readable record, as it stands.

#include "card/CardSetReader.h"
#include "logset/LogLayouts.h"

namespace pictra {

// For the pictures PictureName(1) to PictureName(count), the first whole record of set naming
// each (without regard to case), byte for byte; nullopt for a picture no whole record names,
// which gets a new one.
KeptRecords ReadableRecordsOf(const FoundSet& set, int count);

// How many of kept hold a record.
int KeptCount(const KeptRecords& kept);

}  // namespace pictra
