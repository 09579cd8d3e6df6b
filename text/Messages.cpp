#include "text/Messages.h"

#include <new>

#include "base/ErrorTrace.h"
#include "base/PictraError.h"
#include "platform/Platform.h"
#include "text/PathText.h"
#include "text/TextCodecs.h"

namespace pictra {

std::string FileErrorText(std::string_view pattern, const std::filesystem::path& path,
                          const std::error_code& cause) {
  std::string text(pattern);
  auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, PathText(path));
  return text + ": " + platform::ErrorText(cause);
}

std::string FileErrorText(std::string_view pattern, const std::filesystem::path& path,
                          std::string_view cause) {
  std::string text(pattern);
  auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, PathText(path));
  return text + ": " + std::string(cause);
}

}  // namespace pictra

namespace pictra::msg {

namespace fs = std::filesystem;

std::string LeadsBackToPictureDirectory(const fs::path& directory) {
  return "Verzeichnis " + PathText(directory) + " ist das Bildverzeichnis selbst";
}

std::string PictureNotFound(std::string_view name) {
  return "Datei: " + std::string(name) + " nicht gefunden!";
}

std::string PictureTooLarge(std::string_view name) {
  return "Bild " + std::string(name) + " zu groß";
}

std::string PictureUnreadable(std::string_view name, std::string_view cause) {
  return "Bild " + std::string(name) + " kann nicht gelesen werden" +
         (cause.empty() ? std::string() : ": " + std::string(cause));
}

std::string PictureRefused(std::string_view name, std::string_view cause) {
  return "Bild " + std::string(name) + " wird nicht übernommen: " + std::string(cause);
}

std::string PictureEmpty() {
  return "die Datei ist leer";
}

std::string NotAJpeg() {
  return "die Datei ist kein JPEG-Bild";
}

std::string JpegDamaged() {
  return "die Bilddaten sind beschädigt";
}

std::string JpegTruncated() {
  return "die Datei ist abgeschnitten, das Bild endet vorzeitig";
}

std::string JpegUndecodable() {
  return "die Bilddaten lassen sich nicht entschlüsseln";
}

std::string SourceChangedDuringRun(std::string_view name) {
  return "Datei " + std::string(name) +
         " wurde während des Laufs verändert und bleibt im Verzeichnis";
}

std::string TooManyMarked() {
  return "Mehr als 30 Bilder markiert, Abbruch";
}

std::string NoRoomLeftInSet(int placed, int maxPictures) {
  return "In PHOTO stehen schon " + std::to_string(placed) +
         " Bilder dieses Satzes; es dürfen nur noch " + std::to_string(maxPictures - placed) +
         " weitere markiert werden.";
}

std::string EarlierSetMoved(int files, const fs::path& directory) {
  if (files == 1) {
    return "In PHOTO stand 1 Datei einer früheren Zusammenstellung; sie wurde nach " +
           PathText(directory) + " verschoben.";
  }
  return "In PHOTO standen " + std::to_string(files) +
         " Dateien einer früheren Zusammenstellung; sie wurden nach " + PathText(directory) +
         " verschoben.";
}

std::string CallSignNotUtf8() {
  return "Das Rufzeichen enthält ungültige Zeichen.";
}

std::string CallSignHoldsControl(std::string_view shownCallSign) {
  return "Das Rufzeichen „" + std::string(shownCallSign) + "“ enthält ein Steuerzeichen.";
}

std::string CallSignHoldsLacking(std::string_view shownCallSign, std::string_view character) {
  return "Das Rufzeichen „" + std::string(shownCallSign) + "“ enthält das Zeichen „" +
         std::string(character) + "“, das nicht gespeichert werden kann.";
}

std::string CallSignTooLong(std::string_view shownCallSign) {
  return "Das Rufzeichen „" + std::string(shownCallSign) +
         "“ ist zu lang: höchstens 10 Zeichen sind erlaubt.";
}

std::string SettingsNotARegularFile() {
  return "dort steht keine gewöhnliche Datei, sondern etwa ein Verzeichnis, eine Pipe oder ein "
         "Gerät; PICTRA lässt es unverändert";
}

std::string SettingsTooLarge(std::uintmax_t mostMiB) {
  return "die Datei ist größer als " + std::to_string(mostMiB) +
         " MiB; PICTRA lässt sie unverändert";
}

std::string SettingsValueBreaksLines(std::string_view key) {
  return "der Wert für „" + std::string(key) +
         "“ enthält einen Zeilenumbruch, der sich dort nicht speichern lässt";
}

std::string SettingsValueNotStorable(std::string_view key) {
  return "der Wert für „" + std::string(key) +
         "“ enthält ein Zeichen, das die Datei in ihrer Kodierung nicht speichern kann";
}

std::string Shrinking(std::size_t k, std::size_t n, std::string_view name) {
  return "Verkleinere " + std::to_string(k) + " von " + std::to_string(n) + ": " +
         std::string(name);
}

std::string CardProgress(std::string_view fileInSet) {
  return "Karte: " + std::string(fileInSet);
}

std::string CardNotReachable(const fs::path& card) {
  return "Die Karte " + PathText(card) + " ist nicht erreichbar.";
}

std::string CardNoLongerReachable(const fs::path& card) {
  return "Die Karte " + PathText(card) + " ist nicht mehr erreichbar.";
}

std::string CardIsOnlyAFolder(const fs::path& card) {
  return "Die Karte " + PathText(card) + " ist nicht erreichbar: " + PathText(card) +
         " ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder eine "
         "andere wählen.";
}

std::string CardExchanged(const fs::path& card) {
  return "Unter " + PathText(card) +
         " steht jetzt eine andere Karte als die, nach der gefragt wurde.";
}

std::string CardIsThePictureDirectory(const fs::path& card) {
  return "Die Karte " + PathText(card) + " ist das Bildverzeichnis selbst.";
}

std::string CardTooSmall(const fs::path& card, std::uintmax_t needed, std::uintmax_t available) {
  return "Auf der Karte " + PathText(card) + " ist zu wenig Platz: " + std::to_string(needed) +
         " Bytes werden gebraucht, " + std::to_string(available) + " sind frei.";
}

namespace {

// "1 Bild", "3 Bilder".
std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "A", "A und B", "A, B und C".
std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " und " : ", ";
    text += parts[i];
  }
  return text;
}

std::string Listed(const std::vector<fs::path>& paths) {
  std::vector<std::string> texts;
  for (const fs::path& path : paths) texts.push_back(PathText(path));
  return Joined(texts);
}

std::string CardRefused(const fs::path& card) {
  return "Die Karte " + PathText(card) + " kann nicht beschrieben werden: ihr Verzeichnis ";
}

}  // namespace

std::string CardDirectoryIsStart(const fs::path& card, const fs::path& directory) {
  return CardRefused(card) + PathText(directory) +
         " ist das Bildverzeichnis selbst. Bitte eine andere Karte wählen.";
}

std::string CardDirectoryHolds(const fs::path& card, const fs::path& directory,
                               const fs::path& guarded) {
  return CardRefused(card) + PathText(directory) + " enthält " + PathText(guarded) +
         ". Bitte eine andere Karte wählen.";
}

std::string CardDirectoryLiesIn(const fs::path& card, const fs::path& directory,
                                const fs::path& guarded) {
  return CardRefused(card) + PathText(directory) + " liegt in " + PathText(guarded) +
         ". Bitte eine andere Karte wählen.";
}

std::string NoCardChosen() {
  return "„Auf SD-Karte schreiben:“ ist angekreuzt, aber keine Karte gewählt. Bitte daneben eine "
         "Karte wählen oder das Kästchen abwählen.";
}

std::string ReplaceCardContent(const fs::path& card, int pictures, int others, int logFiles,
                               int newPictures) {
  std::vector<std::string> held;
  if (pictures > 0) held.push_back(Counted(pictures, "Bild", "Bilder"));
  if (others > 0)
    held.push_back(Counted(others, "weiterer Eintrag", "weitere Einträge") + " in PHOTO");
  if (logFiles > 0) held.push_back(Counted(logFiles, "Logdatei", "Logdateien"));
  const bool one = held.size() == 1 && (pictures + others + logFiles) == 1;
  return "Auf der Karte " + PathText(card) + (one ? " steht " : " stehen ") + Joined(held) +
         ". Sie werden nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch " +
         Counted(newPictures, "neues Bild", "neue Bilder") + " ersetzt. Weiter?";
}

std::string CardUnchanged() {
  return "Auf der Karte wurde nichts verändert.";
}

std::string IncompleteBackupRemoved() {
  return "Die unvollständige Sicherung wurde wieder entfernt.";
}

std::string CardHeldNothing() {
  return "Auf der Karte standen vorher keine Bilder und keine Logdateien.";
}

std::string CardBackupIn(const std::vector<fs::path>& backups) {
  return "Die Sicherung der Karte liegt in " + Listed(backups) + ".";
}

std::string CardWritten(int pictures, int logFiles, const fs::path& card) {
  return Counted(pictures, "Bild", "Bilder") + " und " +
         Counted(logFiles, "Logdatei", "Logdateien") + " wurden auf die Karte " + PathText(card) +
         " geschrieben und geprüft.";
}

std::string CardEarlierContentIn(const std::vector<fs::path>& backups) {
  return "Der bisherige Inhalt der Karte liegt in " + Listed(backups) + ".";
}

std::string SetCompleteTryCardAgain() {
  return "Der Satz in PHOTO und QSOLOG ist vollständig. Die rechte Maustaste über der Liste "
         "versucht es noch einmal mit der Karte; wer „Auf SD-Karte schreiben:“ abwählt und das "
         "Fenster schließt, lässt die Karte, wie sie jetzt ist.";
}

std::string ContinueUnfinishedSet(int pictures) {
  return std::string(pictures == 1 ? "In PHOTO steht " : "In PHOTO stehen ") +
         Counted(pictures, "Bild", "Bilder") +
         " eines nicht abgeschlossenen Satzes. Ja: die neuen Bilder kommen dahinter (ab Nummer " +
         std::to_string(pictures + 1) + "). Nein: sie werden nach PHOTO-Sicherung-… gelegt.";
}

std::string AlreadyInContinuedSet(const std::vector<std::string>& lines) {
  std::string text =
      "Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht noch einmal "
      "hinzu:";
  for (const std::string& line : lines) text += "\n" + line;
  return text;
}

std::string MoveCompleted(std::string_view name, std::string_view pictureName) {
  return std::string(name) + " ist " + std::string(pictureName) +
         "; die Datei wird aus dem Verzeichnis entfernt.";
}

std::string ShrunkOriginalPassedOver(std::string_view name, std::string_view pictureName) {
  return std::string(name) + " ist verkleinert " + std::string(pictureName) +
         "; das Original bleibt im Verzeichnis.";
}

std::string WriteCompleteSetToCard(int pictures, const fs::path& card) {
  return "In PHOTO und QSOLOG steht ein vollständiger Satz mit " +
         Counted(pictures, "Bild", "Bildern") + ", der noch nicht auf der Karte " + PathText(card) +
         " steht: ein Lauf wurde vor dem Schreiben auf die Karte unterbrochen. Ja: ihn jetzt auf "
         "die Karte schreiben. Nein: er wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz "
         "beginnt.";
}

std::string CheckSummary(int pictures, int logFiles, int findings) {
  return Counted(pictures, "Bild", "Bilder") + ", " + Counted(logFiles, "Logdatei", "Logdateien") +
         ", " + Counted(findings, "Befund", "Befunde");
}

std::vector<std::string> AScreenfulOf(const std::vector<std::string>& lines, std::size_t most) {
  if (lines.size() <= most + 1) return lines;
  std::vector<std::string> shown(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(most));
  shown.push_back(AndMore(lines.size() - most));
  return shown;
}

std::string AndMore(std::size_t more) {
  return "… und " + std::to_string(more) + " weitere";
}

namespace {

constexpr std::string_view kRadioShowsError = " Das Funkgerät zeigt dann nur eine Fehlermeldung.";
constexpr std::string_view kRadioMisreads =
    " Das Funkgerät liest den Bildersatz dann falsch oder zeigt nur eine Fehlermeldung.";
constexpr std::string_view kRadioFindsNoSet = " Das Funkgerät findet den Bildersatz dann nicht.";
constexpr std::string_view kRadioFails =
    " Das Funkgerät scheitert daran und zeigt nur eine "
    "Fehlermeldung.";
constexpr std::string_view kByHand =
    " PICTRA kann das nicht sichern und entfernt es daher nicht; bitte von Hand entfernen.";

std::string EachAfterSemicolon(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

std::string WithRadio(std::string text, std::string_view radio) {
  return text + std::string(radio);
}

// Each line on a line of its own, indented; at most a screenful.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : AScreenfulOf(lines)) text += "\n  " + line;
  return text;
}

// "MT7HWQ000001.jpg" or "MT7HWQ000001.jpg bis MT7HWQ000012.jpg".
std::string Range(int count, std::string_view first, std::string_view last) {
  return count == 1 ? std::string(first) : std::string(first) + " bis " + std::string(last);
}

}  // namespace

std::string CheckUnreadable(std::string_view errorText) {
  return WithRadio(std::string(errorText) + ".", kRadioShowsError);
}

std::string CheckNotADirectory(std::string_view entry, std::string_view kind, bool byHand) {
  return WithRadio(std::string(entry) + " ist " + std::string(kind) + ", kein Verzeichnis.",
                   kRadioFindsNoSet) +
         (byHand ? std::string(kByHand) : std::string());
}

std::string CheckLogFileMissing(std::string_view entry) {
  return WithRadio(std::string(entry) + " fehlt.", kRadioFindsNoSet);
}

std::string CheckLogFileNotAFile(std::string_view entry, std::string_view kind, bool byHand) {
  return WithRadio(std::string(entry) + " ist " + std::string(kind) + ", keine Datei.",
                   kRadioFindsNoSet) +
         (byHand ? std::string(kByHand) : std::string());
}

std::string CheckLogFileDamaged(std::string_view entry, const std::vector<std::string>& what) {
  return WithRadio(std::string(entry) + " ist beschädigt: " + EachAfterSemicolon(what) + ".",
                   kRadioMisreads);
}

std::string LogSizeInstead(std::uintmax_t size, std::uintmax_t expected) {
  return std::to_string(size) + " Bytes groß statt " + std::to_string(expected);
}

std::string LogSizeForCount(std::uintmax_t size, std::size_t entrySize, std::size_t count,
                            std::string_view countEntry) {
  return std::to_string(size) + " Bytes groß statt " + std::to_string(entrySize) + " × " +
         std::to_string(count) + " = " + std::to_string(entrySize * count) + ", denn " +
         std::string(countEntry) + " nennt " + Counted(static_cast<int>(count), "Bild", "Bilder");
}

std::string LogSizeNoMultiple(std::uintmax_t size, std::size_t entrySize) {
  return std::to_string(size) + " Bytes groß, kein Vielfaches von " + std::to_string(entrySize) +
         " Bytes je Eintrag: der letzte Eintrag ist abgeschnitten";
}

std::string LogTooManyEntries(std::uintmax_t size, std::uintmax_t entries) {
  return std::to_string(size) + " Bytes groß, das sind " + std::to_string(entries) +
         " Einträge, mehr als die 30 eines Bildersatzes";
}

std::string ManagementDiffers() {
  return "sie weicht vom Aufbau ab";
}

std::string ManagementNextNumber(int count, int nextNumber) {
  return "sie nennt " + Counted(count, "Bild", "Bilder") + ", als nächste Nummer aber " +
         std::to_string(nextNumber) + " statt " + std::to_string(count + 1);
}

std::string ManagementTooManyPictures(int count) {
  return "sie nennt " + std::to_string(count) + " Bilder, mehr als die 30 eines Bildersatzes";
}

std::string EntriesDiffer(std::size_t differing, std::size_t read, std::uintmax_t whole,
                          std::uintmax_t bytesRead) {
  const std::string verb = differing == 1 ? " weicht" : " weichen";
  if (read == whole) {
    return std::to_string(differing) + " von " + std::to_string(read) + " Einträgen" + verb +
           " vom Aufbau ab";
  }
  return std::to_string(differing) + " der ersten " + std::to_string(read) + " von " +
         std::to_string(whole) + " Einträgen" + verb +
         " vom Aufbau ab (gelesen wurden nur die ersten " + std::to_string(bytesRead) + " Bytes)";
}

std::string IndexEntryDiffers(int number, int flag, std::uint32_t offset, std::uint32_t expected) {
  std::vector<std::string> parts;
  if (flag != 0x40) {
    parts.push_back("beginnt mit " + HexOf(std::string(1, static_cast<char>(flag))) + " statt 40");
  }
  if (offset != expected) {
    parts.push_back("zeigt auf Byte " + std::to_string(offset) + " statt " +
                    std::to_string(expected) + " von QSOPCTDIR.dat");
  }
  return "Eintrag " + std::to_string(number) + " " + Joined(parts);
}

std::string RecordDiffers(int number, const std::vector<std::string>& differences) {
  return "Eintrag " + std::to_string(number) + ": " + EachAfterSemicolon(differences);
}

std::string ManagementFieldDiffers(const std::vector<std::string>& differences) {
  return EachAfterSemicolon(differences);
}

std::string CheckPictureMissing(std::string_view logEntry, int number,
                                std::string_view pictureEntry, std::string_view kind) {
  return std::string(logEntry) + ", Eintrag " + std::to_string(number) + " nennt das Bild " +
         std::string(pictureEntry) + ", das fehlt" +
         (kind.empty() ? std::string() : "; unter diesem Namen steht " + std::string(kind)) +
         ". Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung.";
}

std::string CheckPictureEmpty(std::string_view entry) {
  return WithRadio(std::string(entry) + " ist leer.", kRadioShowsError);
}

std::string CheckPictureTooLarge(std::string_view entry, std::uintmax_t size,
                                 std::uintmax_t largest) {
  return WithRadio(std::string(entry) + " ist " + std::to_string(size) + " Bytes groß, mehr als " +
                       std::to_string(largest) + ".",
                   kRadioShowsError);
}

std::string CheckPictureDamaged(std::string_view entry, std::string_view cause) {
  return WithRadio(std::string(entry) + ": " + std::string(cause) + ".", kRadioShowsError);
}

std::string CheckSetPicturesNotDescribed(int pictures, bool rewritable) {
  const bool one = pictures == 1;
  return Counted(pictures, "Bild", "Bilder") + " in PHOTO " +
         (one ? "trägt den Namen" : "tragen die Namen") +
         " eines Bildersatzes, doch die Logdateien in QSOLOG fehlen, sind beschädigt oder nicht "
         "lesbar: welche Bilder sie nennen, ist nicht sicher. Das Funkgerät zeigt " +
         (one ? "das Bild" : "diese Bilder") + " dann nicht oder falsch. PICTRA entfernt " +
         (one ? "es" : "sie") + " daher nicht." +
         (rewritable ? " „Logdateien neu schreiben“ schreibt neue Logdateien für " +
                           std::string(one ? "dieses Bild." : "diese Bilder.")
                     : " Das behebt ein neuer Bildersatz.");
}

std::string CheckUnnamedFile(std::string_view entry, std::string_view logEntry) {
  return std::string(entry) + " ist eine Altdatei: kein Eintrag in " + std::string(logEntry) +
         " nennt sie. Das Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung.";
}

std::string CheckFileOfNoSet(std::string_view entry) {
  return std::string(entry) +
         " ist eine Altdatei: so heißt kein Bild eines Bildersatzes. Das Funkgerät versucht sie "
         "zu lesen und zeigt nur eine Fehlermeldung.";
}

std::string CheckDirectoryInPhoto(std::string_view entry) {
  return std::string(entry) +
         " ist ein Verzeichnis. Das Funkgerät versucht es zu lesen und zeigt nur eine "
         "Fehlermeldung.";
}

std::string CheckNoPictureFile(std::string_view entry, std::string_view kind) {
  return WithRadio(std::string(entry) + " ist " + std::string(kind) + ", keine Bilddatei.",
                   kRadioFails);
}

std::string CheckCannotBeBackedUp(std::string_view entry, std::string_view kind) {
  return CheckNoPictureFile(entry, kind) + std::string(kByHand);
}

std::string CheckLeftoverTemporary(std::string_view entry) {
  return std::string(entry) +
         " ist der Rest eines abgebrochenen Schreibens. Das Funkgerät versucht ihn zu lesen und "
         "zeigt nur eine Fehlermeldung.";
}

std::string JpegUnreadable(const std::error_code& cause) {
  return "die Datei kann nicht gelesen werden: " + platform::ErrorText(cause);
}

std::string CheckNeedsNewSet() {
  return "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer "
         "Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen und die rechte "
         "Maustaste über der Liste loslassen.";
}

std::string NothingToMend() {
  return "Es gibt nichts zu sichern und zu entfernen.";
}

std::string MendQuestion(const std::vector<std::string>& entries, const fs::path& root) {
  const bool one = entries.size() == 1;
  return Counted(static_cast<int>(entries.size()), "Eintrag", "Einträge") + " in " +
         PathText(root) + (one ? " lässt" : " lassen") + " das Funkgerät scheitern und " +
         (one ? "gehört" : "gehören") + " sicher nicht zum Bildersatz:" + Lines(entries) + "\n" +
         (one ? "Er wird" : "Sie werden") +
         " nach Karte-Sicherung-… im Bildverzeichnis gesichert, mit dem Original verglichen und "
         "erst dann entfernt. Sichern und entfernen?";
}

std::string Mended(const std::vector<std::string>& moved, const std::vector<std::string>& skipped,
                   const fs::path& root, const fs::path& backup) {
  std::string text;
  if (!moved.empty()) {
    text = Counted(static_cast<int>(moved.size()), "Eintrag", "Einträge") +
           (moved.size() == 1 ? " wurde" : " wurden") + " nach " + PathText(backup) +
           " gesichert und aus " + PathText(root) + " entfernt:" + Lines(moved);
  }
  if (!skipped.empty()) {
    text += std::string(text.empty() ? "" : "\n") +
            (skipped.size() == 1 ? "Dieser Eintrag bleibt" : "Diese Einträge bleiben") + " in " +
            PathText(root) + ", PICTRA kann " + (skipped.size() == 1 ? "ihn" : "sie") +
            " nicht verschieben:" + Lines(skipped);
  }
  return text;
}

std::string KindCannotBeBackedUp(const fs::path& path, std::string_view kind) {
  return PathText(path) + " ist " + std::string(kind) + " und lässt sich nicht sichern";
}

std::string MendBackupIn(const fs::path& backup) {
  return "Die Sicherung liegt vollständig in " + PathText(backup) +
         "; was nicht entfernt wurde, steht noch auf der Karte.";
}

std::string MendRefusedThroughLink(const fs::path& directory) {
  return "Verzeichnis " + PathText(directory) +
         " ist ein Verweis auf ein anderes Verzeichnis; daraus wird nichts entfernt.";
}

std::string CheckRewriteLogFiles(int count, std::string_view first, std::string_view last) {
  return "Die Logdateien passen nicht zu " +
         std::string(count == 1 ? "dem Bild " : "den Bildern ") + Range(count, first, last) +
         " in PHOTO. „Logdateien neu schreiben“ schreibt sie für " +
         (count == 1 ? std::string("dieses Bild") : "diese " + std::to_string(count) + " Bilder") +
         " neu, wie ein Lauf sie schreibt: mit dem Rufzeichen oben links und dem heutigen Datum.";
}

std::string RewriteQuestion(const fs::path& root, int count, std::string_view first,
                            std::string_view last, std::string_view callSign) {
  return "Die drei Logdateien in QSOLOG von " + PathText(root) + " werden für " +
         std::string(count == 1 ? "das Bild " : "die Bilder ") + Range(count, first, last) +
         " in PHOTO neu geschrieben, mit dem Rufzeichen „" + std::string(callSign) +
         "“ und dem heutigen Datum. Was in QSOLOG an ihrer Stelle steht, wird vorher nach "
         "Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem Original verglichen. "
         "Logdateien neu schreiben?";
}

std::string LogFilesRewritten(const fs::path& root, int count, const fs::path& backup) {
  return "Die Logdateien in QSOLOG von " + PathText(root) + " beschreiben jetzt " +
         Counted(count, "Bild", "Bilder") + " in PHOTO." +
         (backup.empty() ? std::string(" In QSOLOG stand vorher nichts davon.")
                         : " Was vorher dort stand, liegt in " + PathText(backup) + ".");
}

std::string NothingToRewrite() {
  return "Es gibt keine Logdateien neu zu schreiben: PHOTO hält keine lückenlose Reihe von "
         "Bildern, die das Funkgerät zeigen kann, oder die Logdateien beschreiben sie schon.";
}

std::string CardAsTheRadioReadsIt(std::string_view summary) {
  return "Die Karte, wie das Funkgerät sie liest: " + std::string(summary) + ".";
}

std::string CardNotCheckedAfterWrite(std::string_view cause) {
  return "Die Karte konnte danach nicht geprüft werden: " + std::string(cause);
}

std::string NoCardToCheck() {
  return "Keine Karte gewählt. Bitte in der Liste neben „Auf SD-Karte schreiben:“ eine Karte "
         "wählen.";
}

std::string MendWithheldDuringSet() {
  return "Dieses Fenster legt hier gerade einen Bildersatz an; bis es sich schließt, wird aus "
         "PHOTO nichts entfernt.";
}

std::string NoSetFound() {
  return "Hier steht kein Bildersatz: weder PHOTO noch QSOLOG.";
}

std::string NoFinding() {
  return "Keine Befunde: das Funkgerät kann diesen Bildersatz lesen.";
}

std::string UnknownOption(std::string_view option) {
  return "Unbekannte Option „" + std::string(option) +
         "“. pictra --help zeigt, was PICTRA versteht.";
}

std::string TooManyFolders() {
  return "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben.";
}

std::string NoSuchFolder(const fs::path& folder) {
  return "Das Bildverzeichnis „" + PathText(folder) + "“ gibt es nicht.";
}

std::string NotAFolder(const fs::path& file) {
  return "„" + PathText(file) +
         "“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, in dem die "
         "Bilder liegen.";
}

std::string NoCurrentFolder(const std::error_code& cause) {
  return "Das aktuelle Verzeichnis kann nicht bestimmt werden: " + platform::ErrorText(cause) +
         ". Vielleicht wurde es gelöscht; bitte PICTRA in einem vorhandenen Bildverzeichnis "
         "starten oder eines angeben.";
}

std::string Usage() {
  return "Aufruf: pictra [--ordner-waehlen] [BILDVERZEICHNIS]\n"
         "\n"
         "PICTRA legt bis zu 30 Bilder für das Funkgerät nach PHOTO und schreibt die Logdateien\n"
         "nach QSOLOG, beides im Bildverzeichnis.\n"
         "\n"
         "  BILDVERZEICHNIS    in diesem Verzeichnis arbeiten\n"
         "  --ordner-waehlen   ohne BILDVERZEICHNIS: erst nach dem Verzeichnis fragen\n"
         "  -h, --help         diese Hilfe zeigen\n"
         "\n"
         "Ohne Argumente arbeitet PICTRA im aktuellen Verzeichnis.\n";
}

std::string TextForUser(const std::exception& error) {
  if (dynamic_cast<const PictraError*>(&error)) return error.what();
  // The standard library's own text goes where a developer finds it.
  TraceError("unerwarteter Fehler", error.what());
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.";
  }
  if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&error)) {
    return FileErrorText("Zugriff auf %s fehlgeschlagen", file->path1(), file->code());
  }
  return "Interner Fehler; der Lauf wurde abgebrochen.";
}

}  // namespace pictra::msg
