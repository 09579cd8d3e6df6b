#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Message.h"
#include "base/Reporter.h"
#include "card/CardCheck.h"
#include "session/RunSession.h"

namespace pictra {

// A place whose set is checked as the radio reads it.
struct CheckedPlace {
  enum class Kind { kCard, kStartDirectory };
  Kind kind = Kind::kCard;
  std::filesystem::path root;  // the card's root, or the start directory
  Message label;               // "Karte …" or "Bildverzeichnis …", shown above the summary
};

// What one check found, as the window shows it.
struct CheckOutcome {
  std::optional<CardCheck> check;  // nullopt when the set could not be read
  // "12 Bilder, 3 Logdateien, 2 Befunde", or why the set could not be read.
  Message summary;
  // The findings in full, at most a screenful, then one that says how many more.
  std::vector<Message> findings;
  // For each of findings, what it sums up (the fields that differ, the entries it is about), to
  // be shown folded below it.
  std::vector<std::vector<Message>> details;
  // With no finding: that the set has none, or that no set stands there.
  std::optional<Message> noFinding;
  // Why the mend is withheld here, what new log files mend, or what only a new set mends; each
  // when it applies.
  std::vector<Message> hints;
  bool mendOffered = false;  // something can be mended, and the mend is not withheld
  // New log files for the pictures in PHOTO mend the set (CardCheck::rewritable), and they are
  // not withheld.
  bool rewriteOffered = false;
};

// Checking a card or the start directory as the radio will read it, and the mend that moves
// what makes the radio fail into a verified backup, for one PICTRA process beside its runs. It
// tells through the reporter the runs use.
class CardCheckSession {
 public:
  // runs gives the start directory, the card rule and the set this process is making; damage
  // adds to the structure check of the pictures what a full decode finds (the same as the runs'
  // check after a card write); clock dates the mend's backup.
  CardCheckSession(const RunSession& runs, Reporter& reporter, PictureDamage damage = {},
                   std::function<std::tm()> clock = LocalNow);

  // The card chosen, when it may be checked. One that is not chosen, that overlaps the start
  // directory, or that is not there (no drive mounted at its path, as RunSession::CardInPlace
  // tells): an error box that says so, and nullopt.
  std::optional<CheckedPlace> CardToCheck(const std::optional<std::filesystem::path>& chosen);

  // The start directory's own PHOTO and QSOLOG, for those who copy the set by hand.
  CheckedPlace StartDirectoryToCheck() const;

  // Whether the mend is withheld at place: in the start directory while this process has placed
  // pictures in PHOTO, for they belong to the set it is making.
  bool MendWithheld(const CheckedPlace& place) const;

  // Reads and checks the set at place. Changes nothing.
  CheckOutcome Check(const CheckedPlace& place) const;

  // On the user's click: checks the set at place again and asks whether to move what is
  // certainly not part of the set (CardCheck::Mendable), naming it ("Nein" the default); then
  // moves it (see MendCardEntries) and says in a box what it moved and where the backup stands,
  // and what it could not move and why, or why it failed, or that the mend is withheld. Then
  // checks again.
  CheckOutcome Mend(const CheckedPlace& place);

  // On the user's click: when PHOTO at place holds pictures 1..k that the log files do not
  // describe (CardCheck::rewritable), asks whether to write new log files for them with
  // callSign and today's date ("Nein" the default); a call sign the records cannot hold is an
  // error box before the question. Then backs up what stood there and writes them (see
  // RewriteLogFiles), says so in a box, and checks again. Withheld as the mend is.
  CheckOutcome RewriteLogFiles(const CheckedPlace& place, const std::string& callSign);

  // On the user's click ("Bilder holen"): copies each picture of PHOTO at place that the radio
  // can show into a new folder Karte-Bilder-JJJJMMTT-hhmmss of the start directory, named by who
  // sent it and when, with Bilder.csv beside them (see FetchCardPictures), and says in a box how
  // many went where, how many an earlier fetch holds already, and what was left out and why; or
  // why it failed. Nothing at place changes.
  void FetchPictures(const CheckedPlace& place);

 private:
  // The check right before a change at place; nullopt, after an error box, when the change is
  // withheld or the card is gone.
  std::optional<CardCheck> CheckBeforeChange(const CheckedPlace& place);

  const RunSession& runs_;
  Reporter& reporter_;
  PictureDamage damage_;
  std::function<std::tm()> clock_;
};

}  // namespace pictra
