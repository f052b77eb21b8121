// Properties by number: every number 0..511, then the rules with state.
#include <cstring>
#include <string>

#include "tests/camera/camera_test_util.h"

namespace camera_test {
namespace {

using testing_support::ReadRequestBytes;

// Where a get takes its value from: kStored from the settings in memory, kLive from a device
// register at the time of the call, kInfoWord, kText and kTextW from the block read at open. kNone
// stands for a number that cannot be read.
enum class Get { kNone, kStored, kLive, kInfoWord, kText, kTextW, kLastRead };
// What a set does besides its result: kStoreWrite stores the value and writes one register, kTable
// sends a whole table, kStoreOnly sends nothing. kRefused5 and kRefused7 carry the result code in
// their name, and such a set leaves the device alone.
enum class Set { kNone, kStoreWrite, kTable, kStoreOnly, kStreaming, kRefused5, kRefused7, kWindowScale };

// The property table: what a get reads and what a set of 7 does, in the
// state right after open (mode 1, not streaming, maximum 640 x 480).
struct ExpectedProperty {
  int number;
  Get get;
  int getArg;  // default (stored), register (live), offset (info word), text index (texts)
  Set set;
  int reg;     // register written, or table register
};

// Several rows depend on the value 7 and the state after open. Property 13 refuses 7 because it is
// no output format, 30 because size code 7 is above the maximum code 6, and 42 because the mode
// word is 1. Property 47 accepts it because the image is still 0 x 0. Changing the test value or
// the defaults means going through these rows again.
const ExpectedProperty kTable[] = {
    {1, Get::kStored, 1, Set::kStoreWrite, 1},        {2, Get::kStored, 0, Set::kStoreWrite, 31},
    {3, Get::kStored, 0, Set::kStoreWrite, 32},       {4, Get::kStored, 0, Set::kTable, 13},
    {5, Get::kStored, 0, Set::kStoreWrite, 48},       {6, Get::kLive, 4, Set::kStoreWrite, 4},
    {7, Get::kStored, 125, Set::kStoreWrite, 5},      {8, Get::kStored, 0, Set::kStreaming, 0},
    {9, Get::kStored, 0, Set::kStoreOnly, 0},         {10, Get::kStored, 75, Set::kTable, 25},
    {11, Get::kStored, 125, Set::kStoreWrite, 7},     {12, Get::kStored, 1, Set::kStoreWrite, 9},
    {13, Get::kStored, 4, Set::kRefused5, 0},         {14, Get::kStored, 70, Set::kTable, 13},
    {15, Get::kLive, 42, Set::kStoreWrite, 42},       {16, Get::kLive, 14, Set::kNone, 0},
    {17, Get::kStored, 0, Set::kStoreWrite, 15},      {18, Get::kStored, 0, Set::kStoreWrite, 17},
    {19, Get::kStored, 0, Set::kStoreWrite, 18},      {20, Get::kInfoWord, 2, Set::kNone, 0},
    {21, Get::kText, 1, Set::kNone, 0},               {22, Get::kTextW, 1, Set::kNone, 0},
    {23, Get::kStored, 0, Set::kStoreWrite, 19},      {24, Get::kStored, 0, Set::kStoreWrite, 20},
    {25, Get::kStored, 0, Set::kStoreWrite, 23},      {26, Get::kInfoWord, 516, Set::kNone, 0},
    {27, Get::kText, 2, Set::kNone, 0},               {28, Get::kTextW, 2, Set::kNone, 0},
    {29, Get::kLive, 26, Set::kStoreWrite, 26},       {30, Get::kStored, 1, Set::kRefused5, 0},
    {31, Get::kStored, 0, Set::kStoreWrite, 29},      {32, Get::kStored, 0, Set::kStoreWrite, 30},
    {33, Get::kStored, 0, Set::kStoreWrite, 27},      {34, Get::kStored, 0, Set::kStoreWrite, 28},
    {35, Get::kStored, 6, Set::kNone, 0},             {36, Get::kStored, 640, Set::kNone, 0},
    {37, Get::kStored, 480, Set::kNone, 0},           {38, Get::kStored, 125, Set::kStoreWrite, 35},
    {39, Get::kText, 3, Set::kNone, 0},               {40, Get::kTextW, 3, Set::kNone, 0},
    {41, Get::kStored, 125, Set::kStoreWrite, 36},    {42, Get::kLive, 37, Set::kRefused7, 0},
    {43, Get::kInfoWord, 0, Set::kNone, 0},           {44, Get::kLive, 8, Set::kNone, 0},
    {45, Get::kLive, 16, Set::kNone, 0},              {46, Get::kStored, 1, Set::kStoreWrite, 2},
    {47, Get::kStored, 1, Set::kWindowScale, 0},      {48, Get::kLastRead, 0, Set::kNone, 0},
};

// Numbers without a row, such as 0 or 49 to 127, come back as kNone for both directions, so the
// tests need no separate list of gaps.
ExpectedProperty Expected(int number) {
  for (const ExpectedProperty& p : kTable) {
    if (p.number == number) return p;
  }
  return {number, Get::kNone, 0, Set::kNone, 0};
}

// Information block: words 0x0A0B, 0x0C0D, 0x0E0F; texts "ab", "", "xyz".
std::vector<uint8_t> InfoBlock() {
  // Offsets tie the layout together: the text at 4 takes 512 bytes and ends at the word at 516,
  // and the text at 1030 takes 512 bytes and ends the block at 1542.
  std::vector<uint8_t> b(1542, 0);
  b[0] = 0x0B, b[1] = 0x0A, b[2] = 0x0D, b[3] = 0x0C, b[516] = 0x0F, b[517] = 0x0E;
  // Text is stored as 16-bit units with the low byte first. The skipped odd bytes are the zero
  // high halves, and the zero fill of the block supplies the terminator.
  b[4] = 'a', b[6] = 'b';
  b[1030] = 'x', b[1032] = 'y', b[1034] = 'z';
  return b;
}
// The table counts texts from 1, so entry 0 is just a filler.
const char* const kTexts[4] = {"", "ab", "", "xyz"};

// Writes no terminator and checks no bounds. The caller passes a zero-filled block and a text that
// fits its field, at most 256 units, which at offset 1030 ends exactly at byte 1542.
void PutText(std::vector<uint8_t>& block, size_t offset, const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    block[offset + 2 * i] = static_cast<uint8_t>(text[i]);
    block[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
}

class PropertyTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    // The block has to be in the device before Open, because the link reads it during start-up and
    // serves the info properties from that copy.
    device_->SetInfo(InfoBlock());
    Open();
  }
};

class PropertyNumberTest : public PropertyTest, public ::testing::WithParamInterface<int> {};

TEST_P(PropertyNumberTest, GetFollowsTheTable) {
  const int n = GetParam();
  const ExpectedProperty p = Expected(n);
  const bool raw = n >= 256;
  // Loading the register after open makes the value unique to a live read: register 42 holds 1042,
  // which a copy taken at start-up would not show.
  if (p.get == Get::kLive) device_->SetRegister(static_cast<uint16_t>(p.getArg), static_cast<uint16_t>(1000 + p.getArg));
  if (raw) device_->SetRegister(static_cast<uint16_t>(n), static_cast<uint16_t>(1000 + n));

  uint8_t buffer[4];
  // The fill and the length of 99 reveal which outputs a call touches: a cleared buffer reads 0,
  // and an untouched one keeps 0x7F7F7F7F.
  std::memset(buffer, 0x7F, sizeof buffer);
  uint32_t length = 99;
  const int result = CamGetProperty(n, buffer, sizeof buffer, &length);
  uint32_t value;
  std::memcpy(&value, buffer, 4);

  if (n >= 128 && n < 256) {
    EXPECT_EQ(result, CAM_NO_SUCH_PROPERTY);
    EXPECT_EQ(value, 0x7F7F7F7Fu) << "no such property: the buffer is not touched";
    return;
  }
  if (raw) {
    EXPECT_EQ(result, CAM_OK);
    EXPECT_EQ(value, 1000u + n);
    EXPECT_EQ(length, 4u);
    ASSERT_FALSE(device_->Log().empty());
    EXPECT_EQ(device_->Log().back().input, ReadRequestBytes(static_cast<uint16_t>(n)));
    EXPECT_EQ(device_->Log().back().outputSize, 4u);
    return;
  }
  switch (p.get) {
    case Get::kNone:
      EXPECT_EQ(result, CAM_NO_SUCH_PROPERTY);
      EXPECT_EQ(value, 0u) << "numbers 0..127 zero the buffer first";
      EXPECT_EQ(length, 99u);
      break;
    case Get::kStored:
      EXPECT_EQ(result, CAM_OK);
      EXPECT_EQ(value, static_cast<uint32_t>(p.getArg));
      // The stored word has 16 bits, but a four-byte buffer is reported as filled: the upper half
      // is zero, so the caller can read it as an int.
      EXPECT_EQ(length, 4u);
      break;
    case Get::kLive:
      EXPECT_EQ(result, CAM_OK);
      EXPECT_EQ(value, 1000u + p.getArg);
      EXPECT_EQ(length, 4u);
      EXPECT_EQ(device_->Log().back().input, ReadRequestBytes(static_cast<uint16_t>(p.getArg)));
      break;
    case Get::kInfoWord: {
      const std::vector<uint8_t> info = InfoBlock();
      EXPECT_EQ(result, CAM_OK);
      // The shift binds tighter than the OR, so this joins low and high byte: property 26 reads
      // offset 516 and gives 0x0F | 0x0E << 8 = 0x0E0F.
      EXPECT_EQ(value, static_cast<uint32_t>(info[p.getArg] | info[p.getArg + 1] << 8));
      break;
    }
    case Get::kText: {
      const std::string text = kTexts[p.getArg];
      EXPECT_EQ(result, CAM_OK);
      // The length includes the terminator. "xyz" needs 4 bytes and fills the buffer exactly, so a
      // longer sample text would no longer fit this test.
      EXPECT_EQ(length, text.size() + 1);
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), text);
      break;
    }
    case Get::kTextW: {
      const std::string text = kTexts[p.getArg];
      EXPECT_EQ(result, CAM_OK);
      // The wide form is cut to the buffer instead of refused: "ab" needs 6 bytes and "xyz" needs
      // 8, and both report 4, while the empty text needs just its 2-byte terminator.
      const uint32_t needed = 2 * static_cast<uint32_t>(text.size() + 1);
      EXPECT_EQ(length, needed <= 4 ? needed : 4u);
      // At most the first code unit fits before the terminator.
      EXPECT_EQ(buffer[0], text.empty() ? 0 : text[0]);
      EXPECT_EQ(buffer[1] | buffer[2] | buffer[3], 0);
      break;
    }
    case Get::kLastRead:
      EXPECT_EQ(result, CAM_OK);
      EXPECT_EQ(value, 0u);
      break;
  }
}

TEST_P(PropertyNumberTest, SetFollowsTheTable) {
  const int n = GetParam();
  const ExpectedProperty p = Expected(n);
  // Remembered for the refused cases, which must leave a stored value as it was. It is taken
  // before the log is cleared so that the read leaves no trace in it.
  const int before = (n < 128 && (p.get == Get::kStored)) ? GetInt(n) : 0;
  device_->ClearLog();
  // The bit above the low 16 separates the two ranges: properties below 128 keep just 7, while a
  // raw register receives the full value.
  const int result = CamSetProperty(n, 0x10007, 4);  // the low 16 bits are 7

  if (n >= 128 && n < 256) {
    EXPECT_EQ(result, CAM_NO_SUCH_PROPERTY);
    EXPECT_TRUE(device_->Log().empty());
    return;
  }
  if (n >= 256) {
    EXPECT_EQ(result, CAM_OK);
    ASSERT_EQ(device_->Log().size(), 1u);
    // Header of four 16-bit words, low byte first, then the payload. The value word is 0 because
    // the value follows the header as 07 00 01 00, and register 300 would appear as 2C 01.
    std::vector<uint8_t> expected = {1, 0, 0x60, 0, 0, 0, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                                     7, 0, 1, 0};
    EXPECT_EQ(device_->Log()[0].input, expected) << "a 4-byte value travels as payload";
    return;
  }
  const std::vector<Write> writes = Writes(device_->Log());
  switch (p.set) {
    case Set::kNone:
      EXPECT_EQ(result, CAM_NO_SUCH_PROPERTY);
      EXPECT_TRUE(device_->Log().empty());
      return;
    case Set::kStoreWrite:
      EXPECT_EQ(result, CAM_OK);
      EXPECT_EQ(writes, (std::vector<Write>{{p.reg, 7}}));
      break;
    case Set::kTable:
      EXPECT_EQ(result, CAM_OK);
      // Writes gives a table request the value -1, so this checks which register took a table, not
      // what the table contains.
      EXPECT_EQ(writes, (std::vector<Write>{{p.reg, -1}}));
      break;
    case Set::kStoreOnly:
      EXPECT_EQ(result, CAM_OK);
      EXPECT_TRUE(device_->Log().empty());
      break;
    case Set::kStreaming:
      EXPECT_EQ(result, CAM_OK);
      // Register 10 must be set before register 6 starts the stream. Register 6 receives 1
      // although the property was set to 7, while the read at the end still returns 7.
      EXPECT_EQ(writes, (std::vector<Write>{{10, 0}, {6, 1}}));
      break;
    case Set::kWindowScale:
      EXPECT_EQ(result, CAM_OK);
      // The image is 0 x 0 after open, so a scale of 7 gives a 0 x 0 window, which passes the
      // limit check. The four size registers are written even so.
      EXPECT_EQ(writes, (std::vector<Write>{{29, 0}, {30, 0}, {27, 0}, {28, 0}}));
      break;
    case Set::kRefused5:
    case Set::kRefused7:
      EXPECT_EQ(result, p.set == Set::kRefused5 ? CAM_VALUE_REFUSED : CAM_NOT_ALLOWED);
      EXPECT_TRUE(device_->Log().empty());
      // Property 42 is refused too, but it is a live register with no stored value to compare, so
      // it is left out here.
      if (p.get == Get::kStored) {
        EXPECT_EQ(GetInt(n), before) << "a refused set changes nothing";
      }
      return;
  }
  EXPECT_EQ(GetInt(n), 7) << "reads back what was set";
}

// The upper bound of Range is exclusive, so the last number tried is 511.
INSTANTIATE_TEST_SUITE_P(Numbers, PropertyNumberTest, ::testing::Range(0, 512));

TEST_F(PropertyTest, NumbersOutsideBothRangesDoNotExist) {
  int value = 0;
  // 65536 + 300 would pass for register 300 if the number were cut to 16 bits, and -256 tests the
  // same kind of mistake from below.
  for (int n : {-1, -256, 512, 1000, 65536 + 300}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(CamGetProperty(n, &value, 4, nullptr), CAM_NO_SUCH_PROPERTY);
    EXPECT_EQ(CamSetProperty(n, 1, 4), CAM_NO_SUCH_PROPERTY);
  }
}

// Uses the base fixture, which does not open the link. The range takes in numbers that do not
// exist, such as -1, 200 and 512, so the check for a closed link has to come before the check of
// the number.
TEST_F(CameraTest, EveryPropertyReportsOneOnAClosedLink) {
  for (int n = -1; n <= 512; ++n) {
    uint8_t buffer[4] = {1, 2, 3, 4};
    uint32_t length = 9;
    ASSERT_EQ(CamGetProperty(n, buffer, 4, &length), CAM_FAILED) << n;
    ASSERT_EQ(CamSetProperty(n, 0, 4), CAM_FAILED) << n;
    // 1 + 4 = 5 holds as long as the first and last byte are untouched, unlike on an open link,
    // where numbers below 128 clear the buffer first.
    ASSERT_EQ(buffer[0] + buffer[3], 5) << n;
    ASSERT_EQ(length, 9u);
  }
  EXPECT_TRUE(device_->Log().empty());
}

TEST_F(PropertyTest, WordsNeedTwoBytesAndABuffer) {
  uint8_t small[1] = {0x55};
  uint32_t length = 9;
  // The numbers cover different sources: a stored setting, a live register, a word of the
  // information block, and register 23, which is held outside the settings.
  for (int n : {PROP_QUALITY, PROP_COMMAND_ARG, PROP_INFO_WORD0, PROP_REG23}) {
    SCOPED_TRACE(n);
    small[0] = 0x55;
    EXPECT_EQ(CamGetProperty(n, small, 1, &length), CAM_BUFFER_TOO_SMALL);
    EXPECT_EQ(small[0], 0);
    EXPECT_EQ(CamGetProperty(n, nullptr, 0, &length), CAM_BUFFER_TOO_SMALL);
    // A missing buffer with a nonzero size is a failed call, while a size of 0 is reported as too
    // small. The two cases must stay distinct.
    EXPECT_EQ(CamGetProperty(n, nullptr, 4, &length), CAM_FAILED);
    EXPECT_EQ(length, 9u);
  }
  uint16_t word = 0;
  EXPECT_EQ(CamGetProperty(PROP_QUALITY, &word, 2, nullptr), CAM_OK) << "outLength may be absent";
  EXPECT_EQ(word, 75);
}

TEST_F(PropertyTest, LastReadBytesNeedsFourBytes) {
  uint32_t value = 0xFFFFFFFF;
  uint32_t length = 0;
  // Two bytes are enough for the 16-bit properties but not for this count, which is 32 bits wide
  // and is refused instead of being cut.
  EXPECT_EQ(CamGetProperty(PROP_LAST_READ_BYTES, &value, 2, &length), CAM_BUFFER_TOO_SMALL);
  EXPECT_EQ(CamGetProperty(PROP_LAST_READ_BYTES, &value, 4, &length), CAM_OK);
  EXPECT_EQ(value, 0u);
}

TEST_F(PropertyTest, LiveReadsOfARefusingDriverReadZero) {
  for (int n : {PROP_COMMAND_ARG2, PROP_COMMAND_ARG, PROP_REG37, PROP_REG8}) {
    SCOPED_TRACE(n);
    device_->FailControl(IOCTL_CAM_CONTROL, -1, 1);
    EXPECT_EQ(GetInt(n), 0);
  }
}

// The value is stored even though the register write fails, so the setting and the device can
// differ afterwards. A caller cannot learn from the result of such a set whether the driver took
// it.
TEST_F(PropertyTest, StoredSetsSucceedWhateverTheDriverSays) {
  device_->FailControl(IOCTL_CAM_CONTROL);
  EXPECT_EQ(CamSetProperty(PROP_COMMAND, 155, 4), CAM_OK);
  EXPECT_EQ(GetInt(PROP_COMMAND), 155);
  EXPECT_EQ(CamSetProperty(PROP_REG23, 1, 4), CAM_OK);
  // Table writes pass the driver's answer on.
  EXPECT_EQ(CamSetProperty(PROP_QUALITY, 50, 4), CAM_FAILED);
  EXPECT_EQ(CamSetProperty(PROP_TONE_CURVE, 50, 4), CAM_FAILED);
  EXPECT_EQ(CamSetProperty(PROP_TONE_LIFT, 50, 4), CAM_FAILED);
}

TEST_F(PropertyTest, OutputFormatTakesOnlyTheFourFormats) {
  // Walks -1 to 300 one by one, then in steps of 997 up to 69093. The start value -1 has the low
  // word 65535, and the last few steps lie above 65535, where the low 16 bits decide.
  for (int v = -1; v <= 70000; v = v < 300 ? v + 1 : v + 997) {
    const int low = v & 0xFFFF;
    const bool known = low == 2 || low == 4 || low == 6 || low == 11;
    // Going back to a known format (4) before each value makes the next check meaningful: a
    // refused value must leave 4 in place, whatever the previous round stored.
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, CAM_FORMAT_RGB565, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, v, 4), known ? CAM_OK : CAM_VALUE_REFUSED) << v;
    ASSERT_EQ(GetInt(PROP_OUTPUT_FORMAT), known ? low : 4) << v;
  }
}

TEST_F(PropertyTest, Register37OnlyWhileTheModeWordIsZero) {
  EXPECT_EQ(CamSetProperty(PROP_REG37, 300, 4), CAM_NOT_ALLOWED);
  // Looks at the stored word directly, because a get of this property reads the register from the
  // device. 256 is the value set at open.
  EXPECT_EQ(cam_internal::State().settings.reg37, 256);
  ASSERT_EQ(CamSetProperty(PROP_REG1, 0, 4), CAM_OK);
  device_->ClearLog();
  EXPECT_EQ(CamSetProperty(PROP_REG37, 300, 4), CAM_OK);
  EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{37, 300}}));
  EXPECT_EQ(GetInt(PROP_REG37), 300);
}

TEST_F(PropertyTest, StreamingStartAndStop) {
  struct Case {
    int format, compressed;
    int compression;  // register 10
    uint32_t readSize, outputSize;
  };
  // Register 10 gets 16 for compressed value 1 and for format 11 whatever the setting, otherwise
  // 0; a compressed value of 2 counts as off. With 16 the read size is three bytes per pixel
  // (921600), with 0 it is two (614400). The output size follows the format alone: 3, 2, 1 or 0
  // bytes per pixel for formats 2, 4, 6 and 11.
  const Case cases[] = {
      {2, 1, 16, 640 * 480 * 3, 640 * 480 * 3}, {2, 0, 0, 640 * 480 * 2, 640 * 480 * 3},
      {4, 0, 0, 640 * 480 * 2, 640 * 480 * 2},  {6, 1, 16, 640 * 480 * 3, 640 * 480},
      {11, 0, 16, 640 * 480 * 3, 0},            {2, 2, 0, 640 * 480 * 2, 640 * 480 * 3},
  };
  // The buffer sizes follow from the image size, which is 0 x 0 after open, so a size has to be
  // chosen before streaming starts.
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << ", compressed " << c.compressed);
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, c.format, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, c.compressed, 4), CAM_OK);
    device_->ClearLog();
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{10, c.compression}, {6, 1}}));
    const CameraState& s = cam_internal::State();
    EXPECT_EQ(s.readSize, c.readSize);
    EXPECT_EQ(s.outputSize, c.outputSize);
    // The decode size is two bytes per pixel in these cases, independent of the format and of
    // compression.
    EXPECT_EQ(s.decodeSize, 640u * 480 * 2);
    device_->ClearLog();
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{6, 0}}));
  }
}

TEST_F(PropertyTest, SizeCodeSelectsImageAndWindow) {
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  // Image size goes to registers 29 and 30 before the window size goes to 27 and 28. A size code
  // makes both the same size.
  EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{29, 640}, {30, 480}, {27, 640}, {28, 480}}));
  EXPECT_EQ(GetInt(PROP_IMAGE_WIDTH), 640);
  EXPECT_EQ(GetInt(PROP_IMAGE_HEIGHT), 480);
  EXPECT_EQ(GetInt(PROP_WINDOW_WIDTH), 640);
  EXPECT_EQ(GetInt(PROP_WINDOW_HEIGHT), 480);
  EXPECT_EQ(GetInt(PROP_SIZE_CODE), 1) << "the size mode is not changed by a code";

  // 7 is one above the maximum code for a 640 x 480 camera. 0, 14 and 65535 are refused as well.
  for (int code : {7, 0, 14, 65535}) {
    SCOPED_TRACE(code);
    // Set directly in the state because a property set of 2 would be refused here: 2 * 640 exceeds
    // the maximum width of 640. A value other than 1 is needed to see the reset.
    cam_internal::State().settings.windowScale = 2;
    device_->ClearLog();
    EXPECT_EQ(CamSetProperty(PROP_SIZE_CODE, code, 4), CAM_VALUE_REFUSED);
    EXPECT_TRUE(device_->Log().empty());
    EXPECT_EQ(GetInt(PROP_IMAGE_WIDTH), 640);
    EXPECT_EQ(GetInt(PROP_WINDOW_SCALE), 1) << "the scale is reset even when the code is refused";
  }
}

TEST_F(PropertyTest, DirectSizesAreCheckedAgainstTheMaximum) {
  struct Case {
    int number, value, result, reg;
  };
  // The maximum itself is accepted and one more is refused, as 640 and 641 show. 0 is accepted
  // too, so a zero size is not an error at this point. The check applies to the low 16 bits, which
  // is why 65636 passes as 100.
  const Case cases[] = {{PROP_IMAGE_WIDTH, 641, 5, 29},  {PROP_IMAGE_WIDTH, 640, 0, 29},
                        {PROP_IMAGE_HEIGHT, 481, 5, 30}, {PROP_IMAGE_HEIGHT, 480, 0, 30},
                        {PROP_WINDOW_WIDTH, 641, 5, 27}, {PROP_WINDOW_WIDTH, 320, 0, 27},
                        {PROP_WINDOW_HEIGHT, 481, 5, 28}, {PROP_WINDOW_HEIGHT, 0, 0, 28},
                        {PROP_IMAGE_WIDTH, 0x10000 + 100, 0, 29}};  // low 16 bits: 100
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.number << " = " << c.value);
    // Starting each case from size mode 1 shows the effect on it: an accepted direct size turns it
    // into 255, and a refused one leaves it at 1.
    cam_internal::State().settings.sizeMode = 1;
    device_->ClearLog();
    const int before = GetInt(c.number);
    EXPECT_EQ(CamSetProperty(c.number, c.value, 4), c.result);
    if (c.result == 0) {
      EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{c.reg, c.value & 0xFFFF}}));
      EXPECT_EQ(GetInt(c.number), c.value & 0xFFFF);
      EXPECT_EQ(GetInt(PROP_SIZE_CODE), 255);
    } else {
      EXPECT_TRUE(Writes(device_->Log()).empty());
      EXPECT_EQ(GetInt(c.number), before);
      EXPECT_EQ(GetInt(PROP_SIZE_CODE), 1);
    }
  }
}

TEST_F(PropertyTest, SizeRulesWhileStreaming) {
  // The size has to be chosen before the stream starts, as the same property is refused once it
  // runs.
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 4, 4), CAM_OK);  // 320 x 240
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  device_->ClearLog();

  // Refused outright, nothing changed.
  EXPECT_EQ(CamSetProperty(PROP_IMAGE_WIDTH, 160, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(CamSetProperty(PROP_SIZE_CODE, 1, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_SCALE, 2, 4), CAM_NOT_ALLOWED);
  EXPECT_TRUE(device_->Log().empty());
  EXPECT_EQ(GetInt(PROP_IMAGE_WIDTH), 320);

  // Applied and written, but reported as not allowed.
  EXPECT_EQ(CamSetProperty(PROP_IMAGE_HEIGHT, 120, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_WIDTH, 160, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_HEIGHT, 120, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{30, 120}, {27, 160}, {28, 120}}));
  EXPECT_EQ(GetInt(PROP_IMAGE_HEIGHT), 120);
  EXPECT_EQ(GetInt(PROP_WINDOW_WIDTH), 160);
  EXPECT_EQ(GetInt(PROP_WINDOW_HEIGHT), 120);
  EXPECT_EQ(GetInt(PROP_SIZE_CODE), 255);
  // Too large is still refused first.
  EXPECT_EQ(CamSetProperty(PROP_IMAGE_HEIGHT, 481, 4), CAM_VALUE_REFUSED);
}

TEST_F(PropertyTest, WindowScaleMultipliesTheImage) {
  device_->SetMaxSize(1280, 960);
  // A new maximum takes effect at the next open, so the link is closed and opened again. Without
  // this, a scale of 2 would be measured against 640 x 480.
  CamClose();
  Open();
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  device_->ClearLog();
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_SCALE, 2, 4), CAM_OK);
  EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{29, 640}, {30, 480}, {27, 1280}, {28, 960}}));
  EXPECT_EQ(GetInt(PROP_WINDOW_WIDTH), 1280);
  EXPECT_EQ(GetInt(PROP_WINDOW_HEIGHT), 960);
  EXPECT_EQ(GetInt(PROP_WINDOW_SCALE), 2);

  // 3 * 640 = 1920 is wider than 1280, and 65535 is far beyond it. 0x10000 is refused like 0
  // because its low 16 bits are 0.
  for (int k : {3, 0, 65535, 0x10000}) {
    SCOPED_TRACE(k);
    device_->ClearLog();
    EXPECT_EQ(CamSetProperty(PROP_WINDOW_SCALE, k, 4), CAM_VALUE_REFUSED);
    EXPECT_TRUE(device_->Log().empty());
    EXPECT_EQ(GetInt(PROP_WINDOW_WIDTH), 1280);
    EXPECT_EQ(GetInt(PROP_WINDOW_SCALE), 2);
  }
}

TEST_F(PropertyTest, WindowScaleProductDoesNotWrapAround) {
  device_->SetMaxSize(65535, 65535);
  CamClose();
  Open();
  ASSERT_EQ(CamSetProperty(PROP_IMAGE_WIDTH, 40000, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_IMAGE_HEIGHT, 2, 4), CAM_OK);
  // In 16 bits 80000 would wrap to 14464, which is below the maximum and would be accepted. The
  // product has to be compared in a wider type.
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_SCALE, 2, 4), CAM_VALUE_REFUSED) << "80000 exceeds 65535";
}

// ---- texts

class InfoTextTest : public CameraTest {
 protected:
  // Builds the block and opens the link with it; the second text stays empty. The link must be
  // closed beforehand, since an open one does not read the block again.
  void OpenWith(const std::u16string& text1, const std::u16string& text3) {
    std::vector<uint8_t> block(1542, 0);
    PutText(block, 4, text1);
    PutText(block, 1030, text3);
    device_->SetInfo(block);
    Open();
  }
};

TEST_F(InfoTextTest, Utf16FormSizesAndCuts) {
  OpenWith(u"Torvane", u"");
  struct Case {
    uint32_t size;
    uint32_t length;
    std::u16string text;  // the buffer as code units, terminator included when it fits
  };
  // "Torvane" has 7 units, so it needs 16 bytes with its terminator. Size 0 with no buffer asks
  // for that number. A smaller buffer gets as many units as fit before a terminator, so 14 bytes
  // hold 6 units and 2 bytes hold the terminator alone, and the length reported is the buffer
  // size.
  const Case cases[] = {
      {0, 16, u""},           {16, 16, u"Torvane"}, {40, 16, u"Torvane"},
      {15, 15, u"Torvan"},    {14, 14, u"Torvan"},  {4, 4, u"T"},
      {2, 2, u""},            {1, 1, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Four extra bytes of 0xEE behind the stated size show a write past the end.
    std::vector<uint8_t> buffer(c.size + 4, 0xEE);
    uint32_t length = 0;
    ASSERT_EQ(CamGetProperty(PROP_INFO_TEXT1_W, c.size ? buffer.data() : nullptr, c.size, &length), CAM_OK);
    EXPECT_EQ(length, c.length);
    if (c.size == 0) continue;
    for (size_t i = 0; i < c.text.size(); ++i) {
      EXPECT_EQ(buffer[2 * i] | buffer[2 * i + 1] << 8, c.text[i]) << "unit " << i;
    }
    for (size_t i = 2 * c.text.size(); i < c.size; ++i) {
      if (c.size == 15 && i == 12) continue;  // half a unit of the cut text
      EXPECT_EQ(buffer[i], 0) << "byte " << i;
    }
    for (size_t i = c.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xEE) << "past the buffer";
  }
  EXPECT_EQ(CamGetProperty(PROP_INFO_TEXT1_W, nullptr, 4, nullptr), CAM_FAILED);
}

TEST_F(InfoTextTest, MultibyteFormIsUtf8) {
  OpenWith(u"Caf\u00e9 \u6771", u"plain");
  struct Case {
    int number;
    uint32_t size;
    int result;
    uint32_t length;
    std::string text;
  };
  // Unlike the UTF-16 form, this one is not cut: a buffer one byte short fails and comes back
  // empty, which avoids splitting a character of several bytes. Size 0 without a buffer again
  // returns the length needed.
  const Case cases[] = {
      {PROP_INFO_TEXT1, 0, 0, 10, ""},  // 4 + 2 + 1 + 3 bytes and the terminator
      {PROP_INFO_TEXT1, 10, 0, 10, "Caf\xc3\xa9 \xe6\x9d\xb1"},
      {PROP_INFO_TEXT1, 9, 1, 0, ""},  // does not fit: empty buffer
      {PROP_INFO_TEXT3, 0, 0, 6, ""},
      {PROP_INFO_TEXT3, 6, 0, 6, "plain"},
      {PROP_INFO_TEXT3, 5, 1, 0, ""},
      {PROP_INFO_TEXT2, 0, 0, 1, ""},
      {PROP_INFO_TEXT2, 1, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.number << " size " << c.size);
    std::vector<char> buffer(c.size + 4, 'Z');
    uint32_t length = 0;
    EXPECT_EQ(CamGetProperty(c.number, c.size ? buffer.data() : nullptr, c.size, &length), c.result);
    EXPECT_EQ(length, c.length);
    if (c.size == 0) continue;
    EXPECT_EQ(std::string(buffer.data()), c.text);
    // The rest of the stated size must be zero as well, not just the byte after the text.
    for (size_t i = c.text.size(); i < c.size; ++i) EXPECT_EQ(buffer[i], 0);
    for (size_t i = c.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 'Z') << "past the buffer";
  }
}

TEST_F(InfoTextTest, UnconvertibleTextIsAFailure) {
  // 0xD800 is the first half of a surrogate pair, and followed by 'c' it has no UTF-8 form. The
  // whole text fails, including the "ab" in front. The unit is appended as a number because a
  // string literal may not contain a lone surrogate.
  OpenWith(std::u16string(u"ab") + char16_t(0xD800) + u"c", u"");
  char buffer[16];
  uint32_t length = 0;
  EXPECT_EQ(CamGetProperty(PROP_INFO_TEXT1, buffer, sizeof buffer, &length), CAM_FAILED);
  EXPECT_EQ(buffer[0], 0);
  // Paired surrogates are one character of four bytes.
  CamClose();
  // The pair stands for 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, which UTF-8 writes as F0 9F 98
  // 80.
  OpenWith(std::u16string(u"") + char16_t(0xD83D) + char16_t(0xDE00), u"");
  EXPECT_EQ(CamGetProperty(PROP_INFO_TEXT1, buffer, sizeof buffer, &length), CAM_OK);
  EXPECT_EQ(std::string(buffer), "\xf0\x9f\x98\x80");
}

TEST_F(InfoTextTest, AnUnterminatedTextEndsWithItsField) {
  // Text 3 is the last field of the block: 256 units with no terminator.
  OpenWith(u"", std::u16string(256, u'q'));
  uint32_t length = 0;
  EXPECT_EQ(CamGetProperty(PROP_INFO_TEXT3_W, nullptr, 0, &length), CAM_OK);
  // 256 units of two bytes and an added terminator make 514. The field holds no zero, so the
  // reader has to stop at the field length or it would run past the end of the block.
  EXPECT_EQ(length, 514u);
  std::vector<uint8_t> wide(514, 0xEE);
  ASSERT_EQ(CamGetProperty(PROP_INFO_TEXT3_W, wide.data(), 514, &length), CAM_OK);
  // Byte 510 is the low half of the last unit (255), so the full field was copied and nothing was
  // dropped to make room for the terminator.
  EXPECT_EQ(wide[510], 'q');
  EXPECT_EQ(wide[512] | wide[513], 0);
  std::vector<char> narrow(257, 'Z');
  ASSERT_EQ(CamGetProperty(PROP_INFO_TEXT3, narrow.data(), 257, &length), CAM_OK);
  EXPECT_EQ(length, 257u);
  EXPECT_EQ(std::string(narrow.data()), std::string(256, 'q'));
}

// ---- raw registers 256..511

TEST_F(PropertyTest, RawGetReportsTheBytesTheDriverReturned) {
  struct Case {
    const char* name;
    FakeReply reply;
    uint32_t size;
    int result;
    uint32_t length;
  };
  // A reply holds success, the bytes, and optionally a byte count claimed by the driver. A short
  // reply leaves zeros behind its bytes. A claim of 1000 is limited to the 4 bytes asked for. A
  // refused reply gives a zeroed buffer and leaves the length at 99, even though it carried data.
  const Case cases[] = {
      {"exact", {true, {1, 2, 3, 4}, std::nullopt}, 4, 0, 4},
      {"short", {true, {1, 2}, std::nullopt}, 4, 0, 2},
      {"claims more than asked", {true, {1, 2, 3, 4, 5, 6}, 1000}, 4, 0, 4},
      {"refused", {false, {1, 2, 3, 4}, 4}, 4, 1, 99},
      {"no buffer", {true, {}, std::nullopt}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FakeReply reply = c.reply;
    // Removes the script of the previous case, which matches the same register.
    device_->ClearScripts();
    // The reply is captured by value because the script stays with the device after this round of
    // the loop has ended.
    device_->AddScript([reply](const FakeRequest& r) -> std::optional<FakeReply> {
      if (r.Header() && r.Header()->reg == 300) return reply;
      return std::nullopt;
    });
    uint8_t buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    uint32_t length = 99;
    EXPECT_EQ(CamGetProperty(300, c.size ? buffer : nullptr, c.size, &length), c.result);
    EXPECT_EQ(length, c.length);
    for (uint32_t i = 0; i < c.size; ++i) {
      const bool written = c.result == 0 && i < c.reply.output.size();
      EXPECT_EQ(buffer[i], written ? c.reply.output[i] : 0) << "byte " << i;
    }
    for (uint32_t i = c.size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0xEE) << "past the buffer";
    EXPECT_EQ(device_->Log().back().outputSize, c.size);
  }
  EXPECT_EQ(CamGetProperty(300, nullptr, 4, nullptr), CAM_FAILED);
}

TEST_F(PropertyTest, RawSetPutsSmallValuesInTheHeaderAndLargerOnesAfterIt) {
  struct Case {
    uint32_t size;
    std::vector<uint8_t> input;
  };
  const int value = 0x44332211;
  // Up to two bytes travel in the header's value word (11 22), and a size of 0 is sent the same
  // way. From three bytes on, that word is 0 and the value follows the header. An int has just
  // four bytes, so a size of 6 is filled up with zeros instead of reading beyond it. 2C 01 is
  // register 300.
  const Case cases[] = {
      {0, {1, 0, 0x60, 0, 0x11, 0x22, 0x2C, 0x01}},
      {2, {1, 0, 0x60, 0, 0x11, 0x22, 0x2C, 0x01}},
      {3, {1, 0, 0x60, 0, 0, 0, 0x2C, 0x01, 0x11, 0x22, 0x33}},
      {4, {1, 0, 0x60, 0, 0, 0, 0x2C, 0x01, 0x11, 0x22, 0x33, 0x44}},
      {6, {1, 0, 0x60, 0, 0, 0, 0x2C, 0x01, 0x11, 0x22, 0x33, 0x44, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    device_->ClearLog();
    EXPECT_EQ(CamSetProperty(300, value, c.size), CAM_OK);
    ASSERT_EQ(device_->Log().size(), 1u);
    EXPECT_EQ(device_->Log()[0].input, c.input);
    EXPECT_EQ(device_->Log()[0].outputSize, 0u);
  }
  device_->FailControl(IOCTL_CAM_CONTROL);
  EXPECT_EQ(CamSetProperty(300, value, 2), CAM_FAILED);
  EXPECT_EQ(CamSetProperty(300, value, 4), CAM_FAILED);
  // The 8 header bytes added to this size would overflow 32 bits and wrap to 7. The result differs
  // from the driver's refusal above, so the size itself is what is rejected.
  EXPECT_EQ(CamSetProperty(300, value, 0xFFFFFFFFu), CAM_VALUE_REFUSED) << "cannot be sent in one request";
}

// Used as the allocate hook to make a request for memory fail.
void* FailAllocation(size_t) { return nullptr; }

TEST_F(PropertyTest, RawSetWithoutMemoryReportsOne) {
  cam_internal::CamTestHooks hooks;
  hooks.allocate = FailAllocation;
  cam_internal::SetTestHooks(hooks);
  device_->ClearLog();
  // A four-byte value needs a buffer for header and payload together. Without one the call has to
  // fail before anything reaches the driver.
  EXPECT_EQ(CamSetProperty(300, 1, 4), CAM_FAILED);
  EXPECT_TRUE(device_->Log().empty());
  EXPECT_EQ(CamSetProperty(300, 1, 2), CAM_OK) << "a header-only write needs no memory";
}

}  // namespace
}  // namespace camera_test
