/*
 * Finds what a card's PHOTO and QSOLOG hold and reports it as a set list, as counts, or as a
 * snapshot for comparison. EntryNamed resolves the spelling found on disk, and both CardSetOf and
 * CardListing start from it. CardHoldingOf takes the list of CardSetOf, drops what WrittenHere
 * recognises and sorts the rest into counters. CardSetOf throws when PHOTO cannot be listed,
 * whereas CardListing records the failure as an entry. Nothing here changes the card.
 */
#include "card/CardSet.h"

#include <algorithm>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

fs::path EntryNamed(const fs::path& directory, std::string_view name) {
  std::error_code error;
  // A listing error ends the search as a missing name does, so the joined path returned below is
  // no proof that something stands there. Of two names that differ only in case, the one listed
  // first wins.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (SameIgnoringCase(PathText(it->path().filename()), name)) return it->path();
  }
  return directory / std::string(name);
}

std::string InSet(std::string_view directory, std::string_view name) {
  return std::string(directory) + "/" + std::string(name);
}

std::vector<SetEntry> CardSetOf(const fs::path& cardRoot) {
  std::vector<SetEntry> entries;
  const fs::path photo = EntryNamed(cardRoot, kPictureDirectory);
  const fs::path log = EntryNamed(cardRoot, kLogDirectory);
  for (const fs::path& place : {photo, log}) {
    // A link in either place leads off the card: nothing of it is listed, and the writer refuses.
    std::error_code error;
    const fs::file_status status = fs::symlink_status(place, error);
    // symlink_status reports a plain link as existing and no directory, so without IsLink a link
    // would be listed here.
    if (fs::exists(status) && !fs::is_directory(status) && !EntryItself(place).IsLink()) {
      entries.push_back({place, PathText(place.filename())});  // in the way of the directory
    }
  }
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(photo, error)) && !EntryItself(photo).IsLink()) {
    for (fs::directory_iterator it(photo, error), end; !error && it != end; it.increment(error)) {
      entries.push_back({it->path(), InSet(kPictureDirectory, PathText(it->path().filename()))});
    }
    if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, photo, error));
  }
  if (fs::is_directory(fs::symlink_status(log, error)) && !EntryItself(log).IsLink()) {
    for (std::string_view name : kLogFiles) {
      const fs::path file = EntryNamed(log, name);
      std::error_code ignored;
      // A status the system cannot give counts as nothing there, and the log file is left out.
      if (fs::exists(fs::symlink_status(file, ignored))) {
        entries.push_back({file, InSet(kLogDirectory, name)});
      }
    }
  }
  return entries;
}

bool InPlaceOfDirectory(const SetEntry& entry) {
  // Paths built by InSet hold a slash; "PHOTO" alone has none.
  return entry.inSet.find('/') == std::string::npos;
}

std::vector<SetEntry> LocalSetOf(const fs::path& startDirectory, int pictureCount) {
  std::vector<SetEntry> files;
  for (int n = 1; n <= pictureCount; ++n) {
    files.push_back({startDirectory / kPictureDirectory / PictureName(n),
                     InSet(kPictureDirectory, PictureName(n))});
  }
  for (std::string_view name : kLogFiles) {
    files.push_back({startDirectory / kLogDirectory / name, InSet(kLogDirectory, name)});
  }
  return files;
}

bool WrittenHere(const SetEntry& entry, const std::vector<WrittenFile>& written) {
  std::error_code error;
  platform::FileStamp stamp;
  // A link is no regular file here, and a file whose stamp cannot be taken counts as not written
  // here.
  if (!fs::is_regular_file(fs::symlink_status(entry.path, error)) ||
      platform::StampOf(entry.path, stamp)) {
    return false;
  }
  const std::string name = PathText(entry.path);
  for (const WrittenFile& file : written) {
    if (file.stamp == stamp && SameIgnoringCase(PathText(file.path), name)) return true;
  }
  return false;
}

CardHolding CardHoldingOf(const fs::path& cardRoot, const std::vector<WrittenFile>& writtenHere) {
  CardHolding holding;
  std::error_code error;
  if (!fs::is_directory(cardRoot, error)) return holding;
  for (const SetEntry& entry : CardSetOf(cardRoot)) {
    if (WrittenHere(entry, writtenHere)) continue;
    // Tested first, because a regular file named PHOTO would otherwise fall through to the
    // pictures.
    if (InPlaceOfDirectory(entry)) {
      ++holding.inPlace;
    } else if (entry.inSet.starts_with(InSet(kLogDirectory, ""))) {
      ++holding.logFiles;
    } else if (fs::is_regular_file(fs::symlink_status(entry.path, error))) {
      ++holding.pictures;
    } else {
      ++holding.others;
    }
  }
  return holding;
}

}  // namespace pictra

namespace pictra {

std::vector<ListedEntry> CardListing(const fs::path& cardRoot) {
  std::vector<ListedEntry> listing;
  auto add = [&](const fs::path& path, std::string inSet) {
    std::error_code error;
    ListedEntry entry{std::move(inSet), fs::symlink_status(path, error).type()};
    if (entry.type == fs::file_type::regular) entry.size = fs::file_size(path, error);
    // A missing place is still listed, with type not_found and no time, so a PHOTO that appears
    // later changes the listing.
    if (fs::exists(fs::symlink_status(path, error))) {
      entry.modified = fs::last_write_time(path, error).time_since_epoch().count();
    }
    listing.push_back(std::move(entry));
  };
  for (std::string_view name : {kPictureDirectory, kLogDirectory}) {
    const fs::path place = EntryNamed(cardRoot, name);
    add(place, PathText(place.filename()));
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(place, error))) continue;
    for (fs::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
      add(it->path(), InSet(PathText(place.filename()), PathText(it->path().filename())));
    }
    // An unreadable directory adds "PHOTO/" or "QSOLOG/" of unknown type, so a partial listing
    // differs from a full one.
    if (error) listing.push_back({InSet(name, ""), fs::file_type::unknown});
  }
  // Directory order is unspecified; sorting lets two listings be compared element by element.
  std::sort(listing.begin(), listing.end(),
            [](const ListedEntry& a, const ListedEntry& b) { return a.inSet < b.inSet; });
  return listing;
}

}  // namespace pictra
