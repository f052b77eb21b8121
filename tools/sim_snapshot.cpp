// Writes PNG pictures of the simulated camera as the station sees them: the
// wide shot, two zoomed shots and a flash frame, each read through the camera
// link. Usage: sim_snapshot [output-folder] [model-code]
//
// The PNGs are written without compression (stored deflate blocks), which
// keeps this tool free of any library beyond the project's own.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "sim/sim_camera.h"

namespace {

// The stream set-up in main spells out the same 640 and 480. The two must change together, because
// ReadPicture sizes its buffers and finds its rows by these.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// CRC-32 as PNG uses it, with a table built on the first call. The value is inverted on entry and
// on return, so an earlier result can be passed in as crc to continue over more data.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, the order PNG and the zlib checksum need: 640 becomes 00 00 02 80.
void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers the type and the data. Exactly four
// characters of type are read.
void Chunk(std::vector<uint8_t>* png, const char* type, const std::vector<uint8_t>& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png->insert(png->end(), body.begin(), body.end());
  Put32(png, Crc(body.data(), body.size()));
}

// rgb: top row first, 3 bytes per pixel.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int w, int h) {
  // Each row gets a filter byte in front, so 640 x 480 gives 480 x 1921 = 922080 bytes. rgb must
  // hold at least w x h x 3 bytes.
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * w * 3,
               rgb.begin() + static_cast<long>(y + 1) * w * 3);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // Adler-32 over the rows with their filter bytes, but not over the block headers added below.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds its length in 16 bits, hence at most 65535 bytes. 922080 bytes make 14
  // full blocks and a last one of 4590, which alone carries the end mark 1. The length goes in low
  // byte first, followed by its complement.
  for (size_t pos = 0; pos < raw.size();) {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
  }
  Put32(&z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(&header, static_cast<uint32_t>(w));
  Put32(&header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  Chunk(&png, "IHDR", header);
  Chunk(&png, "IDAT", z);
  Chunk(&png, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose comes first in the condition so the file is closed even after a short write, and an
  // error on closing counts as a failure too.
  return std::fclose(f) == 0 && ok;
}

// One frame through the link, turned from bottom-up BGR into top-down RGB.
std::vector<uint8_t> ReadPicture() {
  std::vector<uint8_t> bgr(kWidth * kHeight * 3), rgb(bgr.size());
  uint32_t bytes = 0;
  if (CamReadFrame(bgr.data(), static_cast<uint32_t>(bgr.size()), &bytes) != CAM_OK) {
    std::fprintf(stderr, "sim_snapshot: frame read failed\n");
    std::exit(1);
  }
  for (int y = 0; y < kHeight; ++y) {
    // Row 0 of the result comes from row 479 of the frame, the last one in memory.
    const uint8_t* s = bgr.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 3;
    uint8_t* d = rgb.data() + static_cast<size_t>(y) * kWidth * 3;
    for (int x = 0; x < kWidth; ++x) {
      d[3 * x] = s[3 * x + 2];
      d[3 * x + 1] = s[3 * x + 1];
      d[3 * x + 2] = s[3 * x];
    }
  }
  return rgb;
}

void Command(int code) { CamSetProperty(PROP_COMMAND, code, 4); }

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  sim::SimCameraConfig config;
  if (argc > 2) config.modelCode = std::atoi(argv[2]);
  // The virtual clock is in place before the provider is made and the camera opened, so the camera
  // never starts on another clock.
  platform::ScopedClock clock(std::make_shared<platform::VirtualClock>());
  platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
  if (CamOpen() != CAM_OK) {
    std::fprintf(stderr, "sim_snapshot: the simulated camera did not open\n");
    return 1;
  }
  // The station's stream set-up.
  const int setup[][2] = {{PROP_REG23, 1}, {PROP_IMAGE_WIDTH, 640}, {PROP_IMAGE_HEIGHT, 480},
                          {PROP_WINDOW_WIDTH, 640}, {PROP_WINDOW_HEIGHT, 480}, {PROP_OUTPUT_FORMAT, 2},
                          {PROP_COMPRESSED, 1}, {PROP_QUALITY, 75}, {PROP_STREAMING, 1}};
  // Streaming is the last entry, after everything that describes the stream. Results are not
  // looked at here; a stream that did not start shows up when ReadPicture fails and ends the
  // program.
  for (const auto& [property, value] : setup) CamSetProperty(property, value, 4);

  int status = 0;
  for (int zoom : {0, 5000, 12000}) {
    // The position must be set before command 157, which moves the zoom to it; the wait then gives
    // the movement time to finish.
    CamSetProperty(PROP_COMMAND_ARG, zoom, 4);
    Command(157);
    platform::Sleep(5000);
    const std::string path = folder + "/sim_zoom_" + std::to_string(zoom) + ".png";
    // A picture that cannot be written only sets the exit status, and the remaining ones are still
    // made.
    if (!WritePng(path, ReadPicture(), kWidth, kHeight)) status = 1;
    std::printf("%s\n", path.c_str());
  }
  // Returns to the widest zoom, so the flash picture does not inherit 12000 from the loop.
  CamSetProperty(PROP_COMMAND_ARG, 0, 4);
  Command(157);
  platform::Sleep(5000);
  // A flash shot as the capture takes it: level, raw frames, flash, one frame.
  CamSetProperty(PROP_STREAMING, 0, 4);
  Command(100 + 17);
  CamSetProperty(PROP_COMPRESSED, 0, 4);
  // Given while the stream is off; the frame is read 300 + 200 = 500 ms later on the clock.
  Command(140);
  platform::Sleep(300);
  CamSetProperty(PROP_STREAMING, 1, 4);
  platform::Sleep(200);
  const std::string flash = folder + "/sim_flash.png";
  if (!WritePng(flash, ReadPicture(), kWidth, kHeight)) status = 1;
  std::printf("%s\n", flash.c_str());
  CamClose();
  platform::SetDeviceProvider(nullptr);
  return status;
}
