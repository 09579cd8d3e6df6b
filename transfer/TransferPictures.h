#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Reporter.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"

namespace pictra {

// A shrunk copy of a picture, or why there is none.
struct ShrinkResult {
  std::optional<std::string> jpeg;  // at most the size asked for
  std::string failure;              // German, when there is no copy and the cause is known
};

// Makes a copy of a picture that is too large small enough for the transceiver.
class PictureShrinker {
 public:
  virtual ~PictureShrinker() = default;
  // JPEG bytes of the picture, at most maxBytes long; none when it is no readable, whole picture.
  virtual ShrinkResult Shrink(const std::filesystem::path& picture, std::uintmax_t maxBytes) = 0;
  // The same for all pictures of a run that are too large, results in the same order; this one
  // shrinks them one after the other.
  virtual std::vector<ShrinkResult> ShrinkAll(const std::vector<std::filesystem::path>& pictures,
                                              std::uintmax_t maxBytes);
};

// Throws "Verzeichnis <path> ist das Bildverzeichnis selbst" when pictureDirectory leads back to
// startDirectory (a link to "."): new names written there could replace pictures not yet read.
void RefusePictureDirectoryLeadingBack(const std::filesystem::path& pictureDirectory,
                                       const std::filesystem::path& startDirectory);

// A source in the start directory whose picture stands in PHOTO: the file as it was read.
struct PlacedSource {
  std::string name;
  platform::FileStamp stamp;
};

// The card set one PICTRA process makes in PHOTO: pictures 1..pictureCount, placed by its runs,
// also by runs that failed part-way. Sources of placed pictures that could not be deleted wait
// for the next run, which deletes them first. The originals of shrunk copies stay by design; they
// are remembered so that a retry with their marks still set does not place them twice.
struct PhotoSet {
  int pictureCount = 0;
  std::vector<PlacedSource> undeletedSources;
  std::vector<PlacedSource> shrunkOriginals;
};

// Whether the entry name of startDirectory is a picture that set holds already: an undeleted
// source or the original of a shrunk copy, still the file that was read. A run passes over it
// without a box, and it does not count against the set's room.
bool AlreadyPlaced(const PhotoSet& set, const std::filesystem::path& startDirectory,
                   const std::string& name);

// How many of the marked entries the set does not hold already (AlreadyPlaced).
int PicturesToPlace(const PhotoSet& set, const std::filesystem::path& startDirectory,
                    const std::vector<std::string>& entries, const std::vector<bool>& selected);

// Whether the set has room for the marked entries of startDirectory that it does not hold
// already: kMaxPictures pictures in all. The one room check of a run.
bool HasRoomFor(const PhotoSet& set, const std::filesystem::path& startDirectory,
                const std::vector<std::string>& entries, const std::vector<bool>& selected);

// Moves the marked pictures of startDirectory into startDirectory/PHOTO (created even when none
// is accepted), after the set's pictures already placed there: the k-th accepted one, in list
// order, becomes PictureName(pictureCount + k), replacing a file of that name, and the set's
// pictureCount grows by one as each picture lands, also when a later one fails. Entries the set
// holds already (AlreadyPlaced) are passed over without a box; the set's undeleted sources are
// deleted first.
// Each marked picture is opened and read once; a marked entry that is missing or no regular file
// is reported "nicht gefunden", one larger than kMaxPictureBytes "zu groß", and skipped. With a
// shrinker, a picture larger than kMaxPictureBytes is shrunk instead: its copy goes into PHOTO and
// the original stays; one that cannot be read is reported and skipped. What goes into PHOTO are
// the bytes that were checked. All pictures are on disk before any source is deleted, and a
// source is deleted only while it is still the file that was read (else a box names it); no other
// file of startDirectory is touched. PHOTO must not lead back to startDirectory itself.
// Returns the number of accepted pictures.
// entries are bare file names (UTF-8 on Windows, the name's own bytes elsewhere); selected[i]
// marks entries[i]. A set without room for the marked pictures (HasRoomFor) is refused with a
// PictraError before anything happens. Per-picture problems go to reporter as error boxes, and
// each new name as a progress line. A failure that ends the run throws PictraError: the picture at
// hand stays where it was, those moved before stay moved and counted. A marked picture that cannot
// be opened ends the run before anything moves.
int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const std::filesystem::path& startDirectory, PhotoSet& set, Reporter& reporter,
                     PictureShrinker* shrinker = nullptr);

}  // namespace pictra
