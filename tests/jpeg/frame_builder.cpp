/*
 * Builds small baseline JPEG streams whose picture content is known exactly. FlatFrame puts a
 * whole frame together from the segment functions and FlatScan; tests that need a damaged or
 * unusual stream join the same pieces with Concat. FlatScan turns absolute DC values into
 * differences and passes them through PutDc into a BitWriter, which packs and stuffs the bits. No
 * Huffman tables are written, so a decoder has to bring the standard ones.
 */
#include "tests/jpeg/frame_builder.h"

#include <cstdlib>
#include <string>

namespace jpeg_test {
namespace {

// DC size-category codes of the standard tables, as bit strings.
const char* const kLumaDcCodes[12] = {"00",    "010",    "011",     "100",      "101",       "110",
                                      "1110",  "11110",  "111110",  "1111110",  "11111110",  "111111110"};
// The index is the number of value bits that follow the code, 0 to 11.
const char* const kChromaDcCodes[12] = {"00",      "01",       "10",        "110",
                                        "1110",    "11110",    "111110",    "1111110",
                                        "11111110", "111111110", "1111111110", "11111111110"};
// End of block comes right after the DC term and makes the 63 other coefficients zero.
const char* const kLumaEob = "1010";
const char* const kChromaEob = "00";

class BitWriter {
 public:
  void Put(const std::string& bits) {
    for (char b : bits) PutBit(b == '1');
  }
  // Highest bit first: 5 in 3 bits gives 101.
  void PutValue(uint32_t v, int size) {
    for (int i = size - 1; i >= 0; --i) PutBit((v >> i) & 1);
  }
  Bytes Finish() {
    while (count_ != 0) PutBit(true);
    return out_;
  }

 private:
  void PutBit(bool bit) {
    acc_ = static_cast<uint8_t>((acc_ << 1) | (bit ? 1 : 0));
    if (++count_ == 8) {
      out_.push_back(acc_);
      // In scan data a bare FF would start a marker; the 00 after it marks it as data. Padded
      // bytes pass through here too.
      if (acc_ == 0xFF) out_.push_back(0x00);
      acc_ = 0;
      count_ = 0;
    }
  }
  Bytes out_;
  uint8_t acc_ = 0;
  int count_ = 0;
};

void PutDc(BitWriter& w, const char* const* codes, int difference) {
  int size = 0;
  for (int magnitude = std::abs(difference); magnitude; magnitude >>= 1) ++size;
  // The code tables end at 11, so a difference may reach 2047 either way.
  if (size > 11) std::abort();
  w.Put(codes[size]);
  if (size) {
    // Negative values are shifted up so that their first bit is 0: -3 has size 2 and is written as
    // -3 + 4 - 1 = 0, bits 00, while +3 is 11.
    const uint32_t bits = difference > 0 ? static_cast<uint32_t>(difference)
                                         : static_cast<uint32_t>(difference + (1 << size) - 1);
    w.PutValue(bits, size);
  }
}

}  // namespace

Bytes Segment(uint8_t marker, const Bytes& body) {
  // The length counts its own two bytes but not the marker.
  const size_t length = body.size() + 2;
  Bytes s = {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
  s.insert(s.end(), body.begin(), body.end());
  return s;
}

Bytes FrameHeader(int width, int height, std::array<uint8_t, 3> sampling,
                  std::array<uint8_t, 3> tables, int components) {
  Bytes body = {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width),
                static_cast<uint8_t>(components)};
  for (int i = 0; i < components; ++i) {
    body.push_back(static_cast<uint8_t>(i + 1));
    body.push_back(sampling[static_cast<size_t>(i)]);
    body.push_back(tables[static_cast<size_t>(i)]);
  }
  return Segment(0xC0, body);
}

Bytes QuantSegment(int tableNumber, uint16_t value) {
  Bytes body = {static_cast<uint8_t>(tableNumber)};
  // Values above 255 would lose their high byte.
  body.insert(body.end(), 64, static_cast<uint8_t>(value));
  return Segment(0xDB, body);
}

Bytes ScanHeader() { return Segment(0xDA, {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes FlatScan(int mcuCount, const std::function<McuDc(int mcu)>& dcOf) {
  BitWriter w;
  int predictor[3] = {0, 0, 0};
  auto block = [&](int component, int dc) {
    // Both luma blocks share one predictor: 5 and 5 are coded as 5, then 0.
    PutDc(w, component == 0 ? kLumaDcCodes : kChromaDcCodes, dc - predictor[component]);
    predictor[component] = dc;
    w.Put(component == 0 ? kLumaEob : kChromaEob);
  };
  for (int m = 0; m < mcuCount; ++m) {
    const McuDc dc = dcOf(m);
    block(0, dc.y0);
    block(0, dc.y1);
    block(1, dc.cb);
    block(2, dc.cr);
  }
  return w.Finish();
}

Bytes FlatFrame(int width, int height, uint16_t quant, const std::function<McuDc(int mcu)>& dcOf) {
  // Partial MCUs are not coded: 40 x 20 gives 2 * 2 = 4.
  const int mcus = (width / 16) * (height / 8);
  return Concat({{0xFF, 0xD8}, QuantSegment(0, quant), QuantSegment(1, quant),
                 FrameHeader(width, height), ScanHeader(), FlatScan(mcus, dcOf), {0xFF, 0xD9}});
}

}  // namespace jpeg_test
