// Which mount table lines count as a removable card. Built on every system, so that its tests run
// on Windows too, where the drive type decides instead.
#include "platform/Platform.h"

namespace pictra::platform {

bool IsCardMount(std::string_view mountPoint, std::string_view type) {
  const bool underMedia =
      mountPoint.starts_with("/media/") || mountPoint.starts_with("/run/media/");
  const bool fat = type == "vfat" || type == "msdos" || type == "exfat" || type == "fuse.fusefat";
  return underMedia || fat;
}

}  // namespace pictra::platform
