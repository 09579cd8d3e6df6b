#include "app/CardCheckDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "card/CardCheck.h"
#include "logset/SetNames.h"
#include "shrink/UprightPicture.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

enum Column { kNumber, kPicture, kCallSign, kDateAndTime, kSize, kFinding, kColumns };

constexpr QSize kPreviewSize(48, 36);

QString Bytes(std::uintmax_t size) {
  return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qulonglong>(size)) +
         " Bytes";
}

// The findings of a row, one per line; the row's cell shows them, its tooltip in full.
QString FindingsOf(const CardCheck& check, int record, const std::string& entry) {
  QStringList texts;
  for (const Finding& finding : check.findings) {
    const bool ofRow =
        record > 0 ? finding.record == record : finding.record == 0 && finding.entry == entry;
    if (ofRow) texts << Text(finding.text);
  }
  return texts.join('\n');
}

QIcon EmptyPreview() {
  QPixmap empty(kPreviewSize);
  empty.fill(Qt::transparent);
  return QIcon(empty);
}

QTreeWidgetItem* AddRow(QTreeWidget& rows, const QStringList& cells, const QString& findings) {
  auto* item = new QTreeWidgetItem(&rows, cells);
  item->setText(kFinding,
                findings.isEmpty() ? QStringLiteral("in Ordnung") : findings.section('\n', 0, 0));
  item->setToolTip(kFinding, findings);
  item->setTextAlignment(kNumber, Qt::AlignRight | Qt::AlignVCenter);
  item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

CardCheckDialog::CardCheckDialog(CheckedPlace place, CardCheckSession& checks, QWidget* parent)
    : QDialog(parent), place_(std::move(place)), checks_(checks) {
  setObjectName("CardCheckDialog");
  setWindowTitle(QStringLiteral("Karte prüfen"));
  setSizeGripEnabled(true);

  Place = new QLabel(Text(place_.label), this);
  Place->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Summary = new QLabel(this);
  Summary->setObjectName("Summary");
  QFont bold = Summary->font();
  bold.setBold(true);
  Summary->setFont(bold);

  Rows = new QTreeWidget(this);
  Rows->setObjectName("Rows");
  Rows->setColumnCount(kColumns);
  Rows->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Bild"),
                         QStringLiteral("Rufzeichen"), QStringLiteral("Datum und Zeit"),
                         QStringLiteral("Größe"), QStringLiteral("Befund")});
  Rows->setRootIsDecorated(false);
  Rows->setUniformRowHeights(true);
  Rows->setIconSize(kPreviewSize);
  Rows->setAllColumnsShowFocus(true);
  Rows->header()->setStretchLastSection(true);

  auto* findingsLabel = new QLabel(QStringLiteral("&Befunde:"), this);
  Findings = new QPlainTextEdit(this);
  Findings->setObjectName("Findings");
  Findings->setReadOnly(true);
  Findings->setTabChangesFocus(true);
  findingsLabel->setBuddy(Findings);
  Hint = new QLabel(this);
  Hint->setWordWrap(true);

  MendButton = new QPushButton(QStringLiteral("&Altdateien sichern und entfernen"), this);
  MendButton->setObjectName("MendButton");
  MendButton->setAutoDefault(false);
  CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
  CloseButton->setObjectName("CloseButton");
  CloseButton->setDefault(true);
  connect(MendButton, &QPushButton::clicked, this, &CardCheckDialog::Mend);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MendButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Place);
  layout->addWidget(Summary);
  layout->addWidget(Rows, 3);
  layout->addWidget(findingsLabel);
  layout->addWidget(Findings, 1);
  layout->addWidget(Hint);
  layout->addLayout(buttons);
  resize(820, 520);

  CheckAgain();
}

CardCheckDialog::~CardCheckDialog() {
  // No preview may arrive at a dialog that is gone.
  previews_.clear();
  previews_.waitForDone();
}

void CardCheckDialog::CheckAgain() {
  Show(checks_.Check(place_));
}

void CardCheckDialog::Show(const CheckOutcome& outcome) {
  ++generation_;
  previews_.clear();
  Rows->clear();
  Summary->setText(Text(outcome.summary));
  if (outcome.check) ShowRows(*outcome.check);

  QStringList findings;
  for (const std::string& finding : outcome.findings) findings << "• " + Text(finding);
  if (findings.isEmpty() && !outcome.noFinding.empty()) findings << Text(outcome.noFinding);
  Findings->setPlainText(findings.join('\n'));

  QStringList hints;
  for (const std::string& hint : outcome.hints) hints << Text(hint);
  Hint->setText(hints.join('\n'));
  Hint->setVisible(!hints.isEmpty());
  MendButton->setEnabled(outcome.mendOffered);
}

void CardCheckDialog::ShowRows(const CardCheck& check) {
  const FoundSet& set = check.set;
  for (std::size_t r = 0; r < set.records.size(); ++r) {
    const LogRecordFound& record = set.records[r];
    const auto& picture = check.pictureOfRecord[r];
    const int number = static_cast<int>(r + 1);
    AddRow(*Rows,
           {QString::number(number), Text(record.pictureName), Text(record.callSign),
            Text(record.dateAndTime), picture ? Bytes(set.photo[*picture].size) : QString()},
           FindingsOf(check, number, {}));
    if (picture) {
      // Room for the preview before it comes.
      Rows->topLevelItem(Rows->topLevelItemCount() - 1)->setIcon(kPicture, EmptyPreview());
      AskForPreview(Rows->topLevelItemCount() - 1, set.photo[*picture].path);
    }
  }
  for (std::size_t at : check.unnamed) {
    const PhotoEntryFound& entry = set.photo[at];
    const bool file = entry.kind == PhotoEntryFound::Kind::kFile;
    AddRow(*Rows,
           {QStringLiteral("–"),
            Text(entry.name) + (file ? "" : "/"),
            {},
            {},
            file ? Bytes(entry.size) : QString()},
           FindingsOf(check, 0, InSet(kPictureDirectory, entry.name)));
  }
  for (const PhotoEntryFound& entry : set.logTemporaries) {
    AddRow(*Rows,
           {QStringLiteral("–"), Text(InSet(kLogDirectory, entry.name)), {}, {}, Bytes(entry.size)},
           FindingsOf(check, 0, InSet(kLogDirectory, entry.name)));
  }
  for (int column = 0; column < kFinding; ++column) Rows->resizeColumnToContents(column);
  if (Rows->topLevelItemCount() > 0) Rows->setCurrentItem(Rows->topLevelItem(0));
}

void CardCheckDialog::AskForPreview(int row, const fs::path& picture) {
  const int generation = generation_;
  previews_.start([this, row, picture, generation] {
    const QImage preview = ReadUpright(picture, kPreviewSize.width());
    if (preview.isNull()) return;
    QMetaObject::invokeMethod(
        this,
        [this, row, generation, preview] {
          if (generation != generation_ || row >= Rows->topLevelItemCount()) return;
          Rows->topLevelItem(row)->setIcon(kPicture, QIcon(QPixmap::fromImage(preview)));
        },
        Qt::QueuedConnection);
  });
}

void CardCheckDialog::WaitForPreviews() {
  previews_.waitForDone();
  QCoreApplication::sendPostedEvents(this);
}

void CardCheckDialog::Mend() {
  Show(checks_.Mend(place_));
}

}  // namespace pictra
