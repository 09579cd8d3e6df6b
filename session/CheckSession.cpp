#include "session/CheckSession.h"

#include <exception>
#include <system_error>

#include "base/PictraError.h"
#include "text/Messages.h"
#include "text/PathText.h"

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
  return CheckedPlace{CheckedPlace::Kind::kCard, *chosen, "Karte " + PathText(*chosen)};
}

CheckedPlace CardCheckSession::StartDirectoryToCheck() const {
  return {CheckedPlace::Kind::kStartDirectory, runs_.StartDirectory(),
          "Bildverzeichnis " + PathText(runs_.StartDirectory())};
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
  for (const Finding& finding : check.findings) outcome.findings.push_back(finding.text);
  if (outcome.findings.empty()) {
    outcome.noFinding =
        check.set.photoPresent || check.set.logPresent ? msg::NoFinding() : msg::NoSetFound();
  }
  const bool mendable = !check.Mendable().empty();
  const bool withheld = MendWithheld(place);
  if (mendable && withheld) outcome.hints.push_back(msg::MendWithheldDuringSet());
  if (check.NeedsNewSet()) outcome.hints.push_back(msg::CheckNeedsNewSet());
  outcome.mendOffered = mendable && !withheld;
  return outcome;
}

CheckOutcome CardCheckSession::Mend(const CheckedPlace& place) {
  if (MendWithheld(place)) {
    reporter_.ShowError(msg::MendWithheldDuringSet());
    return Check(place);
  }
  try {
    if (place.kind == CheckedPlace::Kind::kCard && !runs_.CardInPlace(place.root)) {
      throw PictraError(msg::CardNoLongerReachable(place.root));
    }
    const CardMend mend = MendCardSet(place.root, runs_.StartDirectory(), clock_(), damage_);
    reporter_.ShowInformation(mend.moved.empty()
                                  ? msg::NothingToMend()
                                  : msg::Mended(mend.moved, place.root, mend.backup));
  } catch (const std::exception& error) {
    reporter_.ShowError(msg::TextForUser(error));
  }
  return Check(place);
}

}  // namespace pictra
