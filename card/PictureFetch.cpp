/*
 * Copies the pictures of a card that the radio can show into a new dated directory under the start
 * directory, together with a table of them. FetchCardPictures reads the set, sorts PHOTO's entries
 * into left out, already held and to copy, and verifies each copy before the directory gets its
 * final name. The entries to copy and the table's rows run in parallel: index i means the same
 * picture in both. The card is only read. FetchSummary puts the outcome into words;
 * ReceivedPicturesOf counts separately what came from other stations.
 */
#include "card/PictureFetch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "base/PictraError.h"
#include "card/CardSet.h"
#include "card/PictureTable.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"
#include "text/PathText.h"
#include "text/Translation.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Windows and FAT refuse control characters and these in a name.
bool ForbiddenInName(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// Each forbidden byte becomes one '-', so the length stays: "A/B?" gives "A-B-". At the end one
// replacement is enough, because the name then no longer ends in a blank or dot: "ab. " gives
// "ab.-".
std::string Allowed(std::string_view name) {
  std::string allowed(name);
  for (char& c : allowed) {
    if (ForbiddenInName(static_cast<unsigned char>(c))) c = '-';
  }
  // Windows drops blanks and dots at a name's end.
  while (!allowed.empty() && (allowed.back() == ' ' || allowed.back() == '.')) allowed.back() = '-';
  return allowed;
}

// Pads with zeros on the left: 7 at width 2 gives "07". A longer number stays whole, and the
// comparison keeps width - text.size() from wrapping around.
std::string Digits(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') +
         text;
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
  return lowered;
}

// name, or with "_2", "_3", ... before its ending when taken already (without regard to case);
// then taken.
std::string Unique(const std::string& name, std::set<std::string>& taken) {
  // A dot at the very start begins no ending, so a second ".jpg" becomes ".jpg_2", while a second
  // "a.jpg" becomes "a_2.jpg".
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ending = stem.size() == name.size() ? std::string() : name.substr(dot);
  std::string unique = name;
  // The insertion both tests and takes the name. A numbered name can be taken too: with "a.jpg"
  // and "a_2.jpg" present, another "a.jpg" ends as "a_3.jpg".
  for (int n = 2; !taken.insert(Lowered(unique)).second; ++n) {
    unique = stem + "_" + std::to_string(n) + ending;
  }
  return unique;
}

// A picture the radio shows only an error for, as the check says it.
Message ShowsError(Message finding) {
  return Sentences({std::move(finding), Say(MessageId::kRadioShowsError)});
}

// Why the radio cannot show entry; nullopt when it can.
std::optional<Message> WhyNotShown(const PhotoEntryFound& entry, const PictureDamage& damage) {
  // The order matters: size is only meaningful for a file, and the content is read only once the
  // size is known to be within the limit.
  const std::string inSet = InSet(kPictureDirectory, entry.name);
  if (entry.kind != EntryKind::kFile) {
    return Message::Joined({Message::Plain(inSet), KindName(entry.kind)}, ": ");
  }
  if (IsLeftoverTemporary(entry)) return Say(MessageId::kCheckLeftoverTemporary, {inSet});
  if (entry.size == 0) return ShowsError(Say(MessageId::kCheckPictureEmpty, {inSet}));
  if (entry.size > kMaxPictureBytes) {
    return ShowsError(Say(MessageId::kCheckPictureTooLarge,
                          {inSet, Grouped(entry.size), Grouped(kMaxPictureBytes)}));
  }
  std::string bytes;
  if (std::error_code cause = platform::ReadStart(entry.path, kMaxPictureBytes, bytes)) {
    return ShowsError(
        Say(MessageId::kCheckPictureDamaged, {inSet, Say(MessageId::kJpegUnreadable, {cause})}));
  }
  if (auto fault = PictureFault(bytes, damage)) {
    return ShowsError(Say(MessageId::kCheckPictureDamaged, {inSet, *fault}));
  }
  return std::nullopt;
}

// The files that the earlier fetches in startDirectory hold, by their size.
std::multimap<std::uintmax_t, fs::path> EarlierFetched(const fs::path& startDirectory) {
  // Keyed by size so that a card picture need only be compared with files of equal length. Errors
  // in listing are not reported: what was not seen counts as not held, and its picture is copied
  // again.
  std::multimap<std::uintmax_t, fs::path> held;
  const std::string prefix = std::string(kPictureFetchPrefix) + "-";
  std::error_code error;
  for (fs::directory_iterator it(startDirectory, error), end; !error && it != end;
       it.increment(error)) {
    if (!PathText(it->path().filename()).starts_with(prefix)) continue;
    std::error_code kind;
    // Links are passed over here and below, so only files really standing in these directories
    // count as held.
    if (it->is_symlink(kind) || !it->is_directory(kind)) continue;
    for (fs::directory_iterator file(it->path(), kind), last; !kind && file != last;
         file.increment(kind)) {
      // An error code of its own: a file whose size cannot be told is skipped, whereas an error in
      // kind would end the listing of this directory.
      std::error_code size;
      if (file->is_symlink(size) || !file->is_regular_file(size)) continue;
      const std::uintmax_t bytes = file->file_size(size);
      if (!size) held.emplace(bytes, file->path());
    }
  }
  return held;
}

bool HeldAlready(const std::multimap<std::uintmax_t, fs::path>& held,
                 const PhotoEntryFound& entry) {
  const auto [first, last] = held.equal_range(entry.size);
  for (auto it = first; it != last; ++it) {
    try {
      if (SameContent(entry.path, it->second)) return true;
    } catch (const PictraError&) {
      // An earlier copy that cannot be read holds nothing for this fetch.
    }
  }
  return false;
}

}  // namespace

std::string FetchedName(const LogRecordFound* record, std::string_view cardName) {
  // Without a date there is nothing to build a name from, so the card's own name stays, ending
  // included.
  if (!record || !record->time) return Allowed(cardName);
  const RecordTime& at = *record->time;
  // 7 March 2024, 09:05, with call sign "X/P" gives "2024-03-07_0905_X-P.jpg". The fixed widths
  // make the names sort by time.
  std::string name = Digits(at.year, 4) + "-" + Digits(at.month, 2) + "-" + Digits(at.day, 2) +
                     "_" + Digits(at.hour, 2) + Digits(at.minute, 2);
  if (!record->callSign.empty()) name += "_" + record->callSign;
  return Allowed(name) + ".jpg";
}

ReceivedPictures ReceivedPicturesOf(const FoundSet& set) {
  ReceivedPictures received;
  std::set<std::string> named;  // the files counted, in lower case
  for (const LogRecordFound& record : set.records) {
    if (!record.received) continue;
    const auto file = std::find_if(set.photo.begin(), set.photo.end(), [&](const auto& entry) {
      return entry.kind == EntryKind::kFile && SameIgnoringCase(entry.name, record.pictureName);
    });
    // Counts files, not records: a record whose picture is gone is skipped, and so is a second
    // record naming a file already counted.
    if (file == set.photo.end() || !named.insert(Lowered(file->name)).second) continue;
    ++received.pictures;
    // All senders without a call sign share a single "?" in the list, which keeps the order of
    // first appearance.
    const std::string callSign = record.callSign.empty() ? "?" : record.callSign;
    if (std::find(received.callSigns.begin(), received.callSigns.end(), callSign) ==
        received.callSigns.end()) {
      received.callSigns.push_back(callSign);
    }
  }
  return received;
}

Message FetchSummary(const PictureFetch& fetch, const fs::path& card) {
  std::vector<Message> lines;
  // The first line gives the main outcome, the later ones add to it. With 0 copied, 3 held and 1
  // left out: nothing new, 3 already held, the one left out with its reason, card unchanged.
  if (fetch.copied > 0) {
    lines.push_back(SayCounted(MessageId::kFetchCopied, fetch.copied, {card, fetch.directory}));
  } else if (fetch.alreadyHeld > 0) {
    lines.push_back(Say(MessageId::kFetchNothingNew, {card}));
  } else {
    lines.push_back(Say(MessageId::kFetchNothingShowable, {card}));
  }
  if (fetch.alreadyHeld > 0) {
    lines.push_back(SayCounted(MessageId::kFetchAlreadyHeld, fetch.alreadyHeld));
  }
  if (!fetch.leftOut.empty()) {
    lines.push_back(Message::Joined(
        {SayCounted(MessageId::kFetchLeftOut, static_cast<long long>(fetch.leftOut.size())),
         IndentedLines(fetch.leftOut)},
        ""));
  }
  lines.push_back(Say(MessageId::kCardUnchanged));
  return Lines(std::move(lines));
}

PictureFetch FetchCardPictures(const fs::path& root, const fs::path& startDirectory,
                               const std::tm& now, const PictureDamage& damage,
                               Reporter* reporter) {
  // Read without the reporter, so a stop cannot cut the list of PHOTO short; stops are heard only
  // while copying. The pointers gathered below point into set, which must therefore outlive them.
  const FoundSet set = ReadCardSet(root);
  // An unreadable PHOTO must not pass for one without pictures.
  if (set.photoReadError) throw PictraError(*set.photoReadError);
  PictureFetch fetch;
  // Gathered before anything is copied, so two equal pictures on the same card are both fetched.
  const auto held = EarlierFetched(startDirectory);
  std::set<std::string> taken;
  std::vector<const PhotoEntryFound*> toCopy;
  std::vector<PictureRow> rows;
  for (const PhotoEntryFound& entry : set.photo) {
    if (auto why = WhyNotShown(entry, damage)) {
      fetch.leftOut.push_back(*why);
      continue;
    }
    if (HeldAlready(held, entry)) {
      ++fetch.alreadyHeld;
      continue;
    }
    const auto [record, number] = RecordNaming(set, entry.name);
    rows.push_back(
        {number, Unique(FetchedName(record, entry.name), taken), entry.name, entry.size, record});
    toCopy.push_back(&entry);
  }
  // Nothing has been created yet, so a fetch without new pictures leaves no directory behind and
  // fetch.directory stays empty.
  if (toCopy.empty()) return fetch;

  std::uint64_t totalBytes = 0;
  for (const PhotoEntryFound* entry : toCopy) totalBytes += entry->size;
  const std::uint64_t total = toCopy.size();
  fetch.directory = CreateBackupDirectory(startDirectory, kPictureFetchPrefix, now);
  bool stopped = false;
  try {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < toCopy.size(); ++i) {
      if (reporter) {
        // Between pictures: what is copied and verified stays, the card is never written.
        if (reporter->StopRequested()) {
          stopped = true;
          break;
        }
        reporter->ReportProgress({Work::kFetchingPictures, i, total, bytes, totalBytes});
      }
      const fs::path copy = fetch.directory / PathFromUtf8(rows[i].file);
      CopyAs(toCopy[i]->path, copy);
      if (!SameContent(toCopy[i]->path, copy)) {
        throw PictraError(
            FileError(MessageId::kCopyDiffers, copy, std::make_error_code(std::errc::io_error)));
      }
      // Counted only after the comparison, so copied is also the number of leading rows whose
      // files are complete. A stop before index 3 leaves copied at 3 and rows 0 to 2 in the table.
      ++fetch.copied;
      bytes += toCopy[i]->size;
    }
    // Stopped before the first copy: the empty directory goes.
    if (stopped && fetch.copied == 0) {
      std::error_code ignored;
      fs::remove_all(fetch.directory, ignored);
      throw WorkStopped(Work::kFetchingPictures, static_cast<int>(total), 0);
    }
    // After a stop, the table names the pictures copied.
    rows.resize(static_cast<std::size_t>(fetch.copied));
    // The table is written and the directory flushed before the rename, so the final name stands
    // for a complete fetch.
    ReplaceFileWith(fetch.directory / kPictureTableFile, PictureTable(rows),
                    MessageId::kCannotCreateFile);
    FlushDirectoryOf(fetch.directory);
    // Its final name only now that every copy is verified (CreateBackupDirectory).
    fetch.directory = FinishBackupDirectory(fetch.directory);
    if (reporter && !stopped) {
      reporter->ReportProgress({Work::kFetchingPictures, total, total, totalBytes, totalBytes});
    }
  } catch (const WorkStopped&) {
    // Caught ahead of the general handler, so that a stop is passed on as a stop and not reported
    // as a failed fetch.
    throw;
  } catch (const std::exception& error) {
    // If FinishBackupDirectory throws, fetch.directory still holds the earlier name, so the disk
    // decides which name to remove. Errors in removing are ignored to keep the first cause as the
    // one reported.
    std::error_code ignored;
    // Under its final name when the rename was made and what it holds differs since.
    const bool renamed = !fs::exists(fs::symlink_status(fetch.directory, ignored));
    fs::remove_all(renamed ? FinishedBackupPath(fetch.directory) : fetch.directory, ignored);
    throw AsPictraError(error)
        .Add(Say(MessageId::kFetchIncompleteRemoved, {fetch.directory}))
        .Add(Say(MessageId::kCardUnchanged));
  }
  // Thrown outside the try block, after the directory has its final name: the copies made so far
  // stay, and the caller learns how many of the total they are.
  if (stopped) throw WorkStopped(Work::kFetchingPictures, static_cast<int>(total), fetch.copied);
  return fetch;
}

}  // namespace pictra
