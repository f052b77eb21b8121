// The photograph's checks end to end on a private X server: the station on the
// simulated camera, framed with F or not, darkened with DARKER, captured with
// the CAPTURE button, the review's checklist read off the screen by its
// colours, then "Save" clicked and the report beside the file read back.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <cmath>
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
constexpr int kFirstLine = 36, kLineHeight = 28, kFlashLineHeight = 26, kLineLeft = 128, kLineWidth = 264;

enum class Verdict { kGreen, kRed, kUnreadable };

// A photograph taken through the window: the review's checklist as seen and
// the report saved beside it.
struct Taken {
  QJsonArray checks;  // the report's, in its order
  bool pass = false;  // the report's verdict
  std::string table;  // each check's value, range and verdict, for the log
  bool all = true;    // every check that applies passed
  bool complete = false;  // taken, saved and read back
};

class PhotographOnX : public x_test::StationOnX {
 protected:
  fs::path Jpg() const { return dir_ / "badge.jpg"; }

  // A line of the checklist by the colour of its text: the station writes a
  // passing line in green and a failing one in red.
  static Verdict LineColour(const x_test::Screenshot& shot, int left, int line, int lineHeight = kLineHeight) {
    int green = 0, red = 0;
    const int top = kFirstLine + line * lineHeight;
    for (int y = top; y < top + lineHeight && y < shot.height; ++y) {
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

  // The station started with `options` (the default desk's ranges), framed
  // with F when `frame`, darkened when `darken`, a photograph captured (with
  // the flash when `flash`) and saved; the checklist must agree with the
  // report line by line. Fatal failures end the calling test's row.
  void Take(const std::string& name, const std::vector<std::string>& extra, bool frame, bool darken, bool flash,
            Taken* taken) {
    std::vector<std::string> options = {"--sim-model", "14"};
    options.insert(options.end(), extra.begin(), extra.end());
    std::error_code ignored;
    fs::remove(dir_ / "badge.json", ignored);
    fs::remove(Jpg(), ignored);
    Launch(0, 1,
           {{"PreviewCapture", 1},
            {"FlashCapture", flash ? 1 : 0},
            {"QualityReport", 1},
            {"Capture Type", 1},
            {"Save File Type", 0},
            {"JPG File Name", Jpg().string()}},
           options);
    ASSERT_NE(window_, 0u) << "the station did not start";
    Click(HomeButton().first, HomeButton().second);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    if (frame) {
      Key("f");
      const std::string outcome = Outcome(15000);
      ASSERT_EQ(outcome.rfind("Framed after", 0), 0u) << "outcome: \"" << outcome << "\"";
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    if (darken) {
      const double start = FaceGrey();
      // DARKER's button in the column, one exposure step a click.
      for (int i = 0; i < 30 && FaceGrey() > 45; ++i) {
        Click(Width() + 58 + 10, 236 + 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
      ASSERT_LE(FaceGrey(), 45) << "DARKER did not darken the face (from " << start << ")";
    }

    // The checklist leaves red_eye out unless the photograph had the flash.
    std::vector<std::string> listed;
    for (const std::string& c : kChecks) {
      if (c != "red_eye" || flash) listed.push_back(c);
    }
    Click(Width() / 2, Height() + 12);  // CAPTURE
    const int reviewWidth = Width() + 130 + kChecklistWidth;
    x_test::Screenshot review;
    std::vector<Verdict> seen;
    // The review is up when every line of its checklist reads green or red.
    const bool shown = WaitUntil(
        [&] {
          review = Grab(reviewWidth, Height() + 60);
          seen.clear();
          // A flash photograph's eighteen lines sit closer together.
          const int lineHeight = flash ? kFlashLineHeight : kLineHeight;
          for (size_t i = 0; i < listed.size(); ++i) {
            seen.push_back(LineColour(review, Width() + kLineLeft, int(i), lineHeight));
          }
          for (Verdict v : seen) {
            if (v == Verdict::kUnreadable) return false;
          }
          return true;
        },
        10000);
    Shoot(std::string("review-on-x-") + name, review);
    ASSERT_TRUE(shown) << "no checklist in the review (screenshot review-on-x-" << name << ".png)";

    Click(Width() / 4, Height() + 12);  // Save
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(dir_ / "badge.json") && fs::exists(Jpg()); }, 10000))
        << "nothing saved";
    const QJsonObject report = Report();
    taken->checks = report.value("checks").toArray();
    taken->pass = report.value("pass").toBool();
    ASSERT_EQ(taken->checks.size(), static_cast<qsizetype>(kChecks.size()));
    for (size_t i = 0, line = 0; i < kChecks.size(); ++i) {
      const QJsonObject c = taken->checks[static_cast<qsizetype>(i)].toObject();
      const std::string check = c.value("name").toString().toStdString();
      ASSERT_EQ(check, kChecks[i]);
      // null: the check does not apply (red_eye without the flash), no line for it.
      const bool applies = !c.value("pass").isNull();
      const bool pass = c.value("pass").toBool();
      taken->all = taken->all && (pass || !applies);
      char row[160];
      auto bound = [&](const char* key) {
        return c.value(key).isNull() ? std::string("-") : std::to_string(c.value(key).toDouble()).substr(0, 6);
      };
      std::snprintf(row, sizeof row, "  %-12s %8.3f  [%s, %s]  %s\n", check.c_str(), c.value("value").toDouble(),
                    bound("min").c_str(), bound("max").c_str(), !applies ? "n/a" : pass ? "pass" : "FAIL");
      taken->table += row;
      if (!applies) continue;
      ASSERT_LT(line, seen.size()) << check << " applies but has no line in the checklist";
      EXPECT_EQ(seen[line], pass ? Verdict::kGreen : Verdict::kRed) << check << ": the checklist and the report differ";
      ++line;
    }
    std::printf("[ measured ] %s:\n%s", name.c_str(), taken->table.c_str());
    EXPECT_EQ(taken->pass, taken->all);
    taken->complete = true;
  }

  static QJsonObject Check(const Taken& taken, const std::string& name) {
    for (const QJsonValue& v : taken.checks) {
      if (v.toObject().value("name").toString().toStdString() == name) return v.toObject();
    }
    return {};
  }
  // The check `fails` fails with its value outside its range.
  static void ExpectFailsOutside(const Taken& taken, const std::string& fails) {
    const QJsonObject c = Check(taken, fails);
    EXPECT_FALSE(c.value("pass").toBool()) << fails << "\n" << taken.table;
    const double value = c.value("value").toDouble();
    const QJsonValue min = c.value("min"), max = c.value("max");  // null: no bound that side
    EXPECT_TRUE((!min.isNull() && value < min.toDouble()) || (!max.isNull() && value > max.toDouble()))
        << fails << " fails with a value inside its range:\n"
        << taken.table;
    EXPECT_FALSE(taken.pass);
  }
  // Every check that applies passes but those named in `except`.
  static void ExpectOthersPass(const Taken& taken, const std::vector<std::string>& except) {
    for (const QJsonValue& v : taken.checks) {
      const QJsonObject c = v.toObject();
      const std::string name = c.value("name").toString().toStdString();
      if (std::find(except.begin(), except.end(), name) != except.end() || c.value("pass").isNull()) continue;
      EXPECT_TRUE(c.value("pass").toBool()) << name << " fails:\n" << taken.table;
    }
  }
  // The checks named read within `bound` either way.
  static void ExpectWithin(const Taken& taken, const std::vector<std::string>& names, double bound) {
    for (const std::string& name : names) {
      EXPECT_LE(std::fabs(Check(taken, name).value("value").toDouble()), bound) << name << "\n" << taken.table;
    }
  }
};

struct Scene {
  const char* name;
  std::vector<std::string> options;
  bool frame;      // F pressed and the framing awaited before the capture
  bool darken;     // DARKER clicked until the face is dark
  const char* fails;  // the one check the scene is about; nullptr: every check passes
};

void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class QualityOnX : public PhotographOnX, public ::testing::WithParamInterface<Scene> {};

TEST_P(QualityOnX, TheChecklistAndTheReportTellThePhotograph) {
  const Scene& scene = GetParam();
  Taken taken;
  Take(scene.name, scene.options, scene.frame, scene.darken, false, &taken);
  if (!taken.complete) return;
  if (!scene.fails) {
    EXPECT_TRUE(taken.all) << taken.table;
    return;
  }
  ExpectFailsOutside(taken, scene.fails);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, QualityOnX,
    ::testing::Values(Scene{"framed", {}, true, false, nullptr},
                      Scene{"zoomed_out", {}, false, false, "head_height"},
                      Scene{"defocus", {"--sim-fault", "defocus=4"}, true, false, "sharpness"},
                      Scene{"darker", {}, true, true, "exposure"},
                      Scene{"side_light", {"--sim-light", "side"}, true, false, "illumination"},
                      Scene{"two_faces", {"--sim-subject", "two"}, false, false, "face_count"}),
    [](const ::testing::TestParamInfo<Scene>& row) { return std::string(row.param.name); });

// ---- The simulated person's looks, each framed with F and photographed ------------

struct LookRow {
  const char* name;
  const char* look;                 // --sim-look
  const char* fails;                // the check the look is about; nullptr: none
  std::vector<std::string> spared;  // checks not held to pass besides it
  double truth = 0;                 // the turn's angle, for a pose check
  double within = 0;                // how near it its value must read; 0: not held
  bool flash = false;               // photographed with the flash
};

// The unturned head's yaw and pitch as the drawn person's framed photograph
// reads them under a fault near the eyes (half-shut lids, glasses' rims over
// the brows): within 6.4 either way on a busy machine, where the default
// range is 5 and a neutral face reads within 4. Held within 8 there.
const std::vector<std::string> kUnturned = {"pose_yaw", "pose_pitch"};
constexpr double kUnturnedWithin = 8;

class LooksOnX : public PhotographOnX {
 protected:
  // One station a row, at the default ranges: the look is a start-up option.
  void Run(const std::vector<LookRow>& rows) {
    for (const LookRow& r : rows) {
      SCOPED_TRACE(r.name);
      Taken taken;
      Take(std::string("look-") + r.name, {"--sim-look", r.look}, true, false, r.flash, &taken);
      Stop();
      if (!taken.complete) continue;
      std::vector<std::string> except = r.spared;
      if (r.fails) {
        ExpectFailsOutside(taken, r.fails);
        except.push_back(r.fails);
      }
      ExpectOthersPass(taken, except);
      if (r.spared == kUnturned) ExpectWithin(taken, kUnturned, kUnturnedWithin);
      if (r.within > 0) {
        EXPECT_NEAR(Check(taken, r.fails).value("value").toDouble(), r.truth, r.within) << taken.table;
      }
    }
  }
};

TEST_F(LooksOnX, EverySkinToneIsFramedByFAndPassesEveryCheck) {
  std::vector<LookRow> rows;
  static const char* const kTones[] = {"skin=1", "skin=2", "skin=3", "skin=4", "skin=5",
                                       "skin=6", "skin=7", "skin=8", "skin=9", "skin=10"};
  for (const char* tone : kTones) rows.push_back({tone, tone, nullptr, {}, 0, 0, false});
  Run(rows);
}

TEST_F(LooksOnX, ATurnedHeadFailsItsOwnPoseCheck) {
  // A lean and a nod up of 10 read within 3 degrees of the truth, of 20
  // within 4 (both a little short: 16.8 to 19.0), a turn toward the
  // picture's right within 5 (20 reads 21 to 26, and may tilt the nod past
  // its range; a lean of 20 the turn by up to 7). A turn the other way and a
  // nod down read short (-10 as -4.3 to -6.9, -20 as -10 to -15), so -15
  // fails and -10 may not; in a nod down the lips' middle, in front of their
  // corners, drops below them, which the expression check may take for a
  // smile.
  Run({
      {"roll_10", "skin=6,roll=10", "pose_roll", {}, 10, 3, false},
      {"roll_-20", "skin=6,roll=-20", "pose_roll", {"pose_yaw"}, -20, 4, false},
      {"yaw_10", "skin=6,yaw=10", "pose_yaw", {}, 10, 5, false},
      {"yaw_-15", "skin=4,yaw=-15", "pose_yaw", {}, -15, 0, false},
      {"yaw_20", "skin=8,yaw=20", "pose_yaw", {"pose_pitch"}, 20, 6, false},
      {"pitch_10", "skin=6,pitch=10", "pose_pitch", {}, 10, 3, false},
      {"pitch_20", "skin=2,pitch=20", "pose_pitch", {}, 20, 4, false},
      {"pitch_-15", "skin=5,pitch=-15", "pose_pitch", {"expression"}, -15, 0, false},
  });
}

TEST_F(LooksOnX, EachFaultOfTheFaceFailsItsOwnCheck) {
  Run({
      {"eyes_half", "skin=3,eyes=half", "eyes_open", kUnturned, 0, 0, false},
      {"eyes_closed", "skin=7,eyes=closed", "eyes_open", kUnturned, 0, 0, false},
      {"mouth_open", "skin=6,mouth=open", "mouth_closed", {}, 0, 0, false},
      {"smile", "skin=8,mouth=smile", "expression", {}, 0, 0, false},
      {"glasses", "skin=1,glasses=clear", nullptr, kUnturned, 0, 0, false},
      {"glare", "skin=5,glasses=glare", "glasses_glare", kUnturned, 0, 0, false},
      {"red_eye", "skin=6,redeye=on", "red_eye", {}, 0, 0, true},
  });
}

}  // namespace
