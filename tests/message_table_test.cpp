// The message table and the messages as data: the texts the program must show exactly as given,
// pinned; every id's entry; the rendering of arguments, counts, lists and errors.

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "base/PictraError.h"
#include "platform/Platform.h"
#include "tests/Said.h"
#include "text/MessageTable.h"
#include "text/Messages.h"
#include "text/Translation.h"

namespace pictra {
namespace {

// The texts the program must show exactly as given, word for word: the radio's users know them
// from the program this one replaces, and the manuals quote them. The rest of the table may be
// worded anew; those tests compare ids and arguments.
struct FixedText {
  MessageId id;
  const char* text;
};

const FixedText kFixedTexts[] = {
    {MessageId::kTooManyMarked, "Mehr als 30 Bilder markiert, Abbruch"},
    {MessageId::kPictureTooLarge, "Bild %1 zu groß"},
    {MessageId::kPictureNotFound, "Datei: %1 nicht gefunden!"},
    {MessageId::kCannotOpenFile, "Datei %1 kann nicht geöffnet werden"},
    {MessageId::kCannotCreateFile, "Datei %1 kann nicht erstellt werden"},
    {MessageId::kCannotCreateDirectory, "Verzeichnis %1 kann nicht erstellt werden"},
    {MessageId::kCannotWriteSettings, "nach %1 kann nicht geschrieben werden"},
};

TEST(MessageTableTest, TheFixedTextsStandAsGiven) {
  for (const FixedText& fixed : kFixedTexts) {
    SCOPED_TRACE(fixed.text);
    EXPECT_STREQ(EntryOf(fixed.id).text, fixed.text);
    EXPECT_EQ(EntryOf(fixed.id).one, nullptr);
  }
}

TEST(MessageTableTest, EveryIdHasOneEntryInItsOrder) {
  ASSERT_EQ(AllMessages().size(), kMessageCount);
  std::set<std::string> texts;
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    const auto id = static_cast<MessageId>(i);
    EXPECT_EQ(EntryOf(id).id, id);
    EXPECT_NE(std::string(EntryOf(id).text), "") << i;
  }
}

// The arguments a pattern takes, as "%1", "%2" …; %n for a count.
std::set<std::string> Placeholders(const std::string& text) {
  // A set, because only the kinds of placeholder matter to the caller, not how often they occur.
  // "Die Karte %1 ist nicht erreichbar: %1 ist nur ein Ordner …" yields the single element "%1".
  std::set<std::string> found;
  // Each search starts one character after the last percent sign. In "%1, %2" it stops at 0 and
  // then at 4, and the next search returns npos and ends the loop. A text without a percent sign
  // never enters the body, so the result is empty.
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    // Takes the percent sign and exactly one character after it, whatever that is. A percent sign
    // at the very end has no such character and is skipped. Numbers of two digits are not told
    // apart: "%10" would be recorded as "%1", so this helper only suits patterns with up to nine
    // arguments.
    if (at + 1 < text.size()) found.insert(text.substr(at, 2));
  }
  return found;
}

// Two rules tie the forms together. A message without a form for one must not contain %n, and a
// form for one may only use arguments that the other form uses too. The second rule runs in one
// direction: the form for one may drop an argument but not bring in a new one, since a caller
// passes its arguments without knowing which wording will be chosen.
TEST(MessageTableTest, OnlyACountedMessageCountsAndItsFormForOneTakesNoOtherArguments) {
  for (const MessageEntry& entry : AllMessages()) {
    SCOPED_TRACE(entry.text);
    // Worked out from the main text before the branch, because both cases need it: the first looks
    // for %n in it, the second compares the other form against it.
    const auto placeholders = Placeholders(entry.text);
    if (entry.one == nullptr) {
      // With "%n Bilder" and no second form, a count of one could only come out as "1 Bilder". The
      // expectation reports that and the loop goes on to the next message.
      EXPECT_EQ(placeholders.count("%n"), 0u) << "a count needs a form for one";
      // Needed for more than speed: further down, entry.one is turned into a std::string, and
      // doing that with a null pointer is undefined behaviour.
      continue;
    }
    // A count may show only in its words ("steht"/"stehen").
    auto others = placeholders;
    // The count is left out of the comparison on both sides, since either form may do without it.
    // kEarlierLogFilesSaved has %n in its main text but only "Die Logdatei" in its form for one,
    // and kReplaceCardContent has it in neither. Erasing a key that is not in the set does
    // nothing.
    others.erase("%n");
    auto othersOfOne = Placeholders(entry.one);
    // What remains must be contained in the other set. For kCheckRewriteLogFiles the main text
    // leaves %1 and %2 and the form for one only %1, which passes. A %3 found only in the form for
    // one would be counted 0 times in the other set and fail.
    othersOfOne.erase("%n");
    // The form for one may leave out what only a range of pictures shows ("%1 bis %2").
    for (const std::string& placeholder : othersOfOne) EXPECT_EQ(others.count(placeholder), 1u);
  }
}

TEST(MessageTableTest, ArgumentsAreFilledInOnePassAndCountsChooseTheirForm) {
  const std::error_code gone = std::make_error_code(std::errc::no_such_file_or_directory);
  std::string twentyLines;
  for (int i = 0; i < 20; ++i) twentyLines += "\n  a.jpg";
  const struct {
    Message message;
    std::string expected;
  } kCases[] = {
      {Say(MessageId::kPictureTooLarge, {"a.jpg"}), "Bild a.jpg zu groß"},
      // An argument that holds a placeholder stays as it is; numbers are decimal.
      {Say(MessageId::kCardTooSmall, {"%2", 100, 5u}),
       "Auf der Karte %2 ist zu wenig Platz: 100 Bytes werden gebraucht, 5 sind frei."},
      // The same argument twice; a path as UTF-8.
      {Say(MessageId::kCardIsOnlyAFolder, {std::filesystem::path("/media/card")}),
       "Die Karte /media/card ist nicht erreichbar: /media/card ist nur ein Ordner, kein "
       "eingehängtes Laufwerk. Bitte die Karte einstecken oder eine andere wählen."},
      {SayCounted(MessageId::kPictures, 0), "0 Bilder"},
      {SayCounted(MessageId::kPictures, 1), "1 Bild"},
      {SayCounted(MessageId::kPictures, 30), "30 Bilder"},
      // What stands where the card's PHOTO or QSOLOG belongs is counted too.
      {SayCounted(MessageId::kReplaceCardContent, 2,
                  {"E:",
                   Joined({SayCounted(MessageId::kLogFiles, 1),
                           SayCounted(MessageId::kEntriesInPlaceOfDirectories, 1)}),
                   SayCounted(MessageId::kNewPictures, 3)}),
       "Auf der Karte E: stehen 1 Logdatei und 1 Eintrag an der Stelle von PHOTO oder QSOLOG. Sie "
       "werden nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch 3 neue Bilder "
       "ersetzt. Weiter?"},
      // Byte counts grouped as German writes numbers.
      {Say(MessageId::kCardTooSmall, {"E:", Grouped(1204224), Grouped(999)}),
       "Auf der Karte E: ist zu wenig Platz: 1.204.224 "
       "Bytes werden gebraucht, 999 sind frei."},
      {Say(MessageId::kNoRoomForBackup,
           {std::filesystem::path("/home/a"), Grouped(1000), Grouped(12345678901)}),
       "Im Bildverzeichnis /home/a ist zu wenig Platz für die Sicherung: 1.000 Bytes werden "
       "gebraucht, 12.345.678.901 sind frei."},
      {Sentences({Grouped(0), Grouped(100), Grouped(100000)}), "0 100 100.000"},
      {SayCounted(MessageId::kWriteCompleteSetToCardMarked, 3,
                  {"E:", Joined({Message::Plain("a.jpg"), Message::Plain("b.jpg")})}),
       "In PHOTO und QSOLOG steht ein vollständiger Satz mit 3 Bildern, der so nicht auf der "
       "Karte E: steht. Markiert: a.jpg und b.jpg. Ja: der vollständige Satz kommt jetzt auf die "
       "Karte; die markierten Bilder werden dafür nicht verwendet, bleiben im Verzeichnis, und das "
       "Fenster bleibt für sie offen. Nein: der vollständige Satz wird nach PHOTO-Sicherung-… "
       "gelegt, und die markierten Bilder bilden den neuen Satz."},
      // Messages within messages.
      {Say(MessageId::kCheckSummary,
           {SayCounted(MessageId::kPictures, 1), SayCounted(MessageId::kLogFiles, 3),
            SayCounted(MessageId::kFindings, 0)}),
       "1 Bild, 3 Logdateien, 0 Befunde"},
      // The operating system's cause in its words, or one in words of the table.
      {FileError(MessageId::kCannotOpenFile, "x.dat", gone),
       "Datei x.dat kann nicht geöffnet werden: " + platform::ErrorText(gone)},
      {FileError(MessageId::kCannotWriteSettings, "PICTRABilder.ini",
                 Say(MessageId::kSettingsNotARegularFile)),
       "nach PICTRABilder.ini kann nicht geschrieben werden: " +
           Render(Say(MessageId::kSettingsNotARegularFile))},
      {Joined({Message::Plain("A")}), "A"},
      {Joined({Message::Plain("A"), Message::Plain("B"), Message::Plain("C")}), "A, B und C"},
      {Listed({"/a", "/b"}), "/a und /b"},
      {Lines({Message::Plain("A"), Message::Plain("B")}), "A\nB"},
      {Sentences({Message::Plain("A."), Message::Plain("B.")}), "A. B."},
      {Message(), ""},
      // A list in a box is cut at a screenful, so that its button stays on the screen; one more
      // line than a screenful is shown whole.
      {IndentedLines(Plain(std::vector<std::string>(30, "a.jpg"))),
       twentyLines + "\n  … und 10 weitere"},
      {Lines(AScreenfulOf(Plain(std::vector<std::string>(kScreenful + 1, "a")))),
       Render(Lines(Plain(std::vector<std::string>(kScreenful + 1, "a"))))},
  };
  for (const auto& c : kCases) EXPECT_EQ(Render(c.message), c.expected);
}

// Messages compare as data: their ids and arguments, whatever the language.
TEST(MessageTableTest, MessagesCompareByIdAndArguments) {
  const std::filesystem::path card = "/media/card";
  EXPECT_EQ(Say(MessageId::kCardNotReachable, {card}), Say(MessageId::kCardNotReachable, {card}));
  EXPECT_NE(Say(MessageId::kCardNotReachable, {card}),
            Say(MessageId::kCardNotReachable, {std::filesystem::path("/media/other")}));
  EXPECT_NE(Say(MessageId::kCardNotReachable, {card}), Say(MessageId::kCardIsOnlyAFolder, {card}));
  EXPECT_NE(SayCounted(MessageId::kPictures, 1), SayCounted(MessageId::kPictures, 2));
  EXPECT_EQ(Say(MessageId::kPictureRefused, {2, Say(MessageId::kStampNoDate, {"00"})}),
            Say(MessageId::kPictureRefused, {"2", Say(MessageId::kStampNoDate, {"00"})}));
  EXPECT_NE(Say(MessageId::kPictureRefused, {2, Say(MessageId::kStampNoDate, {"00"})}),
            Say(MessageId::kPictureRefused, {2, Say(MessageId::kStampNoDate, {"01"})}));
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  EXPECT_EQ(FileError(MessageId::kCannotOpenFile, card, denied).arguments().front(),
            Argument(Say(MessageId::kCannotOpenFile, {card})));
  EXPECT_EQ(*FileError(MessageId::kCannotOpenFile, card, denied).arguments().back().Cause(),
            denied);
}

// An error keeps what it is and what its callers add; the user reads them one a line.
TEST(MessageTableTest, AnErrorCarriesItsMessageAndWhatCallersAdd) {
  PictraError error(Say(MessageId::kCardExchanged, {std::filesystem::path("E:")}));
  error.Add(Say(MessageId::kCardUnchanged));
  const PictraError further = error.With(Say(MessageId::kSetCompleteTryCardAgain));
  EXPECT_EQ(further.message(), Say(MessageId::kCardExchanged, {std::filesystem::path("E:")}));
  EXPECT_EQ(further.further(), (std::vector<Message>{Say(MessageId::kCardUnchanged),
                                                     Say(MessageId::kSetCompleteTryCardAgain)}));
  EXPECT_EQ(error.further().size(), 1u) << "With leaves the error it was made from";
  EXPECT_EQ(TextForUser(further), Render(Say(MessageId::kCardExchanged, {"E:"})) + "\n" +
                                      Render(Say(MessageId::kCardUnchanged)) + "\n" +
                                      Render(Say(MessageId::kSetCompleteTryCardAgain)));
  EXPECT_EQ(AsPictraError(further).further(), further.further());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AsPictraError(std::bad_alloc()).message(), Say(MessageId::kOutOfMemory));
  ::testing::internal::GetCapturedStderr();
}

// A translation installed renders every message through it; nullptr brings German back.
class Upper : public Translation {
 public:
  std::string Translate(const char* source, int count) const override {
    // For a count of one the source is ignored, so the result proves that the count reached the
    // translation. Otherwise the brackets show that the text went through it and let the source be
    // read back. The explicit std::string is needed because two C strings cannot be joined with a
    // plus sign.
    return count == 1 ? "ONE %n" : std::string("[") + source + "]";
  }
};

TEST(MessageTableTest, AnInstalledTranslationRendersEveryMessage) {
  const Upper upper;
  UseTranslation(&upper);
  EXPECT_EQ(Render(Say(MessageId::kPictureTooLarge, {"a.jpg"})), "[Bild a.jpg zu groß]");
  EXPECT_EQ(Render(SayCounted(MessageId::kPictures, 1)), "ONE 1");
  EXPECT_EQ(Render(SayCounted(MessageId::kPictures, 2)), "[2 Bilder]");
  EXPECT_EQ(Render(Translated("Vorspann")), "[Vorspann]");
  // A name shown as it stands is not translated.
  EXPECT_EQ(Render(Lines({Message::Plain("Vorspann"), Say(MessageId::kCardUnchanged)})),
            "Vorspann\n[" + std::string(EntryOf(MessageId::kCardUnchanged).text) + "]");
  UseTranslation(nullptr);
  EXPECT_EQ(Render(Say(MessageId::kPictureTooLarge, {"a.jpg"})), "Bild a.jpg zu groß");
}

}  // namespace
}  // namespace pictra
