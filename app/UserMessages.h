#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace pictra {

// How the window talks to the user: modal boxes, with a single OK button unless they ask.
class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // An error box, titled "Fehler".
  virtual void ShowError(const QString& text) = 0;
  // An information box, titled "Information".
  virtual void ShowInformation(const QString& text) = 0;
  // The application's standard error box for an error that ended a step, titled "PICTRA".
  virtual void ShowFailure(const QString& text) = 0;
  // A question box, titled "Frage", with Qt's Yes and No buttons ("&Ja", "&Nein" in German);
  // true for Yes. yesIsDefault chooses the button that Enter presses.
  virtual bool Ask(const QString& text, bool yesIsDefault) = 0;
  // A directory the user picks, as UTF-8 path text; empty when the user cancels.
  virtual QString ChooseDirectory(const QString& title) = 0;
  // An information box that the program closes itself with CloseNotice once what it says no
  // longer holds (the work it waits for has ended, or shows a box of its own).
  virtual void ShowNotice(const QString& text) { ShowInformation(text); }
  virtual void CloseNotice() {}
};

// The boxes as the user sees them.
class MessageBoxes : public UserMessages {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowError(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowFailure(const QString& text) override;
  bool Ask(const QString& text, bool yesIsDefault) override;
  QString ChooseDirectory(const QString& title) override;
  void ShowNotice(const QString& text) override;
  void CloseNotice() override;

 private:
  QWidget* parent_ = nullptr;
  QPointer<QMessageBox> notice_;
};

// Boxes nobody sees, for the programs that draw or time the window without a user.
class SilentMessages : public UserMessages {
 public:
  void ShowError(const QString&) override {}
  void ShowInformation(const QString&) override {}
  void ShowFailure(const QString&) override {}
  bool Ask(const QString&, bool yesIsDefault) override { return yesIsDefault; }
  QString ChooseDirectory(const QString&) override { return {}; }
};

}  // namespace pictra
