#pragma once

// libjpeg's fatal errors as a jump back to the caller instead of an exit of the program. A call
// that fails leaves the codec to be destroyed (jpeg_destroy_*), which frees all it holds.

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

namespace pictra {

struct LibJpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// Installs errors as the error manager of codec (a jpeg_compress_struct or
// jpeg_decompress_struct), silent: warnings are not printed, fatal errors jump to Guarded.
template <typename Codec>
void UseErrors(Codec& codec, LibJpegErrors& errors) {
  codec.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<LibJpegErrors*>(common->err)->jump, 1);
  };
  errors.manager.output_message = [](j_common_ptr) {};
}

// Runs calls, libjpeg calls and nothing that needs its destructor run; false when libjpeg failed.
template <typename Calls>
bool Guarded(LibJpegErrors& errors, Calls&& calls) {
  if (setjmp(errors.jump) != 0) return false;
  calls();
  return true;
}

}  // namespace pictra
