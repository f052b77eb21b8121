/*
 * Encodes an RGB picture with libjpeg into memory and, by default, cuts the Huffman tables out of
 * the result. EncodeCameraJpeg configures the compressor, feeds it row by row, copies the finished
 * stream into a vector and passes that through StripHuffmanSegments when asked. Bad input and
 * encoder errors end in Fail, which aborts, so callers have no error value to check.
 */
#include "tests/support/camera_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace testing_support {
namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "camera_jpeg: %s\n", what);
  std::abort();
}

// libjpeg requires error_exit not to return; Fail aborts, so control never goes back into the
// encoder.
void OnJpegError(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  Fail(message);
}

}  // namespace

std::vector<uint8_t> StripHuffmanSegments(const std::vector<uint8_t>& jpeg) {
  std::vector<uint8_t> out;
  out.reserve(jpeg.size());
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) Fail("not a JPEG stream");
  out.insert(out.end(), jpeg.begin(), jpeg.begin() + 2);
  size_t pos = 2;
  while (pos + 4 <= jpeg.size()) {
    if (jpeg[pos] != 0xFF) Fail("expected a marker");
    const uint8_t marker = jpeg[pos + 1];
    // The big-endian length counts its own two bytes but not the marker, hence the extra 2 below:
    // at pos 2, bytes FF C4 01 A2 give length 418 and the next segment starts at 422.
    const size_t length = (size_t{jpeg[pos + 2]} << 8) | jpeg[pos + 3];
    const size_t end = pos + 2 + length;
    if (end > jpeg.size()) Fail("segment runs past the data");
    if (marker == 0xDA) {  // start of scan: the rest is entropy data and the end marker
      out.insert(out.end(), jpeg.begin() + static_cast<long>(pos), jpeg.end());
      return out;
    }
    if (marker != 0xC4) out.insert(out.end(), jpeg.begin() + static_cast<long>(pos),
                                   jpeg.begin() + static_cast<long>(end));
    pos = end;
  }
  Fail("no start of scan");
  return out;
}

std::vector<uint8_t> EncodeCameraJpeg(const RgbPicture& picture, const CameraJpegOptions& options) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * picture.height * 3) {
    Fail("bad picture");
  }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jerr.error_exit = OnJpegError;
  jpeg_create_compress(&cinfo);

  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);

  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Reads in_color_space and resets the other parameters, so it must come before the settings
  // below. jpeg_set_colorspace likewise rewrites the sampling factors and the JFIF flag.
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  cinfo.comp_info[0].h_samp_factor = 2;
  cinfo.comp_info[0].v_samp_factor = options.sampling420 ? 2 : 1;
  for (int c = 1; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  // Optimized coding would build tables for this one picture, and a decoder could not supply those
  // itself once they are stripped.
  cinfo.optimize_coding = FALSE;
  cinfo.restart_interval = static_cast<unsigned int>(options.restartInterval);
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.write_JFIF_header = options.jfifHeader ? TRUE : FALSE;
  // One table alone is not enough; the quality scale then applies. Scale 100 keeps the entries as
  // given, and TRUE limits them to the baseline maximum of 255.
  if (options.lumaTable != nullptr && options.chromaTable != nullptr) {
    unsigned int luma[64];
    unsigned int chroma[64];
    for (int i = 0; i < 64; ++i) {
      luma[i] = options.lumaTable[i];
      chroma[i] = options.chromaTable[i];
    }
    jpeg_add_quant_table(&cinfo, 0, luma, 100, TRUE);
    jpeg_add_quant_table(&cinfo, 1, chroma, 100, TRUE);
  } else {
    jpeg_set_quality(&cinfo, options.quality, TRUE);
  }

  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(picture.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.rgb.data() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);

  // Destroying the compressor does not release the buffer the library allocated, so it is copied
  // and then freed here.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return options.stripHuffman ? StripHuffmanSegments(bytes) : bytes;
}

}  // namespace testing_support
