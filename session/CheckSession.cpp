/*
 * Checks the picture set on a card or in the start directory and, on request, moves entries out of
 * it, writes new log files for it or copies its pictures. Mend and RewriteLogFiles run alike:
 * CheckBeforeChange reads the set afresh, the user is asked, the change is made, and a closing
 * Check supplies the outcome to show. The session keeps no check between calls, so an outcome
 * shown earlier decides nothing later. What it shares with the runs is the RunSession, which says
 * whether a card is in place and a set is in progress, and the reporter.
 */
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

namespace {

// What the new log files keep: kept pictures keep their records, fresh ones get new records
// (named by fresh's message).
Message KeptAndFresh(int kept, int fresh, Message freshMessage) {
  // With fresh at 0 the second part is left out and freshMessage goes unused, so callers may build
  // it without asking first.
  std::vector<Message> parts{SayCounted(MessageId::kPicturesKeepRecord, kept)};
  if (fresh > 0) parts.push_back(std::move(freshMessage));
  return Message::Joined(std::move(parts), "; ");
}

// The hint when new log files for the set's count of pictures keep kept pictures' records and
// give fresh ones new records.
Message RewriteHint(int kept, int fresh) {
  // With 3 kept and 2 fresh the hint speaks of pictures 1 to 5. The count has to be at least 1 for
  // that range to make sense; Check calls this only when rewritable is above 0.
  const int count = kept + fresh;
  if (kept == 0) {
    return SayCounted(MessageId::kCheckRewriteLogFiles, count,
                      {PictureName(1), PictureName(count)});
  }
  return Say(
      MessageId::kCheckRewriteKeepingRecords,
      {PictureName(1), PictureName(count),
       KeptAndFresh(kept, fresh, SayCounted(MessageId::kPicturesGetNewRecordTopLeft, fresh))});
}

// The question before new log files are written on root; new records get callSign.
Message RewriteQuestion(const fs::path& root, int kept, int fresh, const std::string& callSign) {
  const int count = kept + fresh;
  if (kept == 0) {
    return SayCounted(MessageId::kRewriteQuestion, count,
                      {root, PictureName(1), PictureName(count), callSign});
  }
  return Say(
      MessageId::kRewriteQuestionKeeping,
      {root, PictureName(1), PictureName(count),
       KeptAndFresh(kept, fresh, SayCounted(MessageId::kPicturesGetNewRecord, fresh, {callSign}))});
}

}  // namespace

// runs and reporter are held by reference and have to outlive the session.
CardCheckSession::CardCheckSession(const RunSession& runs, Reporter& reporter, PictureDamage damage,
                                   std::function<std::tm()> clock)
    : runs_(runs), reporter_(reporter), damage_(std::move(damage)), clock_(std::move(clock)) {}

std::optional<CheckedPlace> CardCheckSession::CardToCheck(const std::optional<fs::path>& chosen) {
  if (!chosen) {
    reporter_.ShowError(Say(MessageId::kNoCardToCheck));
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
  // The card was there at this moment only. Check, CheckBeforeChange and FetchPictures each ask
  // CardInPlace again, since it may be pulled in between.
  return CheckedPlace{CheckedPlace::Kind::kCard, *chosen, Say(MessageId::kCheckedCard, {*chosen})};
}

CheckedPlace CardCheckSession::StartDirectoryToCheck() const {
  return {CheckedPlace::Kind::kStartDirectory, runs_.StartDirectory(),
          Say(MessageId::kCheckedDirectory, {runs_.StartDirectory()})};
}

bool CardCheckSession::MendWithheld(const CheckedPlace& place) const {
  return place.kind == CheckedPlace::Kind::kStartDirectory && runs_.PictureCount() > 0;
}

// A failure here becomes the summary, not an error box, and check stays nullopt. Both offers are
// false until the end, so an early return offers no change.
CheckOutcome CardCheckSession::Check(const CheckedPlace& place) const {
  CheckOutcome outcome;
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    outcome.summary = Say(MessageId::kCardNoLongerReachable, {place.root});
    return outcome;
  }
  try {
    outcome.check = CheckCardSet(place.root, damage_, &reporter_);
  } catch (const std::exception& error) {
    outcome.summary = ErrorMessage(error);
    return outcome;
  }
  const CardCheck& check = *outcome.check;
  outcome.summary = check.Summary();
  std::vector<Message> texts;
  for (const Finding& finding : check.findings) texts.push_back(finding.text);
  outcome.findings = AScreenfulOf(texts);
  const bool cut = outcome.findings.size() < texts.size();  // the last says how many more
  for (std::size_t i = 0; i < outcome.findings.size(); ++i) {
    const bool more = cut && i + 1 == outcome.findings.size();
    outcome.details.push_back(more ? std::vector<Message>() : check.findings[i].details);
  }
  if (outcome.findings.empty()) {
    outcome.noFinding = check.set.photoPresent || check.set.logPresent
                            ? Say(MessageId::kNoFinding)
                            : Say(MessageId::kNoSetFound);
  }
  if (check.set.stopped) {
    // What was not read may hold what a finding misses: nothing is offered on part of a set.
    outcome.incomplete = true;
    outcome.entriesChecked = check.set.photo.size();
    outcome.entriesListed = check.set.photoListed;
    return outcome;
  }
  const bool mendable = !check.Mendable().empty();
  const bool rewritable = check.rewritable > 0;
  const bool withheld = MendWithheld(place);
  const bool needsNewSet = check.NeedsNewSet();
  if (withheld && (mendable || rewritable || needsNewSet)) {
    // The set this window makes here is its remedy: neither the mend nor a new set.
    outcome.hints.push_back(Say(MessageId::kMendWithheldDuringSet));
    outcome.hints.push_back(Say(MessageId::kSetInProgressGoesOn));
  } else if (rewritable) {
    // If 9 of 12 rewritable pictures keep their records, the hint is told 9 kept and 3 fresh. This
    // branch comes before needsNewSet, so new log files are suggested ahead of a new set.
    const int kept = KeptCount(ReadableRecordsOf(check.set, check.rewritable));
    outcome.hints.push_back(RewriteHint(kept, check.rewritable - kept));
  } else if (needsNewSet) {
    outcome.hints.push_back(Say(place.kind == CheckedPlace::Kind::kStartDirectory
                                    ? MessageId::kCheckNeedsNewSetHere
                                    : MessageId::kCheckNeedsNewSet));
  }
  // The two offers are independent: a set may get both, one or neither, while withheld turns off
  // both.
  outcome.mendOffered = mendable && !withheld;
  outcome.rewriteOffered = rewritable && !withheld;
  return outcome;
}

// Both changes pass through here, so what they act on is the set as it stands now, not as last
// shown. On nullopt the user has been told already, and callers add no box. A check that was
// stopped throws, because part of a set is no ground for a change.
std::optional<CardCheck> CardCheckSession::CheckBeforeChange(const CheckedPlace& place) {
  if (MendWithheld(place)) {
    reporter_.ShowError(Say(MessageId::kMendWithheldDuringSet));
    return std::nullopt;
  }
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    reporter_.ShowError(Say(MessageId::kCardNoLongerReachable, {place.root}));
    return std::nullopt;
  }
  CardCheck check = CheckCardSet(place.root, damage_, &reporter_);
  if (check.set.stopped) throw WorkStopped(Work::kCheckingEntries);
  return check;
}

CheckOutcome CardCheckSession::Mend(const CheckedPlace& place) {
  try {
    const std::optional<CardCheck> check = CheckBeforeChange(place);
    if (!check) return Check(place);
    // The question and the move use this one list, so what is moved is what the user was shown.
    const std::vector<SetEntry> entries = check->Mendable();
    if (entries.empty()) {
      reporter_.ShowInformation(Say(MessageId::kNothingToMend));
      return Check(place);
    }
    std::vector<std::string> names;
    for (const SetEntry& entry : entries) names.push_back(entry.inSet);
    if (!reporter_.Ask(SayCounted(MessageId::kMendQuestion, static_cast<long long>(names.size()),
                                  {place.root, IndentedLines(Plain(names))}),
                       false)) {
      return Check(place);
    }
    const CardMend mend = MendCardEntries(place.root, runs_.StartDirectory(), clock_(), entries, &reporter_);
    const Message text = MendSummary(mend, place.root);
    // One skipped entry is enough for the error box, even when others were moved; the text covers
    // both.
    if (mend.skipped.empty()) {
      reporter_.ShowInformation(text);
    } else {
      reporter_.ShowError(text);
    }
  } catch (const WorkStopped&) {
    // Has to stand before the std::exception handler, so that a stop reaches the caller instead of
    // ending in an error box.
    throw;  // the window says what became of it
  } catch (const std::exception& error) {
    reporter_.ShowError(ErrorMessage(error));
  }
  // Runs after an error as well: the mend may have moved some entries before it failed, and the
  // window has to show what is there now.
  return Check(place);
}

CheckOutcome CardCheckSession::RewriteLogFiles(const CheckedPlace& place,
                                               const std::string& callSign) {
  try {
    const std::optional<CardCheck> check = CheckBeforeChange(place);
    if (!check) return Check(place);
    const int count = check->rewritable;
    if (count == 0) {
      reporter_.ShowInformation(Say(MessageId::kNothingToRewrite));
      return Check(place);
    }
    // Called for its exception alone; the result is dropped. The throw lands in the handler below,
    // before anything has changed.
    CallSignBytes(callSign);  // a call sign the records cannot hold: said before the question
    const int kept = KeptCount(ReadableRecordsOf(check->set, count));
    if (!reporter_.Ask(RewriteQuestion(place.root, kept, count - kept, callSign), false)) {
      return Check(place);
    }
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the free function that does the writing.
    const fs::path backup =
        pictra::RewriteLogFiles(place.root, runs_.StartDirectory(), clock_(), callSign, count,
                                &reporter_);
    // What stood in the log files' places went into the backup, or nothing stood there.
    reporter_.ShowInformation(Sentences(
        {Say(MessageId::kLogFilesRewritten, {place.root, SayCounted(MessageId::kPictures, count)}),
         backup.empty() ? Say(MessageId::kNothingWasThere)
                        : Say(MessageId::kEarlierLogFilesIn, {backup})}));
  } catch (const WorkStopped&) {
    throw;
  } catch (const std::exception& error) {
    reporter_.ShowError(ErrorMessage(error));
  }
  return Check(place);
}

// Does not go through CheckBeforeChange, because nothing at place changes: pictures may be fetched
// even where a mend is withheld, and no question is asked.
void CardCheckSession::FetchPictures(const CheckedPlace& place) {
  if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
    reporter_.ShowError(Say(MessageId::kCardNoLongerReachable, {place.root}));
    return;
  }
  try {
    const PictureFetch fetch =
        FetchCardPictures(place.root, runs_.StartDirectory(), clock_(), damage_, &reporter_);
    const Message text = FetchSummary(fetch, place.root);
    // Nothing copied is an error only when no earlier fetch holds the pictures either: 0 copied
    // and 5 already held is plain information.
    if (fetch.copied == 0 && fetch.alreadyHeld == 0) {
      reporter_.ShowError(text);
    } else {
      reporter_.ShowInformation(text);
    }
  } catch (const WorkStopped&) {
    throw;
  } catch (const std::exception& error) {
    reporter_.ShowError(ErrorMessage(error));
  }
}

}  // namespace pictra
