#pragma once

#include <cstdint>
#include <exception>

namespace pictra {

// The long steps whose progress the window shows.
enum class Work {
  kReadingPictures,   // the marked pictures read and checked before anything moves
  kMovingPictures,    // the accepted pictures written into PHOTO
  kBackingUpCard,     // what the card holds, copied into its backup
  kBackingUpEntries,  // what a mend moves, copied into its backup
  kComparingBackup,   // a backup compared with what it holds
  kWritingCard,       // the set's pictures written onto the card
  kWritingCardLogs,   // the set's log files written onto the card
  kReadingCardBack,   // what was written onto the card, read back
  kCheckingEntries,   // a set's entries read and checked as the radio reads them
  kSettingAsideEarlierSet,  // what PHOTO and QSOLOG held before, copied into their backups
  kFetchingPictures,        // a card's pictures copied into a folder of their own
  kBackingUpLogFiles,       // the card's log files, copied into a backup before new ones
};

// How far a long step has come: done of total files (or entries), and for copies bytes of
// totalBytes. A step that is not stoppable runs to its end, or its failure, once begun.
struct Progress {
  Work work = Work::kReadingPictures;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
  std::uint64_t bytes = 0;
  std::uint64_t totalBytes = 0;
  bool stoppable = true;
};

// Thrown at a safe point when the user asked to stop: what had begun is undone or left as the
// next start reads it. work is the step that stopped; pictures the pictures of the set in PHOTO
// by then, and placed those this run moved there.
class WorkStopped : public std::exception {
 public:
  WorkStopped(Work work, int pictures = 0, int placed = 0)
      : work_(work), pictures_(pictures), placed_(placed) {}
  const char* what() const noexcept override { return "stopped by the user"; }
  Work work() const { return work_; }
  int pictures() const { return pictures_; }
  int placed() const { return placed_; }

 private:
  Work work_;
  int pictures_;
  int placed_;
};

}  // namespace pictra
