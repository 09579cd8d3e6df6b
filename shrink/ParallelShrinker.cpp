/*
 * Spreads a list of pictures over worker threads while the calling thread reports progress.
 * Workers draw indices from a shared counter and store each result under its picture's index, so
 * the order of finishing does not matter. The counters and results are written under one mutex,
 * and the condition variable wakes the caller when either counter moves. The reporter is called
 * from the calling thread alone, without the mutex held.
 */
#include "shrink/ParallelShrinker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "base/ErrorTrace.h"
#include "disk/DiskFiles.h"
#include "text/Messages.h"

namespace pictra {

namespace {

// What standard error is told of a picture the shrinker failed on; the box names it as unreadable.
std::string NotShrunk(const std::filesystem::path& picture) {
  return Render(Say(MessageId::kPictureNotShrunk, {picture.filename()}));
}

}  // namespace

ShrinkResult ParallelShrinker::Shrink(const std::filesystem::path& picture,
                                      std::uintmax_t maxBytes) {
  return shrinker_.Shrink(picture, maxBytes);
}

std::vector<ShrinkResult> ParallelShrinker::ShrinkAll(
    const std::vector<std::filesystem::path>& pictures, std::uintmax_t maxBytes) {
  const std::size_t count = pictures.size();
  std::vector<ShrinkResult> shrunk(count);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t begun = 0, done = 0;  // guarded by mutex

  auto work = [&] {
    for (;;) {
      std::size_t next;
      {
        std::lock_guard lock(mutex);
        if (begun == count) return;
        next = begun++;
      }
      changed.notify_all();
      // Stays default-constructed if the shrinker throws. It is stored and counted all the same,
      // since the caller waits until done reaches count.
      ShrinkResult result;
      // Out of memory or the like: this picture cannot be shrunk, and the run goes on.
      try {
        result = shrinker_.Shrink(pictures[next], maxBytes);
      } catch (const std::exception& error) {
        TraceError(NotShrunk(pictures[next]), error.what());
      } catch (...) {
        TraceError(NotShrunk(pictures[next]), "unbekannter Fehler");
      }
      std::lock_guard lock(mutex);
      shrunk[next] = std::move(result);
      ++done;
      changed.notify_all();
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Declared after what work refers to, so that if the caller's side throws, the threads are
  // joined before the mutex and the results are destroyed.
  std::vector<std::jthread> workers;
  for (std::size_t i = 0; i < std::min<std::size_t>(cores, count); ++i) workers.emplace_back(work);

  std::size_t told = 0;
  std::unique_lock lock(mutex);
  while (done < count || told < begun) {
    while (told < begun) {
      // Pictures are begun in list order, so a count is enough to know which to name: with told at
      // 2 and begun at 4, pictures 3 and 4 are announced in turn.
      const std::size_t k = ++told;
      lock.unlock();
      reporter_.AddProgressLine(Say(MessageId::kShrinking, {k, count, pictures[k - 1].filename()}));
      lock.lock();
    }
    // The last notification may have come while the lock was released for the reporter; waiting
    // now would never end.
    if (done == count) break;
    changed.wait(lock);
  }
  // Workers still need the mutex to see that no picture is left, so joining them with it held
  // would deadlock.
  lock.unlock();
  workers.clear();
  return shrunk;
}

}  // namespace pictra
