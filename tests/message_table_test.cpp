// The message table: every German text pinned once, as the program shows it, and the rendering of
// arguments and counts.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/MessageTable.h"
#include "text/Messages.h"
#include "text/Translation.h"

namespace pictra {
namespace {

struct GermanText {
  MessageId id;
  const char* text;
  const char* one = nullptr;
};

// Each id's German text, literally; "one" is the form for a count of one.
const GermanText kGermanTexts[] = {
    {MessageId::kCannotOpenFile, "Datei %1 kann nicht geöffnet werden"},
    {MessageId::kCannotCreateFile, "Datei %1 kann nicht erstellt werden"},
    {MessageId::kCannotWriteFile, "Datei %1 kann nicht geschrieben werden"},
    {MessageId::kCannotDeleteFile, "Datei %1 kann nicht gelöscht werden"},
    {MessageId::kCannotCopyFile, "Datei %1 kann nicht kopiert werden"},
    {MessageId::kCannotCreateDirectory, "Verzeichnis %1 kann nicht erstellt werden"},
    {MessageId::kCannotReadDirectory, "Verzeichnis %1 kann nicht gelesen werden"},
    {MessageId::kCannotWriteDirectory, "Verzeichnis %1 kann nicht geschrieben werden"},
    {MessageId::kCannotWriteSettings, "nach %1 kann nicht geschrieben werden"},
    {MessageId::kCannotReadSettings, "Die Einstellungsdatei %1 kann nicht gelesen werden"},
    {MessageId::kCannotWriteCard, "Auf die Karte %1 kann nicht geschrieben werden"},
    {MessageId::kCopyDiffers, "Die Kopie %1 stimmt nicht mit dem Original überein"},
    {MessageId::kBackupDiffersFromCard, "Die Sicherung %1 stimmt nicht mit der Karte überein"},
    {MessageId::kCardDiffersFromSet,
     "Datei %1 auf der Karte stimmt nicht mit dem Bildverzeichnis überein"},
    {MessageId::kAccessFailed, "Zugriff auf %1 fehlgeschlagen"},
    {MessageId::kErrorWithCause, "%1: %2"},
    {MessageId::kPictures, "%n Bilder", "%n Bild"},
    {MessageId::kPicturesDative, "%n Bildern", "%n Bild"},
    {MessageId::kNewPictures, "%n neue Bilder", "%n neues Bild"},
    {MessageId::kLogFiles, "%n Logdateien", "%n Logdatei"},
    {MessageId::kOtherEntriesInPhoto, "%n weitere Einträge in PHOTO",
     "%n weiterer Eintrag in PHOTO"},
    {MessageId::kEntries, "%n Einträge", "%n Eintrag"},
    {MessageId::kFindings, "%n Befunde", "%n Befund"},
    {MessageId::kListNext, "%1, %2"},
    {MessageId::kListLast, "%1 und %2"},
    {MessageId::kAndMore, "… und %1 weitere"},
    {MessageId::kQuoted, "„%1“"},
    {MessageId::kLeadsBackToPictureDirectory, "Verzeichnis %1 ist das Bildverzeichnis selbst"},
    {MessageId::kPictureNotFound, "Datei: %1 nicht gefunden!"},
    {MessageId::kPictureTooLarge, "Bild %1 zu groß"},
    {MessageId::kPictureUnreadable, "Bild %1 kann nicht gelesen werden"},
    {MessageId::kPictureUnreadableBecause, "Bild %1 kann nicht gelesen werden: %2"},
    {MessageId::kPictureRefused, "Bild %1 wird nicht übernommen: %2"},
    {MessageId::kPictureEmpty, "die Datei ist leer"},
    {MessageId::kNotAJpeg, "die Datei ist kein JPEG-Bild"},
    {MessageId::kJpegDamaged, "die Bilddaten sind beschädigt"},
    {MessageId::kJpegTruncated, "die Datei ist abgeschnitten, das Bild endet vorzeitig"},
    {MessageId::kJpegUndecodable, "die Bilddaten lassen sich nicht entschlüsseln"},
    {MessageId::kJpegUnreadable, "die Datei kann nicht gelesen werden: %1"},
    {MessageId::kSourceChangedDuringRun,
     "Datei %1 wurde während des Laufs verändert und bleibt im Verzeichnis"},
    {MessageId::kTooManyMarked, "Mehr als 30 Bilder markiert, Abbruch"},
    {MessageId::kNoRoomLeftInSet,
     "In PHOTO stehen schon %1 Bilder dieses Satzes; es dürfen nur noch %2 "
     "weitere markiert werden."},
    {MessageId::kEarlierSetMoved,
     "In PHOTO standen %n Dateien einer früheren Zusammenstellung; sie wurden "
     "nach %1 verschoben.",
     "In PHOTO stand %n Datei einer früheren Zusammenstellung; sie wurde nach %1 "
     "verschoben."},
    {MessageId::kEarlierLogFilesSaved,
     "Die %n Logdateien dieser Zusammenstellung aus QSOLOG wurden nach %1 gesichert.",
     "Die Logdatei dieser Zusammenstellung aus QSOLOG wurde nach %1 gesichert."},
    {MessageId::kShrinking, "Verkleinere %1 von %2: %3"},
    {MessageId::kContinueUnfinishedSet,
     "In PHOTO stehen %n Bilder eines nicht abgeschlossenen Satzes. Ja: die neuen "
     "Bilder kommen dahinter (ab Nummer %1). Nein: sie werden nach "
     "PHOTO-Sicherung-… gelegt.",
     "In PHOTO steht %n Bild eines nicht abgeschlossenen Satzes. Ja: die neuen "
     "Bilder kommen dahinter (ab Nummer %1). Nein: sie werden nach "
     "PHOTO-Sicherung-… gelegt."},
    {MessageId::kAlreadyInContinuedSet,
     "Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht "
     "noch einmal hinzu:"},
    {MessageId::kMoveCompleted, "%1 ist %2; die Datei wird aus dem Verzeichnis entfernt."},
    {MessageId::kShrunkOriginalPassedOver,
     "%1 ist verkleinert %2; das Original bleibt im Verzeichnis."},
    {MessageId::kWriteCompleteSetToCard,
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so "
     "nicht auf der Karte %1 steht, etwa weil ein Lauf vor dem Schreiben auf die "
     "Karte unterbrochen wurde. Ja: ihn jetzt auf die Karte schreiben. Nein: er "
     "wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz beginnt.",
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bild, der so "
     "nicht auf der Karte %1 steht, etwa weil ein Lauf vor dem Schreiben auf die "
     "Karte unterbrochen wurde. Ja: ihn jetzt auf die Karte schreiben. Nein: er "
     "wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz beginnt."},
    {MessageId::kCallSignNotUtf8, "Das Rufzeichen enthält ungültige Zeichen."},
    {MessageId::kCallSignHoldsControl, "Das Rufzeichen „%1“ enthält ein Steuerzeichen."},
    {MessageId::kCallSignHoldsLacking,
     "Das Rufzeichen „%1“ enthält das Zeichen „%2“, das nicht gespeichert werden "
     "kann."},
    {MessageId::kCallSignTooLong,
     "Das Rufzeichen „%1“ ist zu lang: höchstens 10 Zeichen sind erlaubt."},
    {MessageId::kSettingsNotARegularFile,
     "dort steht keine gewöhnliche Datei, sondern etwa ein Verzeichnis, eine Pipe "
     "oder ein Gerät; PICTRA lässt es unverändert"},
    {MessageId::kSettingsTooLarge, "die Datei ist größer als %1 MiB; PICTRA lässt sie unverändert"},
    {MessageId::kSettingsValueBreaksLines,
     "der Wert für „%1“ enthält einen Zeilenumbruch, der sich dort nicht "
     "speichern lässt"},
    {MessageId::kSettingsValueNotStorable,
     "der Wert für „%1“ enthält ein Zeichen, das die Datei in ihrer Kodierung "
     "nicht speichern kann"},
    {MessageId::kCardProgress, "Karte: %1"},
    {MessageId::kCardNotReachable, "Die Karte %1 ist nicht erreichbar."},
    {MessageId::kCardNoLongerReachable, "Die Karte %1 ist nicht mehr erreichbar."},
    {MessageId::kCardIsOnlyAFolder,
     "Die Karte %1 ist nicht erreichbar: %1 ist nur ein Ordner, kein eingehängtes "
     "Laufwerk. Bitte die Karte einstecken oder eine andere wählen."},
    {MessageId::kCardExchanged,
     "Unter %1 steht jetzt eine andere Karte als die, nach der gefragt wurde."},
    {MessageId::kCardIsThePictureDirectory,
     "Die Karte %1 ist das Bildverzeichnis selbst. Ein Lauf ohne „Auf SD-Karte "
     "schreiben:“ schreibt den Satz unmittelbar auf diese Karte, und „Bildverzeichnis "
     "prüfen“ prüft sie; sonst bitte eine andere Karte wählen."},
    {MessageId::kCardTooSmall,
     "Auf der Karte %1 ist zu wenig Platz: %2 Bytes werden gebraucht, %3 sind "
     "frei."},
    {MessageId::kCardDirectoryIsStart,
     "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 ist das "
     "Bildverzeichnis selbst. Bitte eine andere Karte wählen."},
    {MessageId::kCardDirectoryHolds,
     "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 enthält %3. "
     "Bitte eine andere Karte wählen."},
    {MessageId::kCardDirectoryLiesIn,
     "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 liegt in %3. "
     "Bitte eine andere Karte wählen."},
    {MessageId::kNoCardChosen,
     "„Auf SD-Karte schreiben:“ ist angekreuzt, aber keine Karte gewählt. Bitte "
     "daneben eine Karte wählen oder das Kästchen abwählen."},
    {MessageId::kReplaceCardContent,
     "Auf der Karte %1 stehen %2. Sie werden nach Karte-Sicherung-… im "
     "Bildverzeichnis gesichert und durch %3 ersetzt. Weiter?",
     "Auf der Karte %1 steht %2. Sie werden nach Karte-Sicherung-… im "
     "Bildverzeichnis gesichert und durch %3 ersetzt. Weiter?"},
    {MessageId::kCardUnchanged, "Auf der Karte wurde nichts verändert."},
    {MessageId::kIncompleteBackupRemoved, "Die unvollständige Sicherung wurde wieder entfernt."},
    {MessageId::kCardHeldNothing,
     "Auf der Karte standen vorher keine Bilder und keine Logdateien."},
    {MessageId::kCardBackupIn, "Die Sicherung der Karte liegt in %1."},
    {MessageId::kCardWritten, "%1 und %2 wurden auf die Karte %3 geschrieben und geprüft."},
    {MessageId::kCardEarlierContentIn, "Der bisherige Inhalt der Karte liegt in %1."},
    {MessageId::kSetCompleteTryCardAgain,
     "Der Satz in PHOTO und QSOLOG ist vollständig. Die rechte Maustaste über der "
     "Liste versucht es noch einmal mit der Karte; wer „Auf SD-Karte schreiben:“ "
     "abwählt und das Fenster schließt, lässt die Karte, wie sie jetzt ist."},
    {MessageId::kCardAsTheRadioReadsIt, "Die Karte, wie das Funkgerät sie liest: %1."},
    {MessageId::kCardNotCheckedAfterWrite, "Die Karte konnte danach nicht geprüft werden: %1"},
    {MessageId::kAFile, "eine Datei"},
    {MessageId::kADirectory, "ein Verzeichnis"},
    {MessageId::kALink, "ein Verweis (symbolische Verknüpfung)"},
    {MessageId::kAFifo, "eine FIFO (benannte Pipe)"},
    {MessageId::kASpecialFile, "eine besondere Datei (Gerät oder Socket)"},
    {MessageId::kCheckedCard, "Karte %1"},
    {MessageId::kCheckedDirectory, "Bildverzeichnis %1"},
    {MessageId::kCheckSummary, "%1, %2, %3"},
    {MessageId::kRadioShowsError, "Das Funkgerät zeigt dann nur eine Fehlermeldung."},
    {MessageId::kRadioMisreads,
     "Das Funkgerät liest den Bildersatz dann falsch oder zeigt nur eine "
     "Fehlermeldung."},
    {MessageId::kRadioFindsNoSet, "Das Funkgerät findet den Bildersatz dann nicht."},
    {MessageId::kRadioFails, "Das Funkgerät scheitert daran und zeigt nur eine Fehlermeldung."},
    {MessageId::kRemoveByHand,
     "PICTRA kann das nicht sichern und entfernt es daher nicht; bitte von Hand "
     "entfernen."},
    {MessageId::kCheckUnreadable, "%1."},
    {MessageId::kCheckNotADirectory, "%1 ist %2, kein Verzeichnis."},
    {MessageId::kCheckLogFileMissing, "%1 fehlt."},
    {MessageId::kCheckLogFileNotAFile, "%1 ist %2, keine Datei."},
    {MessageId::kCheckLogFileDamaged, "%1 ist beschädigt: %2."},
    {MessageId::kLogSizeInstead, "%1 Bytes groß statt %2"},
    {MessageId::kLogSizeForCount, "%1 Bytes groß statt %2 × %3 = %4, denn %5 nennt %6"},
    {MessageId::kLogSizeNoMultiple,
     "%1 Bytes groß, kein Vielfaches von %2 Bytes je Eintrag: der letzte Eintrag "
     "ist abgeschnitten"},
    {MessageId::kLogTooManyEntries,
     "%1 Bytes groß, das sind %2 Einträge, mehr als die 30 eines Bildersatzes"},
    {MessageId::kManagementDiffers, "sie weicht vom Aufbau ab"},
    {MessageId::kManagementNextNumber, "sie nennt %1, als nächste Nummer aber %2 statt %3"},
    {MessageId::kManagementTooManyPictures,
     "sie nennt %1 Bilder, mehr als die 30 eines Bildersatzes"},
    {MessageId::kEntriesDiffer, "%n von %1 Einträgen weichen vom Aufbau ab",
     "%n von %1 Einträgen weicht vom Aufbau ab"},
    {MessageId::kEntriesDifferOfFirst,
     "%n der ersten %1 von %2 Einträgen weichen vom Aufbau ab (gelesen wurden nur "
     "die ersten %3 Bytes)",
     "%n der ersten %1 von %2 Einträgen weicht vom Aufbau ab (gelesen wurden nur "
     "die ersten %3 Bytes)"},
    {MessageId::kIndexEntryBegins, "beginnt mit %1 statt 40"},
    {MessageId::kIndexEntryPoints, "zeigt auf Byte %1 statt %2 von QSOPCTDIR.dat"},
    {MessageId::kIndexEntryDiffers, "Eintrag %1 %2"},
    {MessageId::kRecordDiffers, "Eintrag %1: %2"},
    {MessageId::kFieldLabel, "Bytes %1–%2 (%3): %4"},
    {MessageId::kFieldInstead, "%1 statt %2"},
    {MessageId::kFieldRepeatedInstead, "%1 statt %2 × %3"},
    {MessageId::kStampNoDate, "%1 ist kein gültiges Datum"},
    {MessageId::kStampsNotEqual, "%1, die drei Stempel sind nicht gleich"},
    {MessageId::kTimeTextMismatch, "%1 passt nicht zum Zeitstempel %2"},
    {MessageId::kCallSignNotCharacters, "%1 enthält Bytes, die kein Zeichen sind"},
    {MessageId::kCallSignAfterFirstFF, "%1, nach dem ersten FF folgen andere Bytes"},
    {MessageId::kCheckPictureMissing,
     "%1, Eintrag %2 nennt das Bild %3, das fehlt. Das Funkgerät zeigt an seiner "
     "Stelle eine Fehlermeldung."},
    {MessageId::kCheckPictureMissingInstead,
     "%1, Eintrag %2 nennt das Bild %3, das fehlt; unter diesem Namen steht %4. "
     "Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung."},
    {MessageId::kCheckPictureEmpty, "%1 ist leer."},
    {MessageId::kCheckPictureTooLarge, "%1 ist %2 Bytes groß, mehr als %3."},
    {MessageId::kCheckPictureDamaged, "%1: %2."},
    {MessageId::kCheckSetPicturesNotDescribed,
     "%n Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die Logdateien "
     "in QSOLOG fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie "
     "nennen, ist nicht sicher. Das Funkgerät zeigt diese Bilder dann nicht oder "
     "falsch. PICTRA entfernt sie daher nicht.",
     "%n Bild in PHOTO trägt den Namen eines Bildersatzes, doch die Logdateien in "
     "QSOLOG fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie nennen, "
     "ist nicht sicher. Das Funkgerät zeigt das Bild dann nicht oder falsch. "
     "PICTRA entfernt es daher nicht."},
    {MessageId::kRewriteMendsThem,
     "„Logdateien neu schreiben“ schreibt neue Logdateien für diese Bilder.",
     "„Logdateien neu schreiben“ schreibt neue Logdateien für dieses Bild."},
    {MessageId::kNewSetMendsThem, "Das behebt ein neuer Bildersatz."},
    {MessageId::kCheckUnnamedFile,
     "%1 ist eine Altdatei: kein Eintrag in %2 nennt sie. Das Funkgerät versucht "
     "sie zu lesen und zeigt nur eine Fehlermeldung."},
    {MessageId::kCheckFileOfNoSet,
     "%1 ist eine Altdatei: so heißt kein Bild eines Bildersatzes. Das Funkgerät "
     "versucht sie zu lesen und zeigt nur eine Fehlermeldung."},
    {MessageId::kCheckDirectoryInPhoto,
     "%1 ist ein Verzeichnis. Das Funkgerät versucht es zu lesen und zeigt nur "
     "eine Fehlermeldung."},
    {MessageId::kCheckNoPictureFile, "%1 ist %2, keine Bilddatei."},
    {MessageId::kCheckLeftoverTemporary,
     "%1 ist der Rest eines abgebrochenen Schreibens. Das Funkgerät versucht ihn "
     "zu lesen und zeigt nur eine Fehlermeldung."},
    {MessageId::kCheckNeedsNewSet,
     "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein "
     "neuer Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen und "
     "die rechte Maustaste über der Liste loslassen."},
    {MessageId::kCheckRewriteLogFiles,
     "Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. „Logdateien "
     "neu schreiben“ schreibt sie für diese %n Bilder neu, wie ein Lauf sie "
     "schreibt: mit dem Rufzeichen oben links und dem heutigen Datum.",
     "Die Logdateien passen nicht zu dem Bild %1 in PHOTO. „Logdateien neu "
     "schreiben“ schreibt sie für dieses Bild neu, wie ein Lauf sie schreibt: mit "
     "dem Rufzeichen oben links und dem heutigen Datum."},
    {MessageId::kNoSetFound, "Hier steht kein Bildersatz: weder PHOTO noch QSOLOG."},
    {MessageId::kNoFinding, "Keine Befunde: das Funkgerät kann diesen Bildersatz lesen."},
    {MessageId::kNoCardToCheck,
     "Keine Karte gewählt. Bitte in der Liste neben „Auf SD-Karte schreiben:“ "
     "eine Karte wählen."},
    {MessageId::kNothingToMend, "Es gibt nichts zu sichern und zu entfernen."},
    {MessageId::kMendQuestion,
     "%n Einträge in %1 lassen das Funkgerät scheitern und gehören sicher nicht "
     "zum Bildersatz:%2\nSie werden nach Karte-Sicherung-… im Bildverzeichnis "
     "gesichert, mit dem Original verglichen und erst dann entfernt. Sichern und "
     "entfernen?",
     "%n Eintrag in %1 lässt das Funkgerät scheitern und gehört sicher nicht zum "
     "Bildersatz:%2\nEr wird nach Karte-Sicherung-… im Bildverzeichnis gesichert, "
     "mit dem Original verglichen und erst dann entfernt. Sichern und entfernen?"},
    {MessageId::kMendedMoved, "%n Einträge wurden nach %1 gesichert und aus %2 entfernt:%3",
     "%n Eintrag wurde nach %1 gesichert und aus %2 entfernt:%3"},
    {MessageId::kMendedSkipped,
     "Diese Einträge bleiben in %1, PICTRA kann sie nicht verschieben:%2",
     "Dieser Eintrag bleibt in %1, PICTRA kann ihn nicht verschieben:%2"},
    {MessageId::kKindCannotBeBackedUp, "%1 ist %2 und lässt sich nicht sichern"},
    {MessageId::kMendBackupIn,
     "Die Sicherung liegt vollständig in %1; was nicht entfernt wurde, steht noch "
     "auf der Karte."},
    {MessageId::kMendRefusedThroughLink,
     "Verzeichnis %1 ist ein Verweis auf ein anderes Verzeichnis; daraus wird "
     "nichts entfernt."},
    {MessageId::kMendWithheldDuringSet,
     "Dieses Fenster legt hier gerade einen Bildersatz an; bis es sich schließt, "
     "wird aus PHOTO nichts entfernt."},
    {MessageId::kRewriteQuestion,
     "Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in "
     "PHOTO neu geschrieben, mit dem Rufzeichen „%4“ und dem heutigen Datum. Was "
     "in QSOLOG an ihrer Stelle steht, wird vorher nach Karte-Sicherung-… im "
     "Bildverzeichnis gesichert und mit dem Original verglichen. Logdateien neu "
     "schreiben?",
     "Die drei Logdateien in QSOLOG von %1 werden für das Bild %2 in PHOTO neu "
     "geschrieben, mit dem Rufzeichen „%4“ und dem heutigen Datum. Was in QSOLOG "
     "an ihrer Stelle steht, wird vorher nach Karte-Sicherung-… im "
     "Bildverzeichnis gesichert und mit dem Original verglichen. Logdateien neu "
     "schreiben?"},
    {MessageId::kLogFilesRewritten,
     "Die Logdateien in QSOLOG von %1 beschreiben jetzt %2 in PHOTO."},
    {MessageId::kNothingWasThere, "In QSOLOG stand vorher nichts davon."},
    {MessageId::kEarlierLogFilesIn, "Was vorher dort stand, liegt in %1."},
    {MessageId::kNothingToRewrite,
     "Es gibt keine Logdateien neu zu schreiben: PHOTO hält keine lückenlose "
     "Reihe von Bildern, die das Funkgerät zeigen kann, oder die Logdateien "
     "beschreiben sie schon."},
    {MessageId::kRecordsNameNoPicture, "%n von %1 Einträgen nennen kein Bild",
     "%n von %1 Einträgen nennt kein Bild"},
    {MessageId::kRecordNamesNoPicture,
     "Eintrag %1 nennt kein Bild: Bytes 84–99 (Bildname) sind „%2“"},
    {MessageId::kManagementCountAgainstOthers,
     "sie nennt %n Bilder, %1 und %2 aber beschreiben %3, so viele, wie PHOTO "
     "hält",
     "sie nennt %n Bild, %1 und %2 aber beschreiben %3, so viele, wie PHOTO hält"},
    {MessageId::kPicturesKeepRecord,
     "%n Bilder behalten ihren Eintrag mit Rufzeichen, Empfänger, "
     "Gerätekennung und Zeit",
     "%n Bild behält seinen Eintrag mit Rufzeichen, Empfänger, Gerätekennung und Zeit"},
    {MessageId::kPicturesGetNewRecord,
     "%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen "
     "„%1“ und dem heutigen Datum",
     "%n Bild ohne lesbaren Eintrag bekommt einen neuen mit dem Rufzeichen „%1“ und dem heutigen "
     "Datum"},
    {MessageId::kRewriteQuestionKeeping,
     "Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in "
     "PHOTO neu geschrieben: %4. Was in QSOLOG an ihrer Stelle steht, wird "
     "vorher nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem "
     "Original verglichen. Logdateien neu schreiben?"},
    {MessageId::kCheckRewriteKeepingRecords,
     "Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. "
     "„Logdateien neu schreiben“ schreibt sie für diese Bilder neu: %3."},
    {MessageId::kPicturesGetNewRecordTopLeft,
     "%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen "
     "oben links und dem heutigen Datum",
     "%n Bild ohne lesbaren Eintrag bekommt einen neuen mit dem Rufzeichen oben links und dem "
     "heutigen Datum"},
    {MessageId::kCsvSeparator, ";"},
    {MessageId::kCsvDate, "%3.%2.%1"},
    {MessageId::kCsvColumns,
     "Nr. auf der Karte|Datei|Rufzeichen|Empfänger|Gerätekennung|Datum|Zeit|"
     "Name auf der Karte|Bytes"},
    {MessageId::kFetchCopied,
     "%n Bilder der Karte %1 wurden nach %2 kopiert und Byte für Byte mit der "
     "Karte verglichen; Bilder.csv daneben nennt Absender und Zeit.",
     "%n Bild der Karte %1 wurde nach %2 kopiert und Byte für Byte mit der Karte verglichen; "
     "Bilder.csv daneben nennt Absender und Zeit."},
    {MessageId::kFetchAlreadyHeld,
     "%n Bilder lagen mit denselben Bytes schon in einem früheren "
     "Karte-Bilder-… und wurden nicht noch einmal kopiert.",
     "%n Bild lag mit denselben Bytes schon in einem früheren Karte-Bilder-… und wurde nicht noch "
     "einmal kopiert."},
    {MessageId::kFetchNothingNew,
     "Von der Karte %1 kam kein neues Bild; kein Ordner wurde angelegt."},
    {MessageId::kFetchLeftOut,
     "%n Einträge in PHOTO wurden ausgelassen:", "%n Eintrag in PHOTO wurde ausgelassen:"},
    {MessageId::kFetchNothingShowable,
     "In PHOTO der Karte %1 steht kein Bild, das das Funkgerät zeigen kann."},
    {MessageId::kFetchIncompleteRemoved, "Der unvollständige Ordner %1 wurde wieder entfernt."},
    {MessageId::kFurtherCallSigns, "%1 weitere"},
    {MessageId::kReceivedOnCard,
     "Von anderen Stationen empfangen: %n Bilder auf der Karte, von %1. Die "
     "Sicherung nennt in Bilder.csv, von wem jedes ist.",
     "Von einer anderen Station empfangen: %n Bild auf der Karte, von %1. Die Sicherung nennt in "
     "Bilder.csv, von wem es ist."},
    {MessageId::kFetchFirstQuestion,
     "Auf der Karte %1 stehen %n Bilder, die von anderen Stationen empfangen "
     "wurden: %2. Erst Bilder holen? Sie werden nach Karte-Bilder-… im "
     "Bildverzeichnis kopiert, benannt nach Absender und Zeit; die Karte "
     "bleibt dabei, wie sie ist.",
     "Auf der Karte %1 steht %n Bild, das von einer anderen Station empfangen wurde: %2. Erst "
     "Bilder holen? Es wird nach Karte-Bilder-… im Bildverzeichnis kopiert, benannt nach Absender "
     "und Zeit; die Karte bleibt dabei, wie sie ist."},
    {MessageId::kReachedThroughLink,
     "%1 ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung oder ein "
     "Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts durch einen "
     "Verweis und hat nichts verändert. Bitte den Verweis entfernen oder umbenennen (sein "
     "Ziel bleibt, wie es ist); dann legt PICTRA an seiner Stelle ein eigenes Verzeichnis "
     "an."},
    {MessageId::kSettingsIsALink,
     "die Datei ist ein Verweis auf eine andere Datei; PICTRA schreibt nicht durch einen "
     "Verweis und ersetzt ihn auch nicht. Bitte den Verweis durch eine Kopie seines Ziels "
     "ersetzen"},
    {MessageId::kPictureNotAFile, "%1 ist keine Datei, sondern %2, und wird nicht übernommen."},
    {MessageId::kLogDirectoryKept,
     "In QSOLOG standen %n Einträge; sie wurden nach %1 gesichert, bevor der neue Satz "
     "die Logdateien darin ersetzt.",
     "In QSOLOG stand %n Eintrag; er wurde nach %1 gesichert, bevor der neue Satz die "
     "Logdateien darin ersetzt."},
    {MessageId::kNotADirectoryInTheWay,
     "An der Stelle des Verzeichnisses %1 steht %2. Bitte es umbenennen oder an einen "
     "anderen Ort verschieben; dann legt PICTRA das Verzeichnis an."},
    {MessageId::kNotAFileInTheWay,
     "An der Stelle der Logdatei %1 steht %2. Bitte es umbenennen oder an einen anderen "
     "Ort verschieben; dann schreibt PICTRA die Logdatei dort."},
    {MessageId::kNothingChangedYet, "PICTRA hat noch nichts verändert."},
    {MessageId::kNoRoomForBackup,
     "Im Bildverzeichnis %1 ist zu wenig Platz für die Sicherung: %2 Bytes werden "
     "gebraucht, %3 sind frei."},
    {MessageId::kEntriesInPlaceOfDirectories, "%n Einträge an der Stelle von PHOTO oder QSOLOG",
     "%n Eintrag an der Stelle von PHOTO oder QSOLOG"},
    {MessageId::kCardChangedSinceQuestion,
     "Auf der Karte %1 hat sich seit der Frage etwas geändert; auf ihr wurde noch nichts "
     "verändert."},
    {MessageId::kPicturesInPhotoLogSetMissing,
     "Die %n Bilder des Satzes stehen schon in PHOTO; es fehlen noch die Logdateien in "
     "QSOLOG. Sobald die Ursache behoben ist, setzt die rechte Maustaste über der Liste "
     "den Lauf fort.",
     "Das Bild des Satzes steht schon in PHOTO; es fehlen noch die Logdateien in QSOLOG. "
     "Sobald die Ursache behoben ist, setzt die rechte Maustaste über der Liste den Lauf "
     "fort."},
    {MessageId::kWriteCompleteSetToCardMarked,
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so nicht auf "
     "der Karte %1 steht. Markiert: %2. Ja: der vollständige Satz kommt jetzt auf die "
     "Karte; die markierten Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, "
     "und das Fenster bleibt für sie offen. Nein: der vollständige Satz wird nach "
     "PHOTO-Sicherung-… gelegt, und die markierten Bilder bilden den neuen Satz.",
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bild, der so nicht auf der "
     "Karte %1 steht. Markiert: %2. Ja: der vollständige Satz kommt jetzt auf die Karte; "
     "die markierten Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, und das "
     "Fenster bleibt für sie offen. Nein: der vollständige Satz wird nach "
     "PHOTO-Sicherung-… gelegt, und die markierten Bilder bilden den neuen Satz."},
    {MessageId::kDigitGroups, "%1.%2"},
    {MessageId::kSetInProgressGoesOn,
     "Die Bilder dieses Satzes stehen in PHOTO. Was an der Stelle von PHOTO, QSOLOG oder den "
     "Logdateien steht, bitte von Hand umbenennen oder verschieben; danach setzt die rechte "
     "Maustaste über der Liste den Lauf fort und schreibt die Logdateien."},
    {MessageId::kCheckNeedsNewSetHere,
     "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer "
     "Bildersatz: Bilder markieren und die rechte Maustaste über der Liste loslassen."},
    {MessageId::kUnknownOption,
     "Unbekannte Option „%1“. pictra --help zeigt, was PICTRA versteht."},
    {MessageId::kTooManyFolders,
     "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben."},
    {MessageId::kNoSuchFolder, "Das Bildverzeichnis „%1“ gibt es nicht."},
    {MessageId::kNotAFolder,
     "„%1“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, "
     "in dem die Bilder liegen."},
    {MessageId::kNoCurrentFolder,
     "Das aktuelle Verzeichnis kann nicht bestimmt werden: %1. Vielleicht wurde "
     "es gelöscht; bitte PICTRA in einem vorhandenen Bildverzeichnis starten oder "
     "eines angeben."},
    {MessageId::kUsage,
     "Aufruf: pictra [--ordner-waehlen] [BILDVERZEICHNIS]\n\nPICTRA legt bis zu "
     "30 Bilder für das Funkgerät nach PHOTO und schreibt die Logdateien\nnach "
     "QSOLOG, beides im Bildverzeichnis.\n\n  BILDVERZEICHNIS    in diesem "
     "Verzeichnis arbeiten\n  --ordner-waehlen   ohne BILDVERZEICHNIS: erst nach "
     "dem Verzeichnis fragen\n  -h, --help         diese Hilfe zeigen\n  --version  "
     "        die Version zeigen\n\nOhne "
     "Argumente arbeitet PICTRA im aktuellen Verzeichnis.\n"},
    {MessageId::kOutOfMemory, "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen."},
    {MessageId::kInternalError, "Interner Fehler; der Lauf wurde abgebrochen."},
};

TEST(MessageTableTest, EveryIdHasItsGermanTextAsPinned) {
  std::set<MessageId> pinned;
  for (const GermanText& german : kGermanTexts) {
    SCOPED_TRACE(static_cast<int>(german.id));
    const MessageEntry& entry = EntryOf(german.id);
    EXPECT_EQ(entry.id, german.id);
    EXPECT_STREQ(entry.text, german.text);
    if (german.one == nullptr) {
      EXPECT_EQ(entry.one, nullptr);
    } else {
      EXPECT_STREQ(entry.one, german.one);
    }
    EXPECT_TRUE(pinned.insert(german.id).second) << "pinned twice";
  }
  EXPECT_EQ(pinned.size(), kMessageCount);
  EXPECT_EQ(AllMessages().size(), kMessageCount);
}

// The arguments a pattern takes, as "%1", "%2" …; %n for a count.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    if (at + 1 < text.size()) found.insert(text.substr(at, 2));
  }
  return found;
}

TEST(MessageTableTest, OnlyACountedMessageCountsAndItsFormForOneTakesNoOtherArguments) {
  for (const MessageEntry& entry : AllMessages()) {
    SCOPED_TRACE(entry.text);
    const auto placeholders = Placeholders(entry.text);
    if (entry.one == nullptr) {
      EXPECT_EQ(placeholders.count("%n"), 0u) << "a count needs a form for one";
      continue;
    }
    // A count may show only in its words ("steht"/"stehen").
    auto others = placeholders;
    others.erase("%n");
    auto othersOfOne = Placeholders(entry.one);
    othersOfOne.erase("%n");
    // The form for one may leave out what only a range of pictures shows ("%1 bis %2").
    for (const std::string& placeholder : othersOfOne) EXPECT_EQ(others.count(placeholder), 1u);
  }
}

TEST(MessageTableTest, ArgumentsAreFilledInOnePassAndCountsChooseTheirForm) {
  std::string twentyLines;
  for (int i = 0; i < 20; ++i) twentyLines += "\na.jpg ist MT7HWQ000001.jpg";
  const struct {
    std::string rendered;
    std::string expected;
  } kCases[] = {
      {Say(MessageId::kPictureTooLarge, {"a.jpg"}), "Bild a.jpg zu groß"},
      // An argument that holds a placeholder stays as it is.
      {Say(MessageId::kCardTooSmall, {"%2", "100", "5"}),
       "Auf der Karte %2 ist zu wenig Platz: 100 Bytes werden gebraucht, 5 sind frei."},
      // The same argument twice.
      {Say(MessageId::kCardIsOnlyAFolder, {"/media/card"}),
       "Die Karte /media/card ist nicht erreichbar: /media/card ist nur ein Ordner, kein "
       "eingehängtes Laufwerk. Bitte die Karte einstecken oder eine andere wählen."},
      {SayCounted(MessageId::kPictures, 0), "0 Bilder"},
      {SayCounted(MessageId::kPictures, 1), "1 Bild"},
      {SayCounted(MessageId::kPictures, 30), "30 Bilder"},
      {msg::CheckSummary(1, 3, 0), "1 Bild, 3 Logdateien, 0 Befunde"},
      {msg::ReplaceCardContent("E:", 2, 1, 3, 1),
       "Auf der Karte E: stehen 2 Bilder, 1 weiterer Eintrag in PHOTO und 3 Logdateien. Sie werden "
       "nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch 1 neues Bild ersetzt. "
       "Weiter?"},
      {msg::ReplaceCardContent("E:", 0, 0, 1, 4),
       "Auf der Karte E: steht 1 Logdatei. Sie werden nach Karte-Sicherung-… im Bildverzeichnis "
       "gesichert und durch 4 neue Bilder ersetzt. Weiter?"},
      // What stands where the card's PHOTO or QSOLOG belongs is counted too.
      {msg::ReplaceCardContent("E:", 0, 0, 1, 3, 1),
       "Auf der Karte E: stehen 1 Logdatei und 1 Eintrag an der Stelle von PHOTO oder QSOLOG. Sie "
       "werden nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch 3 neue Bilder "
       "ersetzt. Weiter?"},
      // Byte counts grouped as German writes numbers.
      {msg::CardTooSmall("E:", 1204224, 999),
       "Auf der Karte E: ist zu wenig Platz: 1.204.224 "
       "Bytes werden gebraucht, 999 sind frei."},
      {msg::NoRoomForBackup("/home/a", 1000, 12345678901),
       "Im Bildverzeichnis /home/a ist zu wenig Platz für die Sicherung: 1.000 Bytes werden "
       "gebraucht, 12.345.678.901 sind frei."},
      {msg::Grouped(0) + " " + msg::Grouped(100) + " " + msg::Grouped(100000), "0 100 100.000"},
      {msg::WriteCompleteSetToCard(3, "E:", {"a.jpg", "b.jpg"}),
       "In PHOTO und QSOLOG steht ein vollständiger Satz mit 3 Bildern, der so nicht auf der "
       "Karte E: steht. Markiert: a.jpg und b.jpg. Ja: der vollständige Satz kommt jetzt auf die "
       "Karte; die markierten Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, und das "
       "Fenster bleibt für sie offen. Nein: der vollständige Satz wird nach PHOTO-Sicherung-… "
       "gelegt, und die markierten Bilder bilden den neuen Satz."},
      {msg::EntriesDiffer(1, 3, 3, 300), "1 von 3 Einträgen weicht vom Aufbau ab"},
      {msg::CheckRewriteLogFiles(1, "MT7HWQ000001.jpg", "MT7HWQ000001.jpg"),
       "Die Logdateien passen nicht zu dem Bild MT7HWQ000001.jpg in PHOTO. „Logdateien neu "
       "schreiben“ schreibt sie für dieses Bild neu, wie ein Lauf sie schreibt: mit dem Rufzeichen "
       "oben links und dem heutigen Datum."},
      {FileErrorText(MessageId::kCannotOpenFile, "x.dat", "kaputt"),
       "Datei x.dat kann nicht geöffnet werden: kaputt"},
      // A box lists a screenful, so that its button stays on the screen.
      {msg::AlreadyInContinuedSet(std::vector<std::string>(30, "a.jpg ist MT7HWQ000001.jpg")),
       "Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht noch einmal "
       "hinzu:" +
           twentyLines + "\n… und 10 weitere"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.rendered, c.expected);
}

// A translation installed renders every message through it; nullptr brings German back.
class Upper : public Translation {
 public:
  std::string Translate(const char* source, int count) const override {
    return count == 1 ? "ONE %n" : std::string("[") + source + "]";
  }
};

TEST(MessageTableTest, AnInstalledTranslationRendersEveryMessage) {
  const Upper upper;
  UseTranslation(&upper);
  EXPECT_TRUE(IsTranslated());
  EXPECT_EQ(Say(MessageId::kPictureTooLarge, {"a.jpg"}), "[Bild a.jpg zu groß]");
  EXPECT_EQ(SayCounted(MessageId::kPictures, 1), "ONE 1");
  EXPECT_EQ(SayCounted(MessageId::kPictures, 2), "[2 Bilder]");
  EXPECT_EQ(Translated("Vorspann"), "[Vorspann]");
  UseTranslation(nullptr);
  EXPECT_FALSE(IsTranslated());
  EXPECT_EQ(Say(MessageId::kPictureTooLarge, {"a.jpg"}), "Bild a.jpg zu groß");
}

}  // namespace
}  // namespace pictra
