// Huffman decoding with the standard tables of ISO/IEC 10918-1 Annex K.
//
// The scan's bytes are first unstuffed into a window of plain bits: a byte
// other than FF is taken as it is, FF 00 gives FF, FF followed by anything
// else (a marker inside the scan) gives nothing and both bytes are skipped,
// and a lone FF as the last byte is dropped. Past the end of the data the
// window holds zeros, so decoding goes on with zero bits. The bit sequence is
// a function of the data alone.
//
// A frame with a restart interval (DRI) is a run of intervals of that many
// MCUs, each ended by a restart marker (FF D0..D7). There the window stops and
// holds zeros, as at the end of the data; after the interval's MCUs the
// decoder skips past the marker (or past the next one, when the interval's
// data ran longer than its MCUs) and starts afresh: no bits, DC predictors 0.
//
// The bit reader keeps a 64-bit buffer whose top bit is the next bit of the
// scan. With no FF left to look for, refilling is the same few operations
// every time, so it is done unconditionally, without a branch, before the DC
// code and before every few AC codes (as many as 56 bits surely hold): the
// next 8 window bytes are read, shifted below the valid bits and or-ed in,
// and the read position moves by the whole bytes that fitted (56 to 63 bits
// are then valid). The bits below the valid ones are the window's next bits, which the
// next refill writes again at the same places. Before each block the window
// is topped up once, so that it holds more than a block can consume.
//
// Codes are found with a 10-bit lookahead table; the few longer codes through
// a second-level table indexed by the next 6 bits. A bit pattern that is no
// code of the table (only the all-ones pattern of the standard tables)
// decodes as length 0, symbol 0: for AC that ends the block without consuming
// bits, for DC it is a zero difference.
//
// AC coefficients take a shorter route where they can: a table indexed by the
// next kFastAcBits bits gives for each code that fits in them, in one entry,
// its length, run and value size and the term that sign-extends the value, so
// that a coefficient is one lookup and a few shifts without a branch (a
// coefficient's size is as good as random, so a branch on it would be
// mispredicted half the time; for the same reason the value is read from the
// bits even where the table could have held it). The table is filled from the
// same code tables as the general route; what it does not hold (longer codes,
// the zero run, the bits that are no code) goes the general way.
#include <cstring>

#include "jpeg/jpeg_internal.h"

namespace jpeg_internal {
namespace {

constexpr int kLookBits = 10;

struct HuffmanCodeCounts {
  uint8_t counts[16];  // codes of length 1..16
  const uint8_t* values;
};

constexpr uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

constexpr uint8_t kLumaAcValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
    0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
    0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
    0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
    0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
    0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
    0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

constexpr uint8_t kChromaAcValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
    0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
    0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
    0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
    0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
    0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
    0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
    0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
    0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
    0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

constexpr HuffmanCodeCounts kLumaDc{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, kDcValues};
constexpr HuffmanCodeCounts kChromaDc{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, kDcValues};
constexpr HuffmanCodeCounts kLumaAc{{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}, kLumaAcValues};
constexpr HuffmanCodeCounts kChromaAc{{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
                                kChromaAcValues};

constexpr int kSubBits = 16 - kLookBits;
constexpr uint16_t kSubTableFlag = 0x8000;

// Codes up to kLookBits long are found in `lookup` directly; an entry with
// kSubTableFlag names the second-level table that the next kSubBits bits index.
struct HuffmanTable {
  uint16_t lookup[1 << kLookBits];     // (length << 8) | symbol, or kSubTableFlag | table; 0 = no code
  uint16_t sub[32][1 << kSubBits];     // (length << 8) | symbol; 0 = no code
};

// One step of the AC fast route, its fields whole bytes so that each is one load.
struct FastAc {
  uint8_t length;      // the code's length
  uint8_t valueShift;  // 64 - the value's size (1..15)
  uint8_t total;       // length + size
  uint8_t run;         // zero coefficients before this one
  int16_t extend;      // 1 - 2^size, added to a value whose first bit is 0
  uint8_t special;     // 0; kFastEndOfBlock, or kFastGeneral: take the general route
  uint8_t unused;
};
constexpr uint8_t kFastEndOfBlock = 1;
constexpr uint8_t kFastGeneral = 2;
// A code and its value bits take at most 18 bits on this route (the table
// leaves anything longer to the general route), so three steps fit in the 56
// bits a refill leaves.
constexpr int kFastAcBits = 10;
constexpr int kFastAcMaxBits = 18;
constexpr int kFastStepsPerRefill = 56 / kFastAcMaxBits;

struct HuffmanTables {
  HuffmanTable dc[2];
  HuffmanTable ac[2];
  FastAc fastAc[2][1 << kFastAcBits];
};

void Build(const HuffmanCodeCounts& source, HuffmanTable& t) {
  std::memset(&t, 0, sizeof t);
  int32_t code = 0;
  int index = 0;
  int subTables = 0;
  for (int length = 1; length <= 16; ++length) {
    const int n = source.counts[length - 1];
    for (int i = 0; i < n; ++i, ++code, ++index) {
      const uint8_t symbol = source.values[index];
      const auto entry = static_cast<uint16_t>((length << 8) | symbol);
      if (length > kLookBits) {
        const int prefix = code >> (length - kLookBits);
        if (t.lookup[prefix] == 0) t.lookup[prefix] = static_cast<uint16_t>(kSubTableFlag | subTables++);
        uint16_t* sub = t.sub[t.lookup[prefix] & ~kSubTableFlag];
        const int rest = code & ((1 << (length - kLookBits)) - 1);
        const int shift = 16 - length;
        for (int fill = 0; fill < (1 << shift); ++fill) sub[(rest << shift) | fill] = entry;
        continue;
      }
      const int shift = kLookBits - length;
      for (int fill = 0; fill < (1 << shift); ++fill) t.lookup[(code << shift) | fill] = entry;
    }
    code <<= 1;
  }
}

// True when none of the 8 bytes of `w` is FF.
inline bool NoFfByte(uint64_t w) {
  const uint64_t x = ~w;  // an FF byte of w is a zero byte of x
  return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) == 0;
}

inline uint32_t Peek(const EntropyState& s, int n) {
  return static_cast<uint32_t>(s.buffer >> (64 - n));
}

inline void Consume(EntropyState& s, int n) {
  s.buffer <<= n;
  s.bits -= n;
}

// Tops the valid bits up to 56..63 from the window (see the top of the file).
inline void Refill(EntropyState& s) {
  uint64_t w;
  __builtin_memcpy(&w, s.next, 8);
  w = __builtin_bswap64(w);
  s.buffer |= w >> s.bits;
  s.next += (63 - s.bits) >> 3;
  s.bits |= 56;  // bits + 8 * ((63 - bits) >> 3) for bits 0..63
}


// The `size` value bits that follow a code of `length` bits, sign-extended;
// 0 when size is 0. Branch-free for the same reason as Extend.
inline int ValueAfterCode(const EntropyState& s, int length, int size) {
  static constexpr int32_t kHalf[16] = {0, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384};
  const auto v = static_cast<int32_t>(((s.buffer << length) >> 1) >> (63 - size));
  const int32_t negative = (v - kHalf[size]) >> 31;  // 0 when size is 0, since v and kHalf[0] are 0
  return v + (negative & (1 - 2 * kHalf[size]));
}

// Returns (length << 8) | symbol of the next code, 0 when the bits are no code.
inline uint32_t DecodeSymbol(const HuffmanTable& t, const EntropyState& s) {
  const uint32_t top16 = Peek(s, 16);
  const uint32_t entry = t.lookup[top16 >> kSubBits];
  if (!(entry & kSubTableFlag)) return entry;
  return t.sub[entry & ~kSubTableFlag][top16 & ((1u << kSubBits) - 1)];
}

// The fast route from the general table, one entry per kFastAcBits-bit pattern.
void BuildFastAc(const HuffmanTable& ac, FastAc* fast) {
  for (uint32_t bits = 0; bits < (1u << kFastAcBits); ++bits) {
    EntropyState probe{};
    probe.buffer = static_cast<uint64_t>(bits) << (64 - kFastAcBits);
    const uint32_t entry = DecodeSymbol(ac, probe);
    const int length = static_cast<int>(entry >> 8);
    const int run = static_cast<int>(entry >> 4) & 15;
    const int size = static_cast<int>(entry) & 15;
    FastAc& f = fast[bits];
    f = FastAc{};
    if (length == 0 || length > kFastAcBits || (size == 0 && run != 0) || length + size > kFastAcMaxBits) {
      f.special = kFastGeneral;  // no code, a long one, the zero run, too many bits
    } else if (size == 0) {
      f.special = kFastEndOfBlock;
      f.total = static_cast<uint8_t>(length);
    } else {
      f.length = static_cast<uint8_t>(length);
      f.valueShift = static_cast<uint8_t>(64 - size);
      f.total = static_cast<uint8_t>(length + size);
      f.run = static_cast<uint8_t>(run);
      f.extend = static_cast<int16_t>(1 - (1 << size));
    }
  }
}

const HuffmanTables& Tables() {
  static const HuffmanTables* tables = [] {
    static HuffmanTables t;
    Build(kLumaDc, t.dc[0]);
    Build(kChromaDc, t.dc[1]);
    Build(kLumaAc, t.ac[0]);
    Build(kChromaAc, t.ac[1]);
    BuildFastAc(t.ac[0], t.fastAc[0]);
    BuildFastAc(t.ac[1], t.fastAc[1]);
    return &t;
  }();
  return *tables;
}

// Unstuffed bytes from the scan data into the window from `fill` up to
// `limit`; zeros once the data has ended. Returns the new fill level.
uint32_t Unstuff(EntropyState& s, uint8_t* window, uint32_t fill, uint32_t limit) {
  if (s.atRestartMarker) {  // the interval's data has ended: zeros until the restart
    std::memset(window + fill, 0, limit - fill);
    return limit;
  }
  const uint8_t* p = s.position;
  const uint8_t* const end = s.end;
  while (fill < limit) {
    if (end - p >= 8) {
      uint64_t w;
      __builtin_memcpy(&w, p, 8);
      if (NoFfByte(w)) {  // the common case: eight plain bytes (the window has room past limit)
        __builtin_memcpy(window + fill, &w, 8);
        fill += 8;
        p += 8;
        continue;
      }
    }
    if (p >= end) {
      std::memset(window + fill, 0, limit - fill);
      fill = limit;
      break;
    }
    const uint8_t c = *p++;
    if (c == 0xFF) {
      if (p >= end) continue;
      if (s.restartInterval != 0 && *p >= 0xD0 && *p <= 0xD7) {
        // A restart marker ends the interval: it stays unread for Restart.
        --p;
        s.atRestartMarker = true;
        std::memset(window + fill, 0, limit - fill);
        fill = limit;
        break;
      }
      if (*p++ != 0x00) continue;  // a marker inside the scan contributes nothing
    }
    window[fill++] = c;
  }
  s.position = p;
  return fill;
}

// The start of the next restart interval: past the next restart marker (the
// one the window stopped at, or a later one when the interval's data ran
// longer than its MCUs), with an empty bit buffer and the DC predictors at 0.
void Restart(EntropyState& s, uint8_t* window) {
  const uint8_t* p = s.position;
  while (s.end - p >= 2 && !(p[0] == 0xFF && p[1] >= 0xD0 && p[1] <= 0xD7)) ++p;
  s.position = s.end - p >= 2 ? p + 2 : s.end;
  s.atRestartMarker = false;
  s.next = window;
  s.windowEnd = window;
  s.buffer = 0;
  s.bits = 0;
  s.dcPredictor[0] = s.dcPredictor[1] = s.dcPredictor[2] = 0;
  s.mcusToRestart = s.restartInterval;
}

// Keeps at least kBlockWindowBytes unread window bytes ahead of s.next.
// A block consumes at most 31 + 63 * 31 bits (under 256 bytes); the refill
// reads 8 bytes ahead of s.next, which itself runs up to 8 bytes ahead.
constexpr uint32_t kBlockWindowBytes = 256 + 16;
inline void TopUpWindow(EntropyState& s, uint8_t* window) {
  const auto unread = static_cast<uint32_t>(s.windowEnd - s.next);
  if (unread >= kBlockWindowBytes) return;
  std::memmove(window, s.next, unread);
  s.next = window;
  s.windowEnd = window + Unstuff(s, window, unread, kWindowBytes);
}

}  // namespace

void ResetEntropy(JpegDecoder* d) {
  EntropyState& s = d->entropy;
  const uint32_t offset = d->scanDataOffset < d->length ? d->scanDataOffset : d->length;
  s.position = d->data ? d->data + offset : nullptr;
  s.end = d->data ? d->data + d->length : nullptr;
  s.next = d->window;
  s.windowEnd = d->window;  // empty: the first block tops it up
  s.buffer = 0;
  s.bits = 0;
  s.dcPredictor[0] = s.dcPredictor[1] = s.dcPredictor[2] = 0;
  s.restartInterval = d->restartInterval;
  s.mcusToRestart = d->restartInterval;
  s.atRestartMarker = false;
}

namespace {

// Decodes one block's coefficients into `coefficients` (natural order, all
// zero on entry). Returns the zigzag position of the last nonzero AC
// coefficient, 0 when there is none (a run past position 63 lands on 63, as
// the store does).
inline int DecodeBlock(EntropyState& s, const HuffmanTable& dc, const HuffmanTable& ac, const FastAc* fastAc,
                       int component, int16_t* coefficients) {
  Refill(s);
  const uint32_t dcEntry = DecodeSymbol(dc, s);
  const int dcLength = static_cast<int>(dcEntry >> 8);
  const int dcSize = static_cast<int>(dcEntry & 15);  // DC symbols are 0..11
  const int difference = ValueAfterCode(s, dcLength, dcSize);
  Consume(s, dcLength + dcSize);
  // The predictor only ever lands in a 16-bit coefficient, so it wraps there.
  const auto predictor = static_cast<int16_t>(
      static_cast<uint16_t>(s.dcPredictor[component]) + static_cast<uint16_t>(difference));
  s.dcPredictor[component] = predictor;
  coefficients[0] = predictor;

  // One refill serves kFastStepsPerRefill fast steps; the general route
  // refills before and after its step.
  int last = 0;
  int k = 1;
  for (;;) {
    Refill(s);
    for (int step = 0; step < kFastStepsPerRefill; ++step) {
      const FastAc& f = fastAc[Peek(s, kFastAcBits)];
      if (f.special != 0) {
        if (f.special == kFastEndOfBlock) {
          Consume(s, f.total);
          return last < 63 ? last : 63;
        }
        // The general route: a code longer than kFastAcBits, the zero run, or no code.
        Refill(s);
        const uint32_t entry = DecodeSymbol(ac, s);
        const int codeLength = static_cast<int>(entry >> 8);
        const int run = static_cast<int>(entry >> 4) & 15;
        const int size = static_cast<int>(entry) & 15;
        if (run == 0 && size == 0) {  // no code at all (length 0), or the end of block
          Consume(s, codeLength);
          return last < 63 ? last : 63;
        }
        k += run;
        if (size != 0) {  // not the zero run, whose coefficient is 0 and stays so
          coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(ValueAfterCode(s, codeLength, size));
          last = k;
        }
        Consume(s, codeLength + size);
        Refill(s);
      } else {
        // ValueAfterCode with its terms from the entry: `positive` is all
        // ones when the value's first bit is 1. Never 0.
        const uint64_t afterCode = s.buffer << f.length;
        const auto v = static_cast<int32_t>(afterCode >> f.valueShift);
        const auto positive = static_cast<int32_t>(static_cast<int64_t>(afterCode) >> 63);
        const int value = v + (f.extend & ~positive);
        Consume(s, f.total);
        k += f.run;
        coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(value);
        last = k;
      }
      if (++k >= 64) return last < 63 ? last : 63;
    }
  }
}

}  // namespace

namespace {

// Clears what DecodeBlock set in `coefficients`. Clearing just the positions
// set avoids wide stores that the next block's narrow ones would land on; a
// dense block is cleared whole.
inline void ClearBlock(int16_t* coefficients, int last) {
  if (last < 32) {
    for (int k = 0; k <= last; ++k) coefficients[kZigzagToNatural[k]] = 0;
  } else {
    std::memset(coefficients, 0, 64 * sizeof(int16_t));
  }
}

// Every sample of a block with only the DC term: both passes of the transform
// take their shortcuts, so it is limit((d0 * 4 + 16) >> 5).
inline void FillDcOnly(int16_t dc, const int16_t* quant, uint8_t* samples) {
  const int32_t d0 = static_cast<int32_t>(dc) * quant[0];
  const auto w0 = static_cast<int32_t>(static_cast<uint32_t>(d0) << 2);
  const int32_t rounded = static_cast<int32_t>(static_cast<uint32_t>(w0) + 16u) >> 5;
  std::memset(samples, RangeLimit(rounded), 64);
}

}  // namespace

void DecodeMcuRow(JpegDecoder* d) {
  const HuffmanTables& tables = Tables();
  // A local copy that the coefficient stores cannot alias keeps the bit
  // buffer in registers for the whole row.
  EntropyState s = d->entropy;
  // The MCU's blocks of coefficients (four, or six for 4:2:0), zero between
  // MCUs: the blocks are decoded in scan order (the luma blocks row by row,
  // Cb, Cr), transformed two at a time into their slots, and what each set is
  // cleared again.
  alignas(32) int16_t coefficients[kMaxBlocksPerMcu][64] = {};
  const int16_t* quant[kMaxBlocksPerMcu] = {};
  int last[kMaxBlocksPerMcu] = {};
  const int blocksPerMcu = d->blocksPerMcu;
  const size_t mcuBytes = static_cast<size_t>(blocksPerMcu) * kSlotBytes;
  uint8_t* slot = d->mcuRowBuffer;
  for (int m = 0; m < d->mcusPerRow; ++m, slot += mcuBytes) {
    if (s.restartInterval != 0) {
      if (s.mcusToRestart == 0) Restart(s, d->window);
      --s.mcusToRestart;
    }
    int block = 0;
    for (int j = 0; j < 3; ++j) {
      const Component& c = d->components[j];
      const HuffmanTable& dc = tables.dc[c.tableSet];
      const HuffmanTable& ac = tables.ac[c.tableSet];
      const FastAc* fastAc = tables.fastAc[c.tableSet];
      const int blocks = j == 0 ? blocksPerMcu - 2 : 1;
      for (int b = 0; b < blocks; ++b, ++block) {
        TopUpWindow(s, d->window);
        quant[block] = d->quantTables[c.quantTable];
        last[block] = DecodeBlock(s, dc, ac, fastAc, j, coefficients[block]);
      }
    }
    for (int b = 0; b < blocksPerMcu; b += 2) {
      uint8_t* samples = slot + b * kSlotBytes;
      if ((last[b] | last[b + 1]) != 0) {
        // A block of the pair with only its DC term gives the same samples
        // through the full transform as through FillDcOnly.
        d->pairTransform(coefficients[b], quant[b], samples, coefficients[b + 1], quant[b + 1],
                         samples + kSlotBytes);
      } else {
        FillDcOnly(coefficients[b][0], quant[b], samples);
        FillDcOnly(coefficients[b + 1][0], quant[b + 1], samples + kSlotBytes);
      }
      ClearBlock(coefficients[b], last[b]);
      ClearBlock(coefficients[b + 1], last[b + 1]);
    }
  }
  d->entropy = s;
}

}  // namespace jpeg_internal
