// Hand-built camera frames for the decoder's tests: segments assembled byte by
// byte and scans of flat (DC-only) blocks encoded with the standard tables.
#ifndef TORVANE_TESTS_JPEG_FRAME_BUILDER_H
#define TORVANE_TESTS_JPEG_FRAME_BUILDER_H

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace jpeg_test {

using Bytes = std::vector<uint8_t>;

Bytes Segment(uint8_t marker, const Bytes& body);  // FF marker, length, body
Bytes FrameHeader(int width, int height, std::array<uint8_t, 3> sampling = {0x21, 0x11, 0x11},
                  std::array<uint8_t, 3> tables = {0, 1, 1}, int components = 3);
Bytes QuantSegment(int tableNumber, uint16_t value);  // one 8-bit table, every entry `value`
Bytes ScanHeader();
Bytes Concat(std::initializer_list<Bytes> parts);

// DC coefficients of one MCU: Y left, Y right, Cb, Cr.
struct McuDc {
  int y0, y1, cb, cr;
};

// Entropy-coded data of a frame whose blocks hold only a DC term, given per
// MCU in scan order; padded with one bits and FF-stuffed like an encoder does.
Bytes FlatScan(int mcuCount, const std::function<McuDc(int mcu)>& dcOf);

// A whole frame (SOI, DQT tables 0 and 1 filled with `quant`, SOF0, SOS, scan, EOI).
Bytes FlatFrame(int width, int height, uint16_t quant, const std::function<McuDc(int mcu)>& dcOf);

}  // namespace jpeg_test

#endif
