// Frame decoder for the camera's compressed frames.
//
// Cameras send baseline JPEG of one shape: three components sampled 4:2:2
// (2x1, 1x1, 1x1) or 4:2:0 (2x2, 1x1, 1x1), the standard Huffman tables of
// ISO/IEC 10918-1 Annex K (the frames carry no DHT segment), with or without
// restart intervals (DRI). This decoder handles exactly that shape and
// nothing else. Its outputs are the same for both samplings: a 4:2:0 frame's
// chroma row serves the two pixel rows it covers.
//
// Use: create one decoder, then per frame JpegParseHeaders followed by
// JpegDecodeFrame. A decoder keeps its working buffer, quantization tables and
// geometry from frame to frame, so the per-frame path does not allocate
// unless a frame is wider than any before it. A decoder is used by one thread
// at a time; separate decoders are independent.
//
// Every function returns an int result code, 0 on success; nothing throws.
#ifndef TORVANE_JPEG_JPEG_DECODER_H
#define TORVANE_JPEG_JPEG_DECODER_H

#include <cstdint>

struct JpegDecoder;

// Output kinds, chosen at creation.
enum JpegOutputKind : int {
  kJpegYuyv422 = 1,      // 16 bpp packed 4:2:2 Y0 Cb Y1 Cr, top row first
  kJpegUyvy422 = 2,      // 16 bpp packed 4:2:2 Cb Y0 Cr Y1, top row first
  kJpegBgrBottomUp = 3,  // 24 bpp blue, green, red, bottom row first
  kJpegRgbBottomUp = 4,  // 24 bpp red, green, blue, bottom row first
};

// Creates a decoder producing output of `kind` (1..4) and stores it in *handle.
// Returns 0 done; 1 no memory (*handle left empty); 2 kind not in 1..4
// (*handle emptied). Free it with JpegDestroyDecoder.
int JpegCreateDecoder(JpegDecoder** handle, int kind);

// Frees the decoder and its buffers and empties *handle.
// Returns 0 done; 1 when *handle (or handle) is already empty.
int JpegDestroyDecoder(JpegDecoder** handle);

// Reads one frame's markers up to the start of scan. `data` is borrowed: it
// must stay valid and unchanged until JpegDecodeFrame of this frame returns.
// Returns 0 when the decoder is ready to decode the frame, with the picture's
// size in *outWidth and *outHeight (either pointer may be null); 1 otherwise:
// no decoder, no start-of-image, an unsupported marker (DHT, progressive
// frames, ...), a DRI segment of another length than 4, a segment running
// past `length`, a sampling other than 2x1/1x1/1x1 or 2x2/1x1/1x1, a picture
// whose output would not fit in 32 bits, data ending before the start of
// scan, or no memory. After 1 the decoder is not ready.
int JpegParseHeaders(JpegDecoder* d, const uint8_t* data, uint32_t length,
                     int* outWidth, int* outHeight);

// Decodes the frame parsed last into `output` (outputSize bytes available).
// Returns 0 decoded; 1 no decoder, or no frame ready (the last parse failed or
// none was made); 5 outputSize is below JpegOutputSize (nothing written).
// Corrupt or short scan data is not an error: it decodes as far as it goes,
// continues with zero bits, and the picture is always written in full
// (whole 16-pixel columns of whole 8-row bands; a last partial band or
// column is left untouched).
int JpegDecodeFrame(JpegDecoder* d, uint8_t* output, uint32_t outputSize);

// Bytes of the output picture of the frame parsed last: bits per pixel x
// width x height / 8. 0 without a decoder or a ready frame.
uint32_t JpegOutputSize(const JpegDecoder* d);

#endif  // TORVANE_JPEG_JPEG_DECODER_H
