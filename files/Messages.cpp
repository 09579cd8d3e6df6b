/*
 * Builds the German sentences for the user by joining fixed text with the arguments; no function
 * here keeps state. Paths pass through PathText to become UTF-8, while names and call signs go in
 * unchanged, so they must already be UTF-8. TextForUser works the other way round, from a caught
 * exception to a sentence, and borrows FileErrorText from DiskFiles, which in turn takes its
 * directory message from here.
 */
#include "Messages.h"

#include <new>

#include "DiskFiles.h"
#include "PictraError.h"

namespace pictra::msg {

namespace fs = std::filesystem;

std::string CannotCreateDirectory(const fs::path& directory) {
  return "Verzeichnis " + PathText(directory) + " kann nicht erstellt werden";
}

std::string LeadsBackToPictureDirectory(const fs::path& directory) {
  return "Verzeichnis " + PathText(directory) + " ist das Bildverzeichnis selbst";
}

std::string PictureNotFound(std::string_view name) {
  return "Datei: " + std::string(name) + " nicht gefunden!";
}

std::string PictureTooLarge(std::string_view name) {
  return "Bild " + std::string(name) + " zu groß";
}

std::string PictureUnreadable(std::string_view name) {
  return "Bild " + std::string(name) + " kann nicht gelesen werden";
}

std::string SourceChangedDuringRun(std::string_view name) {
  return "Datei " + std::string(name) +
         " wurde während des Laufs verändert und bleibt im Verzeichnis";
}

// The limit of 30 is part of the text here and in MaximumExceeded, as are the 10 characters in
// CallSignTooLong; a changed limit has to be changed in these sentences too.
std::string TooManyMarked() {
  return "Mehr als 30 Bilder markiert, Abbruch";
}

// placed must not exceed maxPictures, or the remainder turns negative. With 28 placed of 30, the
// text allows 2 more.
std::string NoRoomLeftInSet(int placed, int maxPictures) {
  return "In PHOTO stehen schon " + std::to_string(placed) +
         " Bilder dieses Satzes; es dürfen nur noch " + std::to_string(maxPictures - placed) +
         " weitere markiert werden.";
}

std::string MaximumExceeded() {
  return "Maximal 30 Bilder üerschritten!";
}

std::string EarlierSetMoved(int files, const fs::path& directory) {
  // German needs other verb, noun and pronoun forms for a single file, hence a whole sentence of
  // its own; 0 takes the plural form.
  if (files == 1) {
    return "In PHOTO stand 1 Datei einer früheren Zusammenstellung; sie wurde nach " +
           PathText(directory) + " verschoben.";
  }
  return "In PHOTO standen " + std::to_string(files) +
         " Dateien einer früheren Zusammenstellung; sie wurden nach " + PathText(directory) +
         " verschoben.";
}

// Takes no argument: bytes that aren't valid UTF-8 can't be quoted in a UTF-8 message.
std::string CallSignNotUtf8() {
  return "Das Rufzeichen enthält ungültige Zeichen.";
}

// shownCallSign is inserted as given, so a control character still in it would end up in the
// message.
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

std::string CardIsThePictureDirectory(const fs::path& card) {
  return "Die Karte " + PathText(card) + " ist das Bildverzeichnis selbst.";
}

std::string CardTooSmall(const fs::path& card, std::uintmax_t needed, std::uintmax_t available) {
  return "Auf der Karte " + PathText(card) + " ist zu wenig Platz: " + std::to_string(needed) +
         " Bytes werden gebraucht, " + std::to_string(available) + " sind frei.";
}

std::string CardUnchanged() {
  return "Auf der Karte wurde nichts verändert.";
}

std::string CardHeldNothing() {
  return "Die Karte hielt vorher keine Bilder und keine Logdateien.";
}

std::string CardBackupIn(const fs::path& backup) {
  return "Die Sicherung der Karte liegt in " + PathText(backup) + ".";
}

std::string CardWritten(int pictures, int logFiles, const fs::path& card) {
  // Only the noun changes with the count; the verb stays plural because pictures and log files
  // together are its subject.
  const std::string counted =
      pictures == 1 ? std::string("1 Bild") : std::to_string(pictures) + " Bilder";
  return counted + " und " + std::to_string(logFiles) + " Logdateien wurden auf die Karte " +
         PathText(card) + " geschrieben und geprüft.";
}

std::string CardEarlierContentIn(const fs::path& backup) {
  return "Was die Karte vorher hielt, liegt in " + PathText(backup) + ".";
}

std::string TextForUser(const std::exception& error) {
  // The pointer form of dynamic_cast yields null for another type instead of throwing, so the
  // types are tried in turn. Only a PictraError has its what() shown as it stands.
  if (dynamic_cast<const PictraError*>(&error)) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.";
  }
  if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&error)) {
    // Only the first path of the exception is named, even if the failed operation had two. For
    // /media/karte this gives "Zugriff auf /media/karte fehlgeschlagen: " and the system's text.
    return FileErrorText("Zugriff auf %s fehlgeschlagen", file->path1(), file->code());
  }
  // The what() of an unexpected exception is dropped here, so its wording never reaches the user.
  return "Interner Fehler; der Lauf wurde abgebrochen.";
}

}  // namespace pictra::msg
