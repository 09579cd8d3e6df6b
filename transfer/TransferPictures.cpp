#include "TransferPictures.h"

#include <stdexcept>

#include "DiskFiles.h"
#include "PictraError.h"
#include "PictureName.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The marked entries that exist and fit the transceiver, in list order.
std::vector<std::string> AcceptedPictures(const std::vector<std::string>& entries,
                                          const std::vector<bool>& selected,
                                          const fs::path& startDirectory,
                                          TransferReporter& reporter) {
  std::vector<std::string> accepted;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!selected[i]) continue;
    const std::string& name = entries[i];
    const fs::path source = startDirectory / PathFromUtf8(name);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
      reporter.ShowError("Datei: " + name + " nicht gefunden!");
      continue;
    }
    const std::uintmax_t size = fs::file_size(source, error);
    if (error) {
      throw PictraError("Datei " + PathText(source) +
                        " kann nicht geöffnet werden: " + error.message());
    }
    if (size > kMaxPictureBytes) {
      reporter.ShowError("Bild " + name + " zu groß");
      continue;
    }
    accepted.push_back(name);
  }
  return accepted;
}

// Copies source to target (complete and on disk), then deletes source.
void MovePicture(const fs::path& source, const fs::path& target) {
  ReplaceFileWith(target, ReadWholeFile(source), "Datei %s kann nicht erstellt werden");
  std::error_code error;
  if (fs::equivalent(source, target, error)) return;  // PHOTO leads back to the same file
  fs::remove(source, error);
  if (error) {
    throw PictraError("Datei " + PathText(source) +
                      " kann nicht gelöscht werden: " + error.message());
  }
}

}  // namespace

int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const fs::path& startDirectory, TransferReporter& reporter) {
  if (selected.size() != entries.size()) throw std::invalid_argument("one mark per entry");
  std::size_t marked = 0;
  for (bool mark : selected) marked += mark ? 1 : 0;
  if (marked > static_cast<std::size_t>(kMaxPictures)) {
    throw std::invalid_argument("more than 30 pictures marked");
  }

  const fs::path pictureDirectory = startDirectory / "PHOTO";
  EnsureDirectory(pictureDirectory);

  const std::vector<std::string> accepted =
      AcceptedPictures(entries, selected, startDirectory, reporter);
  for (std::size_t k = 1; k <= accepted.size(); ++k) {
    const std::string newName = PictureName(static_cast<int>(k));
    reporter.AddProgressLine(newName);
    MovePicture(startDirectory / PathFromUtf8(accepted[k - 1]), pictureDirectory / newName);
  }
  return static_cast<int>(accepted.size());
}

}  // namespace pictra
