// Frame transfer: raw and compressed frames, the conversions, and a driver
// that cannot be trusted.
#include <cstring>
#include <random>

#include <turbojpeg.h>

#include "jpeg/jpeg_decoder.h"
#include "tests/camera/camera_test_util.h"
#include "tests/support/camera_jpeg.h"
#include "tests/support/test_pictures.h"

namespace camera_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Works on the int before it is narrowed, because a cast to uint8_t would turn 256 into 0 instead
// of 255.
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The camera's conversion written out plainly: 10-bit fixed point, division
// truncating toward zero, clamp.
struct Bgr {
  int b, g, r;
};
// For Y 128, Cb 255, Cr 128, u is 127 and v is 0: blue is 356370 / 1024 = 348 and clamps to 255,
// green is 87638 / 1024 = 85, and red stays 128. KnownPixelPairs expects the same numbers.
Bgr Reference(int y, int cb, int cr) {
  const int u = cb - 128, v = cr - 128;
  return {Clamp255((y * 1024 + 1774 * u) / 1024), Clamp255((y * 1024 - (716 * v + 342 * u)) / 1024),
          Clamp255((y * 1024 + 1398 * v) / 1024)};
}

// Format 2 has three bytes and format 4 has two; whatever else is passed counts as one byte, which
// among the converted formats is 6, brightness only.
int BytesPerPixel(int format) { return format == 2 ? 3 : (format == 4 ? 2 : 1); }

// Packed 4:2:2 (top row first) to an output format, bottom row first. A last
// unpaired pixel has no Cr sample and is taken as neutral.
Bytes ReferenceConvert(const Bytes& yuyv, int width, int height, int format) {
  const int bpp = BytesPerPixel(format);
  Bytes out(static_cast<size_t>(width) * height * bpp);
  for (int r = 0; r < height; ++r) {
    const uint8_t* s = yuyv.data() + static_cast<size_t>(r) * width * 2;
    // Flips the picture: with 480 rows, source row 0 lands in output row 479.
    uint8_t* d = out.data() + static_cast<size_t>(height - 1 - r) * width * bpp;
    for (int x = 0; x < width; ++x) {
      // Two pixels share four bytes, Y0 Cb Y1 Cr. Pixel 5 belongs to the group at byte 8 and takes
      // its brightness from byte 10, with Cb at 9 and Cr at 11.
      const int pair = x / 2 * 4;
      const int y = s[pair + (x % 2) * 2];
      const int cb = s[pair + 1];
      // In a row of three pixels the last one starts at byte 4 and its Cr would be byte 7, but the
      // row ends after byte 5. Reading on would pick up the next row's colour, or run past the end
      // in the last row.
      const int cr = (x % 2 == 0 && x + 1 == width) ? 128 : s[pair + 3];
      const Bgr c = Reference(y, cb, cr);
      if (format == 2) {
        d[3 * x] = static_cast<uint8_t>(c.b);
        d[3 * x + 1] = static_cast<uint8_t>(c.g);
        d[3 * x + 2] = static_cast<uint8_t>(c.r);
      } else if (format == 4) {
        // Five bits of red, six of green and five of blue, low byte first. Grey 100 gives 0x6000 +
        // 0x320 + 0x0C = 0x632C, stored as 0x2C, 0x63.
        const int word = (c.r & 0xF8) * 256 + (c.g & 0xFC) * 8 + c.b / 8;
        d[2 * x] = static_cast<uint8_t>(word);
        d[2 * x + 1] = static_cast<uint8_t>(word >> 8);
      } else {
        d[x] = static_cast<uint8_t>(y);
      }
    }
  }
  return out;
}

Bytes RandomBytes(size_t size, uint32_t seed) {
  // mt19937 yields the same sequence for a seed on every platform, so a failing frame can be
  // reproduced from the seed in its test.
  std::mt19937 rng(seed);
  Bytes out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// A frame of one repeated pixel pair.
Bytes Pairs(int width, int height, std::array<uint8_t, 4> pair) {
  Bytes out(static_cast<size_t>(width) * height * 2);
  // The index runs on through the whole frame, so the width has to be even; after an odd row the
  // next one would start in the middle of a pair.
  for (size_t i = 0; i < out.size(); ++i) out[i] = pair[i % 4];
  return out;
}

Bytes EncodePicture(int width, int height, uint32_t seed = 1) {
  return testing_support::EncodeCameraJpeg(
      testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, width, height, seed));
}

// What the decoder makes of a frame, in packed 4:2:2.
Bytes DecodeYuyv(const Bytes& jpeg) {
  JpegDecoder* decoder = nullptr;
  // These checks are EXPECT because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(JpegCreateDecoder(&decoder, kJpegYuyv422), 0);
  int width = 0, height = 0;
  EXPECT_EQ(JpegParseHeaders(decoder, jpeg.data(), static_cast<uint32_t>(jpeg.size()), &width, &height), 0);
  // Asked for after the headers are parsed, since the picture's dimensions come from them.
  Bytes out(JpegOutputSize(decoder));
  EXPECT_EQ(JpegDecodeFrame(decoder, out.data(), static_cast<uint32_t>(out.size())), 0);
  JpegDestroyDecoder(&decoder);
  return out;
}

// A test queues a frame on the fake device, fetches it through CamReadFrame and compares it with
// ReferenceConvert. Two sizes are watched apart from the pixels: how much the library asked of the
// driver, from ReadSizes(), and how much it says arrived, from LastReadBytes().
class FrameTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    Open();
  }
  // Sets the sizes, format and compression, then starts streaming.
  void Start(int width, int height, int format, int compressed) {
    // Stopping first matters when a test calls Start() again: a size set while streaming answers
    // CAM_NOT_ALLOWED and would fail the next assertion. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_IMAGE_WIDTH, width, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_IMAGE_HEIGHT, height, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, format, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, compressed, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    // Drops the requests made by the set-up, so ReadSizes() reports only reads that follow.
    device_->ClearLog();
  }
  // Reads one frame into a buffer of exactly `size` bytes.
  int Read(Bytes& out, uint32_t size, uint32_t* bytes = nullptr) {
    // The 0xCD fill marks bytes that nobody wrote, and also wipes an earlier picture from a reused
    // buffer so that it cannot pass for a new one.
    out.assign(size, 0xCD);
    uint32_t ignored = 0;
    return CamReadFrame(out.data(), size, bytes ? bytes : &ignored);
  }
  // Counts what came from the driver, not what the caller received: a raw 160 x 120 frame in
  // format 2 is 38400 bytes here and 57600 in the caller's buffer.
  uint32_t LastReadBytes() { return static_cast<uint32_t>(GetInt(PROP_LAST_READ_BYTES)); }
  // Sizes of the frame reads sent to the driver.
  std::vector<uint32_t> ReadSizes() {
    std::vector<uint32_t> out;
    for (const FakeRequest& r : device_->Log()) {
      // outputSize is the room offered to the driver, which may differ from the number of bytes it
      // delivered.
      if (r.kind == FakeRequest::kRead) out.push_back(r.outputSize);
    }
    return out;
  }
};

class RawFormatTest : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(RawFormatTest, ConvertsEveryPixelBottomUp) {
  const int format = GetParam();
  const int width = 160, height = 120;
  Start(width, height, format, 0);
  const Bytes frame = RandomBytes(width * height * 2, 7);
  device_->QueueFrame(frame);
  Bytes out;
  uint32_t bytes = 0;
  const uint32_t size = width * height * BytesPerPixel(format);
  ASSERT_EQ(Read(out, size, &bytes), CAM_OK);
  EXPECT_EQ(bytes, size);
  EXPECT_EQ(LastReadBytes(), frame.size());
  // The driver is asked for two bytes a pixel whatever the output format is, because the
  // conversion takes place after the read.
  EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{width * height * 2});
  const Bytes expected = ReferenceConvert(frame, width, height, format);
  ASSERT_EQ(out.size(), expected.size());
  // Comparing byte by byte stops at the first difference and names its position, which a
  // comparison of whole vectors would not.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], expected[i]) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Formats, RawFormatTest, ::testing::Values(2, 4, 6),
                         [](const auto& p) { return "Format" + std::to_string(p.param); });

// The vector path takes sixteen pixels at a time and leaves the rest of a row
// to the scalar path; both must give the reference's bytes.
class BgrPathTest : public FrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BgrPathTest, MatchesTheReferenceForEveryRowWidth) {
  cam_internal::CamTestHooks hooks;
  hooks.scalarOnly = GetParam();
  cam_internal::SetTestHooks(hooks);
  // The widths lie on and around multiples of sixteen: 14 is all remainder, 32 has none, 17 leaves
  // one pixel and 170 leaves ten. Both instances of the test run all of them, so the two paths are
  // held to the same bytes.
  for (int width : {2, 14, 16, 17, 18, 30, 32, 34, 48, 50, 63, 170, 640}) {
    SCOPED_TRACE(width);
    Start(width, 5, 2, 0);
    Bytes frame = RandomBytes(width * 5 * 2, static_cast<uint32_t>(width) + 100);
    // Extremes of every channel in the first row.
    for (int i = 0; i + 3 < 2 * width && i < 64; i += 4) {
      // Bits 2 to 5 of i each drive one sample, so the sixteen groups from i = 0 to 60 cover every
      // combination of 0 and 255. That takes 32 pixels; narrower rows get the first few
      // combinations.
      frame[i] = (i & 4) ? 255 : 0;
      frame[i + 1] = (i & 8) ? 255 : 0;
      frame[i + 2] = (i & 16) ? 0 : 255;
      frame[i + 3] = (i & 32) ? 255 : 0;
    }
    device_->QueueFrame(frame);
    Bytes out;
    ASSERT_EQ(Read(out, width * 5 * 3), CAM_OK);
    EXPECT_TRUE(out == ReferenceConvert(frame, width, 5, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, BgrPathTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? std::string("Scalar") : std::string("Vector"); });

// The expected bytes are written out by hand, so this test also catches a mistake that the library
// and ReferenceConvert might share.
TEST_F(FrameTest, KnownPixelPairs) {
  struct Case {
    const char* name;
    // In "red clamps low", v is -128: red is -174 and clamps to 0, green is 91648 / 1024 = 89. In
    // format 4 green keeps 88, which gives 88 * 8 = 0x02C0, stored as 0xC0, 0x02.
    std::array<uint8_t, 4> pair;  // Y0 Cb Y1 Cr
    Bytes bgr;                     // format 2, both pixels
    Bytes rgb565;                  // format 4, both pixels
  };
  const Case cases[] = {
      {"white then black", {255, 128, 0, 128}, {255, 255, 255, 0, 0, 0}, {0xFF, 0xFF, 0, 0}},
      {"blue clamps high", {128, 255, 128, 128}, {255, 85, 128, 255, 85, 128}, {0xBF, 0x82, 0xBF, 0x82}},
      {"red clamps low", {0, 128, 0, 0}, {0, 89, 0, 0, 89, 0}, {0xC0, 0x02, 0xC0, 0x02}},
      {"grey", {100, 128, 100, 128}, {100, 100, 100, 100, 100, 100}, {0x2C, 0x63, 0x2C, 0x63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(2, 1, 2, 0);
    device_->QueueFrame({c.pair.begin(), c.pair.end()});
    Bytes out;
    ASSERT_EQ(Read(out, 6), CAM_OK);
    EXPECT_EQ(out, c.bgr);
    Start(2, 1, 4, 0);
    device_->QueueFrame({c.pair.begin(), c.pair.end()});
    ASSERT_EQ(Read(out, 4), CAM_OK);
    EXPECT_EQ(out, c.rgb565);
  }
}

TEST_F(FrameTest, FullFrameTopLeftLandsAtTheStartOfTheLastRow) {
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, 2, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  // Cb and Cr of 128 are neutral, so the brightness alone decides between black and white.
  Bytes frame = Pairs(640, 480, {0, 128, 0, 128});
  frame[0] = 255;  // the picture's top-left pixel is white
  device_->QueueFrame(frame);
  Bytes out;
  uint32_t bytes = 0;
  ASSERT_EQ(Read(out, 921600, &bytes), CAM_OK);
  EXPECT_EQ(bytes, 921600u);
  // A row is 640 * 3 = 1920 bytes and the last one starts at 479 * 1920 = 919680. The second pixel
  // must stay black, because frame[0] is the brightness of the first pixel only.
  EXPECT_EQ(Bytes(out.begin() + 479 * 1920, out.begin() + 479 * 1920 + 6), (Bytes{255, 255, 255, 0, 0, 0}));
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{0, 0, 0}));
}

TEST_F(FrameTest, CompressedFramesGoThroughTheDecoder) {
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 1, 4), CAM_OK);
  const Bytes jpeg = EncodePicture(640, 480);
  const Bytes yuyv = DecodeYuyv(jpeg);
  for (int format : {2, 4, 6}) {
    SCOPED_TRACE(format);
    // Stopped and started around the change, so each format is tried on a fresh stream.
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, format, 4), CAM_OK);
    ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
    device_->ClearLog();
    device_->QueueFrame(jpeg);
    Bytes out;
    uint32_t bytes = 0;
    const uint32_t size = 640 * 480 * BytesPerPixel(format);
    ASSERT_EQ(Read(out, size, &bytes), CAM_OK);
    EXPECT_EQ(bytes, size);
    EXPECT_EQ(LastReadBytes(), jpeg.size());
    // This is 640 * 480 * 3 for each of the formats, even for format 6, whose output is only
    // 307200 bytes.
    EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{921600}) << "the compressed read size";
    EXPECT_EQ(cam_internal::State().compressedBufferSize, 921600u);
    // The expected picture comes from the same decoder, so this checks the route and the
    // conversion. How good the decoding itself is gets measured against TurboJPEG in the next
    // test.
    EXPECT_TRUE(out == ReferenceConvert(yuyv, 640, 480, format));
  }
}

TEST_F(FrameTest, CompressedFrameLooksLikeTurboJpegsDecode) {
  ASSERT_EQ(CamSetProperty(PROP_SIZE_CODE, 6, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 1, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, 2, 4), CAM_OK);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  // The reference decoder needs the Huffman tables the camera leaves out.
  testing_support::CameraJpegOptions withTables;
  withTables.stripHuffman = false;
  const auto picture = testing_support::MakeTestPicture(testing_support::PictureContent::kPhotoLike, 640, 480, 3);
  const Bytes full = testing_support::EncodeCameraJpeg(picture, withTables);
  // Both decoders get the same encoded picture; only the table segments differ, so a difference in
  // the output comes from decoding and conversion.
  device_->QueueFrame(testing_support::StripHuffmanSegments(full));
  Bytes out;
  ASSERT_EQ(Read(out, 921600), CAM_OK);

  tjhandle tj = tjInitDecompress();
  Bytes reference(921600);
  // The pitch of 0 means tightly packed rows, and TJFLAG_BOTTOMUP gives the same row order as the
  // camera output, so the two buffers can be compared index by index.
  ASSERT_EQ(tjDecompress2(tj, full.data(), static_cast<unsigned long>(full.size()), reference.data(), 640, 0, 480,
                          TJPF_BGR, TJFLAG_BOTTOMUP | TJFLAG_ACCURATEDCT),
            0);
  tjDestroy(tj);
  double total = 0;
  int worst = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const int d = std::abs(out[i] - reference[i]);
    total += d;
    worst = std::max(worst, d);
  }
  // Chroma is shared by pixel pairs here and interpolated there; colours agree closely.
  EXPECT_LT(total / out.size(), 3.0);
}

// In format 11 the compressed bytes reach the caller unconverted, so the read size is the caller's
// own buffer size and the reported count is what arrived.
TEST_F(FrameTest, CompressedPassThroughHonoursTheBufferSize) {
  Start(640, 480, 11, 1);
  struct Case {
    size_t frame;
    uint32_t size;
    std::optional<uint32_t> claimed;
    uint32_t bytes;
  };
  const Case cases[] = {{5000, 1000, std::nullopt, 1000},
                        {300, 1000, std::nullopt, 300},
                        {5000, 1000, 5000, 1000},  // a driver claiming more than it could write
                        {0, 1000, std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame << " into " << c.size);
    device_->ClearLog();
    // Set for every case, including the empty value, so that the false claim of the third case
    // does not carry over into the fourth.
    device_->SetClaimedReadBytes(c.claimed);
    const Bytes frame = RandomBytes(c.frame, 3);
    device_->QueueFrame(frame);
    Bytes out;
    uint32_t bytes = 0;
    ASSERT_EQ(Read(out, c.size, &bytes), CAM_OK);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(LastReadBytes(), c.bytes);
    EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{c.size});
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.bytes, frame.begin()));
  }
}

// A failed read leaves the caller's picture as it was.
struct FailureCase {
  const char* name;
  int format, compressed;
  // Chooses between the two failures: true makes the allocation fail before the driver is asked,
  // false lets the driver's read fail.
  bool failAllocation;
};

class FrameFailureTest : public FrameTest, public ::testing::WithParamInterface<FailureCase> {};

void* NoMemory(size_t) { return nullptr; }

TEST_P(FrameFailureTest, LeavesTheBufferUntouched) {
  const FailureCase& c = GetParam();
  Start(64, 48, c.format, c.compressed);
  if (c.failAllocation) {
    // Installed after Start() has succeeded, because the buffers are made by the first read and
    // not when streaming begins.
    cam_internal::CamTestHooks hooks;
    hooks.allocate = NoMemory;
    cam_internal::SetTestHooks(hooks);
    // A usable frame is waiting, so the missing memory is the only reason left for the failure.
    device_->QueueFrame(c.compressed ? EncodePicture(64, 48) : RandomBytes(64 * 48 * 2, 1));
  } else {
    device_->FailReads(1);
  }
  // Three bytes a pixel are enough for each format in the list, so the call cannot fail for want
  // of room.
  Bytes out(64 * 48 * 3, 0xCD);
  // An unlikely count, so that a failed call which set it to 0 would be noticed.
  uint32_t bytes = 12345;
  EXPECT_EQ(CamReadFrame(out.data(), static_cast<uint32_t>(out.size()), &bytes), CAM_FAILED);
  EXPECT_EQ(bytes, 12345u);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xCD; }));
  // The single request in the other cases also shows that a failed read is not tried again within
  // the same call.
  EXPECT_EQ(ReadSizes().size(), c.failAllocation ? 0u : 1u) << "no read without memory";
}

INSTANTIATE_TEST_SUITE_P(Failures, FrameFailureTest,
                         ::testing::Values(FailureCase{"RawBgr", 2, 0, false}, FailureCase{"RawWords", 4, 0, false},
                                           FailureCase{"RawLuma", 6, 0, false},
                                           FailureCase{"CompressedBgr", 2, 1, false},
                                           FailureCase{"NoMemoryRaw", 2, 0, true},
                                           FailureCase{"NoMemoryCompressed", 6, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

int g_allocations = 0;
void* CountingAllocate(size_t bytes) {
  ++g_allocations;
  return std::malloc(bytes);
}

TEST_F(FrameTest, BuffersAreMadeOnceAndFreedWhenStreamingStops) {
  cam_internal::CamTestHooks hooks;
  hooks.allocate = CountingAllocate;
  cam_internal::SetTestHooks(hooks);
  // The counter is shared by the whole process, so it is zeroed before the first read can
  // allocate.
  g_allocations = 0;
  Start(320, 240, 2, 1);
  device_->QueueFrame(EncodePicture(320, 240));
  // One queued frame then serves all the reads below, including those after the restarts.
  device_->SetRepeatLastFrame(true);
  Bytes out;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Read(out, 320 * 240 * 3), CAM_OK);
  EXPECT_EQ(g_allocations, 2) << "decode and compressed buffer, once";

  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 0, 4), CAM_OK);
  // A stop has to clear the pointers as well as free the memory, or the next start would take the
  // old buffers as still there.
  EXPECT_EQ(cam_internal::State().decodeBuffer, nullptr);
  EXPECT_EQ(cam_internal::State().compressedBuffer, nullptr);
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  ASSERT_EQ(Read(out, 320 * 240 * 3), CAM_OK);
  // Two buffers from the first run and two new ones after the stop.
  EXPECT_EQ(g_allocations, 4);
  // Restarting while streaming keeps them.
  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);
  ASSERT_EQ(Read(out, 320 * 240 * 3), CAM_OK);
  EXPECT_EQ(g_allocations, 4);
}

// ---- a driver and callers that do not play along

TEST_F(FrameTest, RawFrameLongerThanTheBufferIsCut) {
  Start(64, 48, 6, 0);
  device_->QueueFrame(RandomBytes(64 * 48 * 5, 2));
  // The claim is 15360 bytes, while the read buffer for 64 x 48 holds 6144. Believing it would put
  // the count, and a conversion relying on it, beyond the buffer.
  device_->SetClaimedReadBytes(64 * 48 * 5);
  Bytes out;
  ASSERT_EQ(Read(out, 64 * 48), CAM_OK);
  EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{64 * 48 * 2});
  EXPECT_EQ(LastReadBytes(), 64u * 48 * 2) << "a claim beyond the buffer is not believed";
}

TEST_F(FrameTest, CompressionSwitchedOffWhileStreamingReadsNoMoreThanTheDecodeBuffer) {
  Start(64, 48, 2, 1);  // read size 64 x 48 x 3
  ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 0, 4), CAM_OK);
  // Longer than a raw frame on purpose: the 9216 bytes would fit the compressed read size, but the
  // decode buffer takes 6144.
  device_->QueueFrame(RandomBytes(64 * 48 * 3, 4));
  Bytes out;
  ASSERT_EQ(Read(out, 64 * 48 * 3), CAM_OK);
  EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{64 * 48 * 2});
}

TEST_F(FrameTest, CompressionSwitchedOnWhileStreamingDecodesWithinItsBuffers) {
  Start(64, 48, 2, 0);  // read size 64 x 48 x 2
  ASSERT_EQ(CamSetProperty(PROP_COMPRESSED, 1, 4), CAM_OK);
  const Bytes jpeg = EncodePicture(64, 48);
  device_->QueueFrame(jpeg);
  // The claim is far beyond the buffer, so the decoder must be given no more than the read size.
  // That stays at the 6144 bytes fixed by Start(), not the 9216 of a stream started compressed,
  // and the small JPEG fits into it.
  device_->SetClaimedReadBytes(1u << 30);
  Bytes out;
  ASSERT_EQ(Read(out, 64 * 48 * 3), CAM_OK);
  EXPECT_EQ(ReadSizes(), std::vector<uint32_t>{64 * 48 * 2});
  EXPECT_TRUE(out == ReferenceConvert(DecodeYuyv(jpeg), 64, 48, 2));
}

TEST_F(FrameTest, GeometryChangedWhileStreamingTakesEffectAtTheNextStart) {
  Start(64, 48, 2, 0);
  // The answer is CAM_NOT_ALLOWED, yet the height is remembered: the running stream keeps 48 rows
  // and the next start uses 480. Callers therefore cannot take this code to mean that nothing
  // changed.
  EXPECT_EQ(CamSetProperty(PROP_IMAGE_HEIGHT, 480, 4), CAM_NOT_ALLOWED);
  EXPECT_EQ(CamSetProperty(PROP_WINDOW_WIDTH, 640, 4), CAM_NOT_ALLOWED);
  const Bytes frame = RandomBytes(64 * 480 * 2, 5);
  device_->QueueFrame(frame);
  Bytes out;
  uint32_t bytes = 0;
  ASSERT_EQ(Read(out, 64 * 48 * 3, &bytes), CAM_OK);
  EXPECT_EQ(bytes, 64u * 48 * 3);
  // The queued frame has 480 rows, but only its first 64 * 48 * 2 = 6144 bytes belong to the
  // picture of the old geometry.
  EXPECT_TRUE(out == ReferenceConvert(Bytes(frame.begin(), frame.begin() + 64 * 48 * 2), 64, 48, 2));

  ASSERT_EQ(CamSetProperty(PROP_STREAMING, 1, 4), CAM_OK);  // new geometry
  device_->QueueFrame(frame);
  ASSERT_EQ(Read(out, 64 * 480 * 3, &bytes), CAM_OK);
  EXPECT_EQ(bytes, 64u * 480 * 3);
  EXPECT_TRUE(out == ReferenceConvert(frame, 64, 480, 2));
}

TEST_F(FrameTest, FormatWidenedWhileStreamingNeedsARoomyBuffer) {
  Start(64, 48, 6, 0);
  // Unlike the size, the output format is accepted during streaming and holds from the next read
  // on.
  ASSERT_EQ(CamSetProperty(PROP_OUTPUT_FORMAT, 2, 4), CAM_OK);
  const Bytes frame = RandomBytes(64 * 48 * 2, 6);
  device_->QueueFrame(frame);
  Bytes out;
  // The caller's 3072 bytes were right for format 6, but format 2 needs 9216. The call fails
  // before the driver is asked, so the queued frame is still there for the second, larger read.
  EXPECT_EQ(Read(out, 64 * 48), CAM_FAILED) << "three bytes a pixel do not fit one";
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xCD; }));
  EXPECT_TRUE(ReadSizes().empty());
  uint32_t bytes = 0;
  ASSERT_EQ(Read(out, 64 * 48 * 3, &bytes), CAM_OK);
  EXPECT_EQ(bytes, 64u * 48 * 3);
  EXPECT_TRUE(out == ReferenceConvert(frame, 64, 48, 2));
}

class OddWidthTest : public FrameTest, public ::testing::WithParamInterface<int> {};

TEST_P(OddWidthTest, StaysInsideEachRow) {
  const int format = GetParam();
  // Width 1 is nothing but an unpaired pixel, 3 adds one after a full pair, and 161 leaves one
  // after ten blocks of sixteen. Three rows make a spill into a neighbouring row visible in the
  // comparison.
  for (int width : {1, 3, 161}) {
    SCOPED_TRACE(width);
    Start(width, 3, format, 0);
    const Bytes frame = RandomBytes(width * 3 * 2, static_cast<uint32_t>(width));
    device_->QueueFrame(frame);
    Bytes out;
    uint32_t bytes = 0;
    const uint32_t size = width * 3 * BytesPerPixel(format);
    ASSERT_EQ(Read(out, size, &bytes), CAM_OK);  // exactly sized: an overrun shows under ASan
    EXPECT_EQ(bytes, size);
    EXPECT_TRUE(out == ReferenceConvert(frame, width, 3, format));
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, OddWidthTest, ::testing::Values(2, 4, 6),
                         [](const auto& p) { return "Format" + std::to_string(p.param); });

TEST_F(FrameTest, CompressedFrameLargerThanTheStreamRepeatsThePreviousPicture) {
  Start(64, 48, 2, 1);
  const Bytes small = EncodePicture(64, 48, 1);
  device_->QueueFrame(small);
  Bytes first;
  ASSERT_EQ(Read(first, 64 * 48 * 3), CAM_OK);
  // Decoded, this picture would take 160 * 120 * 2 = 38400 bytes, while the decode buffer for 64 x
  // 48 has 6144, so the size in the headers has to be checked before decoding.
  device_->QueueFrame(EncodePicture(160, 120, 2));  // 160 x 120 fits the read buffer, not the picture
  Bytes second;
  ASSERT_EQ(Read(second, 64 * 48 * 3), CAM_OK);
  // The call still answers CAM_OK, so the caller sees a repeated picture and no error.
  EXPECT_TRUE(first == second);
}

TEST_F(FrameTest, DamagedCompressedFramesAreNotReportedAndStayInBounds) {
  Start(64, 48, 2, 1);
  const Bytes good = EncodePicture(64, 48, 9);
  device_->QueueFrame(good);
  Bytes previous;
  ASSERT_EQ(Read(previous, 64 * 48 * 3), CAM_OK);
  // Each entry stops the decoder at another stage; the last one has a start marker followed by the
  // first byte of a marker that never comes.
  const Bytes damaged[] = {
      RandomBytes(64 * 48 * 3, 11),                   // noise
      Bytes(good.begin(), good.begin() + 200),        // cut inside the headers
      Bytes(good.begin(), good.begin() + good.size() / 2),  // cut inside the scan
      Bytes(),                                        // nothing
      Bytes{0xFF, 0xD8, 0xFF},
  };
  for (const Bytes& frame : damaged) {
    SCOPED_TRACE(frame.size());
    device_->QueueFrame(frame);
    Bytes out;
    uint32_t bytes = 0;
    EXPECT_EQ(Read(out, 64 * 48 * 3, &bytes), CAM_OK);
    // The count is that of a full picture even for the empty frame. The pixels are left unchecked,
    // since a scan cut halfway may already have decoded in part.
    EXPECT_EQ(bytes, 64u * 48 * 3);
  }
}

// A camera without JPEG at the stream's size hands over the packed 4:2:2
// picture in compressed mode: exactly the decode size and not parsing as a
// JPEG, it is shown as it is; anything else that fails to parse still
// repeats the previous picture.
TEST_F(FrameTest, CompressedStreamTakesAPackedPictureOfTheDecodeSize) {
  Start(64, 48, 2, 1);
  const Bytes raw = RandomBytes(64 * 48 * 2, 21);
  device_->QueueFrame(raw);
  Bytes shown;
  ASSERT_EQ(Read(shown, 64 * 48 * 3), CAM_OK);
  // The bytes are converted like a raw frame, although the stream was started compressed.
  EXPECT_TRUE(shown == ReferenceConvert(raw, 64, 48, 2));
  const Bytes jpeg = EncodePicture(64, 48, 22);
  device_->QueueFrame(jpeg);
  ASSERT_EQ(Read(shown, 64 * 48 * 3), CAM_OK);
  EXPECT_TRUE(shown == ReferenceConvert(DecodeYuyv(jpeg), 64, 48, 2)) << "JPEG frames still decode";
  // One size two bytes short of 6144 and one two bytes over, so neither "at least" nor "at most"
  // would do as the library's test for a packed picture.
  for (const size_t size : {size_t{64 * 48 * 2 - 2}, size_t{64 * 48 * 2 + 2}}) {
    SCOPED_TRACE(size);
    device_->QueueFrame(RandomBytes(size, 23));
    Bytes out;
    ASSERT_EQ(Read(out, 64 * 48 * 3), CAM_OK);
    // shown still holds the last JPEG picture, and both wrong sizes must repeat it.
    EXPECT_TRUE(out == shown) << "not the decode size: the previous picture";
  }
}

TEST_F(FrameTest, FramesTooLargeToCountCannotBeRead) {
  device_->SetMaxSize(65535, 65535);
  // Reopened after the limit was raised, so that the new connection accepts the large sizes set by
  // Start().
  CamClose();
  Open();
  // 65535 * 65535 * 3 is 12884508675, and even two bytes a pixel give 8589672450; neither fits in
  // 32 bits. A wrapped product could look like a small buffer, so the read has to fail before
  // anything is allocated from it or written to it.
  Start(65535, 65535, 2, 1);
  device_->QueueFrame(Bytes(16, 0));
  Bytes out(16, 0xCD);
  uint32_t bytes = 0;
  EXPECT_EQ(CamReadFrame(out.data(), 16, &bytes), CAM_FAILED);
  EXPECT_TRUE(ReadSizes().empty());
  // The largest size a caller can state does not help either: the call fails without touching the
  // null buffer.
  EXPECT_EQ(CamReadFrame(nullptr, 0xFFFFFFFF, &bytes), CAM_FAILED);
}

TEST_F(FrameTest, NoBufferIsAFailure) {
  Start(64, 48, 2, 0);
  device_->QueueFrame(RandomBytes(64 * 48 * 2, 1));
  uint32_t bytes = 0;
  // The stated size is right and a frame is waiting, so the null pointer alone causes the failure,
  // and it is noticed before the driver is asked.
  EXPECT_EQ(CamReadFrame(nullptr, 64 * 48 * 3, &bytes), CAM_FAILED);
  EXPECT_TRUE(ReadSizes().empty());
}

}  // namespace
}  // namespace camera_test
