/*
 * Turns the signals of a BackgroundWork into a panel with a text, a bar and a stop button. Begin
 * resets the state and starts two timers: one delays the panel's appearance, the other refreshes
 * the text so that silence is noticed even when no reports come. Reports update the labels whether
 * or not the panel is visible; only Appear makes it visible, and End or an open box hides it. The
 * flags due_ and boxOpen_ decide together whether it may appear.
 */
#include "app/WorkProgress.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "app/BackgroundWork.h"

namespace pictra {

namespace {

using namespace std::chrono_literals;

constexpr auto kShownAfter = 500ms;
constexpr auto kSilentTooLong = 10s;
// A fixed scale for the bar, because QProgressBar counts in int while files and bytes are counted
// in 64 bits.
constexpr int kBarSteps = 1000;

QString Number(std::uint64_t n) {
  return QLocale().toString(static_cast<qulonglong>(n));
}

// Whether the work reads or writes the card itself (else the picture directory).
bool OnTheCard(Work work) {
  // Chooses which device ShowWhat names as silent. A step not listed here counts as work on the
  // drive, so a new step that touches the card needs its own case.
  switch (work) {
    case Work::kBackingUpCard:
    case Work::kComparingBackup:
    case Work::kWritingCard:
    case Work::kWritingCardLogs:
    case Work::kReadingCardBack:
    case Work::kFetchingPictures:
    case Work::kBackingUpLogFiles:
      return true;
    default:
      return false;
  }
}

}  // namespace

WorkProgress::WorkProgress(BackgroundWork& work, QWidget* parent)
    : QWidget(parent), work_(work), silentTooLong_(kSilentTooLong) {
  setObjectName("WorkProgress");
  setAutoFillBackground(true);
  setAccessibleName(tr("Fortschritt der Arbeit"));
  What = new QLabel(this);
  What->setObjectName("WorkWhat");
  What->setWordWrap(true);
  Bar = new QProgressBar(this);
  Bar->setObjectName("WorkBar");
  Bar->setRange(0, kBarSteps);
  Bar->setTextVisible(false);
  Bar->setAccessibleName(tr("Fortschritt"));
  StopButton = new QPushButton(tr("Abbrechen"), this);
  StopButton->setObjectName("StopButton");
  // In a dialog, Enter could otherwise press this button and stop the work.
  StopButton->setAutoDefault(false);
  StopButton->setToolTip(tr("An der nächsten Stelle anhalten, an der nichts verloren geht (Esc)"));
  StopButton->setAccessibleDescription(StopButton->toolTip());
  What->setBuddy(Bar);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(Bar, 1);
  row->addWidget(StopButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(What, 1);
  layout->addLayout(row);
  // Hidden explicitly, so that showing the parent does not show the panel with it; it waits for
  // Appear.
  hide();

  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kShownAfter);
  silenceTimer_.setInterval(1s);
  connect(&showTimer_, &QTimer::timeout, this, [this] {
    due_ = true;
    Appear();
  });
  connect(&silenceTimer_, &QTimer::timeout, this, &WorkProgress::ShowWhat);
  connect(StopButton, &QPushButton::clicked, this, &WorkProgress::Stop);
  connect(&work_, &BackgroundWork::Started, this, &WorkProgress::Begin);
  connect(&work_, &BackgroundWork::Progressed, this, &WorkProgress::Show);
  connect(&work_, &BackgroundWork::Finished, this, &WorkProgress::End);
  connect(&work_, &BackgroundWork::BoxShown, this, &WorkProgress::BoxShown);
}

// done counts finished items. Steps that name the picture in hand therefore add one: done 11 of
// 120 reads "Lese Bild 12 von 120", while the backup steps show the finished count as it is.
QString WorkProgress::Text(const Progress& progress) {
  const QString done = Number(progress.done);
  const QString total = Number(progress.total);
  switch (progress.work) {
    case Work::kReadingPictures:
      return tr("Lese Bild %1 von %2").arg(Number(progress.done + 1), total);
    case Work::kMovingPictures:
      return tr("Verschiebe Bild %1 von %2 nach PHOTO").arg(Number(progress.done + 1), total);
    case Work::kBackingUpCard:
      return tr("Sichere die Karte: %1 von %2 Dateien").arg(done, total);
    case Work::kBackingUpEntries:
      return tr("Sichere %1 von %2 Einträgen").arg(done, total);
    case Work::kComparingBackup:
      return tr("Vergleiche die Sicherung: %1 von %2 Dateien").arg(done, total);
    case Work::kWritingCard:
      return tr("Schreibe Bild %1 von %2 auf die Karte").arg(Number(progress.done + 1), total);
    case Work::kWritingCardLogs:
      return tr("Schreibe die Logdateien auf die Karte");
    case Work::kReadingCardBack:
      return tr("Lese die Karte zurück: %1 von %2 Dateien").arg(done, total);
    case Work::kCheckingEntries:
      return tr("Prüfe %1 von %2 Einträgen").arg(done, total);
    case Work::kSettingAsideEarlierSet:
      return tr("Lege den früheren Satz beiseite: %1 von %2 Dateien").arg(done, total);
    case Work::kFetchingPictures:
      return tr("Hole Bilder von der Karte: %1 von %2").arg(done, total);
    case Work::kBackingUpLogFiles:
      return tr("Sichere die Logdateien der Karte: %1 von %2 Dateien").arg(done, total);
  }
  return {};
}

void WorkProgress::Stop() {
  // latest_ outlives the work it came from, so Stoppable alone could answer for work that has
  // already ended.
  if (work_.Running() && Stoppable()) work_.RequestStop();
}

void WorkProgress::SetSilentTooLong(std::chrono::milliseconds silence) {
  silentTooLong_ = silence;
  // The check must run at least as often as the limit: with a silence of 200 ms the timer ticks
  // every 200 ms, with ten seconds it ticks every second.
  silenceTimer_.setInterval(std::min<std::chrono::milliseconds>(silence, 1s));
}

void WorkProgress::Begin() {
  // The default Progress is stoppable, which matches the button enabled below.
  latest_ = {};
  reported_ = false;
  due_ = false;
  boxOpen_ = false;
  // Without a remembered step, the first report with a total that finds the panel visible is
  // announced at once, however recent the last announcement.
  announcedWork_.reset();
  Bar->setRange(0, 0);  // busy, until a report says how far
  StopButton->setEnabled(true);
  What->setText(tr("Einen Moment bitte …"));
  showTimer_.start();
  silenceTimer_.start();
}

void WorkProgress::Show(const Progress& progress) {
  latest_ = progress;
  reported_ = true;
  int value = 0;
  if (progress.totalBytes > 0) {
    // Multiplied before dividing, since the integer quotient alone would be 0 until the end. By
    // files, 412 of 1830 gives 412000 / 1830 = 225 of 1000 steps.
    value = static_cast<int>(progress.bytes * kBarSteps / progress.totalBytes);
  } else if (progress.total > 0) {
    value = static_cast<int>(progress.done * kBarSteps / progress.total);
  }
  if (progress.total > 0) {
    Bar->setRange(0, kBarSteps);
    Bar->setValue(value);
  } else {
    // Without a total there is nothing to measure against; a range of 0 to 0 makes the bar show a
    // busy state.
    Bar->setRange(0, 0);
  }
  StopButton->setEnabled(progress.stoppable);
  ShowWhat();
  if (!isVisible() || progress.total == 0) return;
  // Reports can come in quick succession, so this event is held back for a second after the last
  // one, unless the step has changed.
  if (announcedWork_ == progress.work && announced_.isValid() && announced_.elapsed() < 1000) return;
  announcedWork_ = progress.work;
  announced_.start();
  QAccessibleValueChangeEvent event(Bar, Bar->value());
  QAccessible::updateAccessibility(&event);
}

void WorkProgress::ShowWhat() {
  QString text = reported_ ? Text(latest_) : tr("Einen Moment bitte …");
  // Silence replaces the whole text, including the note that the work cannot be stopped. The
  // seconds are cut, not rounded: 12.9 s reads as 12.
  if (work_.Silence() >= silentTooLong_) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(work_.Silence()).count();
    text = (OnTheCard(latest_.work)
                ? tr("Die Karte antwortet seit %1 s nicht.")
                : tr("Das Laufwerk antwortet seit %1 s nicht."))
               .arg(seconds) +
           '\n' + tr("PICTRA macht weiter, sobald es eine Antwort bekommt.");
  } else if (!latest_.stoppable) {
    text += '\n' + tr("Das lässt sich jetzt nicht abbrechen.");
  }
  // The bar says what its label says, from the first moment on.
  if (What->text() != text) What->setText(text);
  if (Bar->accessibleDescription() != text) Bar->setAccessibleDescription(text);
}

void WorkProgress::Appear() {
  // Work that reaches its half second while a box is open must not raise the panel over that box.
  if (!due_ || boxOpen_) return;
  ShowWhat();
  show();
  raise();
}

// A box of the work leaves the step before it behind: the panel hides under the box, and after
// it waits for the next report, shown again only once the rest has taken half a second too.
void WorkProgress::BoxShown(bool shown) {
  // Once the work has ended, starting showTimer_ below would bring up a panel for nothing.
  if (!work_.Running()) return;
  boxOpen_ = shown;
  if (shown) {
    showTimer_.stop();
    hide();
    return;
  }
  // The text falls back to the waiting line until the next report, but latest_ stays, so Stoppable
  // still answers by the last report.
  reported_ = false;
  due_ = false;
  Bar->setRange(0, 0);
  ShowWhat();
  showTimer_.start();
}

void WorkProgress::End() {
  // Work that ends within half a second never shows the panel, because its timer is stopped before
  // it fires.
  showTimer_.stop();
  silenceTimer_.stop();
  due_ = false;
  boxOpen_ = false;
  hide();
}

}  // namespace pictra
