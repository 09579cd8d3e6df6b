/*
 * Sorts libjpeg's warning codes into those about damaged coded data and words such a warning as a
 * message: the filter is asked when a warning is raised and only the first match is kept, which
 * the decoder's caller then has put into words.
 */
#include "shrink/LibJpegErrors.h"

#include <jerror.h>

#include <cstdio>
#include <string>

#include "text/MessageId.h"
#include "text/Translation.h"

namespace pictra {

namespace {

// A marker's code as the decoder names it, two hexadecimal digits.
std::string Hex(int code) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(code) & 0xFFu);
  return hex;
}

}  // namespace

bool IsCodedDataWarning(int code) {
  switch (code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HIT_MARKER:
    case JWRN_JPEG_EOF:
    case JWRN_HUFF_BAD_CODE:
#if JPEG_LIB_VERSION >= 70 || defined(D_ARITH_CODING_SUPPORTED) || defined(C_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    default:
      return false;
  }
}

Message CodedDataFinding(const CodedDataWarning& warning) {
  switch (warning.code) {
    case JWRN_EXTRANEOUS_DATA:
      // libjpeg gives the byte count first and the marker second; the resync warning below has the
      // marker found first, then the number of the restart marker expected.
      return Say(MessageId::kDecoderExtraneousBytes, {warning.first, Hex(warning.second)});
    case JWRN_HIT_MARKER:
      return Say(MessageId::kDecoderSegmentEndsEarly);
    case JWRN_JPEG_EOF:
      return Say(MessageId::kDecoderFileEndsEarly);
    case JWRN_MUST_RESYNC:
      return Say(MessageId::kDecoderRestartMarkerMissing, {Hex(warning.first), warning.second});
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return Say(MessageId::kDecoderScansDisagree);
    default:
      // Bad Huffman and arithmetic codes end here, as does any code newly added to
      // IsCodedDataWarning without a case of its own.
      return Say(MessageId::kDecoderBadCode);
  }
}

}  // namespace pictra
