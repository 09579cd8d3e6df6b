#pragma once

// What a run checks of the start directory before its first change: that PHOTO and QSOLOG can
// take the set, and that there is room for the backup of what they hold.

#include <cstdint>
#include <filesystem>

namespace pictra {

// Throws PictraError, saying what is in the way, what to do, and that nothing was changed, when
// the set cannot go into startDirectory: a link stands as PHOTO or QSOLOG (EntryItself); anything
// but a directory stands in their places; anything but a regular file stands where one of
// QSOLOG's three log files belongs, or a log file there is write-protected; PHOTO, QSOLOG or the
// start directory cannot be written (each is probed with a temporary file that is removed again).
void CheckSetPlaces(const std::filesystem::path& startDirectory);

// The bytes the first run of a process needs in startDirectory when it sets aside what PHOTO and
// QSOLOG hold: their copies, and newPictureBytes for the pictures that follow once PHOTO's
// entries are removed. 0 when PHOTO and QSOLOG hold nothing: no backup is made.
std::uintmax_t BytesForSetAside(const std::filesystem::path& startDirectory,
                                std::uintmax_t newPictureBytes);

}  // namespace pictra
