#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "app/UserMessages.h"

namespace pictra::testing {

// Records the boxes instead of showing them, as "title: text". Questions are answered from
// answers, front first; with none left, by the default button.
class RecordedMessages : public UserMessages {
 public:
  void ShowError(const QString& text) override { Add("Fehler", text); }
  void ShowInformation(const QString& text) override { Add("Information", text); }
  void ShowFailure(const QString& text) override { Add("PICTRA", text); }
  bool Ask(const QString& text, bool yesIsDefault) override {
    Add("Frage", text);
    if (answers.empty()) return yesIsDefault;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  QString ChooseDirectory(const QString& title) override {
    boxes.push_back("Verzeichnis: " + title.toStdString());
    return chosenDirectory;
  }
  std::vector<std::string> boxes;
  std::deque<bool> answers;
  QString chosenDirectory;  // what the user picks in the directory dialog

 private:
  void Add(const char* title, const QString& text) {
    boxes.push_back(std::string(title) + ": " + text.toStdString());
  }
};

}  // namespace pictra::testing
