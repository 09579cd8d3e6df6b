#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pictra {

// The largest picture the transceiver accepts, in bytes.
inline constexpr std::uintmax_t kMaxPictureBytes = 40500;

// How the transfer talks to the user while it runs.
class TransferReporter {
 public:
  virtual ~TransferReporter() = default;
  // A problem with one picture; the transfer goes on with the next.
  virtual void ShowError(const std::string& text) = 0;
  // The card name of a picture that is being moved into PHOTO.
  virtual void AddProgressLine(const std::string& line) = 0;
};

// Makes a copy of a picture that is too large small enough for the transceiver.
class PictureShrinker {
 public:
  virtual ~PictureShrinker() = default;
  // JPEG bytes of the picture, at most maxBytes long; nullopt when it is no readable picture.
  virtual std::optional<std::string> Shrink(const std::filesystem::path& picture,
                                            std::uintmax_t maxBytes) = 0;
};

// Moves the marked pictures of startDirectory into startDirectory/PHOTO (created even when none
// is accepted). A marked picture that is missing or larger than kMaxPictureBytes is reported and
// skipped; with a shrinker, a picture larger than kMaxPictureBytes is shrunk instead: its copy
// goes into PHOTO and the original stays, and one that cannot be read is reported and skipped.
// The k-th accepted one, in list order, becomes PictureName(k) in PHOTO, replacing a file
// of that name. All pictures are copied and flushed to disk before any source is deleted; no
// other file of startDirectory is touched. PHOTO must not lead back to startDirectory itself.
// Returns the number of accepted pictures.
// entries are bare UTF-8 file names; selected[i] marks entries[i]; at most 30 may be marked.
// A failure that ends the run throws PictraError: the picture at hand stays where it was, those
// moved before stay moved.
int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const std::filesystem::path& startDirectory, TransferReporter& reporter,
                     PictureShrinker* shrinker = nullptr);

}  // namespace pictra
