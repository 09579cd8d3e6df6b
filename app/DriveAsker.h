#pragma once

#include <QObject>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/Platform.h"

namespace pictra {

// A drive's answer: its label and free space (nullopt: no medium, or it cannot be read), and
// whether it holds PHOTO or QSOLOG.
struct DriveAnswer {
  std::optional<platform::Volume> volume;
  bool holdsSet = false;
};

// Reads one drive's label and free space; may block for as long as the drive does not answer.
using VolumeQuestion = std::function<std::optional<platform::Volume>(const std::filesystem::path&)>;

// Asks drives what they hold, each on a thread of its own, and hands each answer to the window's
// thread (Answered), which never waits for one. A drive still being asked is not asked again.
//
// The threads are detached and never joined, not even when the asker or the program ends: a
// drive that does not answer (a FUSE file system whose process is stopped, a network drive gone)
// can hold its thread in statvfs for good, and joining it would keep the program from ending.
// Such a thread holds only what it was given; once it returns, it finds the asker gone and ends.
class DriveAsker : public QObject {
  Q_OBJECT

 public:
  explicit DriveAsker(VolumeQuestion question, QObject* parent = nullptr);
  ~DriveAsker() override;

  // Asks the drive at root, unless it is being asked already.
  void Ask(const std::filesystem::path& root);

  // Since when the drive at root is being asked; nullopt when it is not.
  std::optional<std::chrono::steady_clock::time_point> AskedSince(
      const std::filesystem::path& root) const;

 signals:
  void Answered(const std::filesystem::path& root, const DriveAnswer& answer);

 private:
  // What the threads share with the asker: the asker while it lives, behind a lock that its
  // destructor takes too, so that no answer is posted to an asker being destroyed.
  struct Mailbox;
  void Deliver(const std::filesystem::path& root, const DriveAnswer& answer);

  VolumeQuestion question_;
  std::shared_ptr<Mailbox> mailbox_;
  std::map<std::filesystem::path, std::chrono::steady_clock::time_point> asking_;
};

}  // namespace pictra
