#include "TransferPictures.h"

#include <stdexcept>

#include "DiskFiles.h"
#include "PictraError.h"
#include "PictureName.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

struct AcceptedPicture {
  std::string name;
  std::optional<std::string> shrunk;  // the bytes of a shrunk copy; the original stays
};

// The marked entries that exist and fit the transceiver, or were shrunk to fit, in list order.
std::vector<AcceptedPicture> AcceptedPictures(const std::vector<std::string>& entries,
                                              const std::vector<bool>& selected,
                                              const fs::path& startDirectory,
                                              TransferReporter& reporter,
                                              PictureShrinker* shrinker) {
  std::vector<AcceptedPicture> accepted;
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
      throw PictraError(FileErrorText("Datei %s kann nicht geöffnet werden", source, error));
    }
    if (size <= kMaxPictureBytes) {
      accepted.push_back({name, std::nullopt});
    } else if (!shrinker) {
      reporter.ShowError("Bild " + name + " zu groß");
    } else if (auto shrunk = shrinker->Shrink(source, kMaxPictureBytes)) {
      accepted.push_back({name, std::move(shrunk)});
    } else {
      reporter.ShowError("Bild " + name + " kann nicht gelesen werden");
    }
  }
  return accepted;
}

// Deletes the sources of pictures whose copies stand complete in PHOTO, once PHOTO's entries
// have reached the disk.
void DeleteCopiedSources(const fs::path& pictureDirectory, const std::vector<fs::path>& sources) {
  if (sources.empty()) return;
  FlushDirectoryOf(pictureDirectory);
  for (const fs::path& source : sources) {
    std::error_code error;
    fs::remove(source, error);
    if (error) {
      throw PictraError(FileErrorText("Datei %s kann nicht gelöscht werden", source, error));
    }
  }
}

// Writes the accepted pictures into PHOTO as pictures 1, 2, ..., then deletes the sources of the
// moved ones. When a copy fails, the pictures copied before it are still moved.
void WritePictures(const std::vector<AcceptedPicture>& accepted, const fs::path& startDirectory,
                   const fs::path& pictureDirectory, TransferReporter& reporter) {
  const std::string failure = "Datei %s kann nicht erstellt werden";
  std::vector<fs::path> copiedSources;
  try {
    for (std::size_t k = 1; k <= accepted.size(); ++k) {
      const AcceptedPicture& picture = accepted[k - 1];
      const std::string newName = PictureName(static_cast<int>(k));
      reporter.AddProgressLine(newName);
      const fs::path target = pictureDirectory / newName;
      if (picture.shrunk) {
        StagedFile(target, *picture.shrunk, failure).Commit();
        continue;
      }
      const fs::path source = startDirectory / PathFromUtf8(picture.name);
      StagedFile(target, ReadWholeFile(source), failure).Commit();
      copiedSources.push_back(source);
    }
  } catch (...) {
    try {
      DeleteCopiedSources(pictureDirectory, copiedSources);
    } catch (const PictraError&) {
      // The first failure is the one to report; these pictures stay in both places.
    }
    throw;
  }
  DeleteCopiedSources(pictureDirectory, copiedSources);
}

}  // namespace

int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const fs::path& startDirectory, TransferReporter& reporter,
                     PictureShrinker* shrinker) {
  if (selected.size() != entries.size()) throw std::invalid_argument("one mark per entry");
  std::size_t marked = 0;
  for (bool mark : selected) marked += mark ? 1 : 0;
  if (marked > static_cast<std::size_t>(kMaxPictures)) {
    throw std::invalid_argument("more than 30 pictures marked");
  }

  const fs::path pictureDirectory = startDirectory / "PHOTO";
  EnsureDirectory(pictureDirectory);
  std::error_code ignored;
  if (fs::equivalent(pictureDirectory, startDirectory, ignored)) {
    // New names written there could replace pictures not yet read.
    throw PictraError("Verzeichnis " + PathText(pictureDirectory) +
                      " ist das Bildverzeichnis selbst");
  }

  const std::vector<AcceptedPicture> accepted =
      AcceptedPictures(entries, selected, startDirectory, reporter, shrinker);
  WritePictures(accepted, startDirectory, pictureDirectory, reporter);
  return static_cast<int>(accepted.size());
}

}  // namespace pictra
