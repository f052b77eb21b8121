// The flash gains per camera type and zone, the words that send them, and
// the reading of the camera's white-balance gains.
#include "adjust/flash_colour.h"

#include <string>
#include <vector>

#include "camera/camera.h"
#include "tests/ptz/controller_trace.h"

namespace {

using trace_test::Join;
using trace_test::Trace;
using testing_support::FakeReply;
using testing_support::FakeRequest;

// After command 144 the red reading is fetched from this register; the trace writes it as "read
// arg".
constexpr int kArgRegister = 26;
// After command 145 the blue reading is fetched from this register; the trace writes it as "read
// arg2".
constexpr int kArg2Register = 4;

// Adds two scripted behaviours to the controller fixture: registers that change their value from
// one command to the next, and reads that begin to fail at a chosen count. Both are scripts on the
// fake device, so the code under test runs unchanged.
class FlashColourTest : public trace_test::ControllerTest {
 protected:
  // Each time `command` is written, register `reg` takes the next value;
  // after the last one it keeps that.
  void AnswerInTurn(int command, int reg, std::vector<uint16_t> values) {
    // The device keeps the script, so a shared pointer captured here would make the device own
    // itself and stay alive after the test.
    std::weak_ptr<testing_support::FakeDevice> weak = device_;
    // What a lambda captures by value is const inside its call, so the position lives behind a
    // pointer that the script can advance.
    auto next = std::make_shared<size_t>(0);
    device_->AddScript([weak, command, reg, values, next](const FakeRequest& r) -> std::optional<FakeReply> {
      const auto header = r.Header();
      if (header && r.IsRegisterWrite() && header->reg == 7 && header->value == command) {
        // With {0x0011, 0x1282} the first command puts 0x0011 in the register, the second and
        // later ones 0x1282. The list must hold at least one value, since size() - 1 would wrap on
        // an empty one.
        const size_t i = *next < values.size() ? (*next)++ : values.size() - 1;
        if (auto device = weak.lock()) device->SetRegister(static_cast<uint16_t>(reg), values[i]);
      }
      // The script watches the command go by and gives no reply of its own, so the write is still
      // answered in the usual way.
      return std::nullopt;
    });
  }
  // From the n-th read (counting from 1) of register `reg` on, reads fail;
  // n 0 lets every read through. Takes effect for the reads that follow.
  void FailReadsFrom(int reg, int n) { *failing_ = {reg, n, 0}; }

  void SetUp() override {
    ControllerTest::SetUp();
    // The script shares the Failing object with the fixture. FailReadsFrom writes through the same
    // pointer, so a test can change the failure after the script is installed.
    device_->AddScript([failing = failing_](const FakeRequest& r) -> std::optional<FakeReply> {
      const auto header = r.Header();
      if (failing->from == 0 || !header || !r.IsRegisterRead() || header->reg != failing->reg) {
        return std::nullopt;
      }
      // With from 2, the first read makes seen 1 and passes; the second makes it 2 and fails, as
      // do the reads after it.
      if (++failing->seen < failing->from) return std::nullopt;
      return FakeReply{false, {}, 0};
    });
  }

 private:
  // FailReadsFrom replaces the whole object, which also sets seen back to 0, so each call counts
  // its reads afresh.
  struct Failing {
    int reg = 0;
    int from = 0;
    int seen = 0;
  };
  std::shared_ptr<Failing> failing_ = std::make_shared<Failing>();
};

// Each expected pair is the base 210 and 155, plus a step for type and zone, plus the record's
// offsets. For type 5 in zone 8 with offsets -25 and 50, red is 210 - 4 - 25 = 181 and blue 155 +
// 22 + 50 = 227.
TEST(FlashColourGains, ZoneTable) {
  constexpr int kAll = -100;  // zones -1..9: every zone 1..8 and the ones beside them
  struct Row {
    const char* name;
    int type;
    int correction;
    int zone;
    int redOffset, blueOffset;
    adjust::FlashGains expected;
  };
  // Type 4 takes its zone steps with correction 0 and 1 alike, types 3 and 5 with correction 1,
  // types 1 and 2 not at all. Zones 0 and 9 lie outside the steps and get the offsets alone.
  const Row rows[] = {
      {"type 5 fluorescent zone 1", 5, 1, 1, 0, 0, {209, 156}},
      {"type 5 fluorescent zone 3", 5, 1, 3, 0, 0, {208, 160}},
      {"type 5 fluorescent zone 6", 5, 1, 6, 0, 0, {207, 171}},
      {"type 5 fluorescent zone 7", 5, 1, 7, 0, 0, {206, 174}},
      {"type 5 fluorescent zone 8 with offsets", 5, 1, 8, -25, 50, {181, 227}},
      {"type 3 fluorescent zone 1", 3, 1, 1, 0, 0, {209, 156}},
      {"type 3 fluorescent zone 3", 3, 1, 3, 0, 0, {209, 160}},
      {"type 3 fluorescent zone 6", 3, 1, 6, 0, 0, {207, 168}},
      {"type 3 fluorescent zone 8 with offsets", 3, 1, 8, 5, -5, {211, 167}},
      {"type 4 correction 0 zone 1", 4, 0, 1, 4, -7, {214, 150}},
      {"type 4 correction 1 zone 1", 4, 1, 1, 4, -7, {214, 150}},
      {"type 4 zone 3", 4, 0, 3, 0, 0, {210, 161}},
      {"type 4 zone 8", 4, 1, 8, 0, 0, {210, 166}},
      {"type 3 default, every zone", 3, 0, kAll, 6, -9, {216, 146}},
      {"type 5 default, every zone", 5, 0, kAll, -3, 12, {207, 167}},
      {"type 5 correction 2 is not fluorescent", 5, 2, kAll, 0, 0, {210, 155}},
      {"type 1 fluorescent, every zone", 1, 1, kAll, 2, 3, {212, 158}},
      {"type 2 fluorescent, every zone", 2, 1, kAll, 0, 0, {210, 155}},
      {"type 5 fluorescent zone 0", 5, 1, 0, 1, 1, {211, 156}},
      {"type 5 fluorescent zone 9", 5, 1, 9, 1, 1, {211, 156}},
      {"type 3 fluorescent zone 0", 3, 1, 0, 0, 0, {210, 155}},
      {"type 4 zone 9", 4, 0, 9, 0, 0, {210, 155}},
  };
  for (const Row& r : rows) {
    settings::SettingsRecord record;
    record.Flash_Color_Correction = r.correction;
    record.RedFlashOffset = r.redOffset;
    record.BlueFlashOffset = r.blueOffset;
    std::vector<int> zones = {r.zone};
    if (r.zone == kAll) zones = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int zone : zones) {
      SCOPED_TRACE(std::string(r.name) + ", zone " + std::to_string(zone));
      const adjust::FlashGains gains = adjust::FlashColourGains(record, r.type, zone, 210, 155);
      EXPECT_EQ(gains.red, r.expected.red);
      EXPECT_EQ(gains.blue, r.expected.blue);
    }
  }
}

TEST(FlashColourGains, StartsFromTheGivenBase) {
  settings::SettingsRecord record;
  record.Flash_Color_Correction = 1;
  record.RedFlashOffset = 2;
  record.BlueFlashOffset = 3;
  // Zone 6 of type 5 moves red by -3 and blue by +16 whatever the base is: 100 - 3 + 2 = 99 and 50
  // + 16 + 3 = 69.
  EXPECT_EQ(adjust::FlashColourGains(record, 5, 6, 100, 50), (adjust::FlashGains{99, 69}));
}

TEST_F(FlashColourTest, ApplySendsRedBlueAndColourWithTheirPauses) {
  Open();
  settings::SettingsRecord record;
  record.Flash_Color_Correction = 1;
  record.FlashChromaLevel = 74;
  adjust::ApplyFlashColour(record, 5, 6, 210, 155);
  // Each value is written before the command that takes it: red with 142, blue with 143, colour
  // with 146. After a value comes a pause of 50, after each of those three commands one of 100.
  const Trace expected = {"cmd 12",    "sleep 50", "arg 207",  "sleep 50", "cmd 142",
                          "sleep 100", "arg2 171", "sleep 50", "cmd 143",  "sleep 100",
                          "arg 74",    "sleep 50", "cmd 146",  "sleep 100"};
  EXPECT_EQ(Steps(), expected) << Join(Steps());
}

TEST_F(FlashColourTest, ApplySendsTheComputedGains) {
  struct Row {
    const char* name;
    int type;
    int correction;
    int zone;
    int redOffset, blueOffset;
    int chroma;
    const char *red, *blue, *chroma_word;
  };
  // In the first row red is 210 - 10 = 200, and blue is 155 + 2 for zone 1 + 20 = 177.
  const Row rows[] = {
      {"type 4 zone 1", 4, 0, 1, -10, 20, 60, "arg 200", "arg2 177", "arg 60"},
      {"type 3 default", 3, 0, 7, 3, 4, 100, "arg 213", "arg2 159", "arg 100"},
      {"type 1", 1, 1, 4, 0, 0, 20, "arg 210", "arg2 155", "arg 20"},
  };
  Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearSteps();
    settings::SettingsRecord record;
    record.Flash_Color_Correction = r.correction;
    record.RedFlashOffset = r.redOffset;
    record.BlueFlashOffset = r.blueOffset;
    record.FlashChromaLevel = r.chroma;
    adjust::ApplyFlashColour(record, r.type, r.zone, 210, 155);
    // The size must hold before the steps are indexed. Red, blue and colour stand at 2, 6 and 10,
    // as in the full trace of the test before.
    ASSERT_EQ(Steps().size(), 14u) << Join(Steps());
    EXPECT_EQ(Steps()[2], r.red);
    EXPECT_EQ(Steps()[6], r.blue);
    EXPECT_EQ(Steps()[10], r.chroma_word);
  }
}

// Each command goes out twice and its register is read after each one, red first and then blue.
// The pause before the second reading is the longer one: 300 for red, 150 for blue.
const Trace kMeasureTrace = {"cmd 144",  "sleep 30", "read arg",  "sleep 30", "cmd 144",
                             "sleep 300", "read arg", "sleep 30",  "cmd 145",  "sleep 30",
                             "read arg2", "sleep 30", "cmd 145",   "sleep 150", "read arg2",
                             "sleep 30"};

TEST_F(FlashColourTest, MeasureKeepsTheLowByteOfTheSecondAnswers) {
  Open();
  // The first answers differ from the second in their low bytes, so using the wrong reading would
  // show. 0x1282 keeps 0x82, which is 130, and 0x03C8 keeps 0xC8.
  AnswerInTurn(144, kArgRegister, {0x0011, 0x1282});
  AnswerInTurn(145, kArg2Register, {0x0022, 0x03C8});
  const adjust::MeasuredGains gains = adjust::MeasureWhiteBalance();
  EXPECT_EQ(Steps(), kMeasureTrace) << Join(Steps());
  EXPECT_EQ(gains.red, 130);
  EXPECT_EQ(gains.blue, 0xC8);
}

TEST_F(FlashColourTest, MeasureCountsAFailedReadAsZero) {
  struct Row {
    const char* name;
    int failingRegister;
    int failFromRead;
    int red, blue;
  };
  // When just the second read fails the gain is still 0, so the first reading does not serve as a
  // fallback. The other colour keeps its own value, and the sequence of steps stays the same.
  const Row rows[] = {
      {"every ARG read fails", kArgRegister, 1, 0, 0x40},
      {"only the second ARG read fails", kArgRegister, 2, 0, 0x40},
      {"every ARG2 read fails", kArg2Register, 1, 0x82, 0},
      {"only the second ARG2 read fails", kArg2Register, 2, 0x82, 0},
  };
  Open();
  // One value for each command is enough: AnswerInTurn stays on its last value, so the scripts set
  // here serve all the rows.
  AnswerInTurn(144, kArgRegister, {0x0182});
  AnswerInTurn(145, kArg2Register, {0x0240});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ClearSteps();
    FailReadsFrom(r.failingRegister, r.failFromRead);
    const adjust::MeasuredGains gains = adjust::MeasureWhiteBalance();
    EXPECT_EQ(Steps(), kMeasureTrace) << Join(Steps());
    EXPECT_EQ(gains.red, r.red);
    EXPECT_EQ(gains.blue, r.blue);
  }
}

// With no link every property read fails and leaves the reader's value alone.
TEST_F(FlashColourTest, MeasureWithoutALinkGivesZero) {
  // Open is not called, so no command or read reaches the trace, yet the eight pauses of
  // kMeasureTrace still run in their order.
  const adjust::MeasuredGains gains = adjust::MeasureWhiteBalance();
  EXPECT_EQ(gains.red, 0);
  EXPECT_EQ(gains.blue, 0);
  EXPECT_EQ(Steps(), (Trace{"sleep 30", "sleep 30", "sleep 300", "sleep 30", "sleep 30", "sleep 30",
                            "sleep 150", "sleep 30"}))
      << Join(Steps());
}

}  // namespace
