#pragma once

// Bilder.csv: a table that the user's spreadsheet opens, one row for each picture of a card with
// what its record says: who sent it, to whom, with which radio, when.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card/CardSetReader.h"

namespace pictra {

struct PictureRow {
  int number = 0;           // of the record naming the picture on the card; 0 when none does
  std::string file;         // where the picture stands, seen from the table
  std::string cardName;     // its name in the card's PHOTO
  std::uintmax_t size = 0;  // bytes
  const LogRecordFound* record = nullptr;  // the record naming it; nullptr when none does
};

// The first whole record of set naming the file name in PHOTO, without regard to case, and its
// number (1, 2, ...); nullptr and 0 when none does.
std::pair<const LogRecordFound*, int> RecordNaming(const FoundSet& set, std::string_view name);

// The table's bytes: UTF-8 with a byte order mark (so that spreadsheets on Windows take it as
// UTF-8), a header line, then one line for each row, CRLF at each line's end; separator and dates
// as the user's language writes them (kCsvSeparator, kCsvDate); a cell that holds the
// separator, a quote or a line break quoted.
std::string PictureTable(const std::vector<PictureRow>& rows);

// The table of the files of set's PHOTO, each as "PHOTO/<name>", those only that keep takes (by
// that place) when it is given: the table of a card's backup.
std::string PictureTableOfSet(const FoundSet& set,
                              const std::function<bool(const std::string&)>& keep = {});

}  // namespace pictra
