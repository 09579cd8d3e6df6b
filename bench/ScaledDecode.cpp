/*
 * Decodes a JPEG held in memory to packed RGB rows with libjpeg at a reduced scale, turning the
 * library's fatal errors into a false return.
 */
#include "bench/ScaledDecode.h"

#ifdef PICTRA_LIBJPEG
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "shrink/UprightPicture.h"

namespace pictra::bench {

bool ScaledDecode(const std::string& file, int atLeast, std::vector<unsigned char>& pixels) {
  // The manager must stay the first member: error_exit casts the library's pointer to it back to
  // Errors.
  struct Errors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
  } errors;
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&errors.manager);
  // libjpeg's default handler ends the process, and error_exit must not return, hence the jump.
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<Errors*>(common->err)->jump, 1);
  };
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()),
               static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned int>(
      ReductionDivisor(static_cast<int>(std::max(info.image_width, info.image_height)), atLeast));
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const std::size_t stride = std::size_t{info.output_width} * 3;
  // The output size is set only once decompression has started; a 100 pixel wide output takes 300
  // bytes a row.
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace pictra::bench
#endif
