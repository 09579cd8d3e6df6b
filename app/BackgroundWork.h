#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <mutex>

#include "base/Progress.h"

class QThread;

namespace pictra {

// Runs the window's long work, one piece at a time, on a thread of its own, so that the window
// paints and moves meanwhile. The work is a session's step, single-threaded and without Qt; it
// talks to the user only through FormReporter, which shows its boxes and lines on the window's
// thread while the work waits for them. What the work throws comes back as data to done, on the
// window's thread. The progress it reports comes to the window as Progressed, the latest only
// when it comes faster than the window takes it; a stop the user asks for is read at the work's
// safe points.
class BackgroundWork : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundWork(QObject* parent = nullptr);
  // Stops work still running at its next safe point and waits for it, its boxes answered
  // meanwhile.
  ~BackgroundWork() override;

  using Done = std::function<void(std::exception_ptr error)>;
  // Starts work on the worker thread; done runs on this object's thread once it has returned,
  // with what it threw, or nullptr. Refused while work runs.
  bool Start(std::function<void()> work, Done done);
  bool Running() const { return running_; }

  // Asks the work to stop at its next safe point.
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }

  // The work running on the calling thread; nullptr on any other thread.
  static BackgroundWork* OnThisThread();

  // From the work: how far it has come.
  void Report(const Progress& progress);
  // From the work: it waits for the user's answer (a box is open), or goes on.
  void WaitForUser(bool waiting);
  bool WaitingForUser() const { return waitingForUser_; }
  // How long the work has given no sign: no progress, no box, no line. Zero while it waits for
  // the user.
  std::chrono::milliseconds Silence() const;
  // From the work: it has done something (a line, a report).
  void SignOfLife();
  // On this object's thread: a box of the work opens (true), or has been answered.
  void ShowingBox(bool shown) { emit BoxShown(shown); }

 signals:
  void Started();
  void Progressed(const pictra::Progress& progress);
  // The work has returned; done follows.
  void Finished();
  // A box of the work opens (true), or has been answered.
  void BoxShown(bool shown);

 private:
  QThread* thread_ = nullptr;
  Done done_;
  std::exception_ptr error_;
  bool running_ = false;
  bool going_ = false;  // being destroyed: the work's end is delivered to no one
  std::atomic<bool> stop_{false};
  std::atomic<bool> waitingForUser_{false};
  std::atomic<std::chrono::steady_clock::rep> lastSign_{0};
  std::mutex mutex_;
  Progress latest_;
  bool reportPending_ = false;
};

}  // namespace pictra
