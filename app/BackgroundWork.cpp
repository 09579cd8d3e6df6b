#include "app/BackgroundWork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace pictra {

namespace {

thread_local BackgroundWork* workOfThisThread = nullptr;

}  // namespace

BackgroundWork::BackgroundWork(QObject* parent) : QObject(parent) {}

BackgroundWork::~BackgroundWork() {
  if (!thread_) return;
  stop_ = true;
  // What the work's end would do belongs to an owner that is going: its end is not delivered
  // here, only the thread is waited for.
  going_ = true;
  disconnect(thread_, nullptr, this, nullptr);
  done_ = {};
  running_ = false;
  // The work may be waiting for a box: the window's thread answers it while it waits here.
  while (!thread_->wait(QDeadlineTimer(20))) QCoreApplication::sendPostedEvents();
  delete thread_;
}

bool BackgroundWork::Start(std::function<void()> work, Done done) {
  if (running_) return false;
  running_ = true;
  stop_ = false;
  waitingForUser_ = false;
  done_ = std::move(done);
  error_ = nullptr;
  latest_ = {};
  SignOfLife();
  thread_ = QThread::create([this, work = std::move(work)] {
    workOfThisThread = this;
    try {
      work();
    } catch (...) {
      error_ = std::current_exception();
    }
    workOfThisThread = nullptr;
  });
  connect(thread_, &QThread::finished, this, [this] {
    if (going_) return;  // an end posted before the destructor disconnected it
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    running_ = false;
    const Done done = std::exchange(done_, {});
    const std::exception_ptr error = std::exchange(error_, nullptr);
    emit Finished();
    if (done) done(error);
  });
  emit Started();
  thread_->start();
  return true;
}

BackgroundWork* BackgroundWork::OnThisThread() {
  return workOfThisThread;
}

void BackgroundWork::Report(const Progress& progress) {
  SignOfLife();
  std::lock_guard lock(mutex_);
  latest_ = progress;
  if (std::exchange(reportPending_, true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        Progress latest;
        {
          std::lock_guard lock(mutex_);
          latest = latest_;
          reportPending_ = false;
        }
        if (running_) emit Progressed(latest);
      },
      Qt::QueuedConnection);
}

void BackgroundWork::WaitForUser(bool waiting) {
  waitingForUser_ = waiting;
  SignOfLife();
}

void BackgroundWork::SignOfLife() {
  lastSign_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

std::chrono::milliseconds BackgroundWork::Silence() const {
  if (!running_ || waitingForUser_) return {};
  const std::chrono::steady_clock::time_point last{
      std::chrono::steady_clock::duration(lastSign_.load())};
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               last);
}

}  // namespace pictra
