// JPG through libjpeg-turbo. The encoder writes into a growing vector, and its
// errors longjmp back over frames that hold only plain C data; the vector
// belongs to the caller, so nothing is leaked.
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
#include <jerror.h>  // after jpeglib.h, which it needs

#include <algorithm>
#include <csetjmp>
#include <new>
#include <vector>

#include "platform/imaging/atomic_file.h"
#include "platform/imaging/imaging.h"
#include "platform/imaging/resolution.h"

namespace imaging {
namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

struct VectorDestination {
  jpeg_destination_mgr pub;
  std::vector<uint8_t>* bytes;
};

VectorDestination& Destination(j_compress_ptr cinfo) {
  return *reinterpret_cast<VectorDestination*>(cinfo->dest);
}

bool Grow(std::vector<uint8_t>& bytes, size_t size) {
  try {
    bytes.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void InitDestination(j_compress_ptr cinfo) {
  VectorDestination& dest = Destination(cinfo);
  // A vector used before starts with all the room it has.
  const size_t start = std::max<size_t>(64 * 1024, dest.bytes->capacity());
  if (!Grow(*dest.bytes, start)) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  dest.pub.next_output_byte = dest.bytes->data();
  dest.pub.free_in_buffer = dest.bytes->size();
}

boolean EmptyBuffer(j_compress_ptr cinfo) {
  VectorDestination& dest = Destination(cinfo);
  const size_t used = dest.bytes->size();  // libjpeg empties only a full buffer
  if (!Grow(*dest.bytes, used * 2)) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  dest.pub.next_output_byte = dest.bytes->data() + used;
  dest.pub.free_in_buffer = dest.bytes->size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  VectorDestination& dest = Destination(cinfo);
  dest.bytes->resize(dest.bytes->size() - dest.pub.free_in_buffer);
}

void WriteJfifDensity(jpeg_compress_struct& cinfo, const Bitmap& bitmap) {
  const int x = DotsPerInch(bitmap.XPelsPerMeter());
  const int y = DotsPerInch(bitmap.YPelsPerMeter());
  if (x > 0 && y > 0) {
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = static_cast<UINT16>(x);
    cinfo.Y_density = static_cast<UINT16>(y);
  } else {  // no usable resolution: square pixels, no unit
    cinfo.density_unit = 0;
    cinfo.X_density = 1;
    cinfo.Y_density = 1;
  }
}

// Every libjpeg call; an encoder error jumps back to CompressGuarded.
void Compress(jpeg_compress_struct& cinfo, VectorDestination& dest, const Bitmap& bitmap,
              int quality) {
  jpeg_create_compress(&cinfo);
  dest.pub.init_destination = InitDestination;
  dest.pub.empty_output_buffer = EmptyBuffer;
  dest.pub.term_destination = TermDestination;
  cinfo.dest = &dest.pub;
  cinfo.image_width = static_cast<JDIMENSION>(bitmap.Width());
  cinfo.image_height = static_cast<JDIMENSION>(bitmap.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);  // baseline tables
  // TurboJPEG's choice: the fast integer transform below quality 96, where
  // its error is lost under the quantisation, the accurate one above.
  cinfo.dct_method = quality >= 96 ? JDCT_ISLOW : JDCT_IFAST;
  cinfo.write_JFIF_header = TRUE;
  WriteJfifDensity(cinfo, bitmap);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(bitmap.Width()) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is not const, but the encoder only reads input rows.
    JSAMPROW row = const_cast<JSAMPLE*>(bitmap.Pixels() + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
}

// The jump lands here, in a frame whose own locals are never changed, so
// nothing is left indeterminate by it.
bool CompressGuarded(jpeg_compress_struct& cinfo, ErrorManager& errors, VectorDestination& dest,
                     const Bitmap& bitmap, int quality) {
  if (setjmp(errors.jump) != 0) return false;
  Compress(cinfo, dest, bitmap, quality);
  return true;
}

bool Encode(const Bitmap& bitmap, int quality, std::vector<uint8_t>& bytes) {
  jpeg_compress_struct cinfo{};
  ErrorManager errors{};
  VectorDestination dest{};
  dest.bytes = &bytes;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = OnError;
  errors.pub.output_message = IgnoreMessage;
  const bool ok = CompressGuarded(cinfo, errors, dest, bitmap, quality);
  jpeg_destroy_compress(&cinfo);  // also after a jump; harmless before create
  return ok;
}

}  // namespace

bool EncodeJpeg(const Bitmap& bitmap, int qualityFactor, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (bitmap.Empty()) return false;
  return Encode(bitmap, std::clamp(102 - qualityFactor, 1, 100), bytes);
}

int SaveJpeg(const Bitmap& bitmap, const std::string& path, int qualityFactor, std::string* why, bool replace) {
  if (bitmap.Empty()) {
    if (why) *why = "no picture to save";
    return -1;
  }
  std::vector<uint8_t> bytes;
  if (!EncodeJpeg(bitmap, qualityFactor, bytes)) {
    if (why) *why = "the JPG encoder failed";
    return 0;
  }
  return WriteWhole(path, bytes.data(), bytes.size(), why, replace) ? 1 : 0;
}

}  // namespace imaging
