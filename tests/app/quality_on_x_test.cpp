// The photograph's checks end to end on a private X server: the station on the
// simulated camera, framed with F or not, darkened with DARKER, captured with
// the CAPTURE button, the review's checklist read off the screen by its
// colours, then "Save" clicked and the report beside the file read back.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/station_on_x.h"

namespace {

namespace fs = std::filesystem;
using test_process::WaitUntil;

// In the order of the report; the checklist shows them so, red_eye left out
// without the flash (these scenes take no flash photograph).
const std::vector<std::string> kChecks = {"face_count",   "head_height",  "eye_line",   "centre",   "sharpness",
                                          "exposure",     "illumination", "background", "eyes_open", "mouth_closed",
                                          "expression",   "pose_yaw",     "pose_pitch", "pose_roll",
                                          "inter_eye_distance", "glasses_glare", "red_eye", "head_whole"};
const std::vector<std::string> kListed = [] {
  std::vector<std::string> listed;
  for (const std::string& c : kChecks) {
    if (c != "red_eye") listed.push_back(c);
  }
  return listed;
}();
constexpr int kChecklistWidth = 290;
constexpr int kFirstLine = 36, kLineHeight = 28, kLineLeft = 128, kLineWidth = 264;

struct Scene {
  const char* name;
  std::vector<std::string> options;
  bool frame;      // F pressed and the framing awaited before the capture
  bool darken;     // DARKER clicked until the face is dark
  const char* fails;  // the one check the scene is about; nullptr: every check passes
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

enum class Verdict { kGreen, kRed, kUnreadable };

class QualityOnX : public x_test::StationOnX, public ::testing::WithParamInterface<Scene> {
 protected:
  fs::path Jpg() const { return dir_ / "badge.jpg"; }

  // A line of the checklist by the colour of its text: the station writes a
  // passing line in green and a failing one in red.
  static Verdict LineColour(const x_test::Screenshot& shot, int left, int line) {
    int green = 0, red = 0;
    const int top = kFirstLine + line * kLineHeight;
    for (int y = top; y < top + kLineHeight && y < shot.height; ++y) {
      for (int x = left; x < left + kLineWidth && x < shot.width; ++x) {
        const uint8_t* p = shot.Pixel(x, y);
        if (p[0] > 150 && p[1] < 80 && p[2] < 80) ++red;
        if (p[1] > 90 && p[0] < 60 && p[2] < 90 && p[1] > p[0] + 50) ++green;
      }
    }
    if (red > 20 && green < red / 10) return Verdict::kRed;
    if (green > 20 && red < green / 10) return Verdict::kGreen;
    return Verdict::kUnreadable;
  }

  // The mean grey of the middle of the preview, where the face is.
  double FaceGrey() const {
    const x_test::Screenshot shot = Preview();
    double sum = 0;
    int n = 0;
    for (int y = shot.height * 3 / 10; y < shot.height * 6 / 10; ++y) {
      for (int x = shot.width * 4 / 10; x < shot.width * 6 / 10; ++x, ++n) {
        const uint8_t* p = shot.Pixel(x, y);
        sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      }
    }
    return n ? sum / n : 0;
  }

  QJsonObject Report() const {
    std::ifstream in(dir_ / "badge.json");
    std::stringstream text;
    text << in.rdbuf();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text.str()), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.str();
    return doc.object();
  }
};

TEST_P(QualityOnX, TheChecklistAndTheReportTellThePhotograph) {
  const Scene& scene = GetParam();
  std::vector<std::string> options = {"--sim-model", "14"};
  options.insert(options.end(), scene.options.begin(), scene.options.end());
  Launch(0, 1,
         {{"PreviewCapture", 1},
          {"FlashCapture", 0},
          {"QualityReport", 1},
          {"Capture Type", 1},
          {"Save File Type", 0},
          {"JPG File Name", Jpg().string()},
          // Room for the default drawn person's face: its nose short for a
          // real head (reads about 19 degrees up and up to 6 turned), its eyes
          // 82 px apart when framed.
          {"QualityPitchMax", 25},
          {"QualityYawMax", 8},
          {"QualityEyeDistanceMin", 75}},
         options);
  Click(HomeButton().first, HomeButton().second);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  if (scene.frame) {
    Key("f");
    const std::string outcome = Outcome(15000);
    ASSERT_EQ(outcome.rfind("Framed after", 0), 0u) << "outcome: \"" << outcome << "\"";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  if (scene.darken) {
    const double start = FaceGrey();
    // DARKER's button in the column, one exposure step a click.
    for (int i = 0; i < 30 && FaceGrey() > 45; ++i) {
      Click(Width() + 58 + 10, 236 + 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    ASSERT_LE(FaceGrey(), 45) << "DARKER did not darken the face (from " << start << ")";
  }

  Click(Width() / 2, Height() + 12);  // CAPTURE
  const int reviewWidth = Width() + 130 + kChecklistWidth;
  x_test::Screenshot review;
  std::vector<Verdict> seen;
  // The review is up when every line of its checklist reads green or red.
  const bool listed = WaitUntil(
      [&] {
        review = Grab(reviewWidth, Height() + 60);
        seen.clear();
        for (size_t i = 0; i < kListed.size(); ++i) seen.push_back(LineColour(review, Width() + kLineLeft, int(i)));
        for (Verdict v : seen) {
          if (v == Verdict::kUnreadable) return false;
        }
        return true;
      },
      10000);
  Shoot(std::string("review-on-x-") + scene.name, review);
  ASSERT_TRUE(listed) << "no checklist in the review (screenshot review-on-x-" << scene.name << ".png)";

  Click(Width() / 4, Height() + 12);  // Save
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "badge.json") && fs::exists(Jpg()); }, 10000))
      << "nothing saved";
  const QJsonObject report = Report();
  const QJsonArray checks = report.value("checks").toArray();
  ASSERT_EQ(checks.size(), static_cast<qsizetype>(kChecks.size()));
  bool all = true;
  std::string table;
  for (size_t i = 0, line = 0; i < kChecks.size(); ++i) {
    const QJsonObject c = checks[static_cast<qsizetype>(i)].toObject();
    const std::string name = c.value("name").toString().toStdString();
    ASSERT_EQ(name, kChecks[i]);
    // null: the check does not apply (red_eye without the flash), no line for it.
    const bool applies = !c.value("pass").isNull();
    const bool pass = c.value("pass").toBool();
    all = all && (pass || !applies);
    char row[160];
    auto bound = [&](const char* key) {
      return c.value(key).isNull() ? std::string("-") : std::to_string(c.value(key).toDouble()).substr(0, 6);
    };
    std::snprintf(row, sizeof row, "  %-12s %8.3f  [%s, %s]  %s\n", name.c_str(), c.value("value").toDouble(),
                  bound("min").c_str(), bound("max").c_str(), !applies ? "n/a" : pass ? "pass" : "FAIL");
    table += row;
    if (!applies) continue;
    EXPECT_EQ(seen[line], pass ? Verdict::kGreen : Verdict::kRed) << name << ": the checklist and the report differ";
    ++line;
  }
  std::printf("[ measured ] %s:\n%s", scene.name, table.c_str());
  EXPECT_EQ(report.value("pass").toBool(), all);
  if (!scene.fails) {
    EXPECT_TRUE(all) << table;
    return;
  }
  for (const QJsonValue& v : checks) {
    const QJsonObject c = v.toObject();
    if (c.value("name").toString() != scene.fails) continue;
    EXPECT_FALSE(c.value("pass").toBool()) << table;
    const double value = c.value("value").toDouble();
    const QJsonValue min = c.value("min"), max = c.value("max");  // null: no bound that side
    EXPECT_TRUE((!min.isNull() && value < min.toDouble()) || (!max.isNull() && value > max.toDouble()))
        << scene.fails << " fails with a value inside its range:\n"
        << table;
  }
  EXPECT_FALSE(report.value("pass").toBool());
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, QualityOnX,
    ::testing::Values(Scene{"framed", {}, true, false, nullptr},
                      Scene{"zoomed_out", {}, false, false, "head_height"},
                      Scene{"defocus", {"--sim-fault", "defocus=4"}, true, false, "sharpness"},
                      Scene{"darker", {}, true, true, "exposure"},
                      Scene{"side_light", {"--sim-light", "side"}, true, false, "illumination"},
                      Scene{"two_faces", {"--sim-subject", "two"}, false, false, "face_count"},
                      // The person's looks: each fault fails its own check, the rest pass (a mid
                      // tone: the lightest read 226-230 grey, over the exposure range). The smile
                      // and the glare sit too near their bounds as framed here to hold on a busy
                      // machine; tests/quality/quality_sim_look_test.cpp has them on fixed frames.
                      Scene{"mouth_open", {"--sim-look", "skin=6,mouth=open"}, true, false, "mouth_closed"},
                      Scene{"head_leaning", {"--sim-look", "skin=6,roll=15"}, true, false, "pose_roll"},
                      Scene{"dark_skin", {"--sim-look", "skin=10"}, true, false, nullptr}),
    [](const ::testing::TestParamInfo<Scene>& row) { return std::string(row.param.name); });

}  // namespace
