#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Reporter.h"
#include "logset/PictureName.h"
#include "pictures/PictureCheck.h"
#include "platform/Platform.h"
#include "transfer/SetRecord.h"

namespace pictra {

// A shrunk copy of a picture, or why there is none.
struct ShrinkResult {
  std::optional<std::string> jpeg;  // at most the size asked for
  std::optional<Message> failure;   // when there is no copy and the cause is known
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

// A picture of an unfinished set that an earlier process placed and this one continues. Its
// record tells its source; without one, its bytes do (only a plain copy can be known so).
struct ContinuedPicture {
  int number = 0;
  std::optional<RecordedPicture> recorded;
  std::string bytes;  // the picture in PHOTO, when no record tells its source
};

// The card set one PICTRA process makes in PHOTO: pictures 1..pictureCount, placed by its runs,
// also by runs that failed part-way. Sources of placed pictures that could not be deleted wait
// for the next run, which deletes them first. The originals of shrunk copies stay by design; they
// are remembered so that a retry with their marks still set does not place them twice.
struct PhotoSet {
  int pictureCount = 0;
  std::vector<PlacedSource> undeletedSources;
  std::vector<PlacedSource> shrunkOriginals;
  // The pictures whose sources are known, by number: what the record holds.
  std::vector<RecordedPicture> recorded;
  // The pictures of a continued set whose sources no run of this process has met yet.
  std::vector<ContinuedPicture> continued;
  // Whether the record of the set (SetRecord.h) is written before pictures land: a session's set,
  // not a lone transfer's.
  bool keepRecord = false;
};

// The set of the unfinished set in startDirectory/PHOTO, pictures 1..count, that this process
// continues: its record, where it matches PHOTO (RecordMatchingPhoto), tells the sources of its
// pictures; those it does not tell are known by their bytes. The record is kept on.
PhotoSet ContinuedSet(const std::filesystem::path& startDirectory, int count);

// Whether the entry name of startDirectory is a picture that set holds already: an undeleted
// source or the original of a shrunk copy, still the file that was read. A run passes over it
// without a box, and it does not count against the set's room.
bool AlreadyPlaced(const PhotoSet& set, const std::filesystem::path& startDirectory,
                   const std::string& name);

// How many of the marked entries may become new pictures: those the set does not hold already
// (AlreadyPlaced), nor a continued set's record names (still the file that was read).
int PicturesToPlace(const PhotoSet& set, const std::filesystem::path& startDirectory,
                    const std::vector<std::string>& entries, const std::vector<bool>& selected);

// Whether the set has room for the marked entries of startDirectory that it does not hold
// already (PicturesToPlace): kMaxPictures pictures in all. The one room check of a run.
bool HasRoomFor(const PhotoSet& set, const std::filesystem::path& startDirectory,
                const std::vector<std::string>& entries, const std::vector<bool>& selected);

// A marked picture that goes into PHOTO: the bytes that were checked, or its shrunk copy.
struct AcceptedPicture {
  std::string name;
  std::string bytes;
  bool shrunk = false;            // a shrunk copy: the original stays
  platform::FileStamp readStamp;  // the source as it was read
  // CopyHash of a shrunk copy's original as it was read; a plain copy's bytes are its source's.
  std::optional<std::uint64_t> sourceHash;
};

// A marked picture that a continued set holds already (its record names it, or its bytes are a
// picture of the set that no record tells): its move is completed instead.
struct CompletedPicture {
  std::string name;
  int number = 0;             // its picture in PHOTO
  bool shrunk = false;        // the original of a shrunk copy: it stays
  platform::FileStamp stamp;  // the source as it was found
};

// What a run's acceptance pass found, in list order.
struct Acceptance {
  std::vector<AcceptedPicture> accepted;  // pictures pictureCount + 1, + 2, ...
  std::vector<CompletedPicture> completed;
};

// The acceptance pass of a run: reads each marked picture of startDirectory once and decides,
// changing no file. Entries the set holds already (AlreadyPlaced) are passed over without a box;
// those a continued set holds are completed. A marked entry that is missing is reported "nicht
// gefunden", a directory, FIFO or device "ist keine Datei" with what it is (a link is followed: its
// target is read and stays), one larger than kMaxPictureBytes "zu groß", one that the radio cannot
// show (PictureFault with decode: empty, no JPEG, damaged, or not decoded) "wird nicht übernommen"
// with the cause, and skipped. With a shrinker, a picture larger than kMaxPictureBytes is shrunk
// instead (all of them together); one that cannot be read is reported and skipped. Boxes come in
// list order. A marked picture that cannot be opened throws PictraError.
// entries are bare file names (UTF-8 on Windows, the name's own bytes elsewhere); selected[i]
// marks entries[i].
Acceptance AcceptPictures(const std::vector<std::string>& entries,
                          const std::vector<bool>& selected,
                          const std::filesystem::path& startDirectory, const PhotoSet& set,
                          Reporter& reporter, PictureShrinker* shrinker = nullptr,
                          const PictureDamage& decode = {});

// The placing pass: creates startDirectory/PHOTO (also when nothing is accepted; it must not lead
// back to startDirectory itself), ends the moves the set left open (its undeleted sources, and the
// completed pictures: an information box names them; a plain source is deleted, the original of
// a shrunk copy stays), then writes the accepted pictures after the set's pictures: the k-th
// becomes PictureName(pictureCount + k), replacing a file of that name, and the set's
// pictureCount grows by one as each picture lands, also when a later one fails. With keepRecord,
// the record of the set and of the pictures to come is written first. All pictures are on disk
// before any source is deleted, and a source is deleted only while it is still the file that was
// read (else a box names it); no other file of startDirectory is touched. Each new name is a
// progress line. A failure that ends the run throws PictraError: the picture at hand stays where
// it was, those moved before stay moved and counted. Returns the number of pictures placed.
int PlacePictures(const Acceptance& acceptance, const std::filesystem::path& startDirectory,
                  PhotoSet& set, Reporter& reporter);

}  // namespace pictra
