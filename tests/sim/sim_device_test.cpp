// The simulated camera at the driver port: enumeration, the information
// block, the register request format, and the shape of its JPEG frames.
#include <turbojpeg.h>

#include <array>
#include <cstring>
#include <string>

#include "tests/sim/sim_test_util.h"

namespace sim_test {
namespace {

// Drives the simulated camera at the level of its device interface: Control carries register and
// table requests and fetches the information block, and Read delivers frames. The fixture packs
// and unpacks the request bytes, and the tests check what the camera answers and what it refuses.
// Make has to run before the register and frame helpers, because it opens the device they use. A
// frame comes only after the image size is written and register 6 is set to 1.
constexpr uint32_t kControl = 0x22E000;
constexpr uint32_t kInfo = 0x22E004;

// Packs four 16-bit words with the low byte first. Direction 1 goes with request 0x60 for a write
// and 0 with 0x61 for a read. Header(1, 0x60, 5, 9) gives 01 00 60 00 05 00 09 00.
std::array<uint8_t, 8> Header(uint16_t direction, uint16_t request, uint16_t value, uint16_t reg) {
  return {static_cast<uint8_t>(direction), static_cast<uint8_t>(direction >> 8),
          static_cast<uint8_t>(request),   static_cast<uint8_t>(request >> 8),
          static_cast<uint8_t>(value),     static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(reg),       static_cast<uint8_t>(reg >> 8)};
}

class SimDeviceTest : public ::testing::Test {
 protected:
  // Can be called again in one test: it replaces the provider and the device, so the new camera
  // starts from its own configuration.
  void Make(const sim::SimCameraConfig& config = {}) {
    provider_ = sim::MakeSimCameraProvider(config);
    device_ = provider_->Open(sim::kSimCameraPath);
    ASSERT_NE(device_, nullptr);
  }
  bool WriteReg(uint16_t reg, uint16_t value) {
    const auto h = Header(1, 0x60, value, reg);
    uint32_t returned = 99;
    return device_->Control(kControl, h.data(), 8, nullptr, 0, &returned);
  }
  // Empty when the request fails or does not return exactly two bytes. An empty optional equals no
  // number, so a failed read also fails a comparison with the expected value.
  std::optional<uint16_t> ReadReg(uint16_t reg) {
    const auto h = Header(0, 0x61, 0, reg);
    uint8_t out[2] = {};
    uint32_t returned = 0;
    if (!device_->Control(kControl, h.data(), 8, out, 2, &returned) || returned != 2) return std::nullopt;
    return static_cast<uint16_t>(out[0] | out[1] << 8);
  }
  // The table follows the header in the same input buffer, and the header's value word stays 0.
  bool WriteTable(uint16_t reg, const std::vector<uint8_t>& table) {
    std::vector<uint8_t> in(8 + table.size());
    const auto h = Header(1, 0x60, 0, reg);
    std::memcpy(in.data(), h.data(), 8);
    std::memcpy(in.data() + 8, table.data(), table.size());
    return device_->Control(kControl, in.data(), static_cast<uint32_t>(in.size()), nullptr, 0, nullptr);
  }
  std::vector<uint8_t> ReadRawFrame() {
    std::vector<uint8_t> buffer(kBgrSize);
    uint32_t read = 0;
    EXPECT_TRUE(device_->Read(buffer.data(), kBgrSize, &read));
    // Cut to the bytes delivered, so the size of the result is the size of the frame.
    buffer.resize(read);
    return buffer;
  }
  void StartJpeg() {
    // Register 10 chooses the format, 16 for JPEG here and 0 for the packed frames of a later
    // test. Register 6 starts the stream and goes last, once the sizes are in place.
    for (auto [reg, value] : {std::pair{29, 640}, {30, 480}, {27, 640}, {28, 480}, {10, 16}, {6, 1}}) {
      ASSERT_TRUE(WriteReg(static_cast<uint16_t>(reg), static_cast<uint16_t>(value)));
    }
  }

  // Members are built in this order and destroyed in reverse. scoped_ needs clock_, and the device
  // and provider are gone before the virtual clock is taken away.
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  platform::ScopedClock scoped_{clock_};
  std::shared_ptr<platform::DeviceProvider> provider_;
  std::unique_ptr<platform::Device> device_;
};

TEST_F(SimDeviceTest, PresentsOneInterfaceOfTheCameraGuidOnly) {
  Make();
  EXPECT_EQ(provider_->Interfaces(kCameraInterfaceGuid), std::vector<std::u16string>{sim::kSimCameraPath});
  platform::Guid other = kCameraInterfaceGuid;
  // Changes a single bit of the last byte, so a comparison of only part of the GUID would be
  // caught.
  other.data4[7] ^= 1;
  EXPECT_TRUE(provider_->Interfaces(other).empty());
  EXPECT_EQ(provider_->Open(u"\\\\?\\other"), nullptr);
}

TEST_F(SimDeviceTest, AbsentCameraPresentsNothing) {
  sim::SimCameraConfig config;
  config.present = false;
  // Goes round Make, which asserts that the device opens.
  provider_ = sim::MakeSimCameraProvider(config);
  EXPECT_TRUE(provider_->Interfaces(kCameraInterfaceGuid).empty());
  EXPECT_EQ(provider_->Open(sim::kSimCameraPath), nullptr);
}

TEST_F(SimDeviceTest, InformationBlockNamesTheModelFirmwareAndSerial) {
  sim::SimCameraConfig config;
  config.modelCode = 13;
  Make(config);
  // Filled with 0xEE so that zeros found later were written by the camera. The size is three
  // 16-bit words and three texts of 512 bytes: the texts start at 4, 518 and 1030, and 1030 + 512
  // is 1542.
  std::vector<uint8_t> block(1542, 0xEE);
  uint32_t returned = 0;
  ASSERT_TRUE(device_->Control(kInfo, nullptr, 0, block.data(), 1542, &returned));
  EXPECT_EQ(returned, 1542u);
  auto word = [&](size_t at) { return block[at] | block[at + 1] << 8; };
  auto text = [&](size_t at) {
    std::string s;
    // Reads 16-bit characters up to the first zero word and keeps their low bytes, so a text
    // without its end would run on past its field.
    for (size_t i = at; word(i) != 0; i += 2) s.push_back(static_cast<char>(word(i)));
    return s;
  };
  EXPECT_EQ(word(2), 13);
  EXPECT_NE(word(0), 0);
  EXPECT_NE(word(516), 0);
  EXPECT_NE(text(4).find("Pantilt Mk2"), std::string::npos) << text(4);
  EXPECT_NE(text(518).find("Firmware"), std::string::npos) << text(518);
  EXPECT_EQ(text(1030).rfind("SIM-", 0), 0u) << text(1030);
  // Texts are NUL-terminated inside their 512 bytes.
  EXPECT_EQ(word(4 + 510), 0);
  EXPECT_EQ(word(1030 + 510), 0);
  // A buffer too small for the block is refused.
  EXPECT_FALSE(device_->Control(kInfo, nullptr, 0, block.data(), 1000, &returned));
}

TEST_F(SimDeviceTest, SerialNumberFollowsTheSeed) {
  auto serial = [&](uint64_t seed) {
    sim::SimCameraConfig config;
    config.seed = seed;
    Make(config);
    std::vector<uint8_t> block(1542);
    uint32_t returned = 0;
    EXPECT_TRUE(device_->Control(kInfo, nullptr, 0, block.data(), 1542, &returned));
    return std::vector<uint8_t>(block.begin() + 1030, block.end());
  };
  // Each call makes a new camera, so equal serials can only come from the seed.
  EXPECT_EQ(serial(7), serial(7));
  EXPECT_NE(serial(7), serial(8));
}

TEST_F(SimDeviceTest, RegistersAreStorageReadBackAsWritten) {
  Make();
  // Leaves out registers that do not act as plain storage: 33 and 34 are fixed, and 13 and 25 take
  // tables.
  for (uint16_t reg : {1, 2, 5, 9, 15, 17, 21, 23, 31, 35, 37, 42, 46, 48}) {
    SCOPED_TRACE(reg);
    // Gives each register its own value with two different bytes, such as 0xA509 for register 9,
    // so swapped bytes or mixed-up registers show.
    ASSERT_TRUE(WriteReg(reg, static_cast<uint16_t>(0xA500 + reg)));
    EXPECT_EQ(ReadReg(reg), 0xA500 + reg);
  }
}

struct MaxSizeCase {
  int width, height;
};
class SimMaxSizeTest : public SimDeviceTest, public ::testing::WithParamInterface<MaxSizeCase> {};

TEST_P(SimMaxSizeTest, MaximumSizeRegistersAreFixed) {
  sim::SimCameraConfig config;
  config.maxWidth = GetParam().width;
  config.maxHeight = GetParam().height;
  Make(config);
  EXPECT_EQ(ReadReg(33), GetParam().width);
  EXPECT_EQ(ReadReg(34), GetParam().height);
  // The refused write must also leave the value alone, which the next read checks.
  EXPECT_FALSE(WriteReg(33, 100));
  EXPECT_EQ(ReadReg(33), GetParam().width);
}
INSTANTIATE_TEST_SUITE_P(Sizes, SimMaxSizeTest, ::testing::Values(MaxSizeCase{640, 480}, MaxSizeCase{1280, 960}));

struct BadRequest {
  const char* name;
  std::vector<uint8_t> input;
  uint32_t outSize;
};

TEST_F(SimDeviceTest, MalformedRequestsFail) {
  Make();
  auto bytes = [](std::array<uint8_t, 8> h) { return std::vector<uint8_t>(h.begin(), h.end()); };
  std::vector<uint8_t> longWrite = bytes(Header(1, 0x60, 5, 9));
  // Adds four bytes of payload to a request that would be valid without them.
  longWrite.resize(12);
  std::vector<uint8_t> shortTable = bytes(Header(1, 0x60, 0, 25));
  // Half of the 256 bytes that register 25 takes in the JPEG test.
  shortTable.resize(8 + 128);
  // Each row departs from a good request in one point, so its refusal tests that point alone.
  // Register 512 is the first past the range; 511 is used with success in the next test.
  const BadRequest cases[] = {
      {"short header", {1, 0, 0x60, 0, 5, 0, 9}, 0},
      {"write with read code", bytes(Header(1, 0x61, 5, 9)), 0},
      {"read with write code", bytes(Header(0, 0x60, 0, 9)), 2},
      {"unknown direction", bytes(Header(2, 0x60, 5, 9)), 0},
      {"read into one byte", bytes(Header(0, 0x61, 0, 9)), 1},
      {"register past 511", bytes(Header(1, 0x60, 5, 512)), 0},
      {"payload on a plain register", longWrite, 0},
      {"table without payload", bytes(Header(1, 0x60, 0, 13)), 0},
      {"table of the wrong size", shortTable, 0},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t out[4] = {};
    uint32_t returned = 0;
    EXPECT_FALSE(device_->Control(kControl, c.input.data(), static_cast<uint32_t>(c.input.size()), out,
                                  c.outSize, &returned));
  }
  const auto h = Header(1, 0x60, 5, 9);
  // The request itself is good and only the control code is unknown.
  EXPECT_FALSE(device_->Control(0x22E008, h.data(), 8, nullptr, 0, nullptr));
  // The refused writes to register 9 carry the value 5, so reading 0 shows that none of them got
  // through.
  EXPECT_EQ(ReadReg(9), 0) << "a refused write changes nothing";
}

TEST_F(SimDeviceTest, ExtendedRegistersKeepWhatWasWritten) {
  Make();
  ASSERT_TRUE(WriteReg(300, 0x1234));
  const auto read = Header(0, 0x61, 0, 300);
  uint8_t out[8] = {};
  uint32_t returned = 0;
  ASSERT_TRUE(device_->Control(kControl, read.data(), 8, out, 8, &returned));
  // The buffer has room for 8 bytes, but only the two that were stored come back.
  EXPECT_EQ(returned, 2u);
  EXPECT_EQ(out[0], 0x34);
  EXPECT_EQ(out[1], 0x12);

  std::vector<uint8_t> in(8 + 6);
  const auto h = Header(1, 0x60, 0, 511);
  std::memcpy(in.data(), h.data(), 8);
  for (int i = 0; i < 6; ++i) in[8 + i] = static_cast<uint8_t>(10 + i);
  ASSERT_TRUE(device_->Control(kControl, in.data(), 14, nullptr, 0, nullptr));
  const auto read511 = Header(0, 0x61, 0, 511);
  // Cleared so that bytes left from the read of register 300 cannot pass for new ones.
  std::memset(out, 0, sizeof out);
  ASSERT_TRUE(device_->Control(kControl, read511.data(), 8, out, 4, &returned));
  EXPECT_EQ(returned, 4u) << "no more than the caller's buffer";
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{10, 11, 12, 13}));
}

TEST_F(SimDeviceTest, ReadWhileNotStreamingFails) {
  Make();
  std::vector<uint8_t> buffer(kBgrSize);
  uint32_t read = 0;
  EXPECT_FALSE(device_->Read(buffer.data(), kBgrSize, &read));
  StartJpeg();
  EXPECT_TRUE(device_->Read(buffer.data(), kBgrSize, &read));
  // Stopping needs only register 6; the sizes written before stay as they are.
  ASSERT_TRUE(WriteReg(6, 0));
  EXPECT_FALSE(device_->Read(buffer.data(), kBgrSize, &read));
}

TEST_F(SimDeviceTest, StreamWithoutImageSizeDeliversNothing) {
  Make();
  // The same start as StartJpeg but without the four size registers.
  ASSERT_TRUE(WriteReg(10, 16));
  ASSERT_TRUE(WriteReg(6, 1));
  std::vector<uint8_t> buffer(kBgrSize);
  uint32_t read = 0;
  EXPECT_FALSE(device_->Read(buffer.data(), kBgrSize, &read));
}

// Walks the markers of a frame up to the start of scan.
struct JpegShape {
  bool soi = false, jfif = false, dht = false, dri = false, baseline = false;
  int width = 0, height = 0;
  std::vector<std::pair<int, int>> sampling;  // per component
  std::vector<uint16_t> quant[4];             // zigzag order as stored
  bool eoi = false;
};

// Steps from one marker segment to the next. The two length bytes come high byte first and count
// themselves but not the marker, so the next segment is 2 + length further on. The walk ends at
// the start of scan, because the picture data after it is not divided into segments; the end
// marker is therefore looked for in the last two bytes.
JpegShape Walk(const std::vector<uint8_t>& f) {
  JpegShape s;
  s.soi = f.size() > 2 && f[0] == 0xFF && f[1] == 0xD8;
  s.eoi = f.size() > 2 && f[f.size() - 2] == 0xFF && f[f.size() - 1] == 0xD9;
  size_t p = 2;
  while (p + 4 <= f.size() && f[p] == 0xFF) {
    const int marker = f[p + 1];
    const size_t length = static_cast<size_t>(f[p + 2] << 8 | f[p + 3]);
    const uint8_t* d = f.data() + p + 4;
    if (marker == 0xE0 && length >= 7 && std::memcmp(d, "JFIF", 5) == 0) s.jfif = true;
    if (marker == 0xC4) s.dht = true;
    if (marker == 0xDD) s.dri = true;
    if (marker == 0xC0) {
      s.baseline = d[0] == 8;
      s.height = d[1] << 8 | d[2];
      s.width = d[3] << 8 | d[4];
      // Each component takes three bytes, and the middle one packs both sampling factors: 0x21
      // gives {2, 1}, horizontal first.
      for (int c = 0; c < d[5]; ++c) s.sampling.push_back({d[7 + 3 * c] >> 4, d[7 + 3 * c] & 15});
    }
    if (marker == 0xDB) {
      // A segment may hold several tables of 65 bytes, one for the number and 64 for the entries.
      // Two tables make a length of 132, and taking off the 2 length bytes leaves 130.
      for (size_t q = 0; q + 65 <= length - 2; q += 65) {
        const int id = d[q] & 15;
        s.quant[id].assign(d + q + 1, d + q + 65);
      }
    }
    if (marker == 0xDA) break;
    p += 2 + length;
  }
  return s;
}

TEST_F(SimDeviceTest, JpegFramesHaveTheCamerasShapeAndTheWrittenTables) {
  Make();
  // Distinct entries (1..128) so that any reordering shows.
  std::vector<uint8_t> table(256);
  // The entries are 16-bit with the low byte first, so only even positions are set. Entry 0 is 1,
  // and entry 64, the first of the second table, is 65.
  for (int i = 0; i < 128; ++i) table[2 * i] = static_cast<uint8_t>(i + 1);
  ASSERT_TRUE(WriteTable(25, table));
  StartJpeg();
  const std::vector<uint8_t> frame = ReadRawFrame();
  const JpegShape shape = Walk(frame);
  EXPECT_TRUE(shape.soi);
  EXPECT_TRUE(shape.eoi);
  EXPECT_TRUE(shape.jfif);
  EXPECT_FALSE(shape.dht);
  EXPECT_FALSE(shape.dri);
  EXPECT_TRUE(shape.baseline);
  EXPECT_EQ(shape.width, 640);
  EXPECT_EQ(shape.height, 480);
  // The first component has twice the horizontal samples of the other two and the same vertical
  // ones, which is 4:2:2.
  EXPECT_EQ(shape.sampling, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}, {1, 1}}));
  for (int t = 0; t < 2; ++t) {
    ASSERT_EQ(shape.quant[t].size(), 64u);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(shape.quant[t][k], t * 64 + k + 1) << "table " << t << " entry " << k;
  }
}

TEST_F(SimDeviceTest, JpegFramesDecodeWithAStandardDecoder) {
  Make();
  StartJpeg();
  const std::vector<uint8_t> frame = ReadRawFrame();
  tjhandle tj = tjInitDecompress();
  int w = 0, h = 0, subsampling = -1, colourspace = -1;
  ASSERT_EQ(tjDecompressHeader3(tj, frame.data(), static_cast<unsigned long>(frame.size()), &w, &h,
                                &subsampling, &colourspace),
            0);
  EXPECT_EQ(subsampling, TJSAMP_422);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  // The frames carry no Huffman tables, so this passes only if the decoder falls back on the
  // standard ones. A pitch of 0 means rows without padding, which matches the w * h * 3 buffer.
  EXPECT_EQ(tjDecompress2(tj, frame.data(), static_cast<unsigned long>(frame.size()), rgb.data(), w, 0,
                          h, TJPF_RGB, 0),
            0)
      << tjGetErrorStr2(tj);
  tjDestroy(tj);
}

TEST_F(SimDeviceTest, RawFramesArePacked422) {
  Make();
  for (auto [reg, value] : {std::pair{29, 320}, {30, 240}, {27, 320}, {28, 240}, {10, 0}, {6, 1}}) {
    ASSERT_TRUE(WriteReg(static_cast<uint16_t>(reg), static_cast<uint16_t>(value)));
  }
  const std::vector<uint8_t> frame = ReadRawFrame();
  // Two bytes per pixel, 153600 in all, with no header in front.
  EXPECT_EQ(frame.size(), 320u * 240 * 2);
}

TEST_F(SimDeviceTest, ShortBufferGetsTheFramesStart) {
  Make();
  StartJpeg();
  std::vector<uint8_t> buffer(1000);
  uint32_t read = 0;
  // A buffer shorter than the frame is no error: the read succeeds and fills it completely.
  ASSERT_TRUE(device_->Read(buffer.data(), 1000, &read));
  EXPECT_EQ(read, 1000u);
  EXPECT_EQ(buffer[0], 0xFF);
  EXPECT_EQ(buffer[1], 0xD8);
}

TEST_F(SimDeviceTest, SameSeedSameFrames) {
  auto frames = [&](uint64_t seed) {
    sim::SimCameraConfig config;
    config.seed = seed;
    Make(config);
    StartJpeg();
    // Takes two frames in a row, so the seed has to fix how the picture goes on and not just how
    // it starts.
    std::vector<uint8_t> a = ReadRawFrame();
    std::vector<uint8_t> b = ReadRawFrame();
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const auto first = frames(3);
  EXPECT_EQ(first, frames(3));
  EXPECT_NE(first, frames(4));
}

}  // namespace
}  // namespace sim_test
