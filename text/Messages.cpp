#include "text/Messages.h"

#include <new>

#include "base/ErrorTrace.h"
#include "base/PictraError.h"
#include "platform/Platform.h"
#include "text/PathText.h"
#include "text/TextCodecs.h"
#include "text/Translation.h"

namespace pictra {

using enum MessageId;

std::string FileErrorText(MessageId pattern, const std::filesystem::path& path,
                          const std::error_code& cause) {
  return FileErrorText(pattern, path, platform::ErrorText(cause));
}

std::string FileErrorText(MessageId pattern, const std::filesystem::path& path,
                          std::string_view cause) {
  return Say(kErrorWithCause, {Say(pattern, {PathText(path)}), cause});
}

}  // namespace pictra

namespace pictra::msg {

namespace fs = std::filesystem;
using M = MessageId;

namespace {

std::string Number(std::uintmax_t n) {
  return std::to_string(n);
}

// "A", "A und B", "A, B und C".
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    text = i == 0 ? parts[i]
                  : Say(i + 1 == parts.size() ? M::kListLast : M::kListNext, {text, parts[i]});
  }
  return text;
}

std::string Listed(const std::vector<fs::path>& paths) {
  std::vector<std::string> texts;
  for (const fs::path& path : paths) texts.push_back(PathText(path));
  return Joined(texts);
}

// A finding and what the radio does about it, as two sentences.
std::string WithRadio(const std::string& finding, MessageId radio) {
  return finding + " " + Say(radio);
}

std::string EachAfterSemicolon(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

// Each line on a line of its own, indented; at most a screenful.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : AScreenfulOf(lines)) text += "\n  " + line;
  return text;
}

}  // namespace

std::string LeadsBackToPictureDirectory(const fs::path& directory) {
  return Say(M::kLeadsBackToPictureDirectory, {PathText(directory)});
}

std::string ReachedThroughLink(const fs::path& entry) {
  return Say(M::kReachedThroughLink, {PathText(entry)});
}

std::string NotADirectoryInTheWay(const fs::path& directory, std::string_view kind) {
  return Say(M::kNotADirectoryInTheWay, {PathText(directory), kind});
}

std::string NotAFileInTheWay(const fs::path& file, std::string_view kind) {
  return Say(M::kNotAFileInTheWay, {PathText(file), kind});
}

std::string NothingChangedYet() {
  return Say(M::kNothingChangedYet);
}

std::string NoRoomForBackup(const fs::path& directory, std::uintmax_t needed,
                            std::uintmax_t available) {
  return Say(M::kNoRoomForBackup, {PathText(directory), Grouped(needed), Grouped(available)});
}

std::string PictureNotAFile(std::string_view name, std::string_view kind) {
  return Say(M::kPictureNotAFile, {name, kind});
}

std::string LogDirectoryKept(int entries, const fs::path& directory) {
  return SayCounted(M::kLogDirectoryKept, entries, {PathText(directory)});
}

std::string PicturesInPhotoLogSetMissing(int pictures) {
  return SayCounted(M::kPicturesInPhotoLogSetMissing, pictures);
}

std::string CardChangedSinceQuestion(const fs::path& card) {
  return Say(M::kCardChangedSinceQuestion, {PathText(card)});
}

std::string SettingsIsALink() {
  return Say(M::kSettingsIsALink);
}

std::string Grouped(std::uintmax_t number) {
  std::string digits = std::to_string(number);
  std::string text = digits.substr(0, (digits.size() - 1) % 3 + 1);
  for (std::size_t at = text.size(); at < digits.size(); at += 3) {
    text = Say(M::kDigitGroups, {text, std::string_view(digits).substr(at, 3)});
  }
  return text;
}

std::string PictureNotFound(std::string_view name) {
  return Say(M::kPictureNotFound, {name});
}

std::string PictureTooLarge(std::string_view name) {
  return Say(M::kPictureTooLarge, {name});
}

std::string PictureUnreadable(std::string_view name, std::string_view cause) {
  return cause.empty() ? Say(M::kPictureUnreadable, {name})
                       : Say(M::kPictureUnreadableBecause, {name, cause});
}

std::string PictureRefused(std::string_view name, std::string_view cause) {
  return Say(M::kPictureRefused, {name, cause});
}

std::string PictureEmpty() {
  return Say(M::kPictureEmpty);
}

std::string NotAJpeg() {
  return Say(M::kNotAJpeg);
}

std::string JpegDamaged() {
  return Say(M::kJpegDamaged);
}

std::string JpegTruncated() {
  return Say(M::kJpegTruncated);
}

std::string JpegUndecodable() {
  return Say(M::kJpegUndecodable);
}

std::string SourceChangedDuringRun(std::string_view name) {
  return Say(M::kSourceChangedDuringRun, {name});
}

std::string TooManyMarked() {
  return Say(M::kTooManyMarked);
}

std::string NoRoomLeftInSet(int placed, int maxPictures) {
  return Say(M::kNoRoomLeftInSet, {Number(placed), Number(maxPictures - placed)});
}

std::string EarlierSetMoved(int files, const fs::path& directory, int logFiles,
                            const fs::path& logDirectory) {
  if (files == 0) return LogDirectoryKept(logFiles, logDirectory);
  std::string text = SayCounted(M::kEarlierSetMoved, files, {PathText(directory)});
  if (logFiles > 0) {
    text += "\n" + SayCounted(M::kEarlierLogFilesSaved, logFiles, {PathText(logDirectory)});
  }
  return text;
}

std::string CallSignNotUtf8() {
  return Say(M::kCallSignNotUtf8);
}

std::string CallSignHoldsControl(std::string_view shownCallSign) {
  return Say(M::kCallSignHoldsControl, {shownCallSign});
}

std::string CallSignHoldsLacking(std::string_view shownCallSign, std::string_view character) {
  return Say(M::kCallSignHoldsLacking, {shownCallSign, character});
}

std::string CallSignTooLong(std::string_view shownCallSign) {
  return Say(M::kCallSignTooLong, {shownCallSign});
}

std::string SettingsNotARegularFile() {
  return Say(M::kSettingsNotARegularFile);
}

std::string SettingsTooLarge(std::uintmax_t mostMiB) {
  return Say(M::kSettingsTooLarge, {Number(mostMiB)});
}

std::string SettingsValueBreaksLines(std::string_view key) {
  return Say(M::kSettingsValueBreaksLines, {key});
}

std::string SettingsValueNotStorable(std::string_view key) {
  return Say(M::kSettingsValueNotStorable, {key});
}

std::string Shrinking(std::size_t k, std::size_t n, std::string_view name) {
  return Say(M::kShrinking, {Number(k), Number(n), name});
}

std::string CardProgress(std::string_view fileInSet) {
  return Say(M::kCardProgress, {fileInSet});
}

std::string CardNotReachable(const fs::path& card) {
  return Say(M::kCardNotReachable, {PathText(card)});
}

std::string CardNoLongerReachable(const fs::path& card) {
  return Say(M::kCardNoLongerReachable, {PathText(card)});
}

std::string CardIsOnlyAFolder(const fs::path& card) {
  return Say(M::kCardIsOnlyAFolder, {PathText(card)});
}

std::string CardExchanged(const fs::path& card) {
  return Say(M::kCardExchanged, {PathText(card)});
}

std::string CardIsThePictureDirectory(const fs::path& card) {
  return Say(M::kCardIsThePictureDirectory, {PathText(card)});
}

std::string CardTooSmall(const fs::path& card, std::uintmax_t needed, std::uintmax_t available) {
  return Say(M::kCardTooSmall, {PathText(card), Grouped(needed), Grouped(available)});
}

std::string CardDirectoryIsStart(const fs::path& card, const fs::path& directory) {
  return Say(M::kCardDirectoryIsStart, {PathText(card), PathText(directory)});
}

std::string CardDirectoryHolds(const fs::path& card, const fs::path& directory,
                               const fs::path& guarded) {
  return Say(M::kCardDirectoryHolds, {PathText(card), PathText(directory), PathText(guarded)});
}

std::string CardDirectoryLiesIn(const fs::path& card, const fs::path& directory,
                                const fs::path& guarded) {
  return Say(M::kCardDirectoryLiesIn, {PathText(card), PathText(directory), PathText(guarded)});
}

std::string NoCardChosen() {
  return Say(M::kNoCardChosen);
}

std::string ReplaceCardContent(const fs::path& card, int pictures, int others, int logFiles,
                               int newPictures, int inPlace) {
  std::vector<std::string> held;
  if (pictures > 0) held.push_back(SayCounted(M::kPictures, pictures));
  if (others > 0) held.push_back(SayCounted(M::kOtherEntriesInPhoto, others));
  if (logFiles > 0) held.push_back(SayCounted(M::kLogFiles, logFiles));
  if (inPlace > 0) held.push_back(SayCounted(M::kEntriesInPlaceOfDirectories, inPlace));
  return SayCounted(M::kReplaceCardContent, pictures + others + logFiles + inPlace,
                    {PathText(card), Joined(held), SayCounted(M::kNewPictures, newPictures)});
}

std::string CardUnchanged() {
  return Say(M::kCardUnchanged);
}

std::string IncompleteBackupRemoved() {
  return Say(M::kIncompleteBackupRemoved);
}

std::string CardHeldNothing() {
  return Say(M::kCardHeldNothing);
}

std::string CardBackupIn(const std::vector<fs::path>& backups) {
  return Say(M::kCardBackupIn, {Listed(backups)});
}

std::string CardWritten(int pictures, int logFiles, const fs::path& card) {
  return Say(M::kCardWritten, {SayCounted(M::kPictures, pictures),
                               SayCounted(M::kLogFiles, logFiles), PathText(card)});
}

std::string CardEarlierContentIn(const std::vector<fs::path>& backups) {
  return Say(M::kCardEarlierContentIn, {Listed(backups)});
}

std::string SetCompleteTryCardAgain() {
  return Say(M::kSetCompleteTryCardAgain);
}

std::string ContinueUnfinishedSet(int pictures) {
  return SayCounted(M::kContinueUnfinishedSet, pictures, {Number(pictures + 1)});
}

std::string AlreadyInContinuedSet(const std::vector<std::string>& lines) {
  std::string text = Say(M::kAlreadyInContinuedSet);
  for (const std::string& line : AScreenfulOf(lines)) text += "\n" + line;
  return text;
}

std::string MoveCompleted(std::string_view name, std::string_view pictureName) {
  return Say(M::kMoveCompleted, {name, pictureName});
}

std::string ShrunkOriginalPassedOver(std::string_view name, std::string_view pictureName) {
  return Say(M::kShrunkOriginalPassedOver, {name, pictureName});
}

std::string WriteCompleteSetToCard(int pictures, const fs::path& card) {
  return SayCounted(M::kWriteCompleteSetToCard, pictures, {PathText(card)});
}

std::string WriteCompleteSetToCard(int pictures, const fs::path& card,
                                   const std::vector<std::string>& marked) {
  if (marked.empty()) return WriteCompleteSetToCard(pictures, card);
  std::vector<std::string> names = AScreenfulOf(marked);
  return SayCounted(M::kWriteCompleteSetToCardMarked, pictures, {PathText(card), Joined(names)});
}

std::string CheckSummary(int pictures, int logFiles, int findings) {
  return Say(M::kCheckSummary,
             {SayCounted(M::kPictures, pictures), SayCounted(M::kLogFiles, logFiles),
              SayCounted(M::kFindings, findings)});
}

std::vector<std::string> AScreenfulOf(const std::vector<std::string>& lines, std::size_t most) {
  if (lines.size() <= most + 1) return lines;
  std::vector<std::string> shown(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(most));
  shown.push_back(AndMore(lines.size() - most));
  return shown;
}

std::string AndMore(std::size_t more) {
  return Say(M::kAndMore, {Number(more)});
}

std::string KindInWords(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular:
      return AFile();
    case fs::file_type::directory:
      return ADirectory();
    case fs::file_type::symlink:
      return ALink();
    case fs::file_type::fifo:
      return AFifo();
    default:
      break;
  }
  return ASpecialFile();
}

std::string AFile() {
  return Say(M::kAFile);
}

std::string ADirectory() {
  return Say(M::kADirectory);
}

std::string ALink() {
  return Say(M::kALink);
}

std::string AFifo() {
  return Say(M::kAFifo);
}

std::string ASpecialFile() {
  return Say(M::kASpecialFile);
}

std::string CheckUnreadable(std::string_view errorText) {
  return WithRadio(Say(M::kCheckUnreadable, {errorText}), M::kRadioShowsError);
}

std::string CheckNotADirectory(std::string_view entry, std::string_view kind, bool byHand) {
  const std::string text =
      WithRadio(Say(M::kCheckNotADirectory, {entry, kind}), M::kRadioFindsNoSet);
  return byHand ? WithRadio(text, M::kRemoveByHand) : text;
}

std::string CheckLogFileMissing(std::string_view entry) {
  return WithRadio(Say(M::kCheckLogFileMissing, {entry}), M::kRadioFindsNoSet);
}

std::string CheckLogFileNotAFile(std::string_view entry, std::string_view kind, bool byHand) {
  const std::string text =
      WithRadio(Say(M::kCheckLogFileNotAFile, {entry, kind}), M::kRadioFindsNoSet);
  return byHand ? WithRadio(text, M::kRemoveByHand) : text;
}

std::string CheckLogFileDamaged(std::string_view entry, const std::vector<std::string>& what) {
  return WithRadio(Say(M::kCheckLogFileDamaged, {entry, EachAfterSemicolon(what)}),
                   M::kRadioMisreads);
}

std::string LogSizeInstead(std::uintmax_t size, std::uintmax_t expected) {
  return Say(M::kLogSizeInstead, {Grouped(size), Grouped(expected)});
}

std::string LogSizeForCount(std::uintmax_t size, std::size_t entrySize, std::size_t count,
                            std::string_view countEntry) {
  return Say(M::kLogSizeForCount,
             {Grouped(size), Number(entrySize), Number(count), Grouped(entrySize * count),
              countEntry, SayCounted(M::kPictures, static_cast<long long>(count))});
}

std::string LogSizeNoMultiple(std::uintmax_t size, std::size_t entrySize) {
  return Say(M::kLogSizeNoMultiple, {Grouped(size), Number(entrySize)});
}

std::string LogTooManyEntries(std::uintmax_t size, std::uintmax_t entries) {
  return Say(M::kLogTooManyEntries, {Grouped(size), Number(entries)});
}

std::string ManagementDiffers() {
  return Say(M::kManagementDiffers);
}

std::string ManagementNextNumber(int count, int nextNumber) {
  return Say(M::kManagementNextNumber,
             {SayCounted(M::kPictures, count), Number(nextNumber), Number(count + 1)});
}

std::string ManagementTooManyPictures(int count) {
  return Say(M::kManagementTooManyPictures, {Number(count)});
}

std::string EntriesDiffer(std::size_t differing, std::size_t read, std::uintmax_t whole,
                          std::uintmax_t bytesRead) {
  const auto count = static_cast<long long>(differing);
  if (read == whole) return SayCounted(M::kEntriesDiffer, count, {Number(read)});
  return SayCounted(M::kEntriesDifferOfFirst, count,
                    {Number(read), Number(whole), Grouped(bytesRead)});
}

std::string IndexEntryDiffers(int number, int flag, std::uint32_t offset, std::uint32_t expected) {
  std::vector<std::string> parts;
  if (flag != 0x40) {
    parts.push_back(Say(M::kIndexEntryBegins, {HexOf(std::string(1, static_cast<char>(flag)))}));
  }
  if (offset != expected) {
    parts.push_back(Say(M::kIndexEntryPoints, {Number(offset), Number(expected)}));
  }
  return Say(M::kIndexEntryDiffers, {Number(number), Joined(parts)});
}

std::string RecordDiffers(int number, const std::vector<std::string>& differences) {
  return Say(M::kRecordDiffers, {Number(number), EachAfterSemicolon(differences)});
}

std::string ManagementFieldDiffers(const std::vector<std::string>& differences) {
  return EachAfterSemicolon(differences);
}

std::string CheckPictureMissing(std::string_view logEntry, int number,
                                std::string_view pictureEntry, std::string_view kind) {
  if (kind.empty()) return Say(M::kCheckPictureMissing, {logEntry, Number(number), pictureEntry});
  return Say(M::kCheckPictureMissingInstead, {logEntry, Number(number), pictureEntry, kind});
}

std::string CheckPictureEmpty(std::string_view entry) {
  return WithRadio(Say(M::kCheckPictureEmpty, {entry}), M::kRadioShowsError);
}

std::string CheckPictureTooLarge(std::string_view entry, std::uintmax_t size,
                                 std::uintmax_t largest) {
  return WithRadio(Say(M::kCheckPictureTooLarge, {entry, Grouped(size), Grouped(largest)}),
                   M::kRadioShowsError);
}

std::string CheckPictureDamaged(std::string_view entry, std::string_view cause) {
  return WithRadio(Say(M::kCheckPictureDamaged, {entry, cause}), M::kRadioShowsError);
}

std::string CheckSetPicturesNotDescribed(int pictures, bool rewritable) {
  return SayCounted(M::kCheckSetPicturesNotDescribed, pictures) + " " +
         (rewritable ? SayCounted(M::kRewriteMendsThem, pictures) : Say(M::kNewSetMendsThem));
}

std::string CheckUnnamedFile(std::string_view entry, std::string_view logEntry) {
  return Say(M::kCheckUnnamedFile, {entry, logEntry});
}

std::string CheckFileOfNoSet(std::string_view entry) {
  return Say(M::kCheckFileOfNoSet, {entry});
}

std::string CheckDirectoryInPhoto(std::string_view entry) {
  return Say(M::kCheckDirectoryInPhoto, {entry});
}

std::string CheckNoPictureFile(std::string_view entry, std::string_view kind) {
  return WithRadio(Say(M::kCheckNoPictureFile, {entry, kind}), M::kRadioFails);
}

std::string CheckCannotBeBackedUp(std::string_view entry, std::string_view kind) {
  return WithRadio(CheckNoPictureFile(entry, kind), M::kRemoveByHand);
}

std::string CheckLeftoverTemporary(std::string_view entry) {
  return Say(M::kCheckLeftoverTemporary, {entry});
}

std::string JpegUnreadable(const std::error_code& cause) {
  return Say(M::kJpegUnreadable, {platform::ErrorText(cause)});
}

std::string CheckNeedsNewSet() {
  return Say(M::kCheckNeedsNewSet);
}

std::string CheckNeedsNewSetHere() {
  return Say(M::kCheckNeedsNewSetHere);
}

std::string SetInProgressGoesOn() {
  return Say(M::kSetInProgressGoesOn);
}

std::string NothingToMend() {
  return Say(M::kNothingToMend);
}

std::string MendQuestion(const std::vector<std::string>& entries, const fs::path& root) {
  return SayCounted(M::kMendQuestion, static_cast<long long>(entries.size()),
                    {PathText(root), Lines(entries)});
}

std::string Mended(const std::vector<std::string>& moved, const std::vector<std::string>& skipped,
                   const fs::path& root, const fs::path& backup) {
  std::string text;
  if (!moved.empty()) {
    text = SayCounted(M::kMendedMoved, static_cast<long long>(moved.size()),
                      {PathText(backup), PathText(root), Lines(moved)});
  }
  if (!skipped.empty()) {
    text += std::string(text.empty() ? "" : "\n") +
            SayCounted(M::kMendedSkipped, static_cast<long long>(skipped.size()),
                       {PathText(root), Lines(skipped)});
  }
  return text;
}

std::string KindCannotBeBackedUp(const fs::path& path, std::string_view kind) {
  return Say(M::kKindCannotBeBackedUp, {PathText(path), kind});
}

std::string MendBackupIn(const fs::path& backup) {
  return Say(M::kMendBackupIn, {PathText(backup)});
}

std::string MendRefusedThroughLink(const fs::path& directory) {
  return Say(M::kMendRefusedThroughLink, {PathText(directory)});
}

std::string CheckRewriteLogFiles(int count, std::string_view first, std::string_view last) {
  return SayCounted(M::kCheckRewriteLogFiles, count, {first, last});
}

std::string RewriteQuestion(const fs::path& root, int count, std::string_view first,
                            std::string_view last, std::string_view callSign) {
  return SayCounted(M::kRewriteQuestion, count, {PathText(root), first, last, callSign});
}

std::string LogFilesRewritten(const fs::path& root, int count, const fs::path& backup) {
  return Say(M::kLogFilesRewritten, {PathText(root), SayCounted(M::kPictures, count)}) + " " +
         (backup.empty() ? Say(M::kNothingWasThere)
                         : Say(M::kEarlierLogFilesIn, {PathText(backup)}));
}

std::string RecordsNameNoPicture(std::size_t records, std::size_t read) {
  return SayCounted(M::kRecordsNameNoPicture, static_cast<long long>(records), {Number(read)});
}

std::string RecordNamesNoPicture(int number, std::string_view nameField) {
  return Say(M::kRecordNamesNoPicture, {Number(static_cast<std::uintmax_t>(number)), nameField});
}

std::string ManagementCountAgainstOthers(int count, std::string_view index, std::string_view log,
                                         std::size_t others) {
  return SayCounted(M::kManagementCountAgainstOthers, count,
                    {index, log, SayCounted(M::kPictures, static_cast<long long>(others))});
}

std::string RewriteQuestionKeeping(const fs::path& root, int kept, int fresh,
                                   std::string_view first, std::string_view last,
                                   std::string_view callSign) {
  if (kept == 0) return RewriteQuestion(root, fresh, first, last, callSign);
  std::string what = SayCounted(M::kPicturesKeepRecord, kept);
  if (fresh > 0) what += "; " + SayCounted(M::kPicturesGetNewRecord, fresh, {callSign});
  return Say(M::kRewriteQuestionKeeping, {PathText(root), first, last, what});
}

std::string CheckRewriteKeepingRecords(int kept, int fresh, std::string_view first,
                                       std::string_view last) {
  if (kept == 0) return CheckRewriteLogFiles(fresh, first, last);
  std::string what = SayCounted(M::kPicturesKeepRecord, kept);
  if (fresh > 0) {
    what += "; " + SayCounted(M::kPicturesGetNewRecordTopLeft, fresh);
  }
  return Say(M::kCheckRewriteKeepingRecords, {first, last, what});
}

std::string CsvSeparator() {
  return Say(M::kCsvSeparator);
}

std::string CsvDate(int year, int month, int day) {
  auto digits = [](int value, int width) {
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0,
                       '0') +
           text;
  };
  return Say(M::kCsvDate, {digits(year, 4), digits(month, 2), digits(day, 2)});
}

std::vector<std::string> CsvColumns() {
  std::vector<std::string> columns;
  const std::string text = Say(M::kCsvColumns);
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find('|', at);
    columns.push_back(text.substr(at, bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return columns;
}

std::string PicturesFetched(const fs::path& card, int copied, const fs::path& directory,
                            int alreadyHeld, const std::vector<std::string>& leftOut) {
  std::string text;
  if (copied > 0) {
    text = SayCounted(M::kFetchCopied, copied, {PathText(card), PathText(directory)});
  } else if (alreadyHeld > 0) {
    text = Say(M::kFetchNothingNew, {PathText(card)});
  } else {
    text = Say(M::kFetchNothingShowable, {PathText(card)});
  }
  if (alreadyHeld > 0) text += "\n" + SayCounted(M::kFetchAlreadyHeld, alreadyHeld);
  if (!leftOut.empty()) {
    text += "\n" + SayCounted(M::kFetchLeftOut, static_cast<long long>(leftOut.size())) +
            Lines(leftOut);
  }
  return text + "\n" + Say(M::kCardUnchanged);
}

std::string FetchIncompleteRemoved(const fs::path& directory) {
  return Say(M::kFetchIncompleteRemoved, {PathText(directory)});
}

namespace {

// "A, B und C", at most a screenful of them, then "und N weitere".
std::string CallSignsListed(const std::vector<std::string>& callSigns) {
  if (callSigns.size() <= kScreenful + 1) return Joined(callSigns);
  std::vector<std::string> shown(callSigns.begin(),
                                 callSigns.begin() + static_cast<std::ptrdiff_t>(kScreenful));
  shown.push_back(Say(M::kFurtherCallSigns, {Number(callSigns.size() - kScreenful)}));
  return Joined(shown);
}

}  // namespace

std::string ReceivedOnCard(int pictures, const std::vector<std::string>& callSigns) {
  return SayCounted(M::kReceivedOnCard, pictures, {CallSignsListed(callSigns)});
}

std::string FetchFirstQuestion(const fs::path& card, int pictures,
                               const std::vector<std::string>& callSigns) {
  return SayCounted(M::kFetchFirstQuestion, pictures, {PathText(card), CallSignsListed(callSigns)});
}

std::string NothingToRewrite() {
  return Say(M::kNothingToRewrite);
}

std::string CardAsTheRadioReadsIt(std::string_view summary) {
  return Say(M::kCardAsTheRadioReadsIt, {summary});
}

std::string CardNotCheckedAfterWrite(std::string_view cause) {
  return Say(M::kCardNotCheckedAfterWrite, {cause});
}

std::string NoCardToCheck() {
  return Say(M::kNoCardToCheck);
}

std::string MendWithheldDuringSet() {
  return Say(M::kMendWithheldDuringSet);
}

std::string NoSetFound() {
  return Say(M::kNoSetFound);
}

std::string NoFinding() {
  return Say(M::kNoFinding);
}

std::string UnknownOption(std::string_view option) {
  return Say(M::kUnknownOption, {option});
}

std::string TooManyFolders() {
  return Say(M::kTooManyFolders);
}

std::string NoSuchFolder(const fs::path& folder) {
  return Say(M::kNoSuchFolder, {PathText(folder)});
}

std::string NotAFolder(const fs::path& file) {
  return Say(M::kNotAFolder, {PathText(file)});
}

std::string NoCurrentFolder(const std::error_code& cause) {
  return Say(M::kNoCurrentFolder, {platform::ErrorText(cause)});
}

std::string Usage() {
  return Say(M::kUsage);
}

std::string TextForUser(const std::exception& error) {
  if (dynamic_cast<const PictraError*>(&error)) return error.what();
  // The standard library's own text goes where a developer finds it.
  TraceError("unerwarteter Fehler", error.what());
  if (dynamic_cast<const std::bad_alloc*>(&error)) return Say(M::kOutOfMemory);
  if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&error)) {
    return FileErrorText(M::kAccessFailed, file->path1(), file->code());
  }
  return Say(M::kInternalError);
}

}  // namespace pictra::msg
