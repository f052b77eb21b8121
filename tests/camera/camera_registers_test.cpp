// Register requests, the quantization and tone tables.
#include <algorithm>

#include "tests/camera/camera_test_util.h"

namespace camera_test {
namespace {

using testing_support::ReadRequestBytes;
using testing_support::TableRequestBytes;
using testing_support::WriteRequestBytes;

// Opens the link before each test body, and Open() empties the request log afterwards, so the
// tests see their own requests and none from the opening.
class RegisterTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    Open();
  }
  // Counts on the log being empty when the test body starts. EXPECT is used because the ASSERT
  // macros only compile in functions that return void.
  const FakeRequest& OnlyRequest() {
    EXPECT_EQ(device_->Log().size(), 1u);
    return device_->Log().back();
  }
};

TEST_F(RegisterTest, WriteSendsEightBytesAndAsksForNoOutput) {
  EXPECT_EQ(CamWriteRegister(0x1234, 0xBEEF), CAM_OK);
  const FakeRequest& r = OnlyRequest();
  EXPECT_EQ(r.code, IOCTL_CAM_CONTROL);
  // The value comes before the register, each low byte first: 0xBEEF becomes EF BE, then 0x1234
  // becomes 34 12.
  EXPECT_EQ(r.input, (std::vector<uint8_t>{1, 0, 0x60, 0, 0xEF, 0xBE, 0x34, 0x12}));
  EXPECT_EQ(r.outputSize, 0u);
}

TEST_F(RegisterTest, ReadSendsEightBytesAndTakesTwoLittleEndianBytes) {
  device_->SetRegister(42, 0xA55A);
  uint16_t value = 0;
  EXPECT_EQ(CamReadRegister(42, &value), CAM_OK);
  EXPECT_EQ(value, 0xA55A);
  const FakeRequest& r = OnlyRequest();
  // Same layout as a write, with the two value bytes zero and register 42 in the last pair.
  EXPECT_EQ(r.input, (std::vector<uint8_t>{0, 0, 0x61, 0, 0, 0, 42, 0}));
  EXPECT_EQ(r.outputSize, 2u);
}

TEST_F(RegisterTest, RegisterNumbersAndValuesKeepTheirLow16Bits) {
  // The cast has already cut the value to 0x2345 before the call, so here only the register,
  // 0x10007 to 7, is cut down by the library.
  EXPECT_EQ(CamWriteRegister(0x10007, static_cast<uint16_t>(0x12345)), CAM_OK);
  EXPECT_EQ(device_->Log().back().input, WriteRequestBytes(7, 0x2345));
  uint16_t value = 0;
  CamReadRegister(-1, &value);
  EXPECT_EQ(device_->Log().back().input, ReadRequestBytes(0xFFFF));
}

// Replies a driver might give to a register read.
struct ReadReply {
  const char* name;
  FakeReply reply;
  int result;
  uint16_t value;  // *out afterwards, starting from 0x1111
};

class RegisterReadReplyTest : public RegisterTest, public ::testing::WithParamInterface<ReadReply> {};

TEST_P(RegisterReadReplyTest, TakesOnlyWhatTheDriverReported) {
  // The lambda captures its own copy, so the script doesn't depend on this local.
  const FakeReply reply = GetParam().reply;
  device_->AddScript([reply](const FakeRequest&) { return reply; });
  // The 0x1111 start value shows which bytes the read replaced. In the OneByte case 0x34 lands in
  // the low byte and the high 0x11 survives, giving 0x1134, while a refused request leaves both
  // bytes as they were.
  uint16_t value = 0x1111;
  EXPECT_EQ(CamReadRegister(8, &value), GetParam().result);
  EXPECT_EQ(value, GetParam().value);
}

// The name function labels each instance with its row's name, so names must be unique and use only
// characters valid in a gtest name.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegisterReadReplyTest,
    ::testing::Values(ReadReply{"Full", {true, {0x34, 0x12}, std::nullopt}, 0, 0x1234},
                      ReadReply{"Refused", {false, {0x34, 0x12}, 2}, 1, 0x1111},
                      ReadReply{"OneByte", {true, {0x34, 0x12}, 1}, 0, 0x1134},
                      ReadReply{"NoBytes", {true, {}, std::nullopt}, 0, 0x1111},
                      ReadReply{"ClaimsTooMany", {true, {0x34, 0x12, 0x99}, 5000}, 0, 0x1234}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RegisterTest, RefusedRequestsReportOne) {
  device_->FailControl(IOCTL_CAM_CONTROL);
  uint8_t table[256] = {};
  EXPECT_EQ(CamWriteRegister(1, 1), CAM_FAILED);
  EXPECT_EQ(CamWriteTable(13, table), CAM_FAILED);
  EXPECT_EQ(CamSendQuantTables(50), CAM_FAILED);
  EXPECT_EQ(CamSendToneTable(0, 0), CAM_FAILED);
  EXPECT_EQ(CamProgramDefaults(), CAM_OK) << "its steps are not examined";
  EXPECT_EQ(CamWriteTable(13, nullptr), CAM_FAILED);
  EXPECT_EQ(CamReadRegister(13, nullptr), CAM_FAILED);
}

TEST_F(RegisterTest, TableWriteIsOneRequestOfHeaderAndTable) {
  std::vector<uint8_t> table(256);
  // Descending values differ at every position, so a shifted or reversed copy can't pass for the
  // right one.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(255 - i);
  EXPECT_EQ(CamWriteTable(13, table.data()), CAM_OK);
  const FakeRequest& r = OnlyRequest();
  // 264 is the 8-byte header plus the 256 table bytes.
  ASSERT_EQ(r.input.size(), 264u);
  EXPECT_EQ(r.input, TableRequestBytes(13, table));
  EXPECT_EQ(r.outputSize, 0u);
}

// Quantization entries as 16-bit values from the payload of register 25.
std::vector<int> QuantEntries(const FakeDevice& device) {
  std::vector<uint8_t> payload = device.Table(25);
  std::vector<int> out;
  // Pairs are joined low byte first. Testing i + 1 < size, not i < size - 1, keeps an empty
  // payload from wrapping the unsigned size, and a lone last byte is dropped.
  for (size_t i = 0; i + 1 < payload.size(); i += 2) out.push_back(payload[i] | (payload[i + 1] << 8));
  return out;
}

TEST_F(RegisterTest, QuantizationTablesFollowTheQualityFormula) {
  struct Case {
    int quality;
    int stored;
    std::vector<int> lumaStart, chromaStart;
    int chromaTail;  // zigzag positions 15..63
  };
  // The rows fit base * (200 - 2 * quality) / 100, truncated and raised to at least 1. With a
  // first luma base of 16, quality 0 gives 32, 75 gives 16 * 50 / 100 = 8, and 99 gives 16 * 2 /
  // 100 = 0, hence 1. Qualities outside 0..100 behave as the nearer end.
  const Case cases[] = {
      {0, 0, {32, 22, 24, 28, 24, 20, 32, 28}, {34, 36, 36, 48, 42, 48, 94, 52}, 198},
      {75, 75, {8, 5, 6, 7, 6, 5, 8, 7}, {8, 9, 9, 12, 10, 12, 23, 13}, 49},
      {99, 99, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 1},  // zeros become 1
      {100, 100, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 1},
      {1000, 100, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, 1},
      {-20, 0, {32, 22, 24, 28, 24, 20, 32, 28}, {34, 36, 36, 48, 42, 48, 94, 52}, 198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    ASSERT_EQ(CamSendQuantTables(c.quality), CAM_OK);
    EXPECT_EQ(GetInt(PROP_QUALITY), c.stored);
    std::vector<int> entries = QuantEntries(*device_);
    // 64 luma entries followed by 64 chroma entries. The assertion must stop the test on a wrong
    // size, since the iterator ranges below reach entry 72.
    ASSERT_EQ(entries.size(), 128u);
    EXPECT_EQ(std::vector<int>(entries.begin(), entries.begin() + 8), c.lumaStart);
    EXPECT_EQ(std::vector<int>(entries.begin() + 64, entries.begin() + 72), c.chromaStart);
    for (int i = 64 + 15; i < 128; ++i) EXPECT_EQ(entries[i], c.chromaTail) << "entry " << i;
    if (c.stored == 100) {
      EXPECT_TRUE(std::all_of(entries.begin(), entries.end(), [](int e) { return e == 1; }));
    }
  }
}

std::vector<uint8_t> ToneSent(int lift, int curve, FakeDevice& device) {
  EXPECT_EQ(CamSendToneTable(lift, curve), CAM_OK);
  return device.Table(13);
}

std::vector<uint8_t> Curve(const uint8_t* curve) { return std::vector<uint8_t>(curve, curve + 256); }

TEST_F(RegisterTest, ToneTableBlendsTheStoredCurves) {
  std::vector<uint8_t> identity(256);
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(ToneSent(0, 0, *device_), identity);
  EXPECT_EQ(ToneSent(0, 64, *device_), Curve(cam_internal::ToneCurve1));
  EXPECT_EQ(ToneSent(0, 128, *device_), Curve(cam_internal::ToneCurve2));
  EXPECT_EQ(ToneSent(0, 192, *device_), Curve(cam_internal::ToneCurve3));
  // 70 is 64 + 6, so the table lies 6/64 of the way from curve 1 to curve 2.
  EXPECT_EQ(ToneSent(0, 70, *device_), std::vector<uint8_t>(kOpenToneTable, kOpenToneTable + 256));

  // Curve 255 stops 63/64 of the way from curve 3 to curve 4.
  std::vector<uint8_t> strongest = ToneSent(0, 255, *device_);
  EXPECT_NE(strongest, Curve(cam_internal::ToneCurve4));
  for (int i = 0; i < 256; ++i) {
    const int c3 = cam_internal::ToneCurve3[i];
    const int c4 = cam_internal::ToneCurve4[i];
    // Integer division truncates the step: at input 16 the curves hold 93 and 111, so 18 * 63 / 64
    // = 17 and the entry is 110.
    EXPECT_EQ(strongest[i], (c4 - c3) * 63 / 64 + c3) << "input " << i;
  }
}

TEST_F(RegisterTest, ToneLiftAndCurveAreClampedAndStored) {
  struct Case {
    int lift, curve, storedLift, storedCurve;
  };
  for (const Case& c : {Case{300, 1000, 255, 255}, Case{-4, -9, 0, 0}, Case{17, 33, 17, 33}}) {
    SCOPED_TRACE(::testing::Message() << c.lift << ", " << c.curve);
    ASSERT_EQ(CamSendToneTable(c.lift, c.curve), CAM_OK);
    EXPECT_EQ(GetInt(PROP_TONE_LIFT), c.storedLift);
    EXPECT_EQ(GetInt(PROP_TONE_CURVE), c.storedCurve);
    EXPECT_EQ(device_->Table(13).size(), 256u);
  }
}

TEST(ToneCurveTest, CurvesAreMonotoneThroughEveryTellingRow) {
  struct Row {
    int input;
    int levels[4];
  };
  const Row rows[] = {{0, {0, 0, 0, 0}},          {1, {3, 4, 8, 10}},         {5, {14, 22, 43, 53}},
                      {6, {15, 38, 64, 82}},      {8, {18, 45, 71, 89}},      {16, {35, 66, 93, 111}},
                      {32, {62, 94, 120, 137}},   {64, {102, 132, 155, 168}}, {128, {163, 183, 199, 206}},
                      {192, {213, 222, 230, 232}}, {255, {255, 255, 255, 255}}};
  const uint8_t* curves[4] = {cam_internal::ToneCurve1, cam_internal::ToneCurve2,
                              cam_internal::ToneCurve3, cam_internal::ToneCurve4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(::testing::Message() << "ToneCurve" << k + 1);
    for (const Row& row : rows) EXPECT_EQ(curves[k][row.input], row.levels[k]) << "input " << row.input;
    // Equal neighbours are allowed, since rounding to bytes makes flat stretches; only a fall is
    // an error.
    for (int i = 1; i < 256; ++i) EXPECT_LE(curves[k][i - 1], curves[k][i]) << "input " << i;
  }
  // The blend at curve position 70 (6/64 of the way from curve 1 to 2) is the
  // start-up table, entry for entry.
  for (int i = 0; i < 256; ++i) {
    const int c1 = cam_internal::ToneCurve1[i];
    const int c2 = cam_internal::ToneCurve2[i];
    // At input 16 the curves hold 35 and 66, so 31 * 6 / 64 = 2 and the start-up entry is 37.
    EXPECT_EQ((c2 - c1) * 6 / 64 + c1, kOpenToneTable[i]) << "input " << i;
  }
}

TEST(ToneLiftTest, LiftFunction) {
  for (int i = 0; i < 256; ++i) EXPECT_EQ(cam_internal::LiftLevel(0, i), i) << "lift 0 is the identity";
  struct Case {
    int lift, input, level;
  };
  // h = lift / 2 + 64; below 64: 4h * i / 256; from 64: (256 - h) * i / 192 + (4h - 256) * 86 / 256.
  const Case cases[] = {{100, 10, 4 * 114 * 10 / 256},
                        {100, 63, 4 * 114 * 63 / 256},
                        {100, 64, 142 * 64 / 192 + 200 * 86 / 256},
                        {100, 255, 142 * 255 / 192 + 200 * 86 / 256},
                        {255, 255, 255},  // limited
                        {255, 64, 65 * 64 / 192 + 508 * 86 / 256}};
  for (const Case& c : cases) {
    EXPECT_EQ(cam_internal::LiftLevel(c.lift, c.input), c.level) << c.lift << ", " << c.input;
  }
  // Tries each pair of lift and input because the level serves as an index into 256-entry curves,
  // where a value outside 0..255 would read past the table.
  for (int lift = 0; lift < 256; ++lift) {
    for (int i = 0; i < 256; ++i) {
      const int level = cam_internal::LiftLevel(lift, i);
      ASSERT_GE(level, 0);
      ASSERT_LE(level, 255);
    }
  }
}

// Lift is applied to the input first and the curve second. Position 128 is exactly curve 2, so no
// blending interferes: at lift 100, input 18 becomes 456 * 18 / 256 = 32, and curve 2 turns that
// into 94.
TEST_F(RegisterTest, LiftedToneTableLooksUpTheLiftedLevel) {
  std::vector<uint8_t> sent = ToneSent(100, 128, *device_);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(sent[i], cam_internal::ToneCurve2[cam_internal::LiftLevel(100, i)]) << "input " << i;
  }
}

}  // namespace
}  // namespace camera_test
