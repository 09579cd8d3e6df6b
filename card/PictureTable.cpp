/*
 * Builds the CSV text of a card's pictures in memory and leaves writing it to the caller.
 * PictureTableOfSet turns the files in a set's PHOTO into rows and finds each one's record with
 * RecordNaming; PictureTable then renders a header and the rows, passing each cell through Cell.
 * Separator, column names and date form come from the translated messages, so the same rows give
 * other bytes in another language. Rows point into the set's records, which must stay in place
 * until the table is built.
 */
#include "card/PictureTable.h"

#include "card/CardSet.h"
#include "logset/SetNames.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"
#include "text/Translation.h"

namespace pictra {

namespace {

std::string Cell(const std::string& text, const std::string& separator) {
  if (text.find(separator) == std::string::npos &&
      text.find_first_of("\"\r\n") == std::string::npos) {
    return text;
  }
  // A quote inside is doubled so that it does not end the cell: 5" x becomes "5"" x".
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string Digits(int value, std::size_t width) {
  std::string text = std::to_string(value);
  // Pads but never cuts: 7 at width 2 gives "07", while 12026 at width 4 stays whole. The
  // comparison keeps the unsigned subtraction from wrapping.
  return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

// A date as the user's language writes it in a table.
std::string CsvDate(int year, int month, int day) {
  return Render(Say(MessageId::kCsvDate, {Digits(year, 4), Digits(month, 2), Digits(day, 2)}));
}

// The column names, in the user's language: the table's text holds them with "|" between.
std::vector<std::string> CsvColumns() {
  std::vector<std::string> columns;
  const std::string text = Render(Say(MessageId::kCsvColumns));
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find('|', at);
    // After the last bar the count is npos - at, which reaches past the end, so substr takes the
    // rest of the text.
    columns.push_back(text.substr(at, bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return columns;
}

}  // namespace

std::pair<const LogRecordFound*, int> RecordNaming(const FoundSet& set, std::string_view name) {
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    if (SameIgnoringCase(set.records[r].pictureName, name)) {
      // Numbers count from 1, which leaves 0 to mean that no record names the picture.
      return {&set.records[r], static_cast<int>(r + 1)};
    }
  }
  return {nullptr, 0};
}

std::string PictureTable(const std::vector<PictureRow>& rows) {
  const std::string separator = Render(Say(MessageId::kCsvSeparator));
  std::string table = "\xEF\xBB\xBF";
  auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      table += (i == 0 ? "" : separator) + Cell(cells[i], separator);
    }
    table += "\r\n";
  };
  line(CsvColumns());
  for (const PictureRow& row : rows) {
    const LogRecordFound* record = row.record;
    std::string date, time;
    // A record without a time still fills its other cells; date and time stay empty.
    if (record && record->time) {
      const RecordTime& at = *record->time;
      date = CsvDate(at.year, at.month, at.day);
      time = TwoDigits(at.hour) + ":" + TwoDigits(at.minute);
    }
    // These nine cells must keep the order of the names in kCsvColumns, which is a separate text.
    line({row.number > 0 ? std::to_string(row.number) : std::string(), row.file,
          record ? record->callSign : std::string(), record ? record->addressee : std::string(),
          record ? record->radioId : std::string(), date, time, row.cardName,
          std::to_string(row.size)});
  }
  return table;
}

std::string PictureTableOfSet(const FoundSet& set,
                              const std::function<bool(const std::string&)>& keep) {
  std::vector<PictureRow> rows;
  for (const PhotoEntryFound& entry : set.photo) {
    if (entry.kind != EntryKind::kFile || IsLeftoverTemporary(entry)) continue;
    const std::string inSet = InSet(kPictureDirectory, entry.name);
    if (keep && !keep(inSet)) continue;
    const auto [record, number] = RecordNaming(set, entry.name);
    rows.push_back({number, inSet, entry.name, entry.size, record});
  }
  return PictureTable(rows);
}

}  // namespace pictra
