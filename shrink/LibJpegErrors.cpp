#include "shrink/LibJpegErrors.h"

#include <jerror.h>

#include "text/Messages.h"

namespace pictra {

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

std::string CodedDataFinding(const CodedDataWarning& warning) {
  switch (warning.code) {
    case JWRN_EXTRANEOUS_DATA:
      return msg::DecoderExtraneousBytes(static_cast<unsigned>(warning.first), warning.second);
    case JWRN_HIT_MARKER:
      return msg::DecoderSegmentEndsEarly();
    case JWRN_JPEG_EOF:
      return msg::DecoderFileEndsEarly();
    case JWRN_MUST_RESYNC:
      return msg::DecoderRestartMarkerMissing(warning.first, warning.second);
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return msg::DecoderScansDisagree();
    default:
      return msg::DecoderBadCode();
  }
}

}  // namespace pictra
