#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace pictra {

// What is wrong with a JPEG file's structure, for the box that refuses it: no JPEG at
// all (no start of image, or no frame header before the end of image), bytes where a marker
// belongs, or data that ends before the picture does (a camera file cut short). The decoder would
// fill the missing part with grey and only warn. nullopt for a whole JPEG; bytes after its end are
// allowed, as some cameras add them.
std::optional<Message> JpegDamage(std::string_view bytes);

// The same check on a file that comes in pieces of any size, as it is read: the shrinker checks
// a camera picture while its decoder takes the same pieces, and never holds the whole file.
class JpegStructureCheck {
 public:
  // Checks the next bytes of the file. False once the finding is made: what follows in the file
  // cannot change it.
  bool Take(std::string_view bytes);
  // Whether the finding is made, from the bytes taken so far.
  bool Decided() const { return state_ == State::kDecided; }
  // The finding, at the file's end or once Take returned false; the file is taken to end here.
  std::optional<Message> Finding() const;

 private:
  enum class State {
    kStart,        // the first four bytes, collected in start_
    kMarker,       // a marker's 0xFF belongs here
    kFill,         // after a 0xFF: more fill bytes or the marker's code
    kLengthHigh,   // a segment's length, its first byte
    kLengthLow,    //   and its second
    kSegment,      // inside a segment, segmentLeft_ bytes to go
    kScan,         // coded data after a scan header
    kScanAfterFf,  // coded data, right after a 0xFF
    kDecided,
  };
  enum class Verdict { kWhole, kNoJpeg, kDamaged };

  void Decide(Verdict verdict);
  // The marker code after a 0xFF, outside a segment.
  void TakeMarker(unsigned char code);
  // After a segment's length or a part of it: the rest of the segment, or what follows it.
  void EndSegmentUnlessLeft();
  // Takes what it can of bytes from at, in the present state; returns where it stopped.
  std::size_t Step(std::string_view bytes, std::size_t at);

  State state_ = State::kStart;
  Verdict verdict_ = Verdict::kWhole;  // once decided
  std::string start_;
  bool frame_ = false;  // a frame header came
  unsigned char marker_ = 0;
  std::size_t segmentLeft_ = 0;
};

}  // namespace pictra
