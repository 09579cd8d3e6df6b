#include "pictures/JpegCheck.h"

#include <algorithm>
#include <cstring>

#include "text/Messages.h"

namespace pictra {

namespace {

constexpr unsigned char kMarkerByte = 0xFF;
constexpr unsigned char kStuffed = 0x00;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr std::size_t kStartBytes = 4;  // fewer is no JPEG, whatever they hold

unsigned char At(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

bool Restart(unsigned char marker) {
  return marker >= 0xD0 && marker <= 0xD7;
}

// Markers without a length: the restarts, TEM, and start and end of image.
bool Standalone(unsigned char marker) {
  return Restart(marker) || marker == 0x01 || marker == kStartOfImage;
}

// The frame headers SOF0 to SOF15; 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC (arithmetic
// coding conditions) are none.
bool FrameHeader(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::optional<Message> JpegDamage(std::string_view bytes) {
  JpegStructureCheck check;
  check.Take(bytes);
  return check.Finding();
}

bool JpegStructureCheck::Take(std::string_view bytes) {
  std::size_t at = 0;
  if (state_ == State::kStart) {
    at = std::min(bytes.size(), kStartBytes - start_.size());
    start_.append(bytes.substr(0, at));
    if (start_.size() < kStartBytes) return true;
    if (At(start_, 0) != kMarkerByte || At(start_, 1) != kStartOfImage) {
      Decide(Verdict::kNoJpeg);
      return false;
    }
    // What follows the start of image is checked like the rest of the file.
    state_ = State::kMarker;
    for (std::size_t i = 2; i < start_.size() && !Decided();) i = Step(start_, i);
  }
  while (at < bytes.size() && !Decided()) at = Step(bytes, at);
  return !Decided();
}

std::optional<Message> JpegStructureCheck::Finding() const {
  if (state_ == State::kStart) return Say(MessageId::kNotAJpeg);
  if (!Decided()) return Say(MessageId::kJpegTruncated);  // the file ends inside the picture
  switch (verdict_) {
    case Verdict::kWhole:
      return std::nullopt;
    case Verdict::kNoJpeg:
      return Say(MessageId::kNotAJpeg);
    case Verdict::kDamaged:
      return Say(MessageId::kJpegDamaged);
  }
  return Say(MessageId::kJpegDamaged);
}

void JpegStructureCheck::Decide(Verdict verdict) {
  verdict_ = verdict;
  state_ = State::kDecided;
}

void JpegStructureCheck::TakeMarker(unsigned char code) {
  if (code == kEndOfImage) {
    // Without a frame header there is no picture, whatever else the file holds.
    Decide(frame_ ? Verdict::kWhole : Verdict::kNoJpeg);
  } else if (code == kStuffed) {
    Decide(Verdict::kDamaged);  // a stuffed byte outside a scan
  } else if (Standalone(code)) {
    state_ = State::kMarker;
  } else {
    frame_ = frame_ || FrameHeader(code);
    marker_ = code;
    state_ = State::kLengthHigh;
  }
}

void JpegStructureCheck::EndSegmentUnlessLeft() {
  if (segmentLeft_ > 0) {
    state_ = State::kSegment;
  } else {
    state_ = marker_ == kStartOfScan ? State::kScan : State::kMarker;
  }
}

std::size_t JpegStructureCheck::Step(std::string_view bytes, std::size_t at) {
  const unsigned char byte = At(bytes, at);
  switch (state_) {
    case State::kMarker:
      if (byte == kMarkerByte) {
        state_ = State::kFill;
      } else {
        Decide(Verdict::kDamaged);
      }
      return at + 1;
    case State::kFill:
      if (byte != kMarkerByte) TakeMarker(byte);
      return at + 1;
    case State::kLengthHigh:
      segmentLeft_ = std::size_t{byte} << 8;
      state_ = State::kLengthLow;
      return at + 1;
    case State::kLengthLow:
      segmentLeft_ |= byte;
      if (segmentLeft_ < 2) {
        Decide(Verdict::kDamaged);
      } else {
        segmentLeft_ -= 2;  // the length counts its own two bytes
        EndSegmentUnlessLeft();
      }
      return at + 1;
    case State::kSegment: {
      const std::size_t taken = std::min(segmentLeft_, bytes.size() - at);
      segmentLeft_ -= taken;
      EndSegmentUnlessLeft();
      return at + taken;
    }
    case State::kScan: {
      // The coded data runs to the next marker that is neither a stuffed 0xFF nor a restart.
      const void* marker = std::memchr(bytes.data() + at, kMarkerByte, bytes.size() - at);
      if (marker == nullptr) return bytes.size();
      state_ = State::kScanAfterFf;
      return static_cast<std::size_t>(static_cast<const char*>(marker) - bytes.data()) + 1;
    }
    case State::kScanAfterFf:
      if (byte == kStuffed || Restart(byte)) {
        state_ = State::kScan;
      } else if (byte != kMarkerByte) {
        TakeMarker(byte);
      }
      return at + 1;
    case State::kStart:
    case State::kDecided:
      break;
  }
  return bytes.size();
}

}  // namespace pictra
