// Quantization and tone tables, and the start-up programming of the camera.
#include <cstring>

#include "camera/camera_internal.h"

// Rows must stay ordered so that neither width nor height shrinks, because CamProgramDefaults
// stops at the first row that does not fit. The row count must match kFrameSizeCount: a missing
// row would be all zeros, would fit every camera and would set the largest code to 0.
const FrameSize FrameSizeTable[kFrameSizeCount] = {
    {1, 160, 120},   {2, 176, 144},   {3, 240, 180},    {4, 320, 240},    {5, 352, 288},
    {6, 640, 480},   {7, 800, 600},   {8, 1024, 768},   {9, 1280, 960},   {10, 1280, 1024},
    {11, 1600, 1200}, {12, 2048, 1536}, {13, 2560, 1920},
};

namespace cam_internal {

namespace {

// ISO/IEC 10918-1 Annex K tables K.1 (luminance) and K.2 (chrominance), natural order.
constexpr uint16_t kAnnexKLuminance[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};
constexpr uint16_t kAnnexKChrominance[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};
// Natural-order index of each zigzag position.
constexpr uint8_t kZigzag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// Wraps the array because a function cannot return a bare one.
struct Table64 {
  uint16_t v[64];
};

// The camera's encoder scales twice the standard tables, in zigzag order.
constexpr Table64 DoubledZigzag(const uint16_t (&natural)[64]) {
  Table64 t{};
  // Position 2 of the zigzag names natural index 8, so the luminance entry 12 found there becomes
  // 24.
  for (int i = 0; i < 64; ++i) t.v[i] = static_cast<uint16_t>(2 * natural[kZigzag[i]]);
  return t;
}
constexpr Table64 kLuminance = DoubledZigzag(kAnnexKLuminance);
constexpr Table64 kChrominance = DoubledZigzag(kAnnexKChrominance);

}  // namespace

// Four tone curves from gentle to strong (roughly powers 0.69, 0.49, 0.37 and
// 0.29 of the input), each with a steep toe over inputs 0..5 and a jump at 6.
// Curves 1 and 2 are tuned to the unit so that the camera's start-up table
// (lift 0, curve position 70, a blend of the two) comes out exactly.
const uint8_t ToneCurve1[256] = {
      0,   3,   6,   9,  13,  14,  15,  16,  18,  21,  23,  25,  27,  29,  32,  34,
     35,  37,  39,  41,  42,  44,  46,  48,  49,  51,  52,  54,  56,  57,  59,  60,
     62,  63,  65,  66,  68,  69,  70,  72,  73,  75,  76,  77,  78,  80,  81,  82,
     83,  85,  86,  87,  88,  89,  90,  92,  93,  94,  95,  96,  97,  98, 100, 101,
    102, 103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 115, 116, 117, 118,
    119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 133,
    134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 146, 147, 148,
    149, 150, 151, 152, 153, 154, 154, 155, 156, 157, 158, 159, 160, 160, 161, 162,
    163, 164, 165, 166, 166, 167, 168, 169, 170, 171, 171, 172, 173, 174, 175, 175,
    176, 177, 178, 179, 179, 180, 181, 182, 183, 183, 184, 185, 186, 187, 187, 188,
    189, 190, 190, 191, 192, 193, 193, 194, 195, 196, 197, 197, 198, 199, 200, 200,
    201, 202, 203, 203, 204, 205, 206, 206, 207, 208, 208, 209, 210, 211, 211, 212,
    213, 214, 214, 215, 216, 216, 217, 218, 219, 219, 220, 221, 221, 222, 223, 223,
    224, 225, 226, 226, 227, 228, 228, 229, 230, 230, 231, 232, 232, 233, 234, 235,
    235, 236, 237, 237, 238, 239, 239, 240, 241, 241, 242, 243, 243, 244, 245, 245,
    246, 247, 247, 248, 249, 249, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255,
};
// Used unblended at curve position 128.
const uint8_t ToneCurve2[256] = {
      0,   4,   8,  11,  16,  22,  38,  42,  45,  48,  51,  54,  56,  59,  61,  64,
     66,  68,  70,  72,  74,  76,  78,  79,  81,  83,  85,  86,  88,  90,  91,  93,
     94,  95,  97,  98,  99, 101, 102, 103, 105, 106, 107, 109, 110, 111, 112, 113,
    115, 116, 117, 118, 119, 120, 121, 123, 124, 125, 126, 127, 128, 129, 130, 131,
    132, 133, 134, 135, 136, 137, 138, 139, 140, 140, 141, 142, 143, 144, 145, 146,
    147, 148, 148, 149, 150, 151, 152, 153, 153, 154, 155, 156, 157, 157, 158, 159,
    160, 161, 161, 162, 163, 164, 164, 165, 166, 167, 167, 168, 169, 170, 170, 171,
    172, 172, 173, 174, 175, 176, 176, 177, 178, 178, 179, 180, 180, 181, 182, 182,
    183, 184, 184, 185, 186, 186, 187, 188, 188, 189, 190, 190, 191, 192, 192, 193,
    194, 194, 195, 196, 196, 197, 197, 198, 199, 199, 200, 200, 201, 202, 202, 203,
    204, 204, 205, 205, 206, 206, 207, 208, 208, 209, 209, 210, 211, 211, 212, 212,
    213, 213, 214, 215, 215, 216, 216, 217, 217, 218, 218, 219, 220, 220, 221, 221,
    222, 223, 223, 224, 224, 225, 225, 226, 226, 227, 228, 228, 229, 229, 230, 230,
    231, 231, 232, 232, 233, 233, 234, 234, 235, 235, 236, 236, 237, 238, 238, 239,
    239, 240, 240, 241, 241, 242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247,
    247, 248, 248, 249, 249, 250, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255,
};
// Used unblended at curve position 192.
const uint8_t ToneCurve3[256] = {
      0,   8,  16,  23,  32,  43,  64,  68,  71,  74,  77,  80,  83,  86,  88,  91,
     93,  95,  97,  99, 101, 103, 105, 106, 108, 110, 111, 113, 114, 116, 117, 119,
    120, 121, 123, 124, 125, 127, 128, 129, 130, 131, 133, 134, 135, 136, 137, 138,
    139, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 151, 152, 153, 154,
    155, 156, 157, 158, 158, 159, 160, 161, 162, 163, 163, 164, 165, 166, 166, 167,
    168, 169, 169, 170, 171, 172, 172, 173, 174, 175, 175, 176, 177, 177, 178, 179,
    179, 180, 181, 181, 182, 183, 183, 184, 185, 185, 186, 187, 187, 188, 188, 189,
    190, 190, 191, 191, 192, 193, 193, 194, 194, 195, 196, 196, 197, 197, 198, 198,
    199, 200, 200, 201, 201, 202, 202, 203, 203, 204, 205, 205, 206, 206, 207, 207,
    208, 208, 209, 209, 210, 210, 211, 211, 212, 212, 213, 213, 214, 214, 215, 215,
    216, 216, 217, 217, 217, 218, 218, 219, 219, 220, 220, 221, 221, 222, 222, 222,
    223, 223, 224, 224, 225, 225, 226, 226, 226, 227, 227, 228, 228, 229, 229, 230,
    230, 230, 231, 231, 232, 232, 233, 233, 233, 234, 234, 235, 235, 235, 236, 236,
    237, 237, 238, 238, 238, 239, 239, 239, 240, 240, 241, 241, 241, 242, 242, 243,
    243, 243, 244, 244, 245, 245, 245, 246, 246, 246, 247, 247, 248, 248, 248, 249,
    249, 250, 250, 250, 251, 251, 251, 252, 252, 253, 253, 253, 254, 254, 255, 255,
};
// Approached but not fully reached: the highest position, 255, goes 63/64 of the way from curve 3
// to this one.
const uint8_t ToneCurve4[256] = {
      0,  10,  19,  28,  38,  53,  82,  86,  89,  92,  95,  98, 101, 104, 106, 109,
    111, 113, 115, 117, 119, 121, 122, 124, 126, 127, 129, 130, 132, 133, 134, 136,
    137, 138, 139, 141, 142, 143, 144, 145, 146, 147, 148, 150, 151, 152, 153, 154,
    154, 155, 156, 157, 158, 159, 160, 161, 162, 162, 163, 164, 165, 166, 166, 167,
    168, 169, 169, 170, 171, 172, 172, 173, 174, 175, 175, 176, 177, 177, 178, 179,
    179, 180, 181, 181, 182, 183, 183, 184, 184, 185, 186, 186, 187, 187, 188, 189,
    189, 190, 190, 191, 191, 192, 193, 193, 194, 194, 195, 195, 196, 196, 197, 197,
    198, 199, 199, 200, 200, 201, 201, 202, 202, 203, 203, 204, 204, 205, 205, 206,
    206, 206, 207, 207, 208, 208, 209, 209, 210, 210, 211, 211, 212, 212, 212, 213,
    213, 214, 214, 215, 215, 215, 216, 216, 217, 217, 217, 218, 218, 219, 219, 219,
    220, 220, 221, 221, 221, 222, 222, 222, 223, 223, 224, 224, 224, 225, 225, 226,
    226, 226, 227, 227, 227, 228, 228, 229, 229, 229, 230, 230, 230, 231, 231, 232,
    232, 232, 233, 233, 234, 234, 234, 235, 235, 235, 236, 236, 237, 237, 237, 238,
    238, 238, 239, 239, 239, 240, 240, 241, 241, 241, 242, 242, 242, 243, 243, 243,
    244, 244, 245, 245, 245, 246, 246, 246, 247, 247, 247, 248, 248, 248, 249, 249,
    250, 250, 250, 251, 251, 251, 252, 252, 252, 253, 253, 254, 254, 254, 255, 255,
};

// Writes 64 luminance entries and then 64 chrominance entries, each a little-endian word. Since
// the tables are doubled, quality 50 gives the standard values, and the default of 75 turns the
// first entry into 32 * 25 / 100 = 8. Quality must already lie in 0 to 100, as a larger one would
// make the factor negative.
void BuildQuantPayload(int quality, uint8_t payload[256]) {
  for (int i = 0; i < 128; ++i) {
    int standard = i < 64 ? kLuminance.v[i] : kChrominance.v[i - 64];
    int entry = standard * (100 - quality) / 100;
    // A quantizer divides by its entries, so 0 is not usable. At quality 100 this turns the whole
    // table into ones.
    if (entry == 0) entry = 1;
    payload[2 * i] = static_cast<uint8_t>(entry);
    // Stays 0 for qualities 0 to 100, where the largest entry is 2 * 121 = 242.
    payload[2 * i + 1] = static_cast<uint8_t>(entry >> 8);
  }
}

// Two straight segments that meet at input 64, where the level is h. Lift 0 gives h = 64 and
// returns the input unchanged. Lift 255 gives h = 191, so input 64 yields 65 * 64 / 192 + 508 * 86
// / 256 = 21 + 170 = 191.
int LiftLevel(int lift, int input) {
  int h = lift / 2 + 64;
  int level = input < 64 ? 4 * h * input / 256
                         : (256 - h) * input / 192 + (4 * h - 256) * 86 / 256;
  // 86/256 is slightly more than a third, so the upper segment can overshoot: lift 255 with input
  // 255 gives 86 + 170 = 256. The cap matters because BuildToneTable uses the level as an index
  // into 256 entries.
  return level > 255 ? 255 : level;
}

// The lift is applied first and its level c then indexes the curves. The curve position blends two
// neighbours in steps of 1/64, with 0 meaning no curve and 64, 128 and 192 landing exactly on
// curves 1, 2 and 3, so there is no jump where the branches meet. Both arguments must be in 0 to
// 255.
void BuildToneTable(int lift, int curve, uint8_t table[256]) {
  const int b = curve;
  for (int i = 0; i < 256; ++i) {
    const int c = LiftLevel(lift, i);
    int entry;
    if (b == 0) {
      entry = c;
    } else if (b <= 64) {
      entry = (ToneCurve1[c] - c) * b / 64 + c;
    } else if (b <= 128) {
      // At lift 0 and position 70, input 6 has 15 on curve 1 and 38 on curve 2, giving 23 * 6 / 64
      // + 15 = 17.
      entry = (ToneCurve2[c] - ToneCurve1[c]) * (b - 64) / 64 + ToneCurve1[c];
    } else if (b <= 192) {
      entry = (ToneCurve3[c] - ToneCurve2[c]) * (b - 128) / 64 + ToneCurve2[c];
    } else {
      entry = (ToneCurve4[c] - ToneCurve3[c]) * (b - 192) / 64 + ToneCurve3[c];
    }
    // A blend lies between two values that each fit a byte, so the cast loses nothing.
    table[i] = static_cast<uint8_t>(entry);
  }
}

}  // namespace cam_internal

using namespace cam_internal;

namespace {

int Clamp(int value, int high) { return value < 0 ? 0 : (value > high ? high : value); }

}  // namespace

// Out-of-range qualities are clamped, not refused. The clamped value is what PROP_QUALITY reads
// back, and it is stored before the write, so it stays even if the write fails.
int CamSendQuantTables(int quality) {
  if (!IsOpen()) return 1;
  const int q = Clamp(quality, 100);
  State().settings.quality = static_cast<uint16_t>(q);
  uint8_t payload[kTableSize];
  BuildQuantPayload(q, payload);
  return CamWriteTable(kRegQuantTables, payload);
}

int CamSendToneTable(int lift, int curve) {
  if (!IsOpen()) return 1;
  const int a = Clamp(lift, 255);
  const int b = Clamp(curve, 255);
  // Both halves are stored before sending, because setting just one of them later rebuilds the
  // table with the other taken from here.
  State().settings.toneLift = static_cast<uint16_t>(a);
  State().settings.toneCurve = static_cast<uint16_t>(b);
  uint8_t table[kTableSize];
  BuildToneTable(a, b, table);
  return CamWriteTable(kRegToneTable, table);
}

// Sends the current settings to the camera, so CamOpen calls it after SetDefaults and with the
// device already open. Single writes are not checked: the result is 0 whenever the link is open.
int CamProgramDefaults() {
  if (!IsOpen()) return 1;
  CameraSettings& c = State().settings;

  // The maxima come first because the size code below is derived from them and the size setters
  // check against them. A refused read leaves the field as it was.
  CamReadRegister(33, &c.maxWidth);
  CamReadRegister(34, &c.maxHeight);
  // Stays 0 when even the smallest row does not fit.
  uint16_t code = 0;
  for (const FrameSize& row : FrameSizeTable) {
    // For a maximum of 1280 by 1024, rows 1 to 10 fit and row 11 with its width of 1600 ends the
    // loop, leaving code 10.
    if (row.width > c.maxWidth || row.height > c.maxHeight) break;
    code = static_cast<uint16_t>(row.code);
  }
  c.maxSizeCode = code;

  CamWriteRegister(1, c.mode);
  CamWriteRegister(5, c.reg5);
  CamWriteRegister(48, c.reg48);
  CamWriteRegister(4, c.commandArg2);
  CamSendQuantTables(c.quality);
  CamWriteRegister(7, c.command);
  CamWriteRegister(9, c.reg9);
  CamWriteRegister(15, c.reg15);
  CamSendToneTable(c.toneLift, c.toneCurve);
  CamWriteRegister(17, c.reg17);
  CamWriteRegister(18, c.reg18);
  CamWriteRegister(19, c.reg19);
  CamWriteRegister(20, c.reg20);
  // These go through the property call, so they are traced when tracing is on. The size of 4 has
  // no effect, as none of them is a raw register.
  CamSetProperty(PROP_COMMAND_ARG, c.commandArg, 4);
  CamSetProperty(PROP_REG35, c.reg35, 4);
  CamSetProperty(PROP_REG36, c.reg36, 4);
  CamSetProperty(PROP_REG37, c.reg37, 4);  // refused while the mode word is 1
  CamSetProperty(PROP_REG2, c.reg2, 4);
  // Registers 21 and 46 have no entry in the property table, so their zero is written directly.
  CamWriteRegister(21, 0);
  CamWriteRegister(46, 0);
  return 0;
}
