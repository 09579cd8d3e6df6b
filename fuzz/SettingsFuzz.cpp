// Fuzz target: the input as the settings file PICTRABilder.ini. Decoded and encoded again it gives
// its bytes back; each entry a run sets reads back as set, and changes no byte outside the one line
// it replaces; read from the disk at start-up and saved by a run, it never fails but with a
// PictraError, and what was saved reads back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "base/PictraError.h"
#include "fuzz/Scratch.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "text/IgnoringCase.h"
#include "text/TextCodecs.h"

namespace {

using namespace pictra;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The file's text as the program changes it: UTF-8 for the two Unicode encodings.
std::string TextOf(const std::string& bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
  if (bytes.starts_with("\xFF\xFE")) return Utf8OfUtf16Le(std::string_view(bytes).substr(2));
  return bytes;
}

// What differs between before and after lies within one line of before: no line end of before is
// lost or changed.
void RequireOneLineChanged(const std::string& before, const std::string& after) {
  const std::size_t most = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < most && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < most - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view changed =
      std::string_view(before).substr(prefix, before.size() - prefix - suffix);
  Require(changed.find_first_of("\r\n") == std::string_view::npos);
}

struct Entry {
  const char* section;
  const char* key;
  std::string value;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Scratch scratch;
  const std::string input(reinterpret_cast<const char*>(data), size);
  // A value from the input's last bytes: any bytes, blanks, quotes and line breaks among them.
  const std::string value = input.substr(input.size() - std::min<std::size_t>(input.size(), 24));

  ProfileFile file = ProfileFile::Decode(input);
  Require(file.Encode() == input);

  const Entry entries[] = {
      {"Call", "CALL", "DL1ABC"},    {"Optionen", "Verkleinern", "1"},
      {"Optionen", "Karte", value},  {"call", "call", " \"" + value + "\" "},
      {"Neu", "Eintrag", "\t=x=\t"},
  };
  for (const Entry& entry : entries) {
    const std::string before = file.Encode();
    std::optional<std::string> others[std::size(entries)];
    for (std::size_t i = 0; i < std::size(entries); ++i) {
      others[i] = file.Read(entries[i].section, entries[i].key);
    }
    if (!file.Write(entry.section, entry.key, entry.value)) {
      Require(file.Encode() == before);
      continue;
    }
    Require(file.Read(entry.section, entry.key) == entry.value);
    const ProfileFile again = ProfileFile::Decode(file.Encode());
    Require(again.Read(entry.section, entry.key) == entry.value);
    RequireOneLineChanged(TextOf(before), TextOf(file.Encode()));
    for (std::size_t i = 0; i < std::size(entries); ++i) {
      const bool same = SameIgnoringCase(entries[i].section, entry.section) &&
                        SameIgnoringCase(entries[i].key, entry.key);
      if (!same) Require(again.Read(entries[i].section, entries[i].key) == others[i]);
    }
  }

  // The file on the disk: the start-up's reads, then a run's save.
  const std::filesystem::path settings = scratch.path() / kSettingsFileName;
  {
    std::ofstream out(settings, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
  }
  try {
    (void)LoadCallSign(scratch.path());
  } catch (const PictraError&) {
  }
  (void)LoadShrinkOption(scratch.path());
  (void)LoadCardSetting(scratch.path());
  const RunSettings run{"DL1ABC", true, true, value};
  bool checked = false;
  try {
    CheckSettingsWritable(scratch.path(), run);
    checked = true;
    SaveRunSettings(scratch.path(), run);
  } catch (const PictraError&) {
    Require(!checked);  // what the check lets pass is saved
    return 0;
  }
  Require(LoadCallSign(scratch.path()) == "DL1ABC");
  Require(LoadShrinkOption(scratch.path()));
  Require(LoadCardSetting(scratch.path()) == value);
  return 0;
}
