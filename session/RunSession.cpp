#include "RunSession.h"

#include <algorithm>

#include "CallSign.h"
#include "CardWriter.h"
#include "DiskFiles.h"
#include "EarlierSet.h"
#include "LogSetWriter.h"
#include "Messages.h"
#include "PictureName.h"
#include "Platform.h"
#include "SetNames.h"
#include "SettingsFile.h"

namespace pictra {

namespace fs = std::filesystem;

std::tm LocalNow() {
  return platform::LocalTime(std::time(nullptr));
}

RunSession::RunSession(fs::path startDirectory, Reporter& reporter, PictureShrinker* shrinker,
                       std::function<std::tm()> clock)
    : startDirectory_(std::move(startDirectory)),
      reporter_(reporter),
      shrinker_(shrinker),
      clock_(std::move(clock)) {}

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

RunEnd RunSession::Run(const RunRequest& request) {
  if (cardPending_) {
    // The set in the start directory is complete: only the card is left to write.
    if (request.card) WriteToCard(*request.card);
    return RunEnd::kClose;
  }
  if (std::count(request.marked.begin(), request.marked.end(), true) > kMaxPictures) {
    reporter_.ShowError(msg::TooManyMarked());
    return RunEnd::kClose;
  }
  if (!HasRoomFor(placed_, startDirectory_, request.entries, request.marked)) {
    reporter_.ShowError(msg::NoRoomLeftInSet(placed_.pictureCount, kMaxPictures));
    return RunEnd::kStayOpen;
  }
  CallSignBytes(request.callSign);  // a call sign the log records cannot hold moves nothing

  SetAsideEarlierSetOnce();
  if (!request.entries.empty()) {
    TransferPictures(request.entries, request.marked, startDirectory_, placed_, reporter_,
                     request.shrink ? shrinker_ : nullptr);
  }

  callSign_ = request.callSign;
  SaveRunSettings(startDirectory_,
                  {callSign_, request.shrink, request.shrinkChanged, request.cardSettingChanged});

  const std::tm now = clock_();
  const Date today{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
  if (WriteLogSet(startDirectory_, callSign_, placed_.pictureCount, today) ==
      LogSetOutcome::kTooManyPictures) {
    reporter_.ShowInformation(msg::MaximumExceeded());
    return RunEnd::kClose;
  }
  if (request.card) WriteToCard(*request.card);
  return RunEnd::kClose;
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

void RunSession::WriteToCard(const fs::path& card) {
  cardPending_ = true;
  const CardReport report =
      WriteSetToCard(startDirectory_, card, placed_.pictureCount, clock_(), reporter_);
  cardPending_ = false;
  reporter_.ShowInformation(
      msg::CardWritten(report.pictures, report.logFiles, card) + "\n" +
      (report.backup.empty() ? msg::CardHeldNothing() : msg::CardEarlierContentIn(report.backup)));
}

}  // namespace pictra
