// The input of jpeg420_fuzz, shared with its seed tool: a 4:2:0 camera frame
// of any size, restart interval, quantization tables and scan data, with the
// headers made around them, so that every input reaches the 4:2:0 scan
// decoding.
//
//   1 byte    width / 16 - 1 (modulo 64): 16..1024 pixels
//   1 byte    height - 1: 1..256 lines (partial MCU rows and bands included)
//   1 byte    restart interval in MCUs (a DRI segment); 0 none
//   64 bytes  luma quantization table, zigzag order (0 allowed)
//   64 bytes  chroma quantization table
//   the rest  entropy-coded scan data (stuffing, markers and all)
//
// A record cut short by the end of the input takes zeros.
#ifndef TORVANE_TESTS_FUZZ_JPEG420_INPUT_H
#define TORVANE_TESTS_FUZZ_JPEG420_INPUT_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jpeg420_fuzz {

inline constexpr size_t kHeaderBytes = 3 + 128;

struct Input {
  int width = 16, height = 1;
  int restartInterval = 0;
  uint8_t luma[64] = {}, chroma[64] = {};
  std::vector<uint8_t> scan;
};

inline Input Read(const uint8_t* data, size_t size) {
  Input in;
  auto at = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  in.width = 16 * (at(0) % 64 + 1);
  in.height = at(1) + 1;
  in.restartInterval = at(2);
  for (size_t k = 0; k < 64; ++k) {
    in.luma[k] = at(3 + k);
    in.chroma[k] = at(67 + k);
  }
  if (size > kHeaderBytes) in.scan.assign(data + kHeaderBytes, data + size);
  return in;
}

// The frame: SOI, both tables, the restart interval if any, a 4:2:0
// baseline frame header, the scan header of the camera's shape, the scan
// data, EOI.
inline std::vector<uint8_t> Frame(const Input& in) {
  std::vector<uint8_t> f = {0xFF, 0xD8};
  if (in.restartInterval != 0) f.insert(f.end(), {0xFF, 0xDD, 0x00, 4, 0, static_cast<uint8_t>(in.restartInterval)});
  for (int table = 0; table < 2; ++table) {
    f.insert(f.end(), {0xFF, 0xDB, 0x00, 67, static_cast<uint8_t>(table)});
    const uint8_t* q = table == 0 ? in.luma : in.chroma;
    f.insert(f.end(), q, q + 64);
  }
  f.insert(f.end(), {0xFF, 0xC0, 0x00, 17, 8, static_cast<uint8_t>(in.height >> 8), static_cast<uint8_t>(in.height),
                     static_cast<uint8_t>(in.width >> 8), static_cast<uint8_t>(in.width), 3, 1, 0x22, 0, 2, 0x11, 1, 3,
                     0x11, 1});
  f.insert(f.end(), {0xFF, 0xDA, 0x00, 12, 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});
  f.insert(f.end(), in.scan.begin(), in.scan.end());
  f.insert(f.end(), {0xFF, 0xD9});
  return f;
}

// The writer's side, for the seed tool.
inline std::vector<uint8_t> Put(const Input& in) {
  std::vector<uint8_t> out = {static_cast<uint8_t>(in.width / 16 - 1), static_cast<uint8_t>(in.height - 1),
                              static_cast<uint8_t>(in.restartInterval)};
  out.insert(out.end(), in.luma, in.luma + 64);
  out.insert(out.end(), in.chroma, in.chroma + 64);
  out.insert(out.end(), in.scan.begin(), in.scan.end());
  return out;
}

}  // namespace jpeg420_fuzz

#endif  // TORVANE_TESTS_FUZZ_JPEG420_INPUT_H
