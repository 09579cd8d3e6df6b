#include "session/CheckSession.h"

#include <exception>
#include <system_error>

#include "base/PictraError.h"
#include "card/CardMend.h"
#include "card/KeptRecords.h"
#include "card/PictureFetch.h"
#include "logset/CallSign.h"
#include "logset/PictureName.h"
#include "text/Messages.h"
#include "text/PathText.h"
#include "text/Translation.h"

namespace pictra {

namespace fs = std::filesystem;

CardCheckSession::CardCheckSession(const RunSession& runs, Reporter& reporter, PictureDamage damage,
                                   std::function<std::tm()> clock)
    : runs_(runs), reporter_(reporter), damage_(std::move(damage)), clock_(std::move(clock)) {}

std::optional<CheckedPlace> CardCheckSession::CardToCheck(const std::optional<fs::path>& chosen) {
  if (!chosen) {
    reporter_.ShowError(msg::NoCardToCheck());
    return std::nullopt;
  }
  // A card that overlaps the start directory, or that is not there (no drive mounted at its
  // path), is refused.
  if (const auto refusal = runs_.CardRefusal(*chosen)) {
    reporter_.ShowError(*refusal);
    return std::nullopt;
  }
  if (const auto absence = runs_.CardAbsence(*chosen)) {
    reporter_.ShowError(*absence);
    return std::nullopt;
  }
  return CheckedPlace{CheckedPlace::Kind::kCard, *chosen,
                      Say(MessageId::kCheckedCard, {PathText(*chosen)})};
}

CheckedPlace CardCheckSession::StartDirectoryToCheck() const {
  return {CheckedPlace::Kind::kStartDirectory, runs_.StartDirectory(),
          Say(MessageId::kCheckedDirectory, {PathText(runs_.StartDirectory())})};
}

bool CardCheckSession::MendWithheld(const CheckedPlace& place) const {
  return place.kind == CheckedPlace::Kind::kStartDirectory && runs_.PictureCount() > 0;
}

CheckOutcome CardCheckSession::Check(const CheckedPlace& place) const {
  CheckOutcome outcome;
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    outcome.summary = msg::CardNoLongerReachable(place.root);
    return outcome;
  }
  try {
    outcome.check = CheckCardSet(place.root, damage_);
  } catch (const std::exception& error) {
    outcome.summary = msg::TextForUser(error);
    return outcome;
  }
  const CardCheck& check = *outcome.check;
  outcome.summary = check.Summary();
  std::vector<std::string> texts;
  for (const Finding& finding : check.findings) texts.push_back(finding.text);
  outcome.findings = msg::AScreenfulOf(texts);
  const bool cut = outcome.findings.size() < texts.size();  // the last says how many more
  for (std::size_t i = 0; i < outcome.findings.size(); ++i) {
    const bool more = cut && i + 1 == outcome.findings.size();
    outcome.details.push_back(more ? std::vector<std::string>() : check.findings[i].details);
  }
  if (outcome.findings.empty()) {
    outcome.noFinding =
        check.set.photoPresent || check.set.logPresent ? msg::NoFinding() : msg::NoSetFound();
  }
  const bool mendable = !check.Mendable().empty();
  const bool rewritable = check.rewritable > 0;
  const bool withheld = MendWithheld(place);
  const bool needsNewSet = check.NeedsNewSet();
  if (withheld && (mendable || rewritable || needsNewSet)) {
    // The set this window makes here is its remedy: neither the mend nor a new set.
    outcome.hints.push_back(msg::MendWithheldDuringSet());
    outcome.hints.push_back(msg::SetInProgressGoesOn());
  } else if (rewritable) {
    const int kept = KeptCount(ReadableRecordsOf(check.set, check.rewritable));
    outcome.hints.push_back(msg::CheckRewriteKeepingRecords(
        kept, check.rewritable - kept, PictureName(1), PictureName(check.rewritable)));
  } else if (needsNewSet) {
    outcome.hints.push_back(place.kind == CheckedPlace::Kind::kStartDirectory
                                ? msg::CheckNeedsNewSetHere()
                                : msg::CheckNeedsNewSet());
  }
  outcome.mendOffered = mendable && !withheld;
  outcome.rewriteOffered = rewritable && !withheld;
  return outcome;
}

std::optional<CardCheck> CardCheckSession::CheckBeforeChange(const CheckedPlace& place) {
  if (MendWithheld(place)) {
    reporter_.ShowError(msg::MendWithheldDuringSet());
    return std::nullopt;
  }
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    reporter_.ShowError(msg::CardNoLongerReachable(place.root));
    return std::nullopt;
  }
  return CheckCardSet(place.root, damage_);
}

CheckOutcome CardCheckSession::Mend(const CheckedPlace& place) {
  try {
    const std::optional<CardCheck> check = CheckBeforeChange(place);
    if (!check) return Check(place);
    const std::vector<SetEntry> entries = check->Mendable();
    if (entries.empty()) {
      reporter_.ShowInformation(msg::NothingToMend());
      return Check(place);
    }
    std::vector<std::string> names;
    for (const SetEntry& entry : entries) names.push_back(entry.inSet);
    if (!reporter_.Ask(msg::MendQuestion(names, place.root), false)) return Check(place);
    const CardMend mend = MendCardEntries(place.root, runs_.StartDirectory(), clock_(), entries);
    const std::string text = msg::Mended(mend.moved, mend.skipped, place.root, mend.backup);
    if (mend.skipped.empty()) {
      reporter_.ShowInformation(text);
    } else {
      reporter_.ShowError(text);
    }
  } catch (const std::exception& error) {
    reporter_.ShowError(msg::TextForUser(error));
  }
  return Check(place);
}

CheckOutcome CardCheckSession::RewriteLogFiles(const CheckedPlace& place,
                                               const std::string& callSign) {
  try {
    const std::optional<CardCheck> check = CheckBeforeChange(place);
    if (!check) return Check(place);
    const int count = check->rewritable;
    if (count == 0) {
      reporter_.ShowInformation(msg::NothingToRewrite());
      return Check(place);
    }
    CallSignBytes(callSign);  // a call sign the records cannot hold: said before the question
    const int kept = KeptCount(ReadableRecordsOf(check->set, count));
    if (!reporter_.Ask(msg::RewriteQuestionKeeping(place.root, kept, count - kept, PictureName(1),
                                                   PictureName(count), callSign),
                       false)) {
      return Check(place);
    }
    const fs::path backup =
        pictra::RewriteLogFiles(place.root, runs_.StartDirectory(), clock_(), callSign, count);
    reporter_.ShowInformation(msg::LogFilesRewritten(place.root, count, backup));
  } catch (const std::exception& error) {
    reporter_.ShowError(msg::TextForUser(error));
  }
  return Check(place);
}

void CardCheckSession::FetchPictures(const CheckedPlace& place) {
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    reporter_.ShowError(msg::CardNoLongerReachable(place.root));
    return;
  }
  try {
    const PictureFetch fetch =
        FetchCardPictures(place.root, runs_.StartDirectory(), clock_(), damage_);
    const std::string text = msg::PicturesFetched(place.root, fetch.copied, fetch.directory,
                                                  fetch.alreadyHeld, fetch.leftOut);
    if (fetch.copied == 0 && fetch.alreadyHeld == 0) {
      reporter_.ShowError(text);
    } else {
      reporter_.ShowInformation(text);
    }
  } catch (const std::exception& error) {
    reporter_.ShowError(msg::TextForUser(error));
  }
}

}  // namespace pictra
