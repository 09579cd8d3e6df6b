#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Reporter.h"
#include "card/CardCheck.h"
#include "card/CardWriter.h"
#include "card/PictureFetch.h"
#include "transfer/TransferPictures.h"

namespace pictra {

// What the user asks of one run: the picture list as it stands, the call sign as typed, and the
// options of the window.
struct RunRequest {
  std::vector<std::string> entries;  // the list's file names, in list order
  std::vector<bool> marked;          // one mark for each entry
  std::string callSign;              // as typed
  bool shrink = false;               // shrink pictures that are too large instead of refusing them
  bool shrinkChanged = false;        // the user changed the shrink option in this process
  bool cardTicked = false;           // "Auf SD-Karte schreiben:" is ticked
  // The SD card chosen to write the set to; none when the box is not ticked or no card is chosen.
  std::optional<std::filesystem::path> card = std::nullopt;
  // What the settings file is to keep of the card choice (its root, or empty for none), when the
  // user changed it in this process.
  std::optional<std::string> cardSettingChanged = std::nullopt;
};

// How a run that threw nothing ended.
enum class RunEnd {
  kClose,     // the run is over (done, or refused in a way that ends the program): close the window
  kStayOpen,  // a box said why the run did not start: the window stays open for another
};

// The local time now; the clock of a session unless a test pins one.
std::tm LocalNow();

// The options the settings file keeps, as the window shows them at start.
struct SessionOptions {
  bool shrink = false;  // shrink pictures that are too large
  std::string card;     // the SD card's root (UTF-8); empty when writing to a card is off
};

// Where the set of a process stands between its runs. One process makes one card set.
enum class SetState {
  // No run has placed a picture yet: what PHOTO holds is an earlier set, still to be continued,
  // written onto the card, or set aside.
  kFresh,
  // PHOTO holds this process's set: continued, or begun after the earlier one was set aside. Each
  // run adds its pictures and writes the log set for the whole set.
  kSetInProgress,
  // The set is complete here, its log set written; its card write is left to do (it failed, or
  // the user chose to write a complete set found at the first run). A run only writes the card.
  kCardPending,
};

// One PICTRA process's runs in one start directory. It carries from run to run what a run that
// failed part-way leaves for the next: the set placed in PHOTO so far and where it stands
// (SetState). It asks and tells through one Reporter.
class RunSession {
 public:
  // shrinker shrinks pictures that are too large when a run asks for it; clock dates backups and
  // the log records; damage adds to the picture rule (PictureFault) what the structure check
  // cannot find (the window's full decode, the same as its card check's): the transfer refuses
  // what it finds, and the check of the card after its write reports it; cardVolumes tells
  // whether a card's path is a drive, and which.
  RunSession(std::filesystem::path startDirectory, Reporter& reporter,
             PictureShrinker* shrinker = nullptr, std::function<std::tm()> clock = LocalNow,
             PictureDamage damage = {}, CardVolumes cardVolumes = platform::DriveAt);

  // Takes care of what a process cut off at any point left behind (TidyAfterCutOff): completes
  // whole pictures of the set's record, removes the temporary files in PHOTO and QSOLOG and the
  // settings file's and the record's, but moves aside those of the same bytes as their files,
  // and finishes unfinished backups. An information box says what needs saying.
  void RemoveLeftovers();

  // The call sign kept in the settings file, which is created with the default call sign on first
  // start; it becomes the session's call sign. Throws PictraError when the file cannot be created.
  const std::string& LoadCallSign();

  // The shrink option and the card kept in the settings file.
  SessionOptions LoadOptions() const;

  // Why the card at cardRoot may not be chosen, written or checked from this start directory (see
  // CardConflict); nullopt when it may.
  std::optional<Message> CardRefusal(const std::filesystem::path& cardRoot) const;

  // Why no card is there to write or check at cardRoot, no drive being mounted there: the path
  // cannot be reached, or it is only a folder (CardNotThere); nullopt when a card is in place.
  std::optional<Message> CardAbsence(const std::filesystem::path& cardRoot) const;
  bool CardInPlace(const std::filesystem::path& cardRoot) const {
    return !CardAbsence(cardRoot).has_value();
  }

  // One run. Its steps depend on where the session's set stands (SetState):
  //   fresh or a set in progress, in this order:
  //    1. more than 30 marked: an error box, and the window closes;
  //   1a. a link standing as PHOTO or QSOLOG (also one to the card's), or anything else in the
  //       way of the set in the start directory (CheckSetPlaces), is refused before anything
  //       moves;
  //    2. the card ticked but none chosen, a card that overlaps the start directory, or one that
  //       is not there (no drive mounted at its path): an error box, and the window stays open;
  //    3. fresh, with a card: when PHOTO and QSOLOG hold a complete set that the card does not
  //       hold byte for byte (a run cut off between its log set and its card write, or a set
  //       written to another card): a question whether to write that set onto the card (Ja, the
  //       default: it becomes this process's set, its card write pending, and the run goes on as
  //       the retry below; pictures marked are named in the question and not used, and the
  //       window stays open for them) or to go on, which sets it aside; asked once;
  //    4. fresh, when PHOTO holds an unfinished set: a question whether to continue it (Ja, the
  //       default; its record, or its pictures' bytes, tell which marked files it holds already)
  //       or set it aside; asked once;
  //    5. more marked than the set has room for: an error box, and the window stays open;
  //    6. a call sign the log records cannot hold is refused before anything moves, and so is a
  //       settings file the run may not replace or a value it cannot hold;
  //    7. the marked pictures are read and checked, and shrunk when the run asks for it
  //       (AcceptPictures): boxes name those refused, in list order;
  //   7a. a start directory without room for what the run backs up there (PHOTO and QSOLOG when
  //       it sets them aside, what the card holds) is refused with the room needed and free;
  //    8. the card checked again (CardApproved): one that is not there, whose PHOTO or QSOLOG is
  //       a link, or that cannot be written is refused with an error box; one that holds pictures,
  //       log files or anything in the place of PHOTO or QSOLOG other than the files this process
  //       wrote there itself: a question whether to replace them with the set as it will be, step
  //       7's pictures after the set's (Nein, the default, starts nothing). When some of its
  //       pictures were received from other stations, a question before it names how many and
  //       their call signs and offers to fetch them first (Ja, the default: they go into
  //       Karte-Bilder-… as CardCheckSession::FetchPictures puts them, and a fetch that fails
  //       starts nothing), and the replace question names them too. A card pulled, exchanged or
  //       written to while the question is open is asked about anew; what the question described
  //       (CardListing) is what the write must find;
  //    9. fresh: what stands in PHOTO and is not continued is set aside, and what QSOLOG holds is
  //       kept, whatever PHOTO holds (an information box says where); the set is in progress from
  //       here on;
  //   10. the accepted pictures move into PHOTO after those the set holds already (PlacePictures);
  //       marked files a continued set holds already complete their moves instead, and an
  //       information box says which;
  //   11. the call sign and the options are saved;
  //   12. the log set for the whole set is written into QSOLOG, and the set's record removed; when
  //       this or step 11 fails, the box says that the pictures are in PHOTO and that the next
  //       run goes on;
  //   13. with a card chosen, the card write (WriteToCard): its card write is pending until it
  //       succeeds. The set goes onto the card (another card than the one step 8 asked about,
  //       pushed in since, or the same one written to since, is asked about first), and an
  //       information box says what went where and what a check of the card, read as the radio
  //       reads it and with the session's decode (as CardCheckSession checks), finds; when the
  //       write fails, the box says that the set here is complete and how to try again.
  //   the card write pending, the retry: the options are saved, and only the card is written
  //   again after steps 2 and 8 for it (or nothing, when the box is no longer ticked).
  // A step that fails throws (PictraError with the text for the user, as a rule): the run ends
  // there, what was done stays, and the session keeps what the next run needs. A stop the
  // reporter asks for throws WorkStopped at the next safe point: while the pictures are read
  // (6a), right before step 8, between the pictures of step 9 (the set stays unfinished, and
  // the next run continues it), and before and during the card's backup in step 12 (a backup
  // begun is removed, the card unchanged, and the next run writes the card); the card's set, once
  // being replaced, is written to its end.
  RunEnd Run(const RunRequest& request);

  // The program-wide values: the start directory, the call sign of the last load or run, and the
  // number of pictures in the set.
  const std::filesystem::path& StartDirectory() const { return startDirectory_; }
  const std::string& CallSign() const { return callSign_; }
  int PictureCount() const { return placed_.pictureCount; }

 private:
  RunEnd RetryCardWrite(const RunRequest& request);
  bool CardRefused(const RunRequest& request);
  bool CompleteSetGoesToCard(const RunRequest& request);
  void AskAboutAnUnfinishedSet();
  bool CardMayBeReplaced(const RunRequest& request, int setSize);
  bool CardMayBeReplaced(const std::filesystem::path& card, int newPictures);
  // changed: what the card held has changed since the user was asked, which the question says.
  bool CardApproved(const std::filesystem::path& card, int newPictures, bool changed = false);
  bool FetchedFirst(const std::filesystem::path& card, const ReceivedPictures& received);
  void CheckRoomForBackups(const RunRequest& request, const Acceptance& acceptance);
  CardReport& ReportOf(const platform::VolumeId& volume);
  void SetAsideEarlierSetOnce();
  void SaveSettings(const RunRequest& request);
  void WriteToCard(const std::filesystem::path& card);

  const std::filesystem::path startDirectory_;
  Reporter& reporter_;
  PictureShrinker* shrinker_;
  std::function<std::tm()> clock_;
  PictureDamage damage_;
  CardVolumes cardVolumes_;

  std::string callSign_;
  PhotoSet placed_;  // the set this process placed in PHOTO
  SetState state_ = SetState::kFresh;
  // The questions of a fresh session, each asked once: whether to continue an unfinished set,
  // whether to write a complete set found here onto the card.
  bool unfinishedSetAsked_ = false;
  bool completeSetOffered_ = false;
  // The card whose replacement this run's question (or its empty set) allowed.
  std::optional<platform::VolumeId> approved_;
  // What the approved card held in PHOTO and QSOLOG as the question described it (CardListing).
  std::vector<ListedEntry> approvedListing_;
  std::vector<CardReport> cards_;  // what this process did to each card it wrote, by volume
};

}  // namespace pictra
