/*
 * Checked() rests on Refusal(), and that on IsLink(), which asks the platform anew at each call.
 */
#include "disk/EntryItself.h"

#include "base/PictraError.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

bool EntryItself::IsLink() const {
  return platform::IsLinkItself(path_);
}

std::optional<Message> EntryItself::Refusal() const {
  if (!IsLink()) return std::nullopt;
  return Say(MessageId::kReachedThroughLink, {path_});
}

// The returned reference is to the member path_, so it must not outlive this object.
const std::filesystem::path& EntryItself::Checked() const {
  if (auto refusal = Refusal()) throw PictraError(*refusal);
  return path_;
}

}  // namespace pictra
