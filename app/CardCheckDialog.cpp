/*
 * Shows in a dialog what a check of a card or a picture directory found, and starts the steps that
 * mend it, rewrite its log files or copy its pictures. Each step goes through Run, which greys the
 * buttons, does the work on the worker thread of work_ and hands the outcome back to Show on the
 * window's thread. Show refills both lists and keeps the offers that decide which buttons are
 * live. Small previews are read by a separate pool and arrive later, matched to their rows by a
 * generation number. A step that throws leaves a note and leads to a new check, so that the lists
 * follow what stands there now.
 */
#include "app/CardCheckDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/AccessibleAdjustments.h"
#include "app/QtText.h"
#include "app/StoppedWork.h"
#include "app/WindowPlace.h"
#include "app/WorkProgress.h"
#include "card/CardCheck.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "shrink/UprightPicture.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The order is that of the header labels and of the cells given to AddRow. kFinding has to stay
// last before kColumns: loops over the other columns stop at it, and it sizes the table of usual
// widths in FitColumns.
enum Column { kNumber, kPicture, kCallSign, kDateAndTime, kSize, kFinding, kColumns };

constexpr QSize kPreviewSize(48, 36);

// The number is grouped by the user's locale, so 40500 reads "40.500 Bytes" in a German one.
QString Bytes(std::uintmax_t size) {
  return CardCheckDialog::tr("%1 Bytes").arg(QLocale().toString(static_cast<qulonglong>(size)));
}

// The findings of each row, gathered once: of a record by its number, of any other entry by its
// place in the set ("PHOTO/x.jpg").
class RowFindings {
 public:
  explicit RowFindings(const CardCheck& check) {
    for (const Finding& finding : check.findings) {
      // A record number above 0 decides: such a finding goes to that record's row alone, and the
      // entries it may also name are passed over.
      if (finding.record > 0) {
        ofRecord_[finding.record] << Text(finding.text);
        continue;
      }
      if (!finding.entry.empty()) ofEntry_[finding.entry] << Text(finding.text);
      for (const std::string& entry : finding.entries) ofEntry_[entry] << Text(finding.text);
    }
  }

  QStringList OfRecord(int record) const {
    const auto found = ofRecord_.find(record);
    return found == ofRecord_.end() ? QStringList() : found->second;
  }

  // The key has to be spelled as InSet builds it, directory included; a bare file name finds
  // nothing. An empty list means no finding, which AddRow shows as "in Ordnung".
  QStringList OfEntry(const std::string& entry) const {
    const auto found = ofEntry_.find(entry);
    return found == ofEntry_.end() ? QStringList() : found->second;
  }

 private:
  std::unordered_map<int, QStringList> ofRecord_;
  std::unordered_map<std::string, QStringList> ofEntry_;
};

// Neither PHOTO nor QSOLOG stands where the check looked, which the no-finding text says.
bool NoSetStands(const CheckOutcome& outcome) {
  // Show and ShowFindings both ask this, so that the no-finding text stands either in the summary
  // or in the list, not in both. The check comes first because an outcome may carry none.
  return outcome.check && !outcome.check->set.photoPresent && !outcome.check->set.logPresent &&
         outcome.findings.empty() && outcome.noFinding;
}

QIcon EmptyPreview() {
  QPixmap empty(kPreviewSize);
  empty.fill(Qt::transparent);
  return QIcon(empty);
}

// A row: its cells, and its findings, of which the cell shows the first and its tooltip all.
QTreeWidgetItem* AddRow(QTreeWidget& rows, const QStringList& cells, const QStringList& findings) {
  // The tree given as parent takes the item as its last row and owns it. The cells fill the
  // columns from kNumber on, and the finding is set apart from them.
  auto* item = new QTreeWidgetItem(&rows, cells);
  item->setText(kFinding,
                findings.isEmpty() ? CardCheckDialog::tr("in Ordnung") : findings.first());
  item->setToolTip(kFinding, findings.join('\n'));
  // FitColumns may make these columns narrower than their texts, so each cell repeats its text as
  // a tooltip. The number is left out.
  for (int column = kPicture; column < kFinding; ++column) {
    item->setToolTip(column, item->text(column));
  }
  item->setTextAlignment(kNumber, Qt::AlignRight | Qt::AlignVCenter);
  item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// What a record that PICTRA would not write so says, in words: who it is from, to whom, with
// which radio, and that this is no fault.
QString RecordNote(const LogRecordFound& record) {
  // The parts are joined only where they differ from the usual. A received record to X with a
  // foreign radio Y gives "von einer anderen Station empfangen, an X, Gerätekennung Y; das ist
  // kein Fehler"; without such parts the comma goes too.
  QStringList about;
  if (record.addressee != "ALL") {
    about << CardCheckDialog::tr("an %1").arg(Text(record.addressee));
  }
  if (record.radioId != kRadioId) {
    about << CardCheckDialog::tr("Gerätekennung %1").arg(Text(record.radioId));
  }
  QString note = record.received
                     ? CardCheckDialog::tr("von einer anderen Station empfangen")
                     : CardCheckDialog::tr("anders geschrieben, als PICTRA es schreibt");
  if (!about.isEmpty()) note += ", " + about.join(", ");
  return note + CardCheckDialog::tr("; das ist kein Fehler");
}

// The Größe cell of an entry: a file's size, or what the entry is.
QString SizeOrKind(const PhotoEntryFound& entry) {
  switch (entry.kind) {
    case EntryKind::kFile:
      return Bytes(entry.size);
    case EntryKind::kDirectory:
      return CardCheckDialog::tr("Verzeichnis");
    case EntryKind::kLink:
      return CardCheckDialog::tr("Verweis");
    case EntryKind::kFifo:
      return CardCheckDialog::tr("FIFO");
    // Leaves the switch for the text below it. There is no default, so that a compiler which
    // checks switches can point out a kind added later.
    case EntryKind::kOther:
      break;
  }
  return CardCheckDialog::tr("Sonderdatei");
}

// Lays out the findings' texts wrapped at the list's width, each row as high as its lines: a
// tree view asks its delegate for row heights without the column's width.
class WrappingDelegate : public QStyledItemDelegate {
 public:
  // The view becomes the delegate's parent and so deletes it; setItemDelegate does not take
  // ownership.
  explicit WrappingDelegate(QTreeWidget& view) : QStyledItemDelegate(&view), view_(view) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Counts the indentations to the left of the text. With a decorated root, a detail under a
    // finding has depth 2, so a viewport of 400 and an indentation of 20 leave 360 to wrap in;
    // without decoration a top row has the full 400.
    int depth = view_.rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) ++depth;
    QStyleOptionViewItem wrapped(option);
    // The style wraps only within a valid rectangle: one of the width, and any height.
    wrapped.rect.setSize(
        QSize(std::max(1, view_.viewport()->width() - view_.indentation() * depth), 1));
    wrapped.features |= QStyleOptionViewItem::WrapText;
    return QStyledItemDelegate::sizeHint(wrapped, index);
  }

 private:
  QTreeWidget& view_;
};

// A last row for the entries not listed: "… und 8162 weitere Einträge".
void AddMoreRow(QTreeWidget& rows, std::size_t more, const QString& what) {
  // Made without AddRow, so that the finding cell stays empty instead of saying "in Ordnung" about
  // entries nobody listed.
  auto* item = new QTreeWidgetItem(&rows);
  item->setText(kPicture,
                CardCheckDialog::tr("%1 %2").arg(Text(Say(MessageId::kAndMore, {more})), what));
}

}  // namespace

// Builds the controls and then starts the first check. That has to be the last step, because Run
// already greys the buttons and asks for the focus.
CardCheckDialog::CardCheckDialog(CheckedPlace place, CardCheckSession& checks, std::string callSign,
                                 QWidget* parent)
    : QDialog(parent), place_(std::move(place)), checks_(checks), callSign_(std::move(callSign)) {
  // Runs for every dialog; Qt keeps a factory that is already installed just once.
  InstallAccessibleAdjustments();
  const bool card = place_.kind == CheckedPlace::Kind::kCard;
  setObjectName("CardCheckDialog");
  setWindowTitle(card ? tr("Karte prüfen") : tr("Bildverzeichnis prüfen"));

  // The lines above and below the lists are reached with Tab and read as they stand.
  const Qt::TextInteractionFlags readable =
      Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  Place = new QLabel(Text(place_.label), this);
  Place->setObjectName("Place");
  Place->setTextInteractionFlags(readable);
  Place->setFocusPolicy(Qt::StrongFocus);
  Summary = new QLabel(this);
  Summary->setObjectName("Summary");
  Summary->setTextInteractionFlags(readable);
  Summary->setFocusPolicy(Qt::StrongFocus);

  QFont bold = Summary->font();
  bold.setBold(true);
  Summary->setFont(bold);

  Rows = new QTreeWidget(this);
  Rows->setObjectName("Rows");
  Rows->setColumnCount(kColumns);
  Rows->setHeaderLabels(
      {tr("Nr."), tr("Bild"), tr("Rufzeichen"), tr("Datum und Zeit"), tr("Größe"), tr("Befund")});
  Rows->setAccessibleName(tr("Bilder und Einträge"));
  Rows->setAccessibleDescription(
      tr("Je Zeile ein Eintrag der Logdateien oder eine andere Datei: Nummer, Bild, Rufzeichen, "
         "Datum und Zeit, Größe und was das Funkgerät daraus macht. Links- und Rechtspfeil gehen "
         "durch die Spalten"));
  Rows->setRootIsDecorated(false);
  Rows->setUniformRowHeights(true);
  Rows->setIconSize(kPreviewSize);
  Rows->setAllColumnsShowFocus(true);
  Rows->setTextElideMode(Qt::ElideRight);
  // The finding column takes whatever width the others leave, which is why FitColumns sets the
  // widths of the columns before it and not its own.
  Rows->header()->setStretchLastSection(true);
  // The columns are fitted to the width; a long text is cut short, its tooltip shows it whole.
  Rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* findingsLabel = new QLabel(tr("&Befunde:"), this);
  findingsLabel->setObjectName("FindingsLabel");
  Findings = new QTreeWidget(this);
  Findings->setObjectName("Findings");
  Findings->setAccessibleName(tr("Befunde"));
  Findings->setAccessibleDescription(
      card ? tr("Was das Funkgerät auf dieser Karte nicht lesen kann")
           : tr("Was das Funkgerät in diesem Bildverzeichnis nicht lesen kann"));
  Findings->setColumnCount(1);
  Findings->setHeaderLabels({tr("Befund")});
  Findings->setHeaderHidden(true);
  Findings->setWordWrap(true);
  Findings->setAlternatingRowColors(true);
  // Needed for WrappingDelegate: with uniform heights the view would measure one row and cut off
  // findings that wrap to more lines.
  Findings->setUniformRowHeights(false);
  Findings->setTextElideMode(Qt::ElideNone);
  Findings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Findings->header()->setStretchLastSection(true);
  Findings->setItemDelegate(new WrappingDelegate(*Findings));
  // Makes the label's shortcut, Alt+B, move the focus to the list.
  findingsLabel->setBuddy(Findings);
  // Not added to the layout with the other controls; ShowHint puts it in and takes it out.
  Hint = new QLabel(this);
  Hint->setObjectName("Hint");
  Hint->setWordWrap(true);
  Hint->setTextInteractionFlags(readable);
  Hint->setFocusPolicy(Qt::StrongFocus);

  MendButton = new QPushButton(tr("&Altdateien sichern und entfernen"), this);
  MendButton->setObjectName("MendButton");
  // Buttons in a QDialog are auto-default, so Enter would press the one with the focus. This and
  // the two below opt out, which leaves Enter to "Schließen" and keeps it from starting a step.
  MendButton->setAutoDefault(false);
  RewriteButton = new QPushButton(tr("&Logdateien neu schreiben"), this);
  RewriteButton->setObjectName("RewriteButton");
  RewriteButton->setAutoDefault(false);
  FetchButton = new QPushButton(tr("Bilder &holen"), this);
  FetchButton->setObjectName("FetchButton");
  FetchButton->setAutoDefault(false);
  FetchButton->setToolTip(
      tr("Die Bilder aus PHOTO nach Karte-Bilder-… im Bildverzeichnis kopieren, benannt nach "
         "Absender und Zeit; die Karte bleibt, wie sie ist"));
  FetchButton->setAccessibleDescription(FetchButton->toolTip());
  CloseButton = new QPushButton(tr("Schließen"), this);
  CloseButton->setObjectName("CloseButton");
  CloseButton->setDefault(true);
  connect(MendButton, &QPushButton::clicked, this, &CardCheckDialog::Mend);
  connect(RewriteButton, &QPushButton::clicked, this, &CardCheckDialog::Rewrite);
  connect(FetchButton, &QPushButton::clicked, this, [this] {
    Run([this] {
      checks_.FetchPictures(place_);
      return std::optional<CheckOutcome>();  // the card stays as it is, and so does the window
    });
  });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  Progress = new WorkProgress(work_, this);
  // Finished is emitted before the step's done runs, so whoever hears of it here cannot yet count
  // on the new outcome being shown.
  connect(&work_, &BackgroundWork::Finished, this, &CardCheckDialog::WorkFinished);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MendButton);
  buttons->addWidget(RewriteButton);
  buttons->addWidget(FetchButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(Place);
  layout_->addWidget(Summary);
  layout_->addWidget(Rows, 3);
  layout_->addWidget(findingsLabel);
  layout_->addWidget(Findings, 1);
  layout_->addWidget(Progress);
  layout_->addLayout(buttons);
  resize(820, 520);

  // Tab as the controls stand, the table first.
  setTabOrder(Place, Summary);
  setTabOrder(Summary, Rows);
  setTabOrder(Rows, Findings);
  setTabOrder(Findings, Progress->StopButton);
  setTabOrder(Progress->StopButton, MendButton);
  setTabOrder(MendButton, RewriteButton);
  setTabOrder(RewriteButton, FetchButton);
  setTabOrder(FetchButton, CloseButton);
  // The list stays enabled during work, so the focus is still on it when the first check ends.
  Rows->setFocus();
  // The filter sees the arrow keys before the tree handles them itself.
  Rows->installEventFilter(this);
  // Takes the still empty label out of the dialog, where it would otherwise lie outside the
  // layout. ShowHint uses layout_, so this has to follow its making.
  ShowHint({});

  CheckAgain();
}

CardCheckDialog::~CardCheckDialog() {
  // The destructor of work_ does the waiting. Asking now lets the work wind down while the
  // previews are waited for.
  work_.RequestStop();
  // While it is empty the label has no parent, so Qt would not delete it with the dialog.
  if (Hint->parent() != this) delete Hint;
  // No preview may arrive at a dialog that is gone.
  previews_.clear();
  // clear() drops only the readings not yet begun. Those under way still use this object to post
  // their result, so they have to end first.
  previews_.waitForDone();
}

void CardCheckDialog::CheckAgain() {
  Run([this] { return std::optional<CheckOutcome>(checks_.Check(place_)); });
}

// The step runs on the worker thread and must not touch a widget. It returns the outcome to show,
// or an empty optional to leave the lists as they are.
void CardCheckDialog::Run(std::function<std::optional<CheckOutcome>()> step) {
  // Shared by the work and its done, so it outlives whichever goes first. The worker writes it and
  // the window reads it after the thread has ended, so it needs no lock.
  auto outcome = std::make_shared<std::optional<CheckOutcome>>();
  SetWorking(true);
  work_.Start([outcome, step = std::move(step)] { *outcome = step(); },
              [this, outcome](std::exception_ptr error) {
                // Comes before Show: it sets the buttons by the previous offers, and Show then
                // sets them by the new ones.
                SetWorking(false);
                if (!error) {
                  if (*outcome) Show(**outcome);
                  return;
                }
                // Stopped before anything changed, or the mend's backup removed: the set is read
                // again to show it as it stands.
                try {
                  // Thrown again to tell a stop from a failure by its type; either way the text
                  // waits in stopNote_ until the next Show.
                  std::rethrow_exception(error);
                } catch (const WorkStopped& stop) {
                  stopNote_ = WhatTheStopLeft(stop);
                } catch (const std::exception& failure) {
                  stopNote_ = Text(ErrorMessage(failure));
                }
                // Start accepts this from within done, because BackgroundWork clears its running
                // state before it calls done.
                CheckAgain();
              });
}

void CardCheckDialog::SetWorking(bool working) {
  // The offers are those of the last outcome shown. They are kept apart from the enabled state, so
  // that greying the buttons during work does not lose them.
  MendButton->setEnabled(!working && mendOffered_);
  RewriteButton->setEnabled(!working && rewriteOffered_);
  FetchButton->setEnabled(!working && fetchOffered_);
  CloseButton->setEnabled(!working);
  // Focus goes back where it was, or to "Schließen" where that button is greyed now.
  if (working) {
    focusBeforeWork_ = focusWidget();
  } else if (focusBeforeWork_ && focusBeforeWork_->isEnabled() && focusBeforeWork_->isVisible()) {
    focusBeforeWork_->setFocus();
  } else {
    CloseButton->setFocus();
  }
}

// Closing the window by its frame is refused while work runs. Without the early return, QDialog
// would go on to call reject(), and closing would stop the work.
void CardCheckDialog::closeEvent(QCloseEvent* event) {
  if (Working()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape during work asks it to stop and leaves the dialog open; pressed again once the work has
// ended, it closes the dialog.
void CardCheckDialog::reject() {
  if (Working()) {
    Progress->Stop();
    return;
  }
  QDialog::reject();
}

void CardCheckDialog::Show(const CheckOutcome& outcome) {
  // Raised before the rows go, so that a preview still on its way for an old row is dropped
  // instead of landing on a new row with the same index.
  ++generation_;
  previews_.clear();
  Rows->clear();
  // Where no set stands, there is nothing to count: the summary says so, and no finding is listed.
  Summary->setText(NoSetStands(outcome) ? Text(*outcome.noFinding) : Text(outcome.summary));
  // Without a check the table stays empty; the summary, findings and hints are still shown.
  if (outcome.check) ShowRows(*outcome.check);
  ShowFindings(outcome);

  QStringList hints;
  // Emptied as it is taken, so the note appears once and not again after the next step. It stands
  // before the outcome's own hints.
  if (!stopNote_.isEmpty()) hints << std::exchange(stopNote_, {});
  if (outcome.incomplete) {
    // All three texts go in with one arg() call, so a percent sign with a digit inside the summary
    // is not taken for a place to fill.
    Summary->setText(tr("%1 – unvollständig: %2 von %3 Einträgen in PHOTO geprüft")
                         .arg(Summary->text(),
                              QLocale().toString(static_cast<qulonglong>(outcome.entriesChecked)),
                              QLocale().toString(static_cast<qulonglong>(outcome.entriesListed))));
    hints << tr("Die Prüfung wurde angehalten. Die Liste zeigt nur, was bis dahin gelesen war, und "
                "ein Bild, das sie als fehlend nennt, kann unter den übrigen Einträgen stehen. "
                "Abhilfe bietet erst eine vollständige Prüfung an.");
  }
  for (const Message& hint : outcome.hints) hints << Text(hint);
  ShowHint(hints.join('\n'));
  // Stored for SetWorking, which brings the buttons back to these offers after the next step.
  mendOffered_ = outcome.mendOffered;
  rewriteOffered_ = outcome.rewriteOffered;
  fetchOffered_ = outcome.check && outcome.check->set.photoPresent;
  MendButton->setEnabled(mendOffered_);
  RewriteButton->setEnabled(rewriteOffered_);
  FetchButton->setEnabled(fetchOffered_);
  // A greyed button says why.
  const QString withheld = hints.isEmpty() ? QString() : hints.first();
  MendButton->setAccessibleDescription(
      outcome.mendOffered ? tr("Was das Funkgerät stört, in eine geprüfte Sicherung verschieben")
      : checks_.MendWithheld(place_) ? withheld
                                     : tr("Nicht nötig: hier steht nichts, was diese Hilfe "
                                          "entfernen könnte"));
  RewriteButton->setAccessibleDescription(
      outcome.rewriteOffered ? tr("Neue Logdateien für die Bilder in PHOTO schreiben")
      : checks_.MendWithheld(place_) ? withheld
                                     : tr("Nicht möglich: neue Logdateien heilen diesen "
                                          "Bildersatz nicht"));
  FetchButton->setAccessibleDescription(fetchOffered_
                                            ? FetchButton->toolTip()
                                            : tr("Nicht möglich: hier steht kein PHOTO"));
}

// Left and Right move through the cells of a row, each read with its column.
bool CardCheckDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Rows && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Left ? -1 : 0;
    const QModelIndex current = Rows->currentIndex();
    if (step != 0 && key->modifiers() == Qt::NoModifier && current.isValid()) {
      // Kept within 0 and the last column: Right in column 5 stays in column 5. The key is used up
      // even then.
      const int column = std::clamp(current.column() + step, 0, kColumns - 1);
      // Moves the current cell and leaves the selection as it is.
      Rows->selectionModel()->setCurrentIndex(current.siblingAtColumn(column),
                                              QItemSelectionModel::NoUpdate);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// An empty hint is no part of the window, so that a screen reader finds no empty label.
void CardCheckDialog::ShowHint(const QString& text) {
  // Setting a parent takes the label out of the tab chain and hides it, so its place between the
  // findings and the stop button is set anew each time it comes back.
  Hint->setText(text);
  const bool shown = !text.isEmpty();
  if (shown && Hint->parent() != this) {
    Hint->setParent(this);
    layout_->insertWidget(layout_->indexOf(Findings) + 1, Hint);
    setTabOrder(Findings, Hint);
    setTabOrder(Hint, Progress->StopButton);
  } else if (!shown && Hint->parent() == this) {
    layout_->removeWidget(Hint);
    Hint->setParent(nullptr);
  }
  // Needed both ways: setParent has hidden a label that returns, and one without a parent would
  // open as a window of its own if it were shown.
  Hint->setVisible(shown);
}

void CardCheckDialog::ShowFindings(const CheckOutcome& outcome) {
  Findings->clear();
  for (std::size_t i = 0; i < outcome.findings.size(); ++i) {
    auto* item = new QTreeWidgetItem(Findings, {Text(outcome.findings[i])});
    QStringList tip{item->text(0)};
    // details runs beside findings by index and may be shorter; a finding past its end simply has
    // no lines below it.
    if (i < outcome.details.size()) {
      for (const Message& detail : outcome.details[i]) {
        new QTreeWidgetItem(item, {Text(detail)});
        // The tooltip gathers the details, indented by two blanks, so they can be read without
        // opening the row.
        tip << "  " + Text(detail);
      }
    }
    item->setToolTip(0, tip.join('\n'));
  }
  if (outcome.findings.empty() && outcome.noFinding && !NoSetStands(outcome)) {
    new QTreeWidgetItem(Findings, {Text(*outcome.noFinding)});
  }
  // The arrows appear only if some finding has details. WrappingDelegate reads this setting too,
  // as the arrows take one indentation of the width.
  Findings->setRootIsDecorated(std::any_of(outcome.details.begin(), outcome.details.end(),
                                           [](const auto& details) { return !details.empty(); }));
}

void CardCheckDialog::ShowRows(const CardCheck& check) {
  const FoundSet& set = check.set;
  const RowFindings findings(check);
  // A set has at most 30 records; more are the bytes of a damaged log file.
  const std::size_t records = std::min(set.records.size(), static_cast<std::size_t>(kMaxPictures));
  for (std::size_t r = 0; r < records; ++r) {
    const LogRecordFound& record = set.records[r];
    // An index into set.photo, empty where the record has no picture; the size cell then stays
    // empty and no preview is asked for.
    const auto& picture = check.pictureOfRecord[r];
    // Findings count records from 1, the vector from 0.
    const int number = static_cast<int>(r + 1);
    QStringList texts = findings.OfRecord(number);
    // Added after the findings, so that a real finding keeps the cell; the note shows there only
    // when the record has none.
    if (record.received || !record.differences.empty()) {
      // The note, and in the tooltip below it each field that differs from PICTRA's.
      texts << RecordNote(record);
      for (const Message& difference : record.differences) texts << "  " + Text(difference);
    }
    AddRow(*Rows,
           {QString::number(number), Text(record.pictureName), Text(record.callSign),
            Text(record.dateAndTime), picture ? Bytes(set.photo[*picture].size) : QString()},
           texts);
    if (picture) {
      // Room for the preview before it comes.
      Rows->topLevelItem(Rows->topLevelItemCount() - 1)->setIcon(kPicture, EmptyPreview());
      AskForPreview(Rows->topLevelItemCount() - 1, set.photo[*picture].path);
    }
  }
  if (records < set.records.size()) {
    AddMoreRow(*Rows, set.records.size() - records,
               tr("Einträge in %1").arg(Text(InSet(kLogDirectory, kPictureLogFile))));
  }
  // The other entries, a screenful of them.
  const std::size_t others = check.unnamed.size() + set.logTemporaries.size();
  // One entry over a screenful is still listed, since a row saying so would take the same room.
  // Two over give kScreenful rows and a last row that counts 2.
  const std::size_t shown = others <= kScreenful + 1 ? others : kScreenful;
  for (std::size_t i = 0; i < shown; ++i) {
    // The index runs through both lists as if they were one: with 3 unnamed entries, i = 2 is the
    // last of them and i = 4 is logTemporaries[1].
    const bool inPhoto = i < check.unnamed.size();
    const PhotoEntryFound& entry =
        inPhoto ? set.photo[check.unnamed[i]] : set.logTemporaries[i - check.unnamed.size()];
    // Serves as the key for the findings, and also as the text shown for a log temporary, whose
    // directory would otherwise not be told.
    const std::string inSet = InSet(inPhoto ? kPictureDirectory : kLogDirectory, entry.name);
    const bool directory = entry.kind == EntryKind::kDirectory;
    AddRow(*Rows,
           {QStringLiteral("–"),
            (inPhoto ? Text(entry.name) : Text(inSet)) + (directory ? "/" : ""),
            {},
            {},
            SizeOrKind(entry)},
           findings.OfEntry(inSet));
  }
  if (shown < others) AddMoreRow(*Rows, others - shown, tr("Einträge"));
  FitColumns();
  // eventFilter needs a valid current cell, so the arrow keys work at once.
  if (Rows->topLevelItemCount() > 0) Rows->setCurrentItem(Rows->topLevelItem(0));
}

// Gives each column what its contents need, up to its usual width or its heading, whichever is
// wider. With a usual width of 120 and a heading of 80, contents of 300 get 120 and contents of 90
// get 90.
void CardCheckDialog::FitColumns() {
  const QFontMetrics metrics(Rows->font());
  const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
  // What each column's usual contents take: the widest number, a picture's name beside its
  // preview, a call sign of ten characters, a date and time, the largest picture's size.
  const int usual[kFinding] = {
      metrics.horizontalAdvance(QStringLiteral("–30")) + padding,
      kPreviewSize.width() + metrics.horizontalAdvance(QStringLiteral("MT7HWQ000030.jpg")) +
          padding,
      metrics.horizontalAdvance(QStringLiteral("DL/OE1ÄZ/P")) + padding,
      metrics.horizontalAdvance(QStringLiteral("2015/01/02 00:01")) + padding,
      metrics.horizontalAdvance(Bytes(40500)) + padding,
  };
  QHeaderView& header = *Rows->header();
  int used = 0;
  for (int column = 0; column < kFinding; ++column) {
    Rows->resizeColumnToContents(column);
    const int contents = header.sectionSize(column);
    const int width = std::min(contents, std::max(usual[column], header.sectionSizeHint(column)));
    header.resizeSection(column, width);
    used += width;
  }
  // Befund takes the rest, at least a third of the list.
  const int available = Rows->viewport()->width();
  const int least = available / 3;
  // Only the picture column gives way. With 600 available, 200 belong to the finding; if 450 are
  // used, the picture column loses 50, but it does not shrink below its heading.
  if (used > available - least) {
    const int picture = std::max(header.sectionSizeHint(kPicture),
                                 header.sectionSize(kPicture) - (used - (available - least)));
    header.resizeSection(kPicture, picture);
  }
}

void CardCheckDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitColumns();
  Findings->doItemsLayout();  // the texts wrap at the new width
}

void CardCheckDialog::AskForPreview(int row, const fs::path& picture) {
  // Read on the window's thread, before the reading starts, so it names the filling of the list
  // that the row belongs to.
  const int generation = generation_;
  previews_.start([this, row, picture, generation] {
    // A QImage may be made on a pool thread; the QPixmap is made from it back on the window's
    // thread. A picture that cannot be read keeps its empty preview.
    const QImage preview = ReadUpright(picture, kPreviewSize.width());
    if (preview.isNull()) return;
    QMetaObject::invokeMethod(
        this,
        [this, row, generation, preview] {
          // The row is passed as an index and not as an item, because the item may be deleted
          // meanwhile; both tests come before it is looked up.
          if (generation != generation_ || row >= Rows->topLevelItemCount()) return;
          Rows->topLevelItem(row)->setIcon(kPicture, QIcon(QPixmap::fromImage(preview)));
        },
        Qt::QueuedConnection);
  });
}

// Waiting for the pool is not enough, since each preview is set by a call posted to this dialog;
// those calls are delivered here. Has to run on the window's thread.
void CardCheckDialog::WaitForPreviews() {
  previews_.waitForDone();
  QCoreApplication::sendPostedEvents(this);
}

void CardCheckDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows leave the dialog where the user has put it.
  if (placed_) return;
  placed_ = true;
  PlaceOnScreen(*this, frameGeometry());
  // Fitted again because the list has its real width only once the window is laid out.
  FitColumns();
  Findings->doItemsLayout();
}

// The step returns its own outcome, so the lists are refilled from it without a separate check.
void CardCheckDialog::Mend() {
  Run([this] { return std::optional<CheckOutcome>(checks_.Mend(place_)); });
}

void CardCheckDialog::Rewrite() {
  Run([this] { return std::optional<CheckOutcome>(checks_.RewriteLogFiles(place_, callSign_)); });
}

}  // namespace pictra
