#include "session/RunSession.h"

#include <algorithm>
#include <exception>

#include "base/PictraError.h"
#include "card/CardCheck.h"
#include "card/CardConflict.h"
#include "card/CardSet.h"
#include "card/CardWriter.h"
#include "disk/DiskFiles.h"
#include "logset/CallSign.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "text/Messages.h"
#include "transfer/EarlierSet.h"

namespace pictra {

namespace fs = std::filesystem;

std::tm LocalNow() {
  return platform::LocalTime(std::time(nullptr));
}

RunSession::RunSession(fs::path startDirectory, Reporter& reporter, PictureShrinker* shrinker,
                       std::function<std::tm()> clock, PictureDamage damage)
    : startDirectory_(std::move(startDirectory)),
      reporter_(reporter),
      shrinker_(shrinker),
      clock_(std::move(clock)),
      damage_(std::move(damage)) {}

void RunSession::RemoveLeftovers() {
  // In the start directory only the settings file is ever staged, and that directory may hold a
  // great many pictures: it is not read for this.
  RemoveLeftoverTemporaries(startDirectory_ / kPictureDirectory);
  RemoveLeftoverTemporaries(startDirectory_ / kLogDirectory);
  RemoveLeftoverTemporaryOf(startDirectory_ / kSettingsFileName);
}

const std::string& RunSession::LoadCallSign() {
  callSign_ = pictra::LoadCallSign(startDirectory_);
  return callSign_;
}

SessionOptions RunSession::LoadOptions() const {
  return {LoadShrinkOption(startDirectory_), LoadCardSetting(startDirectory_)};
}

std::optional<std::string> RunSession::CardRefusal(const fs::path& cardRoot) const {
  return CardConflict(startDirectory_, cardRoot);
}

RunEnd RunSession::Run(const RunRequest& request) {
  if (cardPending_) {
    // The set in the start directory is complete: only the card is left to write.
    SaveSettings(request);
    if (request.cardTicked && request.card) WriteToCard(*request.card);
    return RunEnd::kClose;
  }
  if (std::count(request.marked.begin(), request.marked.end(), true) > kMaxPictures) {
    reporter_.ShowError(msg::TooManyMarked());
    return RunEnd::kClose;
  }
  if (CardRefused(request)) return RunEnd::kStayOpen;
  AskAboutAnUnfinishedSet();
  if (!HasRoomFor(placed_, startDirectory_, request.entries, request.marked)) {
    reporter_.ShowError(msg::NoRoomLeftInSet(placed_.pictureCount, kMaxPictures));
    return RunEnd::kStayOpen;
  }
  CallSignBytes(request.callSign);  // a call sign the log records cannot hold moves nothing
  // A settings file the run may not replace, or a value it cannot hold, moves nothing either.
  CheckSettingsWritable(startDirectory_, {request.callSign, request.shrink, request.shrinkChanged,
                                          request.cardSettingChanged});
  if (!CardMayBeReplaced(request)) return RunEnd::kStayOpen;

  SetAsideEarlierSetOnce();
  if (!request.entries.empty()) {
    TransferPictures(request.entries, request.marked, startDirectory_, placed_, reporter_,
                     request.shrink ? shrinker_ : nullptr);
  }

  callSign_ = request.callSign;
  SaveSettings(request);

  // The set holds at most kMaxPictures: TransferPictures refuses more (HasRoomFor).
  const std::tm now = clock_();
  WriteLogSet(startDirectory_, callSign_, placed_.pictureCount,
              {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday});
  if (request.cardTicked && request.card) WriteToCard(*request.card);
  return RunEnd::kClose;
}

// A ticked card that is missing or overlaps the start directory: nothing may start.
bool RunSession::CardRefused(const RunRequest& request) {
  if (!request.cardTicked) return false;
  if (!request.card) {
    reporter_.ShowError(msg::NoCardChosen());
    return true;
  }
  if (const auto conflict = CardRefusal(*request.card)) {
    reporter_.ShowError(*conflict);
    return true;
  }
  return false;
}

// What a run that failed or was cut off left in PHOTO: pictures 1..k and no log set for them.
// Continuing it is the default, so that Enter drops no picture out of the set.
void RunSession::AskAboutAnUnfinishedSet() {
  if (earlierSetAside_ || unfinishedSetAsked_) return;
  unfinishedSetAsked_ = true;
  const int unfinished = UnfinishedSetIn(startDirectory_);
  if (unfinished > 0 && reporter_.Ask(msg::ContinueUnfinishedSet(unfinished), true)) {
    placed_.pictureCount = unfinished;
    earlierSetAside_ = true;  // PHOTO holds this process's set
  }
}

// A card that holds pictures or log files is replaced only when the user says so.
bool RunSession::CardMayBeReplaced(const RunRequest& request) {
  if (!request.cardTicked || !request.card) return true;
  const CardHolding held = CardHoldingOf(*request.card);
  if (held.Empty()) return true;
  const int newPictures = placed_.pictureCount + PicturesToPlace(placed_, startDirectory_,
                                                                 request.entries, request.marked);
  return reporter_.Ask(msg::ReplaceCardContent(*request.card, held.pictures, held.others,
                                               held.logFiles, newPictures),
                       false);
}

// One process makes one card set: what stands in PHOTO before its first run is set aside.
void RunSession::SetAsideEarlierSetOnce() {
  if (earlierSetAside_) return;
  const SetAside setAside = SetAsideEarlierSet(startDirectory_, clock_());
  earlierSetAside_ = true;
  if (setAside.files > 0) {
    reporter_.ShowInformation(msg::EarlierSetMoved(setAside.files, setAside.directory));
  }
}

void RunSession::SaveSettings(const RunRequest& request) {
  SaveRunSettings(startDirectory_,
                  {callSign_, request.shrink, request.shrinkChanged, request.cardSettingChanged});
}

namespace {

// The card as the radio will read it: the check's summary, and what it found. The set is written
// and read back by now, so a check that fails says so and takes nothing from that.
std::string CheckedAfterWrite(const fs::path& card, const PictureDamage& damage) {
  try {
    const CardCheck check = CheckCardSet(card, damage);
    std::string text = msg::CardAsTheRadioReadsIt(check.Summary());
    for (const Finding& finding : check.findings) text += "\n" + finding.text;
    return text;
  } catch (const std::exception& error) {
    return msg::CardNotCheckedAfterWrite(msg::TextForUser(error));
  }
}

}  // namespace

void RunSession::WriteToCard(const fs::path& card) {
  if (card != cardTried_) cardBackups_.clear();  // those backups are of another card
  cardTried_ = card;
  CardReport report;
  report.backups = cardBackups_;
  cardPending_ = true;
  // Whatever ends the write, the backups it made are kept for the next try's message.
  try {
    WriteSetToCard(startDirectory_, card, placed_.pictureCount, clock_(), reporter_, report);
  } catch (const std::exception& error) {
    cardBackups_ = report.backups;
    throw PictraError(msg::TextForUser(error) + "\n" + msg::SetCompleteTryCardAgain());
  } catch (...) {
    cardBackups_ = report.backups;
    throw;
  }
  cardPending_ = false;
  reporter_.ShowInformation(msg::CardWritten(report.pictures, report.logFiles, card) + "\n" +
                            (report.backups.empty() ? msg::CardHeldNothing()
                                                    : msg::CardEarlierContentIn(report.backups)) +
                            "\n" + CheckedAfterWrite(card, damage_));
}

}  // namespace pictra
