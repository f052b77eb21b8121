/*
 * Finds a suitable camera and presents it as a device of the camera protocol. The provider's
 * Interfaces searches and returns a path; Open probes that path again, and builds a V4l2Head that
 * owns the descriptor until it is destroyed. The head passes commands to the mapper and frame
 * reads to the stream, both working on the same descriptor. Kept settings are shared between
 * provider and head under the camera's identity, so they outlive a head and are there when the
 * camera is plugged in again.
 */
#include "v4l2/v4l2_camera.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/camera_abilities.h"
#include "platform/clock.h"
#include "protocol/protocol_device.h"

namespace v4l2 {
namespace {

constexpr int kWantedWidth = 640, kWantedHeight = 480;
// A frame read never waits much longer than a frame at 20 per second, so a
// camera that stops costs the window's 25 ms tick little.
constexpr int kFrameWaitMs = 50;

// A driver text that fills its array may lack a final zero, so the search for the end stops at the
// array's size.
std::string Text(const uint8_t* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), size));
}

// One unit per byte, without decoding. Only ASCII survives the way back: Narrow returns an empty
// string for anything else, and Open refuses an empty path.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c > 0x7F) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// `suitable` stays false until every check in ProbeDevice has passed; the texts may be filled in
// even when it is false.
struct Probe {
  bool suitable = false;
  std::string card, driver, bus;
  int maxWidth = 0, maxHeight = 0;
  // What the camera's stored settings are kept under.
  std::string Identity() const { return card + "@" + bus; }
};

// Capture and streaming, and MJPEG at 640 x 480 among its frame sizes.
Probe ProbeDevice(Io& io, int fd) {
  Probe p;
  v4l2_capability cap{};
  if (io.Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return p;
  // `capabilities` describes the whole device, `device_caps` the opened node alone. One camera can
  // have several nodes, and those without capture must not pass on the strength of their sibling.
  const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return p;
  p.card = Text(cap.card, sizeof cap.card);
  p.driver = Text(cap.driver, sizeof cap.driver);
  p.bus = Text(cap.bus_info, sizeof cap.bus_info);
  bool mjpeg = false;
  for (uint32_t i = 0; i < 64 && !mjpeg; ++i) {
    v4l2_fmtdesc f{};
    f.index = i;
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io.Ioctl(fd, VIDIOC_ENUM_FMT, &f) != 0) break;
    mjpeg = f.pixelformat == V4L2_PIX_FMT_MJPEG;
  }
  if (!mjpeg) return p;
  bool has640 = false;
  for (uint32_t i = 0; i < 256; ++i) {
    v4l2_frmsizeenum s{};
    s.index = i;
    s.pixel_format = V4L2_PIX_FMT_MJPEG;
    if (io.Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &s) != 0) break;
    if (s.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      has640 = has640 || (s.discrete.width == kWantedWidth && s.discrete.height == kWantedHeight);
      // Width and height are maximized separately, so the pair need not be a size the camera
      // offers: 1600 x 1200 and 1920 x 1080 give 1920 x 1200.
      p.maxWidth = std::max(p.maxWidth, static_cast<int>(s.discrete.width));
      p.maxHeight = std::max(p.maxHeight, static_cast<int>(s.discrete.height));
    } else {
      const auto& w = s.stepwise;
      has640 = w.min_width <= kWantedWidth && kWantedWidth <= w.max_width && w.min_height <= kWantedHeight &&
               kWantedHeight <= w.max_height;
      p.maxWidth = static_cast<int>(w.max_width);
      p.maxHeight = static_cast<int>(w.max_height);
      break;
    }
  }
  p.suitable = has640;
  return p;
}

class V4l2Head : public protocol::CameraHead {
 public:
  V4l2Head(std::shared_ptr<Io> io, int fd, Probe probe, const V4l2Config& config, std::shared_ptr<KeptValues> kept,
           std::string stablePath, bool cameBack)
      : pendingAim_(cameBack ? std::optional<KeptValues>(*kept) : std::nullopt),
        io_(std::move(io)),
        fd_(fd),
        probe_(std::move(probe)),
        log_(config.log ? config.log : [](const std::string&) {}),
        kept_(std::move(kept)),
        controls_(*io_, fd, config.trace, kept_),
        mapper_(controls_, config.opticsFor ? config.opticsFor(probe_.Identity()) : Optics{}),
        stream_(*io_, fd, log_) {
    controls_.Query();
    mapper_.PlanAxes();
    mapper_.StopAllMotion();
    platform::CameraAbilities abilities;
    abilities.pan = mapper_.HasAxis(kPan);
    abilities.tilt = mapper_.HasAxis(kTilt);
    abilities.zoom = mapper_.HasAxis(kZoom);
    abilities.stablePath = std::move(stablePath);
    platform::PublishCameraAbilities(abilities);
  }
  ~V4l2Head() override {
    // The stream has to stop while the descriptor is still open. Its own destructor runs after
    // this body, finds nothing streaming or mapped, and so makes no call on the closed descriptor.
    stream_.Stop();
    // A station that ends mid-motion must not leave the next one a moving camera.
    mapper_.StopAllMotion();
    io_->Close(fd_);
    platform::ClearCameraAbilities();
  }

  std::vector<uint8_t> Info() override {
    std::vector<uint8_t> info(protocol::kInfoSize, 0);
    auto put16 = [&info](size_t at, uint16_t v) {
      info[at] = static_cast<uint8_t>(v);
      info[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto putText = [&info](size_t at, const std::string& text) {
      // Characters take two bytes, the high one left zero. The limit of 255 ends a text begun at
      // 518 by byte 1027, so a zero character still precedes the next field at 1030.
      for (size_t i = 0; i < text.size() && i < 255; ++i) info[at + 2 * i] = static_cast<uint8_t>(text[i]);
    };
    put16(2, static_cast<uint16_t>(mapper_.ModelCode()));
    putText(4, probe_.card);
    putText(518, probe_.driver);
    putText(1030, probe_.bus);
    return info;
  }
  int MaxWidth() override { return probe_.maxWidth; }
  int MaxHeight() override { return probe_.maxHeight; }
  // The flag is set in ReadFrame alone, so a lost camera is noticed by reading frames and stays
  // lost for this head.
  bool Present(int64_t) override { return !gone_; }
  void Advance(int64_t nowMs) override { mapper_.Advance(nowMs); }

  bool StartStreaming(const protocol::StreamSetup& setup, protocol::Registers&, int64_t) override {
    if (!stream_.Start(setup.compressed, setup.width, setup.height)) return false;
    // Whatever another program changed meanwhile is set back.
    controls_.Restore(*kept_, false);
    return true;
  }
  void StopStreaming() override { stream_.Stop(); }
  void RunCommand(uint16_t command, protocol::Registers& regs, int64_t nowMs) override {
    mapper_.Run(command, regs, nowMs);
  }
  bool ReadFrame(protocol::Registers&, std::unique_lock<std::mutex>&, std::vector<uint8_t>& frame) override {
    // A camera that came back gets its aim once the station's start-up
    // settings are through: those restore the zoom stored at the last close.
    if (pendingAim_) {
      // Applied once per head, before its first frame is read. The values are the head's own copy
      // from construction, not the shared record as it is now.
      controls_.Restore(*pendingAim_, true);
      pendingAim_.reset();
    }
    switch (stream_.Read(frame, kFrameWaitMs)) {
      case MmapStream::Result::kFrame: return true;
      case MmapStream::Result::kGone:
        gone_ = true;
        log_("the camera is gone (" + probe_.card + ")");
        return false;
      // A timeout or a dropped frame yields no picture but does not count as the camera leaving.
      default: return false;
    }
  }

 private:
  // Members are initialized in this order, whatever the constructor's list says. pendingAim_ must
  // stay ahead of kept_, because it reads the `kept` argument that kept_ then moves from. io_,
  // probe_, log_ and kept_ must precede the three members built from them, and controls_ must
  // precede mapper_.
  std::optional<KeptValues> pendingAim_;  // the aim the camera had before it went away
  std::shared_ptr<Io> io_;
  int fd_;
  Probe probe_;
  LogFn log_;
  std::shared_ptr<KeptValues> kept_;
  Controls controls_;
  CommandMapper mapper_;
  MmapStream stream_;
  bool gone_ = false;
};

class V4l2Provider : public platform::DeviceProvider {
 public:
  explicit V4l2Provider(V4l2Config config) : config_(std::move(config)) {
    if (!config_.io) config_.io = SystemIo();
  }
  std::vector<std::u16string> Interfaces(const platform::Guid& cls) override {
    if (!(cls == protocol::kCameraGuid)) return {};
    // The desk's own camera first, wherever it is this boot; else the first.
    std::optional<Found> found;
    const std::string preferred = platform::PreferredCamera();
    // A device named in the configuration goes before the remembered one. If the remembered camera
    // is not found, the second search runs with an empty name and takes the first suitable node.
    if (config_.device.empty() && !preferred.empty()) found = FindCamera(*config_.io, preferred);
    if (!found) found = FindCamera(*config_.io, config_.device);
    if (!found) return {};
    return {Wide(found->path)};
  }
  std::unique_ptr<platform::Device> Open(const std::u16string& path16) override {
    const std::string path = Narrow(path16);
    if (path.empty()) return nullptr;
    const int fd = config_.io->Open(path);
    if (fd < 0) return nullptr;
    Probe probe = ProbeDevice(*config_.io, fd);
    if (!probe.suitable) {
      // No head owns the descriptor yet, so it is closed here.
      config_.io->Close(fd);
      return nullptr;
    }
    // The same camera again (a replug): the station's values are set again.
    std::shared_ptr<KeptValues>& kept = kept_[probe.Identity()];
    // Looking up an unknown identity creates an empty entry, so a null pointer means the first
    // time this camera is opened. This must be read before the next line fills the entry.
    const bool cameBack = kept != nullptr;
    if (!kept) kept = std::make_shared<KeptValues>();
    // Worked out before the head is built, since `probe` is moved into it and its identity is then
    // no longer there to read.
    const std::string stable = StablePath(*config_.io, path, probe.Identity());
    auto head = std::make_unique<V4l2Head>(config_.io, fd, std::move(probe), config_, kept, stable, cameBack);
    // The camera makes its own JPEG: the quantization register is kept, not used.
    auto device = std::make_shared<protocol::ProtocolDevice>(std::move(head), std::array<uint16_t, 128>{});
    return protocol::OpenHandle(std::move(device));
  }

 private:
  V4l2Config config_;
  std::map<std::string, std::shared_ptr<KeptValues>> kept_;
};

}  // namespace

std::string StablePath(Io& io, const std::string& node, const std::string& identity) {
  // Matches either way round: `node` may be the link itself or the device it leads to. The first
  // match in the list wins.
  for (const auto& [link, target] : io.StableLinks()) {
    if (link == node || target == node) return link;
  }
  return identity;
}

std::optional<Found> FindCamera(Io& io, const std::string& device) {
  const bool byPath = !device.empty() && device.front() == '/';
  // A leading slash makes the name a path and the sole candidate; anything else is compared with
  // every node in turn. A path that is no known link is tried as given.
  std::vector<std::string> candidates = byPath ? std::vector<std::string>{device} : io.DeviceNodes();
  if (byPath) {
    // A stable name leads to its node, whichever number it has this boot.
    for (const auto& [link, target] : io.StableLinks()) {
      if (link == device) candidates = {target};
    }
  }
  auto lower = [](std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
  };
  for (const std::string& path : candidates) {
    const int fd = io.Open(path);
    // A node that cannot be opened is passed over, so one of them does not end the search.
    if (fd < 0) continue;
    const Probe p = ProbeDevice(io, fd);
    io.Close(fd);
    if (!p.suitable) continue;
    // By name: the card and bus the station remembers, or a part of the card's name.
    if (!device.empty() && !byPath && device != p.Identity() &&
        lower(p.card).find(lower(device)) == std::string::npos) {
      continue;
    }
    // `path` is the node a link led to, not the link that was asked for; the link is kept in
    // stablePath.
    return Found{path, p.Identity(), p.maxWidth, p.maxHeight, StablePath(io, path, p.Identity())};
  }
  return std::nullopt;
}

std::shared_ptr<platform::DeviceProvider> MakeV4l2Provider(V4l2Config config) {
  return std::make_shared<V4l2Provider>(std::move(config));
}

}  // namespace v4l2
