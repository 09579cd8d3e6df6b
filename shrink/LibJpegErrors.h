#pragma once

// libjpeg's fatal errors as a jump back to the caller instead of an exit of the program, and its
// warnings about the coded data kept for the caller. A call that fails leaves the codec to be
// destroyed (jpeg_destroy_*), which frees all it holds.

#include <csetjmp>
#include <optional>

#include "base/Message.h"

// jpeglib.h needs FILE and size_t declared before it.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace pictra {

// A warning of the decoder that the coded data are damaged: its message code and the message's
// first two numbers.
struct CodedDataWarning {
  int code = 0;
  int first = 0;
  int second = 0;
};

struct LibJpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  std::optional<CodedDataWarning> warning;  // the first one
};

// Whether libjpeg's warning of this message code is about the coded data (corrupt or extraneous
// bytes, data that end too soon, scans that do not fit together), not about a marker's metadata.
bool IsCodedDataWarning(int code);

// The warning in words, as the cause after "die Bilddaten sind beschädigt: ".
Message CodedDataFinding(const CodedDataWarning& warning);

// Installs errors as the error manager of codec (a jpeg_compress_struct or
// jpeg_decompress_struct), silent: warnings are not printed, the first about the coded data is
// kept, fatal errors jump to Guarded.
template <typename Codec>
void UseErrors(Codec& codec, LibJpegErrors& errors) {
  codec.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<LibJpegErrors*>(common->err)->jump, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
  errors.manager.emit_message = [](j_common_ptr common, int level) {
    jpeg_error_mgr& manager = *common->err;
    if (level >= 0) return;  // trace messages
    ++manager.num_warnings;
    auto& kept = reinterpret_cast<LibJpegErrors*>(common->err)->warning;
    if (!kept && IsCodedDataWarning(manager.msg_code)) {
      kept = CodedDataWarning{manager.msg_code, manager.msg_parm.i[0], manager.msg_parm.i[1]};
    }
  };
}

// Runs calls, libjpeg calls and nothing that needs its destructor run; false when libjpeg failed.
template <typename Calls>
bool Guarded(LibJpegErrors& errors, Calls&& calls) {
  if (setjmp(errors.jump) != 0) return false;
  calls();
  return true;
}

}  // namespace pictra
