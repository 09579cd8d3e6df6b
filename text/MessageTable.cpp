/*
 * Holds the program's German message texts in one constant table and hands them out by id. The
 * compiler checks that an entry's place in the table equals the number of its id, and this lets a
 * lookup be a plain array index with no search and no test at run time. Callers get either a
 * reference to one entry or a view of the whole table, both pointing at the same static data.
 * Putting values in for %1 or %n, choosing between plural and singular, and translating are not
 * done here; the table supplies only the raw texts.
 */
#include "text/MessageTable.h"

#include <iterator>

// lupdate reads the marks; the program needs only the texts.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif
#ifndef QT_TRANSLATE_N_NOOP
// Defined only if Qt's own macro is absent, so the table compiles without a Qt header and still
// builds if one comes in through an include. The scope argument is dropped, so "PICTRA" leaves no
// trace in the table, and code that looks up a translation has to name that context itself. The
// text stands without parentheses because it may be several literals in a row, which the compiler
// joins into one string. The singular of an entry is written after the closing parenthesis, so it
// is no part of the mark and lupdate does not collect it.
#define QT_TRANSLATE_N_NOOP(scope, text) text
#endif

namespace pictra {

namespace {

using enum MessageId;

// A new message needs its id in the enum and its entry here at the same position. An entry marked
// with QT_TRANSLATE_N_NOOP carries a third value, the German singular; the marked text is the
// plural. The singular may drop placeholders: kRewriteQuestion names pictures %2 to %3 in the
// plural but only %2 in the singular, and %4 keeps its number in both. Placeholders go by number,
// not by position, so kCsvDate can turn year, month, day into "%3.%2.%1". Limits such as 30
// pictures or 10 characters are written out in the texts and follow no constant.
constexpr MessageEntry kMessages[] = {
    {kCannotOpenFile, QT_TRANSLATE_NOOP("PICTRA", "Datei %1 kann nicht geöffnet werden")},
    {kCannotCreateFile, QT_TRANSLATE_NOOP("PICTRA", "Datei %1 kann nicht erstellt werden")},
    {kCannotWriteFile, QT_TRANSLATE_NOOP("PICTRA", "Datei %1 kann nicht geschrieben werden")},
    {kCannotDeleteFile, QT_TRANSLATE_NOOP("PICTRA", "Datei %1 kann nicht gelöscht werden")},
    {kCannotCopyFile, QT_TRANSLATE_NOOP("PICTRA", "Datei %1 kann nicht kopiert werden")},
    {kCannotCreateDirectory,
     QT_TRANSLATE_NOOP("PICTRA", "Verzeichnis %1 kann nicht erstellt werden")},
    {kCannotReadDirectory, QT_TRANSLATE_NOOP("PICTRA", "Verzeichnis %1 kann nicht gelesen werden")},
    {kCannotWriteDirectory,
     QT_TRANSLATE_NOOP("PICTRA", "Verzeichnis %1 kann nicht geschrieben werden")},
    {kCannotWriteSettings, QT_TRANSLATE_NOOP("PICTRA", "nach %1 kann nicht geschrieben werden")},
    {kCannotReadSettings,
     QT_TRANSLATE_NOOP("PICTRA", "Die Einstellungsdatei %1 kann nicht gelesen werden")},
    {kCannotWriteCard,
     QT_TRANSLATE_NOOP("PICTRA", "Auf die Karte %1 kann nicht geschrieben werden")},
    {kCopyDiffers,
     QT_TRANSLATE_NOOP("PICTRA", "Die Kopie %1 stimmt nicht mit dem Original überein")},
    {kBackupDiffersFromCard,
     QT_TRANSLATE_NOOP("PICTRA", "Die Sicherung %1 stimmt nicht mit der Karte überein")},
    {kCardDiffersFromSet,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Datei %1 auf der Karte stimmt nicht mit dem Bildverzeichnis überein")},
    {kAccessFailed, QT_TRANSLATE_NOOP("PICTRA", "Zugriff auf %1 fehlgeschlagen")},
    {kErrorWithCause, QT_TRANSLATE_NOOP("PICTRA", "%1: %2")},

    {kPictures, QT_TRANSLATE_N_NOOP("PICTRA", "%n Bilder"), "%n Bild"},
    {kNewPictures, QT_TRANSLATE_N_NOOP("PICTRA", "%n neue Bilder"), "%n neues Bild"},
    {kLogFiles, QT_TRANSLATE_N_NOOP("PICTRA", "%n Logdateien"), "%n Logdatei"},
    {kOtherEntriesInPhoto, QT_TRANSLATE_N_NOOP("PICTRA", "%n weitere Einträge in PHOTO"),
     "%n weiterer Eintrag in PHOTO"},
    {kFindings, QT_TRANSLATE_N_NOOP("PICTRA", "%n Befunde"), "%n Befund"},
    {kListNext, QT_TRANSLATE_NOOP("PICTRA", "%1, %2")},
    {kListLast, QT_TRANSLATE_NOOP("PICTRA", "%1 und %2")},
    {kAndMore, QT_TRANSLATE_NOOP("PICTRA", "… und %1 weitere")},
    {kQuoted, QT_TRANSLATE_NOOP("PICTRA", "„%1“")},

    {kLeadsBackToPictureDirectory,
     QT_TRANSLATE_NOOP("PICTRA", "Verzeichnis %1 ist das Bildverzeichnis selbst")},
    {kPictureNotFound, QT_TRANSLATE_NOOP("PICTRA", "Datei: %1 nicht gefunden!")},
    {kPictureTooLarge, QT_TRANSLATE_NOOP("PICTRA", "Bild %1 zu groß")},
    {kPictureUnreadable, QT_TRANSLATE_NOOP("PICTRA", "Bild %1 kann nicht gelesen werden")},
    {kPictureUnreadableBecause,
     QT_TRANSLATE_NOOP("PICTRA", "Bild %1 kann nicht gelesen werden: %2")},
    {kPictureRefused, QT_TRANSLATE_NOOP("PICTRA", "Bild %1 wird nicht übernommen: %2")},
    {kPictureNotShrunk, QT_TRANSLATE_NOOP("PICTRA", "Bild %1 nicht verkleinert")},
    {kPictureEmpty, QT_TRANSLATE_NOOP("PICTRA", "die Datei ist leer")},
    {kNotAJpeg, QT_TRANSLATE_NOOP("PICTRA", "die Datei ist kein JPEG-Bild")},
    {kJpegDamaged, QT_TRANSLATE_NOOP("PICTRA", "die Bilddaten sind beschädigt")},
    {kJpegTruncated,
     QT_TRANSLATE_NOOP("PICTRA", "die Datei ist abgeschnitten, das Bild endet vorzeitig")},
    {kJpegUndecodable,
     QT_TRANSLATE_NOOP("PICTRA", "die Bilddaten lassen sich nicht entschlüsseln")},
    {kJpegDamagedBecause, QT_TRANSLATE_NOOP("PICTRA", "die Bilddaten sind beschädigt: %1")},
    {kDecoderExtraneousBytes,
     QT_TRANSLATE_NOOP("PICTRA", "%1 überzählige Bytes vor der Markierung 0x%2")},
    {kDecoderSegmentEndsEarly,
     QT_TRANSLATE_NOOP("PICTRA", "ein Abschnitt der Bilddaten endet vorzeitig")},
    {kDecoderFileEndsEarly, QT_TRANSLATE_NOOP("PICTRA", "die Datei endet vor dem Bild")},
    {kDecoderBadCode, QT_TRANSLATE_NOOP("PICTRA", "die Bilddaten enthalten einen ungültigen Code")},
    {kDecoderRestartMarkerMissing,
     QT_TRANSLATE_NOOP("PICTRA", "Markierung 0x%1 steht, wo die Wiederaufsetzmarke RST%2 fehlt")},
    {kDecoderScansDisagree,
     QT_TRANSLATE_NOOP("PICTRA", "die Durchgänge der Bilddaten passen nicht zusammen")},
    {kPictureTooManyPixels,
     QT_TRANSLATE_NOOP("PICTRA",
                       "das Bild ist %1 × %2 Pixel groß, %3 Megapixel; PICTRA nimmt Bilder bis "
                       "%4 Megapixel an")},
    {kPictureNeedsTooMuchMemory,
     QT_TRANSLATE_NOOP("PICTRA",
                       "das Bild mit %1 × %2 Pixeln bräuchte zum Entschlüsseln %3 MB Speicher; "
                       "PICTRA nimmt dafür höchstens %4 MB")},
    {kJpegUnreadable, QT_TRANSLATE_NOOP("PICTRA", "die Datei kann nicht gelesen werden: %1")},
    {kSourceChangedDuringRun,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Datei %1 wurde während des Laufs verändert und bleibt im Verzeichnis")},
    {kTooManyMarked, QT_TRANSLATE_NOOP("PICTRA", "Mehr als 30 Bilder markiert, Abbruch")},
    {kNoRoomLeftInSet,
     QT_TRANSLATE_NOOP("PICTRA",
                       "In PHOTO stehen schon %1 Bilder dieses Satzes; es dürfen nur noch %2 "
                       "weitere markiert werden.")},
    {kEarlierSetMoved,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "In PHOTO standen %n Dateien einer früheren Zusammenstellung; sie wurden "
                         "nach %1 verschoben."),
     "In PHOTO stand %n Datei einer früheren Zusammenstellung; sie wurde nach %1 verschoben."},
    {kEarlierLogFilesSaved,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Die %n Logdateien dieser Zusammenstellung aus QSOLOG wurden nach %1 "
                         "gesichert."),
     "Die Logdatei dieser Zusammenstellung aus QSOLOG wurde nach %1 gesichert."},
    {kLeftoversMovedAside,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Diese Reste abgebrochener Schreibvorgänge haben denselben Inhalt wie die "
         "Datei, zu der sie gehören:%1\nNach einem Stromausfall auf einem FAT-Laufwerk "
         "können beide dieselben Daten belegen; wer die eine löscht, gibt die Daten "
         "der anderen frei. PICTRA hat sie daher nicht gelöscht, sondern nach %2 "
         "verschoben. Löschen Sie dieses Verzeichnis erst, wenn eine Prüfung des "
         "Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr "
         "findet.")},
    {kLeftoversLeftInPlace,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Diese Reste abgebrochener Schreibvorgänge haben denselben Inhalt wie die "
         "Datei, zu der sie gehören:%1\nNach einem Stromausfall auf einem FAT-Laufwerk "
         "können beide dieselben Daten belegen; wer die eine löscht, gibt die Daten "
         "der anderen frei. PICTRA hat sie daher nicht gelöscht und konnte sie nicht "
         "verschieben (%2). Löschen Sie sie erst, wenn eine Prüfung des Laufwerks "
         "(unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr findet.")},
    {kBackupCompleted,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Ein Lauf wurde unterbrochen, während er ein früheres Bildverzeichnis "
         "beiseitelegte. Die Sicherung ist jetzt vervollständigt, mit dem Original "
         "verglichen und heißt %1; was sie aus PHOTO hält, ist dort entfernt, wie der "
         "Lauf es vorhatte.")},
    {kLogBackupCompleted,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Ein Lauf wurde unterbrochen, während er die Logdateien eines früheren Satzes "
         "sicherte. Die Sicherung ist jetzt vervollständigt, mit QSOLOG verglichen und "
         "heißt %1.")},
    {kBackupLeftUnfinished,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist eine unvollständige Sicherung: ein Lauf wurde unterbrochen, während "
                       "er sie schrieb. %2")},
    {kBackupBesideItsFinalName,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Neben ihr steht schon %1, wohl dieselbe Sicherung nach einem unterbrochenen "
         "Umbenennen; auf einem FAT-Laufwerk können beide dieselben Daten belegen. "
         "PICTRA lässt beide stehen: löschen Sie die unvollständige erst, wenn eine "
         "Prüfung des Laufwerks (unter Windows chkdsk, unter Linux fsck.fat) keinen "
         "Fehler mehr findet.")},
    {kCardBackupUnfinished,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Der Lauf hat auf der Karte noch nichts verändert, denn das geschieht erst, "
                       "wenn die Sicherung vollständig ist: die Karte hält noch alles. Stellen Sie "
                       "nichts aus dieser Sicherung wieder her; sie kann gelöscht werden.")},
    {kBackupSourceGone,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Sie lässt sich nicht vervollständigen, denn %1 hält nicht mehr, was sie "
                       "sichern sollte. Stellen Sie nichts daraus als vollständig wieder her.")},
    {kShrinking, QT_TRANSLATE_NOOP("PICTRA", "Verkleinere %1 von %2: %3")},
    {kContinueUnfinishedSet,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "In PHOTO stehen %n Bilder eines nicht abgeschlossenen Satzes. Ja: die "
                         "neuen Bilder kommen dahinter (ab Nummer %1). Nein: sie werden nach "
                         "PHOTO-Sicherung-… gelegt."),
     "In PHOTO steht %n Bild eines nicht abgeschlossenen Satzes. Ja: die neuen Bilder kommen "
     "dahinter (ab Nummer %1). Nein: sie werden nach PHOTO-Sicherung-… gelegt."},
    {kAlreadyInContinuedSet,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht "
         "noch einmal hinzu:")},
    {kMoveCompleted,
     QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2; die Datei wird aus dem Verzeichnis entfernt.")},
    {kShrunkOriginalPassedOver,
     QT_TRANSLATE_NOOP("PICTRA", "%1 ist verkleinert %2; das Original bleibt im Verzeichnis.")},
    {kWriteCompleteSetToCard,
     QT_TRANSLATE_N_NOOP(
         "PICTRA",
         "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so "
         "nicht auf der Karte %1 steht, etwa weil ein Lauf vor dem Schreiben auf "
         "die Karte unterbrochen wurde. Ja: ihn jetzt auf die Karte schreiben. "
         "Nein: er wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz beginnt."),
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bild, der so nicht auf der Karte %1 "
     "steht, etwa weil ein Lauf vor dem Schreiben auf die Karte unterbrochen wurde. Ja: ihn jetzt "
     "auf die Karte schreiben. Nein: er wird nach PHOTO-Sicherung-… gelegt, und ein neuer Satz "
     "beginnt."},

    {kCallSignNotUtf8, QT_TRANSLATE_NOOP("PICTRA", "Das Rufzeichen enthält ungültige Zeichen.")},
    {kCallSignHoldsControl,
     QT_TRANSLATE_NOOP("PICTRA", "Das Rufzeichen „%1“ enthält ein Steuerzeichen.")},
    {kCallSignHoldsLacking,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Das Rufzeichen „%1“ enthält das Zeichen „%2“, das nicht gespeichert werden "
                       "kann.")},
    {kCallSignTooLong,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Das Rufzeichen „%1“ ist zu lang: höchstens 10 Zeichen sind erlaubt.")},
    {kSettingsNotARegularFile,
     QT_TRANSLATE_NOOP("PICTRA",
                       "dort steht keine gewöhnliche Datei, sondern etwa ein Verzeichnis, eine "
                       "Pipe oder ein Gerät; PICTRA lässt es unverändert")},
    {kSettingsTooLarge,
     QT_TRANSLATE_NOOP("PICTRA", "die Datei ist größer als %1 MiB; PICTRA lässt sie unverändert")},
    {kSettingsValueBreaksLines,
     QT_TRANSLATE_NOOP("PICTRA",
                       "der Wert für „%1“ enthält einen Zeilenumbruch, der sich dort nicht "
                       "speichern lässt")},
    {kSettingsValueNotStorable,
     QT_TRANSLATE_NOOP("PICTRA",
                       "der Wert für „%1“ enthält ein Zeichen, das die Datei in ihrer Kodierung "
                       "nicht speichern kann")},

    {kCardProgress, QT_TRANSLATE_NOOP("PICTRA", "Karte: %1")},
    {kCardNotReachable, QT_TRANSLATE_NOOP("PICTRA", "Die Karte %1 ist nicht erreichbar.")},
    {kCardNoLongerReachable,
     QT_TRANSLATE_NOOP("PICTRA", "Die Karte %1 ist nicht mehr erreichbar.")},
    {kCardIsOnlyAFolder,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Karte %1 ist nicht erreichbar: %1 ist nur ein Ordner, kein "
                       "eingehängtes Laufwerk. Bitte die Karte einstecken oder eine andere "
                       "wählen.")},
    {kCardExchanged,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Unter %1 steht jetzt eine andere Karte als die, nach der gefragt wurde.")},
    {kCardIsThePictureDirectory,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Karte %1 ist das Bildverzeichnis selbst. Ein Lauf ohne „Auf SD-Karte "
                       "schreiben:“ schreibt den Satz unmittelbar auf diese Karte, und "
                       "„Bildverzeichnis prüfen“ prüft sie; sonst bitte eine andere Karte "
                       "wählen.")},
    {kCardTooSmall,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Auf der Karte %1 ist zu wenig Platz: %2 Bytes werden gebraucht, %3 sind "
                       "frei.")},
    {kCardDirectoryIsStart,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 ist das "
                       "Bildverzeichnis selbst. Bitte eine andere Karte wählen.")},
    {kCardDirectoryHolds,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 enthält %3. "
                       "Bitte eine andere Karte wählen.")},
    {kCardDirectoryLiesIn,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Karte %1 kann nicht beschrieben werden: ihr Verzeichnis %2 liegt in "
                       "%3. Bitte eine andere Karte wählen.")},
    {kNoCardChosen,
     QT_TRANSLATE_NOOP("PICTRA",
                       "„Auf SD-Karte schreiben:“ ist angekreuzt, aber keine Karte gewählt. Bitte "
                       "daneben eine Karte wählen oder das Kästchen abwählen.")},
    {kReplaceCardContent,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Auf der Karte %1 stehen %2. Sie werden nach Karte-Sicherung-… im "
                         "Bildverzeichnis gesichert und durch %3 ersetzt. Weiter?"),
     "Auf der Karte %1 steht %2. Sie werden nach Karte-Sicherung-… im Bildverzeichnis gesichert "
     "und durch %3 ersetzt. Weiter?"},
    {kCardUnchanged, QT_TRANSLATE_NOOP("PICTRA", "Auf der Karte wurde nichts verändert.")},
    {kIncompleteBackupRemoved,
     QT_TRANSLATE_NOOP("PICTRA", "Die unvollständige Sicherung wurde wieder entfernt.")},
    {kCardHeldNothing,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Auf der Karte standen vorher keine Bilder und keine Logdateien.")},
    {kCardBackupIn, QT_TRANSLATE_NOOP("PICTRA", "Die Sicherung der Karte liegt in %1.")},
    {kCardWritten,
     QT_TRANSLATE_NOOP("PICTRA", "%1 und %2 wurden auf die Karte %3 geschrieben und geprüft.")},
    {kCardEarlierContentIn,
     QT_TRANSLATE_NOOP("PICTRA", "Der bisherige Inhalt der Karte liegt in %1.")},
    {kSetCompleteTryCardAgain,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Der Satz in PHOTO und QSOLOG ist vollständig. Die rechte Maustaste über der "
         "Liste versucht es noch einmal mit der Karte; wer „Auf SD-Karte schreiben:“ "
         "abwählt und das Fenster schließt, lässt die Karte, wie sie jetzt ist.")},
    {kCardAsTheRadioReadsIt,
     QT_TRANSLATE_NOOP("PICTRA", "Die Karte, wie das Funkgerät sie liest: %1.")},
    {kCardNotCheckedAfterWrite,
     QT_TRANSLATE_NOOP("PICTRA", "Die Karte konnte danach nicht geprüft werden: %1")},

    {kAFile, QT_TRANSLATE_NOOP("PICTRA", "eine Datei")},
    {kADirectory, QT_TRANSLATE_NOOP("PICTRA", "ein Verzeichnis")},
    {kALink, QT_TRANSLATE_NOOP("PICTRA", "ein Verweis (symbolische Verknüpfung)")},
    {kAFifo, QT_TRANSLATE_NOOP("PICTRA", "eine FIFO (benannte Pipe)")},
    {kASpecialFile, QT_TRANSLATE_NOOP("PICTRA", "eine besondere Datei (Gerät oder Socket)")},

    {kCheckedCard, QT_TRANSLATE_NOOP("PICTRA", "Karte %1")},
    {kCheckedDirectory, QT_TRANSLATE_NOOP("PICTRA", "Bildverzeichnis %1")},
    {kCheckSummary, QT_TRANSLATE_NOOP("PICTRA", "%1, %2, %3")},
    {kRadioShowsError,
     QT_TRANSLATE_NOOP("PICTRA", "Das Funkgerät zeigt dann nur eine Fehlermeldung.")},
    {kRadioMisreads,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Das Funkgerät liest den Bildersatz dann falsch oder zeigt nur eine "
                       "Fehlermeldung.")},
    {kRadioFindsNoSet,
     QT_TRANSLATE_NOOP("PICTRA", "Das Funkgerät findet den Bildersatz dann nicht.")},
    {kRadioFails, QT_TRANSLATE_NOOP(
                      "PICTRA", "Das Funkgerät scheitert daran und zeigt nur eine Fehlermeldung.")},
    {kRemoveByHand,
     QT_TRANSLATE_NOOP("PICTRA",
                       "PICTRA kann das nicht sichern und entfernt es daher nicht; bitte von Hand "
                       "entfernen.")},
    {kCheckUnreadable, QT_TRANSLATE_NOOP("PICTRA", "%1.")},
    {kCheckNotADirectory, QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2, kein Verzeichnis.")},
    {kCheckLogFileMissing, QT_TRANSLATE_NOOP("PICTRA", "%1 fehlt.")},
    {kCheckLogFileNotAFile, QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2, keine Datei.")},
    {kCheckLogFileDamaged, QT_TRANSLATE_NOOP("PICTRA", "%1 ist beschädigt: %2.")},
    {kLogSizeInstead, QT_TRANSLATE_NOOP("PICTRA", "%1 Bytes groß statt %2")},
    {kLogSizeForCount,
     QT_TRANSLATE_NOOP("PICTRA", "%1 Bytes groß statt %2 × %3 = %4, denn %5 nennt %6")},
    {kLogSizeNoMultiple,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 Bytes groß, kein Vielfaches von %2 Bytes je Eintrag: der letzte Eintrag "
                       "ist abgeschnitten")},
    {kLogTooManyEntries,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 Bytes groß, das sind %2 Einträge, mehr als die 30 eines Bildersatzes")},
    {kManagementDiffers, QT_TRANSLATE_NOOP("PICTRA", "sie weicht vom Aufbau ab")},
    {kManagementNextNumber,
     QT_TRANSLATE_NOOP("PICTRA", "sie nennt %1, als nächste Nummer aber %2 statt %3")},
    {kManagementTooManyPictures,
     QT_TRANSLATE_NOOP("PICTRA", "sie nennt %1 Bilder, mehr als die 30 eines Bildersatzes")},
    {kEntriesDiffer, QT_TRANSLATE_N_NOOP("PICTRA", "%n von %1 Einträgen weichen vom Aufbau ab"),
     "%n von %1 Einträgen weicht vom Aufbau ab"},
    {kEntriesDifferOfFirst,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n der ersten %1 von %2 Einträgen weichen vom Aufbau ab (gelesen wurden "
                         "nur die ersten %3 Bytes)"),
     "%n der ersten %1 von %2 Einträgen weicht vom Aufbau ab (gelesen wurden nur die ersten %3 "
     "Bytes)"},
    {kIndexEntryBegins, QT_TRANSLATE_NOOP("PICTRA", "beginnt mit %1 statt 40")},
    {kIndexEntryPoints,
     QT_TRANSLATE_NOOP("PICTRA", "zeigt auf Byte %1 statt %2 von QSOPCTDIR.dat")},
    {kIndexEntryDiffers, QT_TRANSLATE_NOOP("PICTRA", "Eintrag %1 %2")},
    {kFieldLabel, QT_TRANSLATE_NOOP("PICTRA", "Bytes %1–%2 (%3): %4")},
    {kFieldInstead, QT_TRANSLATE_NOOP("PICTRA", "%1 statt %2")},
    {kFieldRepeatedInstead, QT_TRANSLATE_NOOP("PICTRA", "%1 statt %2 × %3")},
    {kStampNoDate, QT_TRANSLATE_NOOP("PICTRA", "%1 ist kein gültiges Datum")},
    {kStampsNotEqual, QT_TRANSLATE_NOOP("PICTRA", "%1, die drei Stempel sind nicht gleich")},
    {kTimeTextMismatch, QT_TRANSLATE_NOOP("PICTRA", "%1 passt nicht zum Zeitstempel %2")},
    {kCallSignNotCharacters,
     QT_TRANSLATE_NOOP("PICTRA", "%1 enthält Bytes, die kein Zeichen sind")},
    {kCallSignAfterFirstFF,
     QT_TRANSLATE_NOOP("PICTRA", "%1, nach dem ersten FF folgen andere Bytes")},
    {kCheckPictureMissing,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1, Eintrag %2 nennt das Bild %3, das fehlt. Das Funkgerät zeigt an seiner "
                       "Stelle eine Fehlermeldung.")},
    {kCheckPictureMissingInstead,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1, Eintrag %2 nennt das Bild %3, das fehlt; unter diesem Namen steht %4. "
                       "Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung.")},
    {kCheckPictureEmpty, QT_TRANSLATE_NOOP("PICTRA", "%1 ist leer.")},
    {kCheckPictureTooLarge, QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2 Bytes groß, mehr als %3.")},
    {kCheckPictureDamaged, QT_TRANSLATE_NOOP("PICTRA", "%1: %2.")},
    {kCheckSetPicturesNotDescribed,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die "
                         "Logdateien in QSOLOG fehlen, sind beschädigt oder nicht lesbar: welche "
                         "Bilder sie nennen, ist nicht sicher. Das Funkgerät zeigt diese Bilder "
                         "dann nicht oder falsch. PICTRA entfernt sie daher nicht."),
     "%n Bild in PHOTO trägt den Namen eines Bildersatzes, doch die Logdateien in QSOLOG fehlen, "
     "sind beschädigt oder nicht lesbar: welche Bilder sie nennen, ist nicht sicher. Das Funkgerät "
     "zeigt das Bild dann nicht oder falsch. PICTRA entfernt es daher nicht."},
    {kRewriteMendsThem,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "„Logdateien neu schreiben“ schreibt neue Logdateien für diese Bilder."),
     "„Logdateien neu schreiben“ schreibt neue Logdateien für dieses Bild."},
    {kNewSetMendsThem, QT_TRANSLATE_NOOP("PICTRA", "Das behebt ein neuer Bildersatz.")},
    {kCheckUnnamedFile,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist eine Altdatei: kein Eintrag in %2 nennt sie. Das Funkgerät versucht "
                       "sie zu lesen und zeigt nur eine Fehlermeldung.")},
    {kCheckFileOfNoSet,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist eine Altdatei: so heißt kein Bild eines Bildersatzes. Das Funkgerät "
                       "versucht sie zu lesen und zeigt nur eine Fehlermeldung.")},
    {kCheckDirectoryInPhoto,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist ein Verzeichnis. Das Funkgerät versucht es zu lesen und zeigt nur "
                       "eine Fehlermeldung.")},
    {kCheckNoPictureFile, QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2, keine Bilddatei.")},
    {kCheckLeftoverEqualsItsFile,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "%1 ist der Rest eines abgebrochenen Schreibens mit demselben Inhalt wie %2. "
         "Nach einem Stromausfall auf einem FAT-Laufwerk können beide dieselben Daten "
         "belegen; wer den Rest löscht, gibt die Daten von %2 frei. PICTRA entfernt "
         "ihn daher nicht: erst eine Prüfung des Laufwerks (unter Windows chkdsk, "
         "unter Linux fsck.fat) trennt die beiden, danach kann er weg.")},
    {kCheckLeftoverTemporary,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist der Rest eines abgebrochenen Schreibens. Das Funkgerät versucht ihn "
                       "zu lesen und zeigt nur eine Fehlermeldung.")},
    {kCheckNeedsNewSet,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein "
         "neuer Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen "
         "und die rechte Maustaste über der Liste loslassen.")},
    {kCheckRewriteLogFiles,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. "
                         "„Logdateien neu schreiben“ schreibt sie für diese %n Bilder neu, wie ein "
                         "Lauf sie schreibt: mit dem Rufzeichen oben links und dem heutigen "
                         "Datum."),
     "Die Logdateien passen nicht zu dem Bild %1 in PHOTO. „Logdateien neu schreiben“ schreibt sie "
     "für dieses Bild neu, wie ein Lauf sie schreibt: mit dem Rufzeichen oben links und dem "
     "heutigen Datum."},
    {kNoSetFound,
     QT_TRANSLATE_NOOP("PICTRA", "Hier steht kein Bildersatz: weder PHOTO noch QSOLOG.")},
    {kNoFinding,
     QT_TRANSLATE_NOOP("PICTRA", "Keine Befunde: das Funkgerät kann diesen Bildersatz lesen.")},
    {kNoCardToCheck,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Keine Karte gewählt. Bitte in der Liste neben „Auf SD-Karte schreiben:“ "
                       "eine Karte wählen.")},

    {kNothingToMend, QT_TRANSLATE_NOOP("PICTRA", "Es gibt nichts zu sichern und zu entfernen.")},
    {kMendQuestion,
     QT_TRANSLATE_N_NOOP(
         "PICTRA",
         "%n Einträge in %1 lassen das Funkgerät scheitern und gehören sicher nicht "
         "zum Bildersatz:%2\nSie werden nach Karte-Sicherung-… im Bildverzeichnis "
         "gesichert, mit dem Original verglichen und erst dann entfernt. Sichern "
         "und entfernen?"),
     "%n Eintrag in %1 lässt das Funkgerät scheitern und gehört sicher nicht zum Bildersatz:%2\n"
     "Er wird nach Karte-Sicherung-… im Bildverzeichnis gesichert, mit dem Original verglichen und "
     "erst dann entfernt. Sichern und entfernen?"},
    {kMendedMoved,
     QT_TRANSLATE_N_NOOP("PICTRA", "%n Einträge wurden nach %1 gesichert und aus %2 entfernt:%3"),
     "%n Eintrag wurde nach %1 gesichert und aus %2 entfernt:%3"},
    {kMendedSkipped,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Diese Einträge bleiben in %1, PICTRA kann sie nicht verschieben:%2"),
     "Dieser Eintrag bleibt in %1, PICTRA kann ihn nicht verschieben:%2"},
    {kKindCannotBeBackedUp, QT_TRANSLATE_NOOP("PICTRA", "%1 ist %2 und lässt sich nicht sichern")},
    {kMendBackupIn,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Die Sicherung liegt vollständig in %1; was nicht entfernt wurde, steht noch "
         "auf der Karte.")},
    {kMendRefusedThroughLink,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Verzeichnis %1 ist ein Verweis auf ein anderes Verzeichnis; daraus wird "
                       "nichts entfernt.")},
    {kMendWithheldDuringSet,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Dieses Fenster legt hier gerade einen Bildersatz an; bis es sich schließt, "
                       "wird aus PHOTO nichts entfernt.")},
    {kRewriteQuestion,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in "
                         "PHOTO neu geschrieben, mit dem Rufzeichen „%4“ und dem heutigen Datum. "
                         "Was in QSOLOG an ihrer Stelle steht, wird vorher nach Karte-Sicherung-… "
                         "im Bildverzeichnis gesichert und mit dem Original verglichen. Logdateien "
                         "neu schreiben?"),
     "Die drei Logdateien in QSOLOG von %1 werden für das Bild %2 in PHOTO neu geschrieben, mit "
     "dem Rufzeichen „%4“ und dem heutigen Datum. Was in QSOLOG an ihrer Stelle steht, wird vorher "
     "nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem Original verglichen. "
     "Logdateien neu schreiben?"},
    {kLogFilesRewritten,
     QT_TRANSLATE_NOOP("PICTRA", "Die Logdateien in QSOLOG von %1 beschreiben jetzt %2 in PHOTO.")},
    {kNothingWasThere, QT_TRANSLATE_NOOP("PICTRA", "In QSOLOG stand vorher nichts davon.")},
    {kEarlierLogFilesIn, QT_TRANSLATE_NOOP("PICTRA", "Was vorher dort stand, liegt in %1.")},
    {kNothingToRewrite,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Es gibt keine Logdateien neu zu schreiben: PHOTO hält keine lückenlose "
                       "Reihe von Bildern, die das Funkgerät zeigen kann, oder die Logdateien "
                       "beschreiben sie schon.")},

    {kRecordsNameNoPicture, QT_TRANSLATE_N_NOOP("PICTRA", "%n von %1 Einträgen nennen kein Bild"),
     "%n von %1 Einträgen nennt kein Bild"},
    {kRecordNamesNoPicture,
     QT_TRANSLATE_NOOP("PICTRA", "Eintrag %1 nennt kein Bild: Bytes 84–99 (Bildname) sind „%2“")},
    {kManagementCountAgainstOthers,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "sie nennt %n Bilder, %1 und %2 aber beschreiben %3, so viele, wie PHOTO "
                         "hält"),
     "sie nennt %n Bild, %1 und %2 aber beschreiben %3, so viele, wie PHOTO hält"},
    {kPicturesKeepRecord,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder behalten ihren Eintrag mit Rufzeichen, Empfänger, "
                         "Gerätekennung und Zeit"),
     "%n Bild behält seinen Eintrag mit Rufzeichen, Empfänger, Gerätekennung und Zeit"},
    {kPicturesGetNewRecord,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen "
                         "„%1“ und dem heutigen Datum"),
     "%n Bild ohne lesbaren Eintrag bekommt einen neuen mit dem Rufzeichen „%1“ und dem heutigen "
     "Datum"},
    {kRewriteQuestionKeeping,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die drei Logdateien in QSOLOG von %1 werden für die Bilder %2 bis %3 in "
                       "PHOTO neu geschrieben: %4. Was in QSOLOG an ihrer Stelle steht, wird "
                       "vorher nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem "
                       "Original verglichen. Logdateien neu schreiben?")},
    {kCheckRewriteKeepingRecords,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Logdateien passen nicht zu den Bildern %1 bis %2 in PHOTO. "
                       "„Logdateien neu schreiben“ schreibt sie für diese Bilder neu: %3.")},
    {kPicturesGetNewRecordTopLeft,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder ohne lesbaren Eintrag bekommen einen neuen mit dem Rufzeichen "
                         "oben links und dem heutigen Datum"),
     "%n Bild ohne lesbaren Eintrag bekommt einen neuen mit dem Rufzeichen oben links und dem "
     "heutigen Datum"},
    // The column separator of a table the user's spreadsheet opens, as the language has it.
    {kCsvSeparator, QT_TRANSLATE_NOOP("PICTRA", ";")},
    // A date in such a table: %1 the year, %2 the month, %3 the day, each with its zeros.
    {kCsvDate, QT_TRANSLATE_NOOP("PICTRA", "%3.%2.%1")},
    // The table's columns, each after a | of its own; keep the nine.
    {kCsvColumns,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Nr. auf der Karte|Datei|Rufzeichen|Empfänger|Gerätekennung|Datum|Zeit|"
                       "Name auf der Karte|Bytes")},
    {kFetchCopied,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder der Karte %1 wurden nach %2 kopiert und Byte für Byte mit der "
                         "Karte verglichen; Bilder.csv daneben nennt Absender und Zeit."),
     "%n Bild der Karte %1 wurde nach %2 kopiert und Byte für Byte mit der Karte verglichen; "
     "Bilder.csv daneben nennt Absender und Zeit."},
    {kFetchAlreadyHeld,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "%n Bilder lagen mit denselben Bytes schon in einem früheren "
                         "Karte-Bilder-… und wurden nicht noch einmal kopiert."),
     "%n Bild lag mit denselben Bytes schon in einem früheren Karte-Bilder-… und wurde nicht noch "
     "einmal kopiert."},
    {kFetchNothingNew,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Von der Karte %1 kam kein neues Bild; kein Ordner wurde angelegt.")},
    {kFetchLeftOut, QT_TRANSLATE_N_NOOP("PICTRA", "%n Einträge in PHOTO wurden ausgelassen:"),
     "%n Eintrag in PHOTO wurde ausgelassen:"},
    {kFetchNothingShowable,
     QT_TRANSLATE_NOOP("PICTRA",
                       "In PHOTO der Karte %1 steht kein Bild, das das Funkgerät zeigen kann.")},
    {kFetchIncompleteRemoved,
     QT_TRANSLATE_NOOP("PICTRA", "Der unvollständige Ordner %1 wurde wieder entfernt.")},
    {kFurtherCallSigns, QT_TRANSLATE_NOOP("PICTRA", "%1 weitere")},
    {kReceivedOnCard,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Von anderen Stationen empfangen: %n Bilder auf der Karte, von %1. Die "
                         "Sicherung nennt in Bilder.csv, von wem jedes ist."),
     "Von einer anderen Station empfangen: %n Bild auf der Karte, von %1. Die Sicherung nennt in "
     "Bilder.csv, von wem es ist."},
    {kFetchFirstQuestion,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Auf der Karte %1 stehen %n Bilder, die von anderen Stationen empfangen "
                         "wurden: %2. Erst Bilder holen? Sie werden nach Karte-Bilder-… im "
                         "Bildverzeichnis kopiert, benannt nach Absender und Zeit; die Karte "
                         "bleibt dabei, wie sie ist."),
     "Auf der Karte %1 steht %n Bild, das von einer anderen Station empfangen wurde: %2. Erst "
     "Bilder holen? Es wird nach Karte-Bilder-… im Bildverzeichnis kopiert, benannt nach Absender "
     "und Zeit; die Karte bleibt dabei, wie sie ist."},
    {kReachedThroughLink,
     QT_TRANSLATE_NOOP("PICTRA",
                       "%1 ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung "
                       "oder ein Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts "
                       "durch einen Verweis und hat nichts verändert. Bitte den Verweis entfernen "
                       "oder umbenennen (sein Ziel bleibt, wie es ist); dann legt PICTRA an seiner "
                       "Stelle ein eigenes Verzeichnis an.")},
    {kSettingsIsALink,
     QT_TRANSLATE_NOOP("PICTRA",
                       "die Datei ist ein Verweis auf eine andere Datei; PICTRA schreibt nicht "
                       "durch einen Verweis und ersetzt ihn auch nicht. Bitte den Verweis durch "
                       "eine Kopie seines Ziels ersetzen")},
    {kPictureNotAFile,
     QT_TRANSLATE_NOOP("PICTRA", "%1 ist keine Datei, sondern %2, und wird nicht übernommen.")},
    {kLogDirectoryKept,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "In QSOLOG standen %n Einträge; sie wurden nach %1 gesichert, bevor der "
                         "neue Satz die Logdateien darin ersetzt."),
     "In QSOLOG stand %n Eintrag; er wurde nach %1 gesichert, bevor der neue Satz die Logdateien "
     "darin ersetzt."},
    {kNotADirectoryInTheWay,
     QT_TRANSLATE_NOOP("PICTRA",
                       "An der Stelle des Verzeichnisses %1 steht %2. Bitte es umbenennen oder "
                       "an einen anderen Ort verschieben; dann legt PICTRA das Verzeichnis an.")},
    {kNotAFileInTheWay,
     QT_TRANSLATE_NOOP("PICTRA",
                       "An der Stelle der Logdatei %1 steht %2. Bitte es umbenennen oder an "
                       "einen anderen Ort verschieben; dann schreibt PICTRA die Logdatei dort.")},
    {kNothingChangedYet, QT_TRANSLATE_NOOP("PICTRA", "PICTRA hat noch nichts verändert.")},
    {kNoRoomForBackup,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Im Bildverzeichnis %1 ist zu wenig Platz für die Sicherung: %2 Bytes "
                       "werden gebraucht, %3 sind frei.")},
    {kEntriesInPlaceOfDirectories,
     QT_TRANSLATE_N_NOOP("PICTRA", "%n Einträge an der Stelle von PHOTO oder QSOLOG"),
     "%n Eintrag an der Stelle von PHOTO oder QSOLOG"},
    {kCardChangedSinceQuestion,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Auf der Karte %1 hat sich seit der Frage etwas geändert; auf ihr wurde "
                       "noch nichts verändert.")},
    {kPicturesInPhotoLogSetMissing,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "Die %n Bilder des Satzes stehen schon in PHOTO; es fehlen noch die "
                         "Logdateien in QSOLOG. Sobald die Ursache behoben ist, setzt die rechte "
                         "Maustaste über der Liste den Lauf fort."),
     "Das Bild des Satzes steht schon in PHOTO; es fehlen noch die Logdateien in QSOLOG. Sobald "
     "die Ursache behoben ist, setzt die rechte Maustaste über der Liste den Lauf fort."},
    {kWriteCompleteSetToCardMarked,
     QT_TRANSLATE_N_NOOP("PICTRA",
                         "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bildern, der so "
                         "nicht auf der Karte %1 steht. Markiert: %2. Ja: der vollständige "
                         "Satz kommt jetzt auf die Karte; die markierten Bilder werden dafür "
                         "nicht verwendet, bleiben im Verzeichnis, und das Fenster bleibt für sie "
                         "offen. Nein: der vollständige Satz wird nach PHOTO-Sicherung-… gelegt, "
                         "und die markierten Bilder bilden den neuen Satz."),
     "In PHOTO und QSOLOG steht ein vollständiger Satz mit %n Bild, der so nicht auf der Karte %1 "
     "steht. Markiert: %2. Ja: der vollständige Satz kommt jetzt auf die Karte; die markierten "
     "Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, und das Fenster bleibt für sie "
     "offen. Nein: der vollständige Satz wird nach PHOTO-Sicherung-… gelegt, und die markierten "
     "Bilder bilden den neuen Satz."},
    // A number's digits grouped by three, as the language writes large numbers: "1.204.224".
    {kDigitGroups, QT_TRANSLATE_NOOP("PICTRA", "%1.%2")},
    {kSetInProgressGoesOn,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Die Bilder dieses Satzes stehen in PHOTO. Was an der Stelle von PHOTO, "
                       "QSOLOG oder den Logdateien steht, bitte von Hand umbenennen oder "
                       "verschieben; danach setzt die rechte Maustaste über der Liste den Lauf "
                       "fort und schreibt die Logdateien.")},
    {kCheckNeedsNewSetHere,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein "
         "neuer Bildersatz: Bilder markieren und die rechte Maustaste über der Liste "
         "loslassen.")},

    {kUnknownOption,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Unbekannte Option „%1“. pictra --help zeigt, was PICTRA versteht.")},
    {kTooManyFolders,
     QT_TRANSLATE_NOOP("PICTRA",
                       "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben.")},
    {kNoSuchFolder, QT_TRANSLATE_NOOP("PICTRA", "Das Bildverzeichnis „%1“ gibt es nicht.")},
    {kNotAFolder,
     QT_TRANSLATE_NOOP("PICTRA",
                       "„%1“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, "
                       "in dem die Bilder liegen.")},
    {kNoCurrentFolder,
     QT_TRANSLATE_NOOP(
         "PICTRA",
         "Das aktuelle Verzeichnis kann nicht bestimmt werden: %1. Vielleicht wurde "
         "es gelöscht; bitte PICTRA in einem vorhandenen Bildverzeichnis starten oder "
         "eines angeben.")},
    {kUsage,
     QT_TRANSLATE_NOOP("PICTRA",
                       "Aufruf: pictra [--ordner-waehlen] [BILDVERZEICHNIS]\n"
                       "\n"
                       "PICTRA legt bis zu 30 Bilder für das Funkgerät nach PHOTO und schreibt die "
                       "Logdateien\n"
                       "nach QSOLOG, beides im Bildverzeichnis.\n"
                       "\n"
                       "  BILDVERZEICHNIS    in diesem Verzeichnis arbeiten\n"
                       "  --ordner-waehlen   ohne BILDVERZEICHNIS: erst nach dem Verzeichnis "
                       "fragen\n"
                       "  -h, --help         diese Hilfe zeigen\n"
                       "  --version          die Version zeigen\n"
                       "\n"
                       "Ohne Argumente arbeitet PICTRA im aktuellen Verzeichnis.\n")},
    {kOutOfMemory,
     QT_TRANSLATE_NOOP("PICTRA", "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.")},
    {kInternalError, QT_TRANSLATE_NOOP("PICTRA", "Interner Fehler; der Lauf wurde abgebrochen.")},
};

// Every id has its entry, at the place of its number.
constexpr bool EveryIdInOrder() {
  // The loop runs over the entries that are really there, not up to kMessageCount, so a table that
  // is too short is not read past its end. In a constant expression such a read would stop the
  // build with a message about the index instead of the one given in the assertion.
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    // One comparison catches a swap, a gap and a duplicate alike. With the first two entries
    // swapped, place 0 holds kCannotCreateFile, whose number is 1, and the check fails at once.
    // With an entry left out in the middle, the next one moves up and its number is one more than
    // its place. With an entry written twice, the second copy's number is one less than its place.
    if (static_cast<std::size_t>(kMessages[i].id) != i) return false;
  }
  // The loop alone would accept a table whose last entries are absent, because those that remain
  // still sit at their own numbers. Comparing the sizes closes that gap: if an id is added at the
  // end of the enum and counted in kMessageCount but gets no entry here, the loop passes and this
  // line yields false.
  return std::size(kMessages) == kMessageCount;
}
// Evaluated while compiling, so a table out of step with the enum stops the build and costs
// nothing at run time. EntryOf relies on this: without it, one misplaced entry would make the
// program show a wrong text for that id and possibly for those after it, with no error to point to
// the cause. It checks ids and their order only. Whether a text has the placeholders its callers
// fill, or whether a plural has its singular, goes unnoticed here and has to be checked by hand
// when a text changes.
static_assert(EveryIdInOrder(), "the message table must hold every MessageId once, in order");

}  // namespace

// The id must be one of the enumerators; a number cast to MessageId from elsewhere has to be
// checked by the caller first, since the index is used as it is. The reference points into the
// static table, so it stays valid as long as the program runs and may be kept without copying the
// entry. The entry comes back whole, with the singular if there is one, so the choice by count is
// left to the caller.
const MessageEntry& EntryOf(MessageId id) {
  // The number of the id is the index itself, as the assertion above guarantees: kCannotOpenFile
  // has number 0 and yields the first entry, kCannotCreateFile has number 1 and yields the second.
  // The lookup therefore costs the same for an id at the end of the table as for one at its start.
  return kMessages[static_cast<std::size_t>(id)];
}

// Gives the entries in the order of their ids, so the element at index i is the one EntryOf
// returns for the id with number i. The span owns nothing; it refers to the static table, so it
// can be returned by value and kept, and its elements cannot be changed through it.
std::span<const MessageEntry> AllMessages() {
  // The array converts to the span by itself, and the length comes from the array's type. There is
  // no separate count to keep up to date when messages are added, and by the assertion the length
  // equals kMessageCount.
  return kMessages;
}

}  // namespace pictra
