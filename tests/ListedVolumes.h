#pragma once

// The tests' stand-ins for the drives the card list offers: volumes a test lists and changes as
// it likes, and a drive that does not answer (its statvfs blocks) until the test lets it.

#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/CardChoice.h"
#include "platform/Platform.h"

namespace pictra::testing {

// The drives as volumes() gives them each time the list is read; each answers at once with what
// it said then.
inline VolumeSource ListedVolumes(std::function<std::vector<platform::Volume>()> volumes) {
  struct Answers {
    std::mutex lock;
    std::map<std::filesystem::path, platform::Volume> byRoot;
  };
  auto answers = std::make_shared<Answers>();
  VolumeSource source;
  source.list = [volumes = std::move(volumes), answers] {
    std::vector<std::filesystem::path> roots;
    const std::lock_guard<std::mutex> held(answers->lock);
    answers->byRoot.clear();
    for (const platform::Volume& volume : volumes()) {
      answers->byRoot[volume.root] = volume;
      roots.push_back(volume.root);
    }
    return roots;
  };
  source.ask = [answers](const std::filesystem::path& root) -> std::optional<platform::Volume> {
    const std::lock_guard<std::mutex> held(answers->lock);
    const auto answer = answers->byRoot.find(root);
    if (answer == answers->byRoot.end()) return std::nullopt;
    return answer->second;
  };
  return source;
}

// A drive that does not answer until Open, as a FUSE file system whose process is stopped: its
// statvfs blocks. So that a fault cannot hang the test run, it opens by itself after a minute;
// Opened tells whether it was opened.
class Gate {
 public:
  void Wait() {
    std::unique_lock<std::mutex> held(lock_);
    if (!changed_.wait_for(held, std::chrono::minutes(1), [this] { return open_; })) open_ = true;
  }
  void Open() {
    {
      const std::lock_guard<std::mutex> held(lock_);
      open_ = true;
    }
    changed_.notify_all();
  }
  bool Opened() {
    const std::lock_guard<std::mutex> held(lock_);
    return open_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = false;
};

// The drives listed, each answering at once but the one at hung, which answers only once gate is
// open.
inline VolumeSource WithAHungDrive(std::vector<platform::Volume> volumes,
                                   const std::filesystem::path& hung, std::shared_ptr<Gate> gate) {
  VolumeSource source = ListedVolumes([volumes] { return volumes; });
  source.ask = [ask = source.ask, hung, gate](const std::filesystem::path& root) {
    if (root == hung) gate->Wait();
    return ask(root);
  };
  return source;
}

// Lets the window's events run until every drive of window's card list has answered or is taken
// for one that does not (within ten seconds, lest a fault hang the test).
inline void WaitForTheDrives(QWidget& window) {
  const CardChoice* choice = window.findChild<CardChoice*>();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (choice != nullptr && choice->Waiting() && std::chrono::steady_clock::now() < until) {
    QTest::qWait(5);
  }
}

}  // namespace pictra::testing
