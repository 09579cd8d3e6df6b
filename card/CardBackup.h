#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "card/CardSet.h"
#include "card/CardSetReader.h"

namespace pictra {

// Whether a backup can hold an entry of kind: a file's bytes, a link as a link, a directory.
inline bool CanBackUp(EntryKind kind) {
  return kind == EntryKind::kFile || kind == EntryKind::kDirectory || kind == EntryKind::kLink;
}

// Copies entries of a card's set into a new directory
// startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now, each at its place in the set
// ("PHOTO/...", "QSOLOG/..."), flushes it and compares every copy with the card; it is written
// under its unfinished name (CreateBackupDirectory) and gets its final name only then. Returns the
// backup's path. table, when given, is written beside them as Bilder.csv (whose each picture is).
// A backup that fails is removed again and a PictraError says why; the card is not touched either
// way.
std::filesystem::path BackUpCardEntries(const std::filesystem::path& startDirectory,
                                        const std::vector<SetEntry>& entries, const std::tm& now,
                                        std::string_view table = {});

}  // namespace pictra
