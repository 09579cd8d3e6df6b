#pragma once

// PICTRA's messages, one function for each, rendered from the message table in the language of
// this process (text/Translation.h). Composed elsewhere: the window's own texts (app/).

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "text/MessageId.h"

namespace pictra {

// An error text: the pattern's message with the path for its %1, then ": " and the cause.
std::string FileErrorText(MessageId pattern, const std::filesystem::path& path,
                          const std::error_code& cause);
// The same with a cause in words.
std::string FileErrorText(MessageId pattern, const std::filesystem::path& path,
                          std::string_view cause);

}  // namespace pictra

namespace pictra::msg {

// Patterns for FileErrorText: %1 stands for the path, ": <cause>" follows.
inline constexpr MessageId kCannotOpenFile = MessageId::kCannotOpenFile;
inline constexpr MessageId kCannotCreateFile = MessageId::kCannotCreateFile;
inline constexpr MessageId kCannotWriteFile = MessageId::kCannotWriteFile;
inline constexpr MessageId kCannotDeleteFile = MessageId::kCannotDeleteFile;
inline constexpr MessageId kCannotCopyFile = MessageId::kCannotCopyFile;
inline constexpr MessageId kCannotCreateDirectory = MessageId::kCannotCreateDirectory;
inline constexpr MessageId kCannotReadDirectory = MessageId::kCannotReadDirectory;
inline constexpr MessageId kCannotWriteDirectory = MessageId::kCannotWriteDirectory;
inline constexpr MessageId kCannotWriteSettings = MessageId::kCannotWriteSettings;
inline constexpr MessageId kCannotReadSettings = MessageId::kCannotReadSettings;
inline constexpr MessageId kCannotWriteCard = MessageId::kCannotWriteCard;
inline constexpr MessageId kCopyDiffers = MessageId::kCopyDiffers;
inline constexpr MessageId kBackupDiffersFromCard = MessageId::kBackupDiffersFromCard;
inline constexpr MessageId kCardDiffersFromSet = MessageId::kCardDiffersFromSet;

// Directories.
std::string LeadsBackToPictureDirectory(const std::filesystem::path& directory);
// An entry PICTRA names (PHOTO, QSOLOG) is a link to elsewhere: nothing changed, what to do.
std::string ReachedThroughLink(const std::filesystem::path& entry);
// What stands where a directory or a log file of the set belongs, as kind (AFile(), ADirectory()
// …), and what to do.
std::string NotADirectoryInTheWay(const std::filesystem::path& directory, std::string_view kind);
std::string NotAFileInTheWay(const std::filesystem::path& file, std::string_view kind);
// Said after a refusal before the first change.
std::string NothingChangedYet();
// The start directory lacks room for a backup (and the set), in bytes.
std::string NoRoomForBackup(const std::filesystem::path& directory, std::uintmax_t needed,
                            std::uintmax_t available);

// One marked picture; the run goes on with the next.
std::string PictureNotFound(std::string_view name);
// A marked entry that is a directory, a FIFO or a device: kind says which (ADirectory() …).
std::string PictureNotAFile(std::string_view name, std::string_view kind);
std::string PictureTooLarge(std::string_view name);
// cause may be empty.
std::string PictureUnreadable(std::string_view name, std::string_view cause = {});
std::string SourceChangedDuringRun(std::string_view name);
// A picture the radio cannot show (PictureFault): it stays where it is.
std::string PictureRefused(std::string_view name, std::string_view cause);

// Why a picture cannot be shrunk or shown: the cause after PictureUnreadable or PictureRefused.
std::string PictureEmpty();
std::string NotAJpeg();
std::string JpegDamaged();
std::string JpegTruncated();
std::string JpegUndecodable();

// The set's limits.
std::string TooManyMarked();
std::string NoRoomLeftInSet(int placed, int maxPictures);

// An earlier set moved out of PHOTO, and the log files that described it saved (none: no line);
// with no files, what QSOLOG held alone (LogDirectoryKept).
std::string EarlierSetMoved(int files, const std::filesystem::path& directory, int logFiles = 0,
                            const std::filesystem::path& logDirectory = {});

// What stood in QSOLOG, saved before the new log set replaces its log files, when no earlier set
// in PHOTO was set aside with it.
std::string LogDirectoryKept(int entries, const std::filesystem::path& directory);
// A run that placed pictures failed before the log set was written: the right button goes on.
std::string PicturesInPhotoLogSetMissing(int pictures);

// The call sign, shown between quotes.
std::string CallSignNotUtf8();
std::string CallSignHoldsControl(std::string_view shownCallSign);
std::string CallSignHoldsLacking(std::string_view shownCallSign, std::string_view character);
std::string CallSignTooLong(std::string_view shownCallSign);

// Why the settings file is left as it is, or why a value cannot be stored in it: the cause after
// kCannotReadSettings or kCannotWriteSettings. key is the entry's name, e.g. "Karte".
std::string SettingsNotARegularFile();
std::string SettingsIsALink();
std::string SettingsTooLarge(std::uintmax_t mostMiB);
std::string SettingsValueBreaksLines(std::string_view key);
std::string SettingsValueNotStorable(std::string_view key);

// Shrinking: the progress line as picture k of n is begun.
std::string Shrinking(std::size_t k, std::size_t n, std::string_view name);

// The card.
std::string CardProgress(std::string_view fileInSet);
std::string CardNotReachable(const std::filesystem::path& card);
std::string CardNoLongerReachable(const std::filesystem::path& card);
// The card's path is a folder but no drive: the card is not in its reader, or not mounted.
std::string CardIsOnlyAFolder(const std::filesystem::path& card);
// Another card than the one the user agreed to stands at the card's path now.
std::string CardExchanged(const std::filesystem::path& card);
std::string CardIsThePictureDirectory(const std::filesystem::path& card);
std::string CardTooSmall(const std::filesystem::path& card, std::uintmax_t needed,
                         std::uintmax_t available);
std::string CardDirectoryIsStart(const std::filesystem::path& card,
                                 const std::filesystem::path& directory);
std::string CardDirectoryHolds(const std::filesystem::path& card,
                               const std::filesystem::path& directory,
                               const std::filesystem::path& guarded);
std::string CardDirectoryLiesIn(const std::filesystem::path& card,
                                const std::filesystem::path& directory,
                                const std::filesystem::path& guarded);
std::string NoCardChosen();
// inPlace: entries standing where the card's PHOTO or QSOLOG belongs (a file named PHOTO, a
// directory named QSOMNG.dat).
std::string ReplaceCardContent(const std::filesystem::path& card, int pictures, int others,
                               int logFiles, int newPictures, int inPlace = 0);
// What the card held when the user was asked has changed since.
std::string CardChangedSinceQuestion(const std::filesystem::path& card);
std::string CardUnchanged();
std::string IncompleteBackupRemoved();
std::string CardHeldNothing();
std::string CardBackupIn(const std::vector<std::filesystem::path>& backups);
std::string CardWritten(int pictures, int logFiles, const std::filesystem::path& card);
std::string CardEarlierContentIn(const std::vector<std::filesystem::path>& backups);
std::string SetCompleteTryCardAgain();

// Lists in boxes and windows: at most kScreenful lines, then one that says how many more. A list
// of kScreenful + 1 lines is shown whole.
inline constexpr std::size_t kScreenful = 20;
std::vector<std::string> AScreenfulOf(const std::vector<std::string>& lines,
                                      std::size_t most = kScreenful);
std::string AndMore(std::size_t more);  // "… und 468 weitere"

// What an entry of a card is, as the check names it: "eine Datei" and so on.
std::string AFile();
std::string ADirectory();
std::string ALink();
std::string AFifo();
std::string ASpecialFile();
// The kind of an entry in words: AFile(), ADirectory(), ALink(), AFifo() or ASpecialFile().
std::string KindInWords(std::filesystem::file_type type);

// The card check. entry is a file's place in the set, e.g. "PHOTO/x.jpg"; each finding names it
// and says what the radio will do. kind is one of the names above.
std::string CheckSummary(int pictures, int logFiles, int findings);
std::string CheckUnreadable(std::string_view errorText);
// PHOTO or QSOLOG is no directory; byHand when PICTRA cannot back it up.
std::string CheckNotADirectory(std::string_view entry, std::string_view kind, bool byHand);
std::string CheckLogFileMissing(std::string_view entry);
std::string CheckLogFileNotAFile(std::string_view entry, std::string_view kind, bool byHand);
// One finding for a log file that is not what the radio writes: "<entry> ist beschädigt: " and
// what makes it so, in words (the parts below); the fields that differ go below it as details.
std::string CheckLogFileDamaged(std::string_view entry, const std::vector<std::string>& what);
std::string LogSizeInstead(std::uintmax_t size, std::uintmax_t expected);
std::string LogSizeForCount(std::uintmax_t size, std::size_t entrySize, std::size_t count,
                            std::string_view countEntry);
std::string LogSizeNoMultiple(std::uintmax_t size, std::size_t entrySize);
std::string LogTooManyEntries(std::uintmax_t size, std::uintmax_t entries);
std::string ManagementDiffers();
std::string ManagementNextNumber(int count, int nextNumber);
std::string ManagementTooManyPictures(int count);
// differing of the read entries differ from the layout; whole counts the file's entries, of
// which only those in the first bytesRead bytes were read.
std::string EntriesDiffer(std::size_t differing, std::size_t read, std::uintmax_t whole,
                          std::uintmax_t bytesRead);
// Details: one entry's fields that differ.
std::string IndexEntryDiffers(int number, int flag, std::uint32_t offset, std::uint32_t expected);
std::string RecordDiffers(int number, const std::vector<std::string>& differences);
std::string ManagementFieldDiffers(const std::vector<std::string>& differences);
// A record names a picture that PHOTO lacks; kind: what stands under that name instead, if any.
std::string CheckPictureMissing(std::string_view logEntry, int number,
                                std::string_view pictureEntry, std::string_view kind = {});
std::string CheckPictureEmpty(std::string_view entry);
std::string CheckPictureTooLarge(std::string_view entry, std::uintmax_t size,
                                 std::uintmax_t largest);
std::string CheckPictureDamaged(std::string_view entry, std::string_view cause);
// Pictures named as a set names them that no sound log file describes; rewritable when new log
// files for them mend it.
std::string CheckSetPicturesNotDescribed(int pictures, bool rewritable);
std::string CheckUnnamedFile(std::string_view entry, std::string_view logEntry);
// A file that no set names, while the log files cannot tell which names they hold.
std::string CheckFileOfNoSet(std::string_view entry);
std::string CheckDirectoryInPhoto(std::string_view entry);
std::string CheckNoPictureFile(std::string_view entry, std::string_view kind);
std::string CheckCannotBeBackedUp(std::string_view entry, std::string_view kind);
std::string CheckLeftoverTemporary(std::string_view entry);
std::string JpegUnreadable(const std::error_code& cause);
// What the mend leaves, and what it did.
std::string CheckNeedsNewSet();
// The same for the start directory, where no card is needed for it.
std::string CheckNeedsNewSetHere();
// The start directory's remedy while this window makes a set there: what stands in the way goes
// by hand, and the right button goes on.
std::string SetInProgressGoesOn();
std::string NothingToMend();
std::string MendQuestion(const std::vector<std::string>& entries,
                         const std::filesystem::path& root);
// moved: the entries backed up and removed; skipped: "entry: why" for each left in place.
std::string Mended(const std::vector<std::string>& moved, const std::vector<std::string>& skipped,
                   const std::filesystem::path& root, const std::filesystem::path& backup);
std::string KindCannotBeBackedUp(const std::filesystem::path& path, std::string_view kind);
std::string MendBackupIn(const std::filesystem::path& backup);
std::string MendRefusedThroughLink(const std::filesystem::path& directory);
// New log files for the pictures first to last (count of them) in PHOTO.
std::string CheckRewriteLogFiles(int count, std::string_view first, std::string_view last);
std::string RewriteQuestion(const std::filesystem::path& root, int count, std::string_view first,
                            std::string_view last, std::string_view callSign);
std::string LogFilesRewritten(const std::filesystem::path& root, int count,
                              const std::filesystem::path& backup);
std::string NothingToRewrite();
std::string CardAsTheRadioReadsIt(std::string_view summary);
std::string CardNotCheckedAfterWrite(std::string_view cause);
std::string NoCardToCheck();
std::string MendWithheldDuringSet();
std::string NoSetFound();
std::string NoFinding();

// An unfinished set in PHOTO at the first run: continue it, or set it aside.
std::string ContinueUnfinishedSet(int pictures);
// Marked pictures that a continued set holds already: one line each, from MoveCompleted (the
// source is removed) or ShrunkOriginalPassedOver (the original stays).
std::string AlreadyInContinuedSet(const std::vector<std::string>& lines);
std::string MoveCompleted(std::string_view name, std::string_view pictureName);
std::string ShrunkOriginalPassedOver(std::string_view name, std::string_view pictureName);
// A complete set in PHOTO and QSOLOG at the first run, not on the card: write it there first.
std::string WriteCompleteSetToCard(int pictures, const std::filesystem::path& card);
// The same when pictures are marked: names them and says what each answer does with them.
std::string WriteCompleteSetToCard(int pictures, const std::filesystem::path& card,
                                   const std::vector<std::string>& marked);

// A number with its digits grouped as the language writes large numbers: "1.204.224".
std::string Grouped(std::uintmax_t number);

// A card the radio has used.
// What is wrong with QSOPCTDIR.dat when records of the set's read name no picture, and the
// detail for one of them (its name field as CardSetReader tells it).
std::string RecordsNameNoPicture(std::size_t records, std::size_t read);
std::string RecordNamesNoPicture(int number, std::string_view nameField);
// QSOMNG.dat's count against the other two files' and PHOTO's, which agree.
std::string ManagementCountAgainstOthers(int count, std::string_view index, std::string_view log,
                                         std::size_t others);
// New log files that keep kept pictures' records and give fresh ones new records with callSign;
// RewriteQuestion when kept is 0.
std::string RewriteQuestionKeeping(const std::filesystem::path& root, int kept, int fresh,
                                   std::string_view first, std::string_view last,
                                   std::string_view callSign);
// The hint when new log files for first to last keep kept pictures' records and give fresh ones
// new records; CheckRewriteLogFiles when kept is 0.
std::string CheckRewriteKeepingRecords(int kept, int fresh, std::string_view first,
                                       std::string_view last);
// The separator, a date and the column names of Bilder.csv, in the user's language.
std::string CsvSeparator();
std::string CsvDate(int year, int month, int day);
std::vector<std::string> CsvColumns();
// The box after "Bilder holen": copied into directory (none when it is empty), alreadyHeld by an
// earlier fetch, leftOut "entry: why" each.
std::string PicturesFetched(const std::filesystem::path& card, int copied,
                            const std::filesystem::path& directory, int alreadyHeld,
                            const std::vector<std::string>& leftOut);
std::string FetchIncompleteRemoved(const std::filesystem::path& directory);
// The sentence in the question before a card write: received pictures and their call signs.
std::string ReceivedOnCard(int pictures, const std::vector<std::string>& callSigns);
std::string FetchFirstQuestion(const std::filesystem::path& card, int pictures,
                               const std::vector<std::string>& callSigns);

// The command line.
std::string UnknownOption(std::string_view option);
std::string TooManyFolders();
std::string NoSuchFolder(const std::filesystem::path& folder);
std::string NotAFolder(const std::filesystem::path& file);
std::string NoCurrentFolder(const std::error_code& cause);
std::string Usage();

// The text for the user of an error that ended a step: a PictraError's own text; for the
// standard library's errors, whose texts are not the user's, one of the table's, and their own text
// goes to standard error (TraceError).
std::string TextForUser(const std::exception& error);

}  // namespace pictra::msg
