// The camera's JPEG encoder, over libjpeg-turbo.
//
// The planes go in as raw 4:2:2 data (no colour conversion or downsampling in
// the library), into a destination that grows a std::vector. libjpeg reports
// errors by a call that must not return, so the error handler jumps back to
// Encode; nothing between the setjmp and the jump owns a resource.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "sim/sim_internal.h"

namespace sim::internal {

struct FrameEncoder::State {
  jpeg_compress_struct cinfo{};
  struct Error {
    jpeg_error_mgr mgr{};
    std::jmp_buf jump{};
  } error;
  jpeg_destination_mgr dest{};
  std::vector<uint8_t>* out = nullptr;
};

namespace {

using State = FrameEncoder::State;

State* StateOf(j_compress_ptr cinfo) { return static_cast<State*>(cinfo->client_data); }

void OnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<State::Error*>(cinfo->err);
  std::longjmp(error->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not the camera's business

void InitDestination(j_compress_ptr cinfo) {
  std::vector<uint8_t>* out = StateOf(cinfo)->out;
  if (out->size() < 65536) out->resize(65536);
  cinfo->dest->next_output_byte = out->data();
  cinfo->dest->free_in_buffer = out->size();
}

boolean GrowDestination(j_compress_ptr cinfo) {
  std::vector<uint8_t>* out = StateOf(cinfo)->out;
  const size_t used = out->size();
  out->resize(used * 2);
  cinfo->dest->next_output_byte = out->data() + used;
  cinfo->dest->free_in_buffer = out->size() - used;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  std::vector<uint8_t>* out = StateOf(cinfo)->out;
  out->resize(out->size() - cinfo->dest->free_in_buffer);
}

}  // namespace

FrameEncoder::FrameEncoder() : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.cinfo.err = jpeg_std_error(&s.error.mgr);
  s.error.mgr.error_exit = OnError;
  s.error.mgr.emit_message = OnMessage;
  jpeg_create_compress(&s.cinfo);
  s.cinfo.client_data = &s;
  s.dest.init_destination = InitDestination;
  s.dest.empty_output_buffer = GrowDestination;
  s.dest.term_destination = TermDestination;
  s.cinfo.dest = &s.dest;
}

FrameEncoder::~FrameEncoder() { jpeg_destroy_compress(&state_->cinfo); }

bool FrameEncoder::Encode(const YuvPlanes& planes, const uint16_t* quantZigzag,
                          std::vector<uint8_t>* out) {
  State& s = *state_;
  jpeg_compress_struct& cinfo = s.cinfo;
  s.out = out;
  if (setjmp(s.error.jump) != 0) {
    jpeg_abort_compress(&cinfo);
    out->clear();
    return false;
  }
  cinfo.image_width = static_cast<JDIMENSION>(planes.width);
  cinfo.image_height = static_cast<JDIMENSION>(planes.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_YCbCr;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);  // also asks for the JFIF APP0
  cinfo.comp_info[0].h_samp_factor = 2;
  cinfo.comp_info[0].v_samp_factor = 1;
  for (int c = 1; c < 3; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  cinfo.raw_data_in = TRUE;
  cinfo.optimize_coding = FALSE;
  cinfo.restart_interval = 0;
  cinfo.dct_method = JDCT_ISLOW;
  // The tables arrive in zigzag order, as the camera link writes them.
  for (int t = 0; t < 2; ++t) {
    unsigned int natural[64];
    for (int k = 0; k < 64; ++k) natural[kNaturalOrder[k]] = quantZigzag[t * 64 + k];
    jpeg_add_quant_table(&cinfo, t, natural, 100, TRUE);  // scale 100: the entries as given
  }
  // The standard Huffman tables count as already known to the receiver, so
  // no DHT segment is written; the quantization tables still are.
  for (int t = 0; t < 2; ++t) {
    cinfo.dc_huff_tbl_ptrs[t]->sent_table = TRUE;
    cinfo.ac_huff_tbl_ptrs[t]->sent_table = TRUE;
  }
  jpeg_start_compress(&cinfo, FALSE);

  JSAMPROW yRows[8], cbRows[8], crRows[8];
  JSAMPARRAY image[3] = {yRows, cbRows, crRows};
  auto* y = const_cast<uint8_t*>(planes.y.data());
  auto* cb = const_cast<uint8_t*>(planes.cb.data());
  auto* cr = const_cast<uint8_t*>(planes.cr.data());
  for (int row = 0; row < planes.height; row += 8) {  // padding rows complete the last block row
    for (int i = 0; i < 8; ++i) {
      const size_t r = static_cast<size_t>(row + i);
      yRows[i] = y + r * planes.yStride;
      cbRows[i] = cb + r * planes.cStride;
      crRows[i] = cr + r * planes.cStride;
    }
    jpeg_write_raw_data(&cinfo, image, 8);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace sim::internal
