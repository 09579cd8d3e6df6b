#include "session/RunSession.h"

#include <algorithm>
#include <exception>

#include "base/PictraError.h"
#include "card/CardCheck.h"
#include "card/CardConflict.h"
#include "card/CardSet.h"
#include "card/CardSetReader.h"
#include "card/CardWriter.h"
#include "card/PictureFetch.h"
#include "disk/DiskFiles.h"
#include "logset/CallSign.h"
#include "logset/LogLayouts.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"
#include "transfer/EarlierSet.h"
#include "transfer/Leftovers.h"
#include "transfer/SetPlaces.h"
#include "transfer/SetRecord.h"

namespace pictra {

namespace fs = std::filesystem;

std::tm LocalNow() {
  return platform::LocalTime(std::time(nullptr));
}

RunSession::RunSession(fs::path startDirectory, Reporter& reporter, PictureShrinker* shrinker,
                       std::function<std::tm()> clock, PictureDamage damage,
                       CardVolumes cardVolumes)
    : startDirectory_(std::move(startDirectory)),
      reporter_(reporter),
      shrinker_(shrinker),
      clock_(std::move(clock)),
      damage_(std::move(damage)),
      cardVolumes_(std::move(cardVolumes)) {
  placed_.keepRecord = true;
}

void RunSession::RemoveLeftovers() {
  // In the start directory only the settings file and the set's record are ever staged.
  std::vector<Message> notes =
      TidyAfterCutOff(startDirectory_, clock_(),
                      {startDirectory_ / kSettingsFileName, startDirectory_ / kSetRecordFile});
  if (!notes.empty()) reporter_.ShowInformation(Message::Joined(std::move(notes), "\n\n"));
}

const std::string& RunSession::LoadCallSign() {
  callSign_ = pictra::LoadCallSign(startDirectory_);
  return callSign_;
}

SessionOptions RunSession::LoadOptions() const {
  return {LoadShrinkOption(startDirectory_), LoadCardSetting(startDirectory_)};
}

namespace {

// Whether path is directory or lies in it, both as the file system resolves them.
bool WithinDirectory(const fs::path& path, const fs::path& directory) {
  std::error_code error;
  const fs::path inner = fs::weakly_canonical(path, error);
  const fs::path outer = error ? fs::path() : fs::weakly_canonical(directory, error);
  if (error) return false;
  const auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

}  // namespace

std::optional<Message> RunSession::CardRefusal(const fs::path& cardRoot) const {
  // The start directory's own PHOTO or QSOLOG (or a folder in them) chosen as the card, and no
  // drive, is said plainly to be no card, rather than how its folders would overlap the set's.
  for (std::string_view name : {kPictureDirectory, kLogDirectory}) {
    if (WithinDirectory(cardRoot, startDirectory_ / name)) {
      if (auto absence = CardAbsence(cardRoot)) return absence;
    }
  }
  return CardConflict(startDirectory_, cardRoot);
}

std::optional<Message> RunSession::CardAbsence(const fs::path& cardRoot) const {
  if (cardVolumes_(cardRoot)) return std::nullopt;
  return CardNotThere(cardRoot);
}

RunEnd RunSession::Run(const RunRequest& request) {
  approved_.reset();
  if (state_ == SetState::kCardPending) return RetryCardWrite(request);
  if (std::count(request.marked.begin(), request.marked.end(), true) > kMaxPictures) {
    reporter_.ShowError(Say(MessageId::kTooManyMarked));
    return RunEnd::kClose;
  }
  // A link, or anything else standing where the set belongs, moves nothing. First: a PHOTO
  // linked to the card's is that link, before it is the card.
  CheckSetPlaces(startDirectory_);
  if (CardRefused(request)) return RunEnd::kStayOpen;
  if (CompleteSetGoesToCard(request)) {
    const RunEnd end = RetryCardWrite(request);
    // The marked pictures were not used: the window stays open for them.
    const bool marked =
        std::find(request.marked.begin(), request.marked.end(), true) != request.marked.end();
    return marked ? RunEnd::kStayOpen : end;
  }
  AskAboutAnUnfinishedSet();
  if (!HasRoomFor(placed_, startDirectory_, request.entries, request.marked)) {
    reporter_.ShowError(Say(MessageId::kNoRoomLeftInSet,
                            {placed_.pictureCount, kMaxPictures - placed_.pictureCount}));
    return RunEnd::kStayOpen;
  }
  CallSignBytes(request.callSign);  // a call sign the log records cannot hold moves nothing
  // A settings file the run may not replace, or a value it cannot hold, moves nothing either.
  CheckSettingsWritable(startDirectory_, {request.callSign, request.shrink, request.shrinkChanged,
                                          request.cardSettingChanged});
  // What will go into PHOTO is known before the card question, which names what the card will
  // hold.
  Acceptance acceptance;
  if (!request.entries.empty()) {
    acceptance = AcceptPictures(request.entries, request.marked, startDirectory_, placed_,
                                reporter_, request.shrink ? shrinker_ : nullptr, damage_);
  }
  const int setSize = placed_.pictureCount + static_cast<int>(acceptance.accepted.size());
  CheckRoomForBackups(request, acceptance);
  if (!CardMayBeReplaced(request, setSize)) return RunEnd::kStayOpen;

  StopPoint(reporter_, Work::kMovingPictures);  // the last point before anything changes
  SetAsideEarlierSetOnce();
  if (!request.entries.empty()) PlacePictures(acceptance, startDirectory_, placed_, reporter_);

  try {
    callSign_ = request.callSign;
    SaveSettings(request);

    // The set holds at most kMaxPictures: the run refused more before any move (HasRoomFor).
    const std::tm now = clock_();
    WriteLogSet(startDirectory_, callSign_, placed_.pictureCount,
                {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday});
  } catch (PictraError& error) {
    // The pictures are in PHOTO: the next run goes on from there.
    if (placed_.pictureCount > 0) {
      error.Add(SayCounted(MessageId::kPicturesInPhotoLogSetMissing, placed_.pictureCount));
    }
    throw;
  }
  RemoveSetRecord(startDirectory_);  // the log set tells the set now
  if (request.cardTicked && request.card) WriteToCard(*request.card);
  return RunEnd::kClose;
}

// The set in the start directory is complete: only the card is left to write, and the card there
// now is asked about as on the first try.
RunEnd RunSession::RetryCardWrite(const RunRequest& request) {
  SaveSettings(request);
  if (!request.cardTicked) return RunEnd::kClose;
  if (CardRefused(request) || !CardMayBeReplaced(*request.card, placed_.pictureCount)) {
    return RunEnd::kStayOpen;
  }
  WriteToCard(*request.card);
  return RunEnd::kClose;
}

// A ticked card that is not chosen, not there or overlaps the start directory: nothing may start.
bool RunSession::CardRefused(const RunRequest& request) {
  if (!request.cardTicked) return false;
  if (!request.card) {
    reporter_.ShowError(Say(MessageId::kNoCardChosen));
    return true;
  }
  if (const auto refusal = CardRefusal(*request.card)) {
    reporter_.ShowError(*refusal);
    return true;
  }
  if (const auto absence = CardAbsence(*request.card)) {
    reporter_.ShowError(*absence);
    return true;
  }
  return false;
}

// What a run that failed or was cut off left in PHOTO: pictures 1..k and no log set for them.
// Continuing it is the default, so that Enter drops no picture out of the set.
void RunSession::AskAboutAnUnfinishedSet() {
  if (state_ != SetState::kFresh || unfinishedSetAsked_) return;
  unfinishedSetAsked_ = true;
  const int unfinished = UnfinishedSetIn(startDirectory_);
  if (unfinished > 0 &&
      reporter_.Ask(SayCounted(MessageId::kContinueUnfinishedSet, unfinished, {unfinished + 1}),
                    true)) {
    // Its record, or the pictures' bytes, tell which marked files it holds already.
    placed_ = ContinuedSet(startDirectory_, unfinished);
    state_ = SetState::kSetInProgress;
  }
}

namespace {

// The count k when the start directory holds a complete set: PHOTO exactly pictures 1..k, and
// QSOLOG's three files describing exactly them, as the radio reads them; 0 otherwise.
int CompleteSetIn(const fs::path& startDirectory) {
  const int count = NumberedPicturesIn(startDirectory);
  if (count == 0 || UnfinishedSetIn(startDirectory) != 0) return 0;  // no log set for them
  const FoundSet set = ReadCardSet(startDirectory);
  const auto pictures = static_cast<std::size_t>(count);
  if (set.logFiles[1].bytes != PictureIndex(count) || set.records.size() != pictures) return 0;
  for (std::size_t i = 0; i < pictures; ++i) {
    const LogRecordFound& record = set.records[i];
    if (record.pictureName != PictureName(static_cast<int>(i + 1)) || !record.differences.empty()) {
      return 0;
    }
  }
  return count;
}

// Whether the card at cardRoot holds the start directory's set of count pictures byte for byte,
// and nothing else of a set.
bool CardHoldsTheSet(const fs::path& cardRoot, const fs::path& startDirectory, int count) {
  try {
    const std::vector<SetEntry> onCard = CardSetOf(cardRoot);
    const std::vector<SetEntry> here = LocalSetOf(startDirectory, count);
    return onCard.size() == here.size() &&
           std::all_of(here.begin(), here.end(), [&](const SetEntry& file) {
             const auto found = std::find_if(
                 onCard.begin(), onCard.end(),
                 [&](const SetEntry& entry) { return SameIgnoringCase(entry.inSet, file.inSet); });
             return found != onCard.end() && SameContent(file.path, found->path);
           });
  } catch (const PictraError&) {
    return false;  // what cannot be read is not the same
  }
}

// The question before a card's set is replaced: what it holds of a set (but for the files this
// process wrote there), and how many pictures it will hold.
Message ReplaceCardContent(const fs::path& card, const CardHolding& held, int newPictures) {
  std::vector<Message> parts;
  if (held.pictures > 0) parts.push_back(SayCounted(MessageId::kPictures, held.pictures));
  if (held.others > 0) parts.push_back(SayCounted(MessageId::kOtherEntriesInPhoto, held.others));
  if (held.logFiles > 0) parts.push_back(SayCounted(MessageId::kLogFiles, held.logFiles));
  if (held.inPlace > 0) {
    parts.push_back(SayCounted(MessageId::kEntriesInPlaceOfDirectories, held.inPlace));
  }
  return SayCounted(MessageId::kReplaceCardContent,
                    held.pictures + held.others + held.logFiles + held.inPlace,
                    {card, Joined(parts), SayCounted(MessageId::kNewPictures, newPictures)});
}

// "A, B und C", at most a screenful of them, then "und N weitere".
Message CallSignsListed(const std::vector<std::string>& callSigns) {
  std::vector<Message> shown = Plain(callSigns);
  if (shown.size() <= kScreenful + 1) return Joined(shown);
  shown.resize(kScreenful);
  shown.push_back(Say(MessageId::kFurtherCallSigns, {callSigns.size() - kScreenful}));
  return Joined(shown);
}

}  // namespace

// A run cut off between the local log set and the card write leaves the complete set here and
// the card as it was. At the first run with a card, before anything is set aside, the user may
// have that set written onto the card (Ja, the default): it becomes this process's set, whose
// card write is left to do.
bool RunSession::CompleteSetGoesToCard(const RunRequest& request) {
  if (completeSetOffered_ || state_ != SetState::kFresh || !request.cardTicked || !request.card) {
    return false;
  }
  completeSetOffered_ = true;
  const int complete = CompleteSetIn(startDirectory_);
  if (complete == 0 || CardHoldsTheSet(*request.card, startDirectory_, complete)) return false;
  // The question names what the user marked, and what each answer does with it.
  std::vector<Message> marked;
  for (std::size_t i = 0; i < request.entries.size() && i < request.marked.size(); ++i) {
    if (request.marked[i]) marked.push_back(Message::Plain(request.entries[i]));
  }
  const Message question =
      marked.empty() ? SayCounted(MessageId::kWriteCompleteSetToCard, complete, {*request.card})
                     : SayCounted(MessageId::kWriteCompleteSetToCardMarked, complete,
                                  {*request.card, Joined(AScreenfulOf(marked))});
  if (!reporter_.Ask(question, true)) {
    return false;
  }
  CallSignBytes(request.callSign);
  CheckSettingsWritable(startDirectory_, {request.callSign, request.shrink, request.shrinkChanged,
                                          request.cardSettingChanged});
  callSign_ = request.callSign;
  placed_.pictureCount = complete;
  state_ = SetState::kCardPending;
  return true;
}

// A card that holds pictures or log files is replaced only when the user says so; the question
// names the setSize pictures the card will hold.
bool RunSession::CardMayBeReplaced(const RunRequest& request, int setSize) {
  if (!request.cardTicked || !request.card) return true;
  return CardMayBeReplaced(*request.card, setSize);
}

// CardApproved, with its refusal in an error box.
bool RunSession::CardMayBeReplaced(const fs::path& card, int newPictures) {
  try {
    return CardApproved(card, newPictures);
  } catch (const PictraError& refusal) {
    reporter_.ShowError(refusal.Whole());
    return false;
  }
}

// Whether the set may go onto card now, as newPictures pictures: a drive is mounted there and can
// be written, and what it holds of a set, but for the files this process wrote there itself, is
// replaced only when the user says so. The card approved is the one the write must find. Throws
// PictraError when no card is there or it cannot be written.
bool RunSession::CardApproved(const fs::path& card, int newPictures, bool changed) {
  for (;;) {
    const std::optional<platform::VolumeId> volume = cardVolumes_(card);
    if (!volume) throw PictraError(CardNotThere(card));
    RefuseLinkedPlaces(card);
    CheckCardWritable(card);
    // What the question describes: the write must find the card so.
    const std::vector<ListedEntry> listing = CardListing(card);
    const CardHolding held = CardHoldingOf(card, ReportOf(*volume).written);
    if (!held.Empty()) {
      // Pictures received from other stations are named, and may be fetched first.
      const ReceivedPictures received = ReceivedPicturesOf(ReadCardSet(card));
      if (received.pictures > 0 && !FetchedFirst(card, received)) return false;
      Message question = ReplaceCardContent(card, held, newPictures);
      if (received.pictures > 0) {
        question = Lines({SayCounted(MessageId::kReceivedOnCard, received.pictures,
                                     {CallSignsListed(received.callSigns)}),
                          question});
      }
      if (changed) question = Lines({Say(MessageId::kCardChangedSinceQuestion, {card}), question});
      if (!reporter_.Ask(question, false)) return false;
      // A card pulled, or another pushed in while the question was open: ask about that one. The
      // same card written to meanwhile: ask about it as it is now, and say why.
      if (cardVolumes_(card) != volume) continue;
      if (CardListing(card) != listing) {
        changed = true;
        continue;
      }
    }
    approved_ = volume;
    approvedListing_ = listing;
    return true;
  }
}

// The question whether to fetch the pictures received from other stations off card before they
// are replaced ("Ja" the default), and the fetch with its box. False when the fetch failed: then
// nothing is replaced.
bool RunSession::FetchedFirst(const fs::path& card, const ReceivedPictures& received) {
  if (!reporter_.Ask(SayCounted(MessageId::kFetchFirstQuestion, received.pictures,
                                {card, CallSignsListed(received.callSigns)}),
                     true)) {
    return true;
  }
  try {
    const PictureFetch fetch =
        FetchCardPictures(card, startDirectory_, clock_(), damage_, &reporter_);
    reporter_.ShowInformation(FetchSummary(fetch, card));
    return true;
  } catch (const WorkStopped&) {
    throw;  // the card untouched; what was fetched stays
  } catch (const std::exception& error) {
    reporter_.ShowError(ErrorMessage(error));
    return false;
  }
}

// What this process did to the card with volume; nothing yet for a card it has not written.
CardReport& RunSession::ReportOf(const platform::VolumeId& volume) {
  for (CardReport& report : cards_) {
    if (report.volume == volume) return report;
  }
  CardReport& report = cards_.emplace_back();
  report.volume = volume;
  return report;
}

// One process makes one card set: what stands in PHOTO before its first run is set aside.
void RunSession::SetAsideEarlierSetOnce() {
  if (state_ != SetState::kFresh) return;
  const SetAside setAside = SetAsideEarlierSet(startDirectory_, clock_(), &reporter_);
  state_ = SetState::kSetInProgress;
  std::vector<Message> lines;
  for (const fs::path& completed : setAside.completed) {
    lines.push_back(BackupCompletedMessage(completed));
  }
  if (setAside.files > 0) {
    // The log files that described it saved, when there were any.
    lines.push_back(SayCounted(MessageId::kEarlierSetMoved, setAside.files, {setAside.directory}));
    if (setAside.logFiles > 0) {
      lines.push_back(
          SayCounted(MessageId::kEarlierLogFilesSaved, setAside.logFiles, {setAside.logDirectory}));
    }
  } else if (setAside.logFiles > 0) {
    // What QSOLOG held alone.
    lines.push_back(
        SayCounted(MessageId::kLogDirectoryKept, setAside.logFiles, {setAside.logDirectory}));
  }
  if (!lines.empty()) reporter_.ShowInformation(Lines(std::move(lines)));
}

// Room in the start directory for what the run backs up there: what PHOTO and QSOLOG hold, when
// it sets them aside, with the new pictures that follow, and what the card holds. Checked before
// the first change.
void RunSession::CheckRoomForBackups(const RunRequest& request, const Acceptance& acceptance) {
  std::uintmax_t pictures = 0;
  for (const AcceptedPicture& picture : acceptance.accepted) pictures += picture.bytes.size();
  std::uintmax_t needed =
      state_ == SetState::kFresh ? BytesForSetAside(startDirectory_, pictures) : 0;
  if (request.cardTicked && request.card) {
    std::vector<SetEntry> toBackUp;
    try {
      const std::optional<platform::VolumeId> volume = cardVolumes_(*request.card);
      for (const SetEntry& entry : CardSetOf(*request.card)) {
        if (!volume || !WrittenHere(entry, ReportOf(*volume).written)) toBackUp.push_back(entry);
      }
    } catch (const PictraError&) {
      // A card that cannot be read is refused by its own check next.
    }
    if (!toBackUp.empty()) needed += BackupSize(startDirectory_, toBackUp);
  }
  if (needed == 0) return;
  try {
    CheckRoomForBackup(startDirectory_, needed);
  } catch (const PictraError& error) {
    throw error.With(Say(MessageId::kNothingChangedYet));
  }
}

void RunSession::SaveSettings(const RunRequest& request) {
  SaveRunSettings(startDirectory_,
                  {callSign_, request.shrink, request.shrinkChanged, request.cardSettingChanged});
}

namespace {

// The card as the radio will read it: the check's summary, and what it found. The set is written
// and read back by now, so a check that fails says so and takes nothing from that.
Message CheckedAfterWrite(const fs::path& card, const PictureDamage& damage) {
  try {
    const CardCheck check = CheckCardSet(card, damage);
    std::vector<Message> lines{Say(MessageId::kCardAsTheRadioReadsIt, {check.Summary()})};
    std::vector<Message> findings;
    for (const Finding& finding : check.findings) findings.push_back(finding.text);
    for (Message& finding : AScreenfulOf(findings)) lines.push_back(std::move(finding));
    return Lines(std::move(lines));
  } catch (const std::exception& error) {
    return Say(MessageId::kCardNotCheckedAfterWrite, {ErrorMessage(error)});
  }
}

}  // namespace

void RunSession::WriteToCard(const fs::path& card) {
  state_ = SetState::kCardPending;
  CardReport* report = nullptr;
  try {
    StopPoint(reporter_, Work::kBackingUpCard);  // the set is complete here, the card untouched
    // Checked again before the first write: the card may have been pulled, or another pushed in,
    // while the pictures moved.
    // So is what it holds: what the question described.
    const bool changed =
        approved_ && cardVolumes_(card) == approved_ && CardListing(card) != approvedListing_;
    if ((!approved_ || cardVolumes_(card) != approved_ || changed) &&
        !CardApproved(card, placed_.pictureCount, changed)) {
      throw PictraError(Say(MessageId::kCardUnchanged));
    }
    report = &ReportOf(*approved_);
    // Whatever ends the write, the report keeps the backups it made and the files it wrote for
    // the next try.
    WriteSetToCard(startDirectory_, card, placed_.pictureCount, clock_(), reporter_, *report,
                   cardVolumes_);
  } catch (const WorkStopped&) {
    throw;  // the card is unchanged; the next run writes it
  } catch (const std::exception& error) {
    throw AsPictraError(error).Add(Say(MessageId::kSetCompleteTryCardAgain));
  }
  state_ = SetState::kSetInProgress;
  reporter_.ShowInformation(Lines(
      {Say(MessageId::kCardWritten, {SayCounted(MessageId::kPictures, report->pictures),
                                     SayCounted(MessageId::kLogFiles, report->logFiles), card}),
       report->backups.empty() ? Say(MessageId::kCardHeldNothing)
                               : Say(MessageId::kCardEarlierContentIn, {Listed(report->backups)}),
       CheckedAfterWrite(card, damage_)}));
}

}  // namespace pictra
