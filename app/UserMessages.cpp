/*
 * Builds the modal boxes that carry texts to the user, and the directory dialog. The plain boxes
 * share one helper; questions and notices build their own, since a question needs two buttons and
 * a notice must stay reachable for CloseNotice while its exec blocks.
 */
#include "app/UserMessages.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <utility>

#include "app/PathsKeptWhole.h"

namespace pictra {

namespace {

QString Title(const char* title) {
  // The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup falls back
  // to the source text.
  return QCoreApplication::translate("pictra::MessageBoxes", title);
}

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, PathsKeptWhole(text), QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

void MessageBoxes::ShowError(const QString& text) {
  Show(parent_, QMessageBox::Critical, Title(QT_TRANSLATE_NOOP("pictra::MessageBoxes", "Fehler")),
       text);
}

void MessageBoxes::ShowInformation(const QString& text) {
  Show(parent_, QMessageBox::Information,
       Title(QT_TRANSLATE_NOOP("pictra::MessageBoxes", "Information")), text);
}

void MessageBoxes::ShowFailure(const QString& text) {
  Show(parent_, QMessageBox::Critical, QStringLiteral("PICTRA"), text);
}

bool MessageBoxes::Ask(const QString& text, bool yesIsDefault) {
  QMessageBox box(QMessageBox::Question, Title(QT_TRANSLATE_NOOP("pictra::MessageBoxes", "Frage")),
                  PathsKeptWhole(text), QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
  // Esc or closing the box counts as No, even when Enter would press Yes.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void MessageBoxes::ShowNotice(const QString& text) {
  QMessageBox box(QMessageBox::Information,
                  Title(QT_TRANSLATE_NOOP("pictra::MessageBoxes", "Information")),
                  PathsKeptWhole(text), QMessageBox::Ok, parent_);
  // Notices can nest: with A open and B shown over it, notice_ points to B until B's exec returns,
  // then to A again. With none outside, it returns to null and CloseNotice does nothing.
  const QPointer<QMessageBox> outer = std::exchange(notice_, &box);
  box.exec();
  notice_ = outer;
}

// Hidden at once, before whatever the caller shows next; its exec returns as the calls that
// opened boxes over it return.
void MessageBoxes::CloseNotice() {
  if (notice_) notice_->done(QMessageBox::Ok);
}

QString MessageBoxes::ChooseDirectory(const QString& title) {
  return QFileDialog::getExistingDirectory(parent_, title);
}

}  // namespace pictra
