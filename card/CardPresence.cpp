/*
 * Picks the message for a card path without a drive, depending on whether a directory can be seen
 * there.
 */
#include "card/CardPresence.h"

#include <system_error>

#include "text/Translation.h"

namespace pictra {

Message CardNotThere(const std::filesystem::path& cardRoot) {
  std::error_code error;
  return std::filesystem::is_directory(cardRoot, error)
             ? Say(MessageId::kCardIsOnlyAFolder, {cardRoot})
             : Say(MessageId::kCardNotReachable, {cardRoot});
}

}  // namespace pictra
