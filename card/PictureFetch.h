#pragma once

// "Bilder holen": the pictures of a card's PHOTO that the radio can show, copied into a new
// folder of the start directory under names that say who sent each and when, with Bilder.csv
// beside them. Nothing on the card changes.

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Message.h"
#include "base/Reporter.h"
#include "card/CardSetReader.h"
#include "pictures/PictureCheck.h"

namespace pictra {

// The name a picture is fetched under: "JJJJ-MM-TT_hhmm_RUFZEICHEN.jpg" from its record, or its
// name on the card when no record with a date names it; each character that Windows or FAT do
// not allow in a name (such as "/" in "DL1ABC/P") as "-".
std::string FetchedName(const LogRecordFound* record, std::string_view cardName);

// What the pictures received from other stations are: how many of PHOTO's files a record from
// another station names (LogRecordFound::received), and their call signs, each once, in the
// records' order.
struct ReceivedPictures {
  int pictures = 0;
  std::vector<std::string> callSigns;
};
ReceivedPictures ReceivedPicturesOf(const FoundSet& set);

struct PictureFetch {
  std::filesystem::path directory;  // the new folder; empty when nothing was copied
  int copied = 0;
  int alreadyHeld = 0;           // held with the same bytes by an earlier fetch's folder
  std::vector<Message> leftOut;  // "PHOTO/name: why", for each entry the radio cannot show
};

// The box after "Bilder holen" from card: what was copied into the new folder, what an earlier
// fetch holds already, what was left out and why; the card unchanged.
Message FetchSummary(const PictureFetch& fetch, const std::filesystem::path& card);

// Copies each file of PHOTO at root that the radio can show (checked as the card check does,
// with damage) into a new folder startDirectory/Karte-Bilder-JJJJMMTT-hhmmss dated now, under its
// FetchedName (a second of one name gets "_2", "_3", ...), flushes and compares each copy with
// the card, and writes Bilder.csv beside them; the folder is written under its unfinished name and
// gets its final name only then (CreateBackupDirectory). A picture that a Karte-Bilder-… folder of
// the start directory already holds with the same bytes is not copied again; with nothing to copy
// no folder is made. Throws PictraError when PHOTO cannot be read or a copy fails: the new folder
// is removed again. Nothing on the card is written. With a reporter, it hears the copies'
// progress, and a stop it asks for between pictures keeps those copied and verified in the folder
// under its final name, with Bilder.csv naming them (none copied: no folder), and throws
// WorkStopped(kFetchingPictures, pictures to copy, pictures copied).
PictureFetch FetchCardPictures(const std::filesystem::path& root,
                               const std::filesystem::path& startDirectory, const std::tm& now,
                               const PictureDamage& damage = {}, Reporter* reporter = nullptr);

}  // namespace pictra
