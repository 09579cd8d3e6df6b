#pragma once

// Mending a card's set after its check (card/CardCheck.h): what makes the radio fail is backed up
// into the start directory, verified, and only then removed or replaced. An error of the system
// while looking at the card is a refusal, never taken for "nothing there".

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Reporter.h"
#include "card/CardCheck.h"
#include "card/CardSet.h"

namespace pictra {

// What a mend did.
struct CardMend {
  std::filesystem::path backup;    // empty when nothing was backed up
  std::vector<std::string> moved;  // the entries moved, e.g. "PHOTO/x.jpg"
  // The entries left in place, each "entry: why" (one that cannot be backed up, or removed).
  std::vector<Message> skipped;
};

// What the mend at root did, for a box: what it moved and where the backup stands, and what it
// left in place and why.
Message MendSummary(const CardMend& mend, const std::filesystem::path& root);

// Moves entries of the set at root (those of CardCheck::Mendable) into a new directory
// startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now: copied, flushed, compared, and only
// then removed from root. An entry that cannot be backed up (a special file, a file that cannot
// be read, a directory holding one) or removed is skipped and said in CardMend::skipped; the
// others are moved. Throws PictraError when PHOTO or QSOLOG is a link or cannot be looked at, or
// when the backup itself fails (nothing is removed then); a message after the backup says where
// it stands. With a reporter, it hears the backup's progress, and a stop it asks for during the
// backup removes the backup, leaves root as it was and throws WorkStopped.
CardMend MendCardEntries(const std::filesystem::path& root,
                         const std::filesystem::path& startDirectory, const std::tm& now,
                         const std::vector<SetEntry>& entries, Reporter* reporter = nullptr);

// Writes new log files into root/QSOLOG for the pictures PictureName(1) to PictureName(count) in
// PHOTO, as a run writes them (WriteLogSet) with callSign and today, but for the pictures that a
// whole record of the old QSOPCTDIR.dat names: each keeps that record byte for byte
// (ReadableRecordsOf), and only the index and the count are new. First, what stands at the
// three log files' places (and QSOLOG itself when it is no directory) is backed up into a new
// directory startDirectory/Karte-Sicherung-JJJJMMTT-hhmmss dated now and verified; the pictures
// stay as they are. Throws PictraError for a call sign the records cannot hold (before anything
// changes), a QSOLOG that is a link or cannot be looked at, a backup that fails (nothing changes)
// or a write that fails, or a QSOLOG that cannot be read for stale names after it (the message
// says where the backup stands). Returns the backup, empty when nothing stood there. With a
// reporter, it hears the backup's progress, and a stop it asks for during the backup removes the
// backup, replaces nothing and throws WorkStopped(kBackingUpLogFiles).
std::filesystem::path RewriteLogFiles(const std::filesystem::path& root,
                                      const std::filesystem::path& startDirectory,
                                      const std::tm& now, std::string_view callSign, int count,
                                      Reporter* reporter = nullptr);

}  // namespace pictra
