// The second file that sees dlib (with face_finder.cpp); the same caution
// about ENABLE_ASSERTS holds here.
#include "face/landmark_model.h"

#include <dlib/image_processing/shape_predictor.h>
#include <dlib/serialize.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace face {

namespace {

// The model file, read through a buffer that gives out (and so makes the
// reader throw) once `cancel` turns true: the 100 MB take over a second.
class CancellableFile : public std::streambuf {
 public:
  CancellableFile(const std::string& path, const std::atomic<bool>* cancel) : cancel_(cancel) {
    file_.open(path, std::ios::binary);
  }
  bool Open() const { return file_.is_open(); }
  bool Cancelled() const { return cancel_ && cancel_->load(); }

 protected:
  int_type underflow() override {
    if (Cancelled()) return traits_type::eof();
    file_.read(buffer_, sizeof buffer_);
    const std::streamsize n = file_.gcount();
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::ifstream file_;
  const std::atomic<bool>* cancel_;
  char buffer_[1 << 16];
};

}  // namespace

struct LandmarkModel::Predictor {
  dlib::shape_predictor model;
};

LandmarkModel::LandmarkModel() : predictor_(std::make_unique<Predictor>()) {}
LandmarkModel::~LandmarkModel() = default;

std::unique_ptr<LandmarkModel> LandmarkModel::Load(const std::string& path, std::string* why, std::string* detail,
                                                   const std::atomic<bool>* cancel) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<LandmarkModel> {
    if (why) *why = "no landmark model at " + path;
    if (detail) *detail = what;
    return nullptr;
  };
  auto file = std::make_unique<CancellableFile>(path, cancel);
  if (!file->Open()) return fail("cannot open the file");
  std::istream in(file.get());
  std::unique_ptr<LandmarkModel> m(new LandmarkModel());
  try {
    dlib::deserialize(m->predictor_->model, in);
  } catch (const std::exception& e) {
    return fail(file->Cancelled() ? std::string("cancelled") : std::string("cannot read it: ") + e.what());
  }
  if (file->Cancelled()) return fail("cancelled");
  if (m->predictor_->model.num_parts() != kLandmarkCount) {
    return fail("it has " + std::to_string(m->predictor_->model.num_parts()) + " points, not 68");
  }
  return m;
}

void LandmarkModel::Fit(const GreyPicture& picture, Face* f, int starts) const {
  f->hasLandmarks = false;
  if (picture.width <= 0 || picture.height <= 0) return;
  // The predictor reads pixels around the box only; a copy of that part
  // (with room for a box that sits too tight) keeps the call free of state.
  const double w = f->right - f->left, h = f->bottom - f->top;
  if (w < 4 || h < 4) return;
  const int x0 = std::clamp(static_cast<int>(std::floor(f->left - 0.5 * w)), 0, picture.width);
  const int y0 = std::clamp(static_cast<int>(std::floor(f->top - 0.5 * h)), 0, picture.height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(f->right + 0.5 * w)), 0, picture.width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(f->bottom + 0.5 * h)), 0, picture.height);
  if (x1 - x0 < 4 || y1 - y0 < 4) return;
  dlib::array2d<unsigned char> image(y1 - y0, x1 - x0);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* src = picture.pixels.data() + static_cast<size_t>(y) * picture.width + x0;
    std::copy(src, src + (x1 - x0), &image[y - y0][0]);
  }
  // The predictor starts from its mean face set in the box, and where it
  // ends moves with that start by a few pixels on a face with fewer cues
  // than a photograph's (dim, small, or drawn): a head's pose read from one
  // fit wandered by 4 degrees from one frame to the next. The mean of the
  // fits from starts moved by 4 % of the box's size holds within a degree
  // or two.
  constexpr double kShift = 0.04;
  struct Start {
    int x, y;
  };
  static constexpr Start kCross[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  static constexpr Start kDiagonal[] = {{-1, -1}, {1, 1}, {0, 0}};
  const int n = starts >= 4 ? 5 : std::max(starts, 1);
  std::array<Point, kLandmarkCount> sum{};
  for (int k = 0; k < n; ++k) {
    // One fit from the box itself; two or three from it moved both ways
    // along a diagonal (and the box); five from the box and each way along
    // both axes.
    const Start s = n == 1 ? Start{0, 0} : n <= 3 ? kDiagonal[k] : kCross[k];
    const double dx = s.x * kShift * w, dy = s.y * kShift * h;
    // dlib's rectangle is inclusive of its right and bottom pixels.
    const dlib::rectangle box(std::lround(f->left + dx) - x0, std::lround(f->top + dy) - y0,
                              std::lround(f->right + dx) - x0 - 1, std::lround(f->bottom + dy) - y0 - 1);
    const dlib::full_object_detection shape = predictor_->model(image, box);
    if (shape.num_parts() != kLandmarkCount) return;
    for (int i = 0; i < kLandmarkCount; ++i) {
      sum[i].x += static_cast<double>(shape.part(i).x());
      sum[i].y += static_cast<double>(shape.part(i).y());
    }
  }
  for (int i = 0; i < kLandmarkCount; ++i) {
    // Pixel centres: dlib's points are whole pixel indices.
    f->landmarks[i] = {sum[i].x / n + x0 + 0.5, sum[i].y / n + y0 + 0.5};
  }
  f->hasLandmarks = true;
}

void PlaceByLandmarks(Face* f) {
  if (!f->hasLandmarks) return;
  Point l, r;
  for (int i = 0; i < 6; ++i) {
    l.x += f->landmarks[36 + i].x / 6, l.y += f->landmarks[36 + i].y / 6;
    r.x += f->landmarks[42 + i].x / 6, r.y += f->landmarks[42 + i].y / 6;
  }
  f->eyeLine = (l.y + r.y) / 2;
  f->centreX = (l.x + r.x) / 2;
  f->chin = f->landmarks[8].y;
}

void LandmarkModel::Fit(const GreyPicture& picture, std::vector<Face>* faces, int starts) const {
  for (Face& f : *faces) Fit(picture, &f, starts);
}

namespace {

struct Shared {
  std::mutex mutex;
  std::condition_variable done;
  std::string path = kDefaultLandmarkModel;
  bool loading = false, tried = false;
  std::shared_ptr<const LandmarkModel> model;
  std::string why;
};

Shared& TheShared() {
  static Shared s;
  return s;
}

}  // namespace

void SetLandmarkModelPath(std::string path) {
  Shared& s = TheShared();
  std::lock_guard lock(s.mutex);
  if (!s.tried && !s.loading) s.path = std::move(path);
}

std::string LandmarkModelPath() {
  Shared& s = TheShared();
  std::lock_guard lock(s.mutex);
  return s.path;
}

std::shared_ptr<const LandmarkModel> SharedLandmarkModel(std::string* why, const std::atomic<bool>* cancel) {
  Shared& s = TheShared();
  std::unique_lock lock(s.mutex);
  s.done.wait(lock, [&] { return !s.loading; });
  if (!s.tried) {
    s.loading = true;
    const std::string path = s.path;
    lock.unlock();
    std::string failure, detail;
    std::shared_ptr<const LandmarkModel> model = LandmarkModel::Load(path, &failure, &detail, cancel);
    const bool cancelled = !model && cancel && cancel->load();
    if (!model && !cancelled) {
      std::fprintf(stderr, "torvane-ptz: %s (%s); the landmark checks are not measured\n", failure.c_str(),
                   detail.c_str());
    }
    lock.lock();
    if (cancelled) {
      s.loading = false;
      s.done.notify_all();
      if (why) *why = failure;
      return nullptr;
    }
    s.model = std::move(model);
    s.why = failure;
    s.tried = true;
    s.loading = false;
    s.done.notify_all();
  }
  if (why) *why = s.why;
  return s.model;
}

std::shared_ptr<const LandmarkModel> LoadedLandmarkModel() {
  Shared& s = TheShared();
  std::lock_guard lock(s.mutex);
  return s.model;
}

std::string LandmarkModelProblem() {
  Shared& s = TheShared();
  std::lock_guard lock(s.mutex);
  return s.tried ? s.why : std::string();
}

}  // namespace face
