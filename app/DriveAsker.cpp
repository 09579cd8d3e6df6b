#include "app/DriveAsker.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "disk/DiskFiles.h"
#include "logset/SetNames.h"
#include "text/IgnoringCase.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

bool HoldsASet(const fs::path& root) {
  std::error_code error;
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathText(it->path().filename());
    if (SameIgnoringCase(name, kPictureDirectory) || SameIgnoringCase(name, kLogDirectory)) {
      return true;
    }
  }
  return false;
}

}  // namespace

struct DriveAsker::Mailbox {
  std::mutex lock;
  DriveAsker* asker = nullptr;  // null once the asker is gone
};

DriveAsker::DriveAsker(VolumeQuestion question, QObject* parent)
    : QObject(parent), question_(std::move(question)), mailbox_(std::make_shared<Mailbox>()) {
  mailbox_->asker = this;
}

DriveAsker::~DriveAsker() {
  const std::lock_guard<std::mutex> held(mailbox_->lock);
  mailbox_->asker = nullptr;
}

void DriveAsker::Ask(const fs::path& root) {
  if (asking_.count(root) > 0) return;
  asking_[root] = std::chrono::steady_clock::now();
  auto ask = [mailbox = mailbox_, question = question_, root] {
    DriveAnswer answer;
    try {
      answer.volume = question(root);
      answer.holdsSet = answer.volume && HoldsASet(root);
    } catch (const std::exception&) {
      answer = {};  // a drive that cannot be read, as one without a medium
    }
    const std::lock_guard<std::mutex> held(mailbox->lock);
    if (DriveAsker* asker = mailbox->asker) {
      // Queued to the asker's thread; an asker destroyed before it runs drops it.
      QMetaObject::invokeMethod(
          asker, [asker, root, answer] { asker->Deliver(root, answer); }, Qt::QueuedConnection);
    }
  };
  try {
    std::thread(std::move(ask)).detach();
  } catch (const std::system_error&) {
    // No thread to be had now: the drive stays unanswered, and is asked again the next time.
    asking_.erase(root);
  }
}

std::optional<std::chrono::steady_clock::time_point> DriveAsker::AskedSince(
    const fs::path& root) const {
  const auto asked = asking_.find(root);
  if (asked == asking_.end()) return std::nullopt;
  return asked->second;
}

void DriveAsker::Deliver(const fs::path& root, const DriveAnswer& answer) {
  asking_.erase(root);
  emit Answered(root, answer);
}

}  // namespace pictra
