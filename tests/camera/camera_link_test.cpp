// Connection: discovery, the start-up sequence, close, and their failures.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "tests/camera/camera_test_util.h"

namespace camera_test {
namespace {

// The Annex K tables as libjpeg-turbo holds them (quality 50 scales by 100 %),
// an independent source for the doubled tables the link sends.
std::vector<uint16_t> StandardTablesZigzag() {
  // Entry i is the row-major index of the coefficient at zigzag position i: position 2 maps to 8,
  // the first coefficient of the second row. libjpeg holds quantval in row-major order, while the
  // payload is compared in zigzag order, so the copy below goes through this map.
  static const int kZigzagToNatural[64] = {
      0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
      41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
      30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_compress, because that call can
  // already report an error through cinfo.err.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  cinfo.in_color_space = JCS_RGB;
  cinfo.input_components = 3;
  // jpeg_set_defaults reads in_color_space to choose the JPEG colour space, so the input
  // description comes first. It also installs the quantization tables that jpeg_set_quality then
  // scales.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 50, TRUE);
  std::vector<uint16_t> out;
  for (int t = 0; t < 2; ++t) {
    // Table 0 (luminance) goes out before table 1 (chrominance), which gives 128 entries in total.
    for (int i = 0; i < 64; ++i) out.push_back(cinfo.quant_tbl_ptrs[t]->quantval[kZigzagToNatural[i]]);
  }
  jpeg_destroy_compress(&cinfo);
  return out;
}

// Doubles the standard entry, scales it by 100 - quality and stores it as 16 bits, low byte first,
// so 128 entries become 256 bytes. At quality 75 a standard entry of 16 gives 2 * 16 * 25 / 100 =
// 8, sent as 08 00.
std::vector<uint8_t> ExpectedQuantPayload(int quality) {
  std::vector<uint8_t> out;
  for (uint16_t standard : StandardTablesZigzag()) {
    // Multiplying before dividing matters in integer arithmetic: 2 * 11 * 25 / 100 is 5, while 25
    // / 100 taken first would make the whole entry 0.
    int entry = 2 * standard * (100 - quality) / 100;
    // A quantization step of 0 is not valid in JPEG. At quality 99 an entry of 16 gives 32 / 100 =
    // 0 and is raised to 1.
    if (entry == 0) entry = 1;
    out.push_back(static_cast<uint8_t>(entry));
    out.push_back(static_cast<uint8_t>(entry >> 8));
  }
  return out;
}

std::vector<uint8_t> OpenTone() { return std::vector<uint8_t>(kOpenToneTable, kOpenToneTable + 256); }

using testing_support::ReadRequestBytes;
using testing_support::TableRequestBytes;
using testing_support::WriteRequestBytes;

class CamOpenTest : public CameraTest {};

TEST_F(CamOpenTest, SendsTheStartUpSequenceByteForByte) {
  ASSERT_EQ(CamOpen(), CAM_OK);

  struct Expected {
    uint32_t code;
    std::vector<uint8_t> input;
    uint32_t outputSize;
  };
  // The order is part of the expectation, since entry i is compared with request i. The two reads
  // ask for two bytes back, while writes and tables ask for none. The table for register 25 is
  // built for quality 75, the stored default.
  const std::vector<Expected> expected = {
      {0x22E004, {}, 1542},  // information block
      {0x22E000, ReadRequestBytes(33), 2},
      {0x22E000, ReadRequestBytes(34), 2},
      {0x22E000, WriteRequestBytes(1, 1), 0},
      {0x22E000, WriteRequestBytes(5, 125), 0},
      {0x22E000, WriteRequestBytes(48, 0), 0},
      {0x22E000, WriteRequestBytes(4, 125), 0},
      {0x22E000, TableRequestBytes(25, ExpectedQuantPayload(75)), 0},
      {0x22E000, WriteRequestBytes(7, 125), 0},
      {0x22E000, WriteRequestBytes(9, 1), 0},
      {0x22E000, WriteRequestBytes(15, 0), 0},
      {0x22E000, TableRequestBytes(13, OpenTone()), 0},
      {0x22E000, WriteRequestBytes(17, 0), 0},
      {0x22E000, WriteRequestBytes(18, 0), 0},
      {0x22E000, WriteRequestBytes(19, 0), 0},
      {0x22E000, WriteRequestBytes(20, 0), 0},
      {0x22E000, WriteRequestBytes(26, 125), 0},
      {0x22E000, WriteRequestBytes(35, 125), 0},
      {0x22E000, WriteRequestBytes(36, 125), 0},
      // register 37 is refused while the mode word is 1: nothing sent
      {0x22E000, WriteRequestBytes(2, 1), 0},
      {0x22E000, WriteRequestBytes(21, 0), 0},
      {0x22E000, WriteRequestBytes(46, 0), 0},
  };
  const std::vector<FakeRequest>& log = device_->Log();
  // This must stop the test on a mismatch, because the loop indexes the log by the expected count
  // and would run past the end of a shorter one.
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "request " << i);
    EXPECT_EQ(log[i].kind, FakeRequest::kControl);
    EXPECT_EQ(log[i].code, expected[i].code);
    EXPECT_EQ(log[i].input, expected[i].input);
    EXPECT_EQ(log[i].outputSize, expected[i].outputSize);
  }
  EXPECT_EQ(provider_->OpenedPaths().size(), 1u);
}

TEST_F(CamOpenTest, SetsTheDefaultsAndTheCameraLimits) {
  // The limits are read while the link opens, so they have to be set before CamOpen. They come
  // back as settings words 26 and 27, and word 25 holds the size code derived from them, here 10.
  device_->SetMaxSize(1280, 1024);
  ASSERT_EQ(CamOpen(), CAM_OK);
  const CameraState& s = cam_internal::State();
  const uint16_t expected[33] = {1,   0,   0, 0, 0,   125, 125, 0,    0,    75,  125,
                                 1,   4,   70, 0, 0,   0,   0,   0,    125,  1,   0,
                                 0,   0,   0, 10, 1280, 1024, 125, 125, 256, 1, 1};
  uint16_t words[33];
  // Compares the first 66 bytes of the settings as plain 16-bit words, so the test depends on
  // field order. A field inserted among them shifts the index of those behind it, and the expected
  // list must shift with it.
  std::memcpy(words, &s.settings, sizeof words);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(words[i], expected[i]) << "settings word " << i;
  // This word lives beside the settings block rather than in it, so the comparison above does not
  // cover it.
  EXPECT_EQ(s.reg23, 0);
  EXPECT_EQ(s.decoderCreated, 1);
  EXPECT_NE(s.decoder, nullptr);
  EXPECT_EQ(s.decodeBuffer, nullptr) << "frame buffers come with the first frame read";
  EXPECT_EQ(s.compressedBuffer, nullptr);
}

TEST_F(CamOpenTest, MaximumSizeCodeIsTheLastRowThatFits) {
  struct Case {
    uint16_t width, height;
    int code;
  };
  // Both sides of a row must fit. 159 x 120 is one pixel too narrow for code 1 and stays at 0, and
  // 1280 x 1023 is one line too low for code 10 and stays at 9. Code 13 is the answer even for the
  // largest 16-bit limits.
  const Case cases[] = {
      {0, 0, 0},         {159, 120, 0},      {160, 120, 1},     {176, 143, 1},
      {640, 480, 6},     {800, 599, 6},      {1280, 960, 9},    {1280, 1023, 9},
      {1280, 1024, 10},  {2560, 1920, 13},   {65535, 65535, 13},
      {1024, 2000, 8},  // 1280 x 960 does not fit: the walk stops there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    device_->SetMaxSize(c.width, c.height);
    ASSERT_EQ(CamOpen(), CAM_OK);
    EXPECT_EQ(GetInt(PROP_MAX_SIZE_CODE), c.code);
    EXPECT_EQ(GetInt(PROP_MAX_WIDTH), c.width);
    EXPECT_EQ(GetInt(PROP_MAX_HEIGHT), c.height);
    // The close is needed for the next case: CamOpen on an open link returns without reading the
    // limits again.
    CamClose();
  }
}

TEST_F(CamOpenTest, OpenOnAnOpenLinkChangesNothing) {
  Open();
  // 90 differs from the default of 75, so a second start-up that reloaded the defaults would show
  // in the read below.
  ASSERT_EQ(CamSetProperty(PROP_QUALITY, 90, 4), CAM_OK);
  device_->ClearLog();
  EXPECT_EQ(CamOpen(), CAM_OK);
  EXPECT_TRUE(device_->Log().empty());
  EXPECT_EQ(provider_->EnumerationCount(), 1);
  EXPECT_EQ(GetInt(PROP_QUALITY), 90);
  EXPECT_EQ(device_->OpenHandles(), 1);
}

TEST_F(CamOpenTest, OnlyTheFirstInterfaceIsOpened) {
  auto second = std::make_shared<FakeDevice>();
  // Both interfaces are on offer to the same provider, so the opened path shows that the choice
  // goes by order of enumeration.
  provider_->Add(u"\\\\?\\second", second);
  ASSERT_EQ(CamOpen(), CAM_OK);
  EXPECT_EQ(provider_->OpenedPaths(), std::vector<std::u16string>{u"\\\\?\\usb#vid_0000&pid_0001#cam0"});
  EXPECT_TRUE(second->Log().empty());
}

TEST_F(CamOpenTest, PathsUpToTheLimitOpenLongerOnesAreNotFound) {
  for (size_t length : {511u, 512u, 2000u}) {
    SCOPED_TRACE(length);
    // A fresh provider per length starts with an empty list of opened paths, so a path opened in
    // an earlier round cannot satisfy or upset the check.
    auto provider = std::make_shared<FakeDeviceProvider>();
    auto device = std::make_shared<FakeDevice>();
    const std::u16string path(length, u'p');
    provider->Add(path, device);
    platform::SetDeviceProvider(provider);
    if (length <= 511) {
      EXPECT_EQ(CamOpen(), CAM_OK);
      EXPECT_EQ(provider->OpenedPaths(), std::vector<std::u16string>{path});
    } else {
      EXPECT_EQ(CamOpen(), CAM_FAILED);
      EXPECT_TRUE(provider->OpenedPaths().empty()) << "a cut path must never be opened";
    }
    // Closing is harmless after a refused open and necessary after a successful one, because an
    // open link would ignore the next provider.
    CamClose();
  }
}

TEST_F(CamOpenTest, InformationRequestRefusedStillOpens) {
  device_->FailControl(0x22E004);
  std::vector<uint8_t> info(1542, 0x41);  // would show if taken from the refusal
  device_->SetInfo(info);
  ASSERT_EQ(CamOpen(), CAM_OK);
  EXPECT_EQ(GetInt(PROP_INFO_WORD0), 0);
  EXPECT_EQ(GetInt(PROP_INFO_WORD1), 0);
  EXPECT_EQ(GetInt(PROP_INFO_WORD2), 0);
  char text[8] = "xxxxxxx";
  uint32_t length = 0;
  EXPECT_EQ(CamGetProperty(PROP_INFO_TEXT1, text, sizeof text, &length), CAM_OK);
  // An empty text still counts its terminator, hence 1 and not 0.
  EXPECT_EQ(length, 1u);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(device_->Register(21), 0);
  EXPECT_EQ(device_->Table(13), OpenTone()) << "the start-up carries on";
}

// Each failure leaves the link closed, no handle open, and nothing allocated.
struct OpenFailure {
  const char* name;
  // Runs after the fixture has set up its provider and device and just before CamOpen. The entries
  // below capture nothing, which is what lets a lambda convert to this plain function pointer.
  void (*arrange)(CameraTest* test, FakeDeviceProvider& provider, FakeDevice& device);
  // True when the failure comes after the device was opened. In that case requests have been sent
  // and the link has to undo its start-up.
  bool deviceOpened;
};

class CamOpenFailureTest : public CameraTest, public ::testing::WithParamInterface<OpenFailure> {};

// Takes the place of decoder creation through the createDecoder hook. It clears the handle and
// returns a nonzero status, so the link sees a failure with nothing to destroy.
int FailCreate(JpegDecoder** handle, int) {
  *handle = nullptr;
  return 1;
}

const OpenFailure kOpenFailures[] = {
    {"NoProvider", [](CameraTest*, FakeDeviceProvider&, FakeDevice&) { platform::SetDeviceProvider(nullptr); },
     false},
    {"NoInterface",
     [](CameraTest*, FakeDeviceProvider&, FakeDevice&) {
       platform::SetDeviceProvider(std::make_shared<FakeDeviceProvider>());
     },
     false},
    {"OtherInterfaceClass",
     [](CameraTest*, FakeDeviceProvider& provider, FakeDevice&) {
       // The device stays registered with the provider, but under an interface class other than
       // the one the link looks for, so discovery finds nothing.
       provider.SetInterfaceClass({1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
     },
     false},
    {"OpenRefused",
     [](CameraTest*, FakeDeviceProvider& provider, FakeDevice&) {
       provider.FailOpen(u"\\\\?\\usb#vid_0000&pid_0001#cam0");
     },
     false},
    {"DecoderNotCreated",
     [](CameraTest*, FakeDeviceProvider&, FakeDevice&) {
       cam_internal::CamTestHooks hooks;
       hooks.createDecoder = FailCreate;
       cam_internal::SetTestHooks(hooks);
     },
     true},
};

TEST_P(CamOpenFailureTest, LeavesTheLinkClosed) {
  GetParam().arrange(this, *provider_, *device_);
  EXPECT_EQ(CamOpen(), CAM_FAILED);
  EXPECT_EQ(device_->OpenHandles(), 0);
  int value = 0;
  EXPECT_EQ(CamGetProperty(PROP_QUALITY, &value, 4, nullptr), CAM_FAILED);
  EXPECT_EQ(CamSetProperty(PROP_QUALITY, 50, 4), CAM_FAILED);
  EXPECT_EQ(cam_internal::State().decoder, nullptr);
  if (GetParam().deviceOpened) {
    // The start-up ran, then close stopped the stream and cleared register 23.
    std::vector<Write> writes = Writes(device_->Log());
    // Guards the index below: size() is unsigned, so size() - 2 on a list shorter than two would
    // wrap to a huge value.
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[writes.size() - 2], (Write{6, 0}));
    EXPECT_EQ(writes.back(), (Write{23, 0}));
  } else {
    EXPECT_TRUE(device_->Log().empty());
  }
}

// The case name becomes the suffix of the test name, so names in the table must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Failures, CamOpenFailureTest, ::testing::ValuesIn(kOpenFailures),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CamOpenTest, OpenAfterAFailureTriesDiscoveryAgain) {
  platform::SetDeviceProvider(std::make_shared<FakeDeviceProvider>());
  EXPECT_EQ(CamOpen(), CAM_FAILED);
  platform::SetDeviceProvider(provider_);
  EXPECT_EQ(CamOpen(), CAM_OK);
  // The failed attempt went to the empty provider, so the one enumeration counted here belongs to
  // the second open. A failed discovery is therefore not remembered.
  EXPECT_EQ(provider_->EnumerationCount(), 1);
}

class CamCloseTest : public CameraTest {};

TEST_F(CamCloseTest, StopsStreamingClearsRegister23AndClosesTheHandle) {
  Open();
  // Register 23 and streaming are both made nonzero first, so that the zeros checked after the
  // close are the work of CamClose and not the defaults.
  ASSERT_EQ(CamSetProperty(PROP_REG23, 1, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  device_->ClearLog();

  EXPECT_EQ(CamClose(), CAM_OK);
  EXPECT_EQ(Writes(device_->Log()), (std::vector<Write>{{6, 0}, {23, 0}}));
  EXPECT_EQ(device_->OpenHandles(), 0);
  EXPECT_EQ(cam_internal::State().reg23, 0);
  EXPECT_EQ(cam_internal::State().settings.streaming, 0);
  EXPECT_EQ(cam_internal::State().decoder, nullptr);
}

// Covers a link that was not opened in this test as well as one closed before. The second and
// third close must not repeat the stop and clear writes of the first.
TEST_F(CamCloseTest, OnAClosedLinkSendsNothingAndSucceeds) {
  EXPECT_EQ(CamClose(), CAM_OK);
  Open();
  CamClose();
  device_->ClearLog();
  EXPECT_EQ(CamClose(), CAM_OK);
  EXPECT_EQ(CamClose(), CAM_OK);
  EXPECT_TRUE(device_->Log().empty());
}

TEST_F(CamCloseTest, EveryCallFailsCleanlyOnAClosedLink) {
  Open();
  CamClose();
  device_->ClearLog();
  // The output arguments start with recognisable values (0x1234, 77 and 0x5A), so a failing call
  // that wrote to them would be noticed.
  uint16_t reg = 0x1234;
  uint8_t table[256] = {};
  uint8_t frame[16];
  std::memset(frame, 0x5A, sizeof frame);
  uint32_t bytes = 77;
  EXPECT_EQ(CamReadRegister(33, &reg), CAM_FAILED);
  EXPECT_EQ(reg, 0x1234);
  EXPECT_EQ(CamWriteRegister(1, 0), CAM_FAILED);
  EXPECT_EQ(CamWriteTable(13, table), CAM_FAILED);
  EXPECT_EQ(CamSendQuantTables(50), CAM_FAILED);
  EXPECT_EQ(CamSendToneTable(0, 0), CAM_FAILED);
  EXPECT_EQ(CamProgramDefaults(), CAM_FAILED);
  EXPECT_EQ(CamReadFrame(frame, sizeof frame, &bytes), CAM_FAILED);
  EXPECT_EQ(bytes, 77u);
  for (uint8_t b : frame) EXPECT_EQ(b, 0x5A);
  EXPECT_TRUE(device_->Log().empty());
}

TEST(CamResultTest, EveryCodeHasANameAndAText) {
  struct Case {
    int code;
    const char* name;
  };
  // Codes 2 and -1 have no name of their own. They must still give a usable name and a text that
  // is not empty, so callers can print whatever number they hold.
  const Case cases[] = {{0, "CAM_OK"},
                        {1, "CAM_FAILED"},
                        {3, "CAM_NO_SUCH_PROPERTY"},
                        {5, "CAM_VALUE_REFUSED"},
                        {7, "CAM_NOT_ALLOWED"},
                        {8, "CAM_BUFFER_TOO_SMALL"},
                        {2, "CAM_UNKNOWN"},
                        {-1, "CAM_UNKNOWN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(CamResultName(c.code), c.name);
    EXPECT_GT(std::strlen(CamResultText(c.code)), 0u);
  }
  EXPECT_STREQ(CamResultText(8), "buffer too small");
}

}  // namespace
}  // namespace camera_test
