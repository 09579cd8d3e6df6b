#pragma once

#include <cstdint>
#include <filesystem>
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

// Moves the marked pictures of startDirectory into startDirectory/PHOTO (created even when none
// is accepted). A marked picture that is missing or larger than kMaxPictureBytes is reported and
// skipped; the k-th accepted one, in list order, becomes PictureName(k) in PHOTO, replacing a file
// of that name. Each picture is copied and flushed to disk before its source is deleted; no other
// file of startDirectory is touched. Returns the number of accepted pictures.
// entries are bare UTF-8 file names; selected[i] marks entries[i]; at most 30 may be marked.
// A failure that ends the run throws PictraError: the picture at hand stays where it was, those
// moved before stay moved.
int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const std::filesystem::path& startDirectory, TransferReporter& reporter);

}  // namespace pictra
