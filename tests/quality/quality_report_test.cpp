// The quality report: its JSON to the character, string escaping, the local
// time with its offset, where it goes, and the atomic write with its
// failures (forced in ways that stop root as well).
#include "quality/quality_report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quality::CheckResult;
using quality::QualityCheck;
using quality::QualityResult;

// Builds a measured result. The caller states `pass`; it is not worked out from the value and the
// range, so each row has to keep the three in step by hand.
CheckResult Checked(QualityCheck c, double value, std::optional<double> min, std::optional<double> max, bool pass) {
  CheckResult r;
  r.check = c;
  r.measured = true;
  r.value = value;
  r.min = min;
  r.max = max;
  r.pass = pass;
  return r;
}

// One entry for each check, in the order the JSON lists them. The fix-ups further down reach into
// the list by index, so an entry added or moved in the middle means changing 5, 10 and 16 too.
QualityResult Sample() {
  QualityResult q;
  q.checks = {
      Checked(QualityCheck::kFaceCount, 1, 1, 1, true),
      Checked(QualityCheck::kHeadHeight, 0.74, 0.70, 0.80, true),
      Checked(QualityCheck::kEyeLine, 0.6123456, 0.50, 0.70, true),
      Checked(QualityCheck::kCentre, 0.38, 0.45, 0.55, false),
      Checked(QualityCheck::kSharpness, 0.5, 0.32, std::nullopt, true),
      Checked(QualityCheck::kExposure, 137.25, 70, 210, true),
      Checked(QualityCheck::kIllumination, 0.06, std::nullopt, 0.25, true),
      Checked(QualityCheck::kBackground, 12.5, std::nullopt, 20, true),
      Checked(QualityCheck::kEyesOpen, 0.31, 0.2, std::nullopt, true),
      Checked(QualityCheck::kMouthClosed, 0.01, std::nullopt, 0.1, true),
      Checked(QualityCheck::kExpression, 0.02, std::nullopt, 0.08, true),
      Checked(QualityCheck::kPoseYaw, -2.5, -5, 5, true),
      Checked(QualityCheck::kPosePitch, 6.25, -5, 5, false),
      Checked(QualityCheck::kPoseRoll, 1, -8, 8, true),
      Checked(QualityCheck::kInterEyeDistance, 121.5, 90, std::nullopt, true),
      Checked(QualityCheck::kGlassesGlare, 0.004, std::nullopt, 0.03, true),
      CheckResult{},
      Checked(QualityCheck::kHeadWhole, 0.05, 0, std::nullopt, true),
  };
  // Entry 5 is the exposure. Its bright share is left alone, and the expected JSON shows it as 0.
  q.checks[5].clippedDark = 0.001;
  q.checks[5].clippedMax = 0.05;
  q.checks[5].reference = 236;
  q.checks[5].referenceMin = 110;
  q.checks[10].mouthWidth = 0.82;
  q.checks[10].mouthWidthMax = 1;
  // Entry 16 was left as a bare `CheckResult{}` and is never marked as measured, so its value
  // prints as null. Because `applies` is false its pass prints as null as well, where a check that
  // applies but could not be measured prints false.
  CheckResult& red = q.checks[16];
  red.check = QualityCheck::kRedEye;
  red.max = 0.2;
  red.why = "not a flash photograph";
  red.applies = false;
  return q;
}

// The whole text is compared, so key order, spacing and the final newline all count. Numbers lose
// trailing zeros and extra digits: 0.70 prints as 0.7 and 0.6123456 as 0.6123. The overall pass is
// false because the centre (0.38, under 0.45) and the pitch (6.25, over 5) fail.
TEST(QualityReport, JsonExactly) {
  EXPECT_EQ(quality::QualityReportJson(Sample(), "/home/desk/Pictures/Badge.JPG", "2024-05-02T09:14:03+02:00", "Pantilt Mk3"),
            "{\"file\": \"/home/desk/Pictures/Badge.JPG\", \"taken\": \"2024-05-02T09:14:03+02:00\", "
            "\"camera\": \"Pantilt Mk3\", \"pass\": false, \"checks\": ["
            "{\"name\": \"face_count\", \"value\": 1, \"min\": 1, \"max\": 1, \"pass\": true}, "
            "{\"name\": \"head_height\", \"value\": 0.74, \"min\": 0.7, \"max\": 0.8, \"pass\": true}, "
            "{\"name\": \"eye_line\", \"value\": 0.6123, \"min\": 0.5, \"max\": 0.7, \"pass\": true}, "
            "{\"name\": \"centre\", \"value\": 0.38, \"min\": 0.45, \"max\": 0.55, \"pass\": false}, "
            "{\"name\": \"sharpness\", \"value\": 0.5, \"min\": 0.32, \"max\": null, \"pass\": true}, "
            "{\"name\": \"exposure\", \"value\": 137.25, \"min\": 70, \"max\": 210, \"clipped_dark\": 0.001, "
            "\"clipped_bright\": 0, \"clipped_max\": 0.05, \"reference\": 236, \"reference_min\": 110, "
            "\"pass\": true}, "
            "{\"name\": \"illumination\", \"value\": 0.06, \"min\": null, \"max\": 0.25, \"pass\": true}, "
            "{\"name\": \"background\", \"value\": 12.5, \"min\": null, \"max\": 20, \"pass\": true}, "
            "{\"name\": \"eyes_open\", \"value\": 0.31, \"min\": 0.2, \"max\": null, \"pass\": true}, "
            "{\"name\": \"mouth_closed\", \"value\": 0.01, \"min\": null, \"max\": 0.1, \"pass\": true}, "
            "{\"name\": \"expression\", \"value\": 0.02, \"min\": null, \"max\": 0.08, \"mouth_width\": 0.82, "
            "\"mouth_width_max\": 1, \"pass\": true}, "
            "{\"name\": \"pose_yaw\", \"value\": -2.5, \"min\": -5, \"max\": 5, \"pass\": true}, "
            "{\"name\": \"pose_pitch\", \"value\": 6.25, \"min\": -5, \"max\": 5, \"pass\": false}, "
            "{\"name\": \"pose_roll\", \"value\": 1, \"min\": -8, \"max\": 8, \"pass\": true}, "
            "{\"name\": \"inter_eye_distance\", \"value\": 121.5, \"min\": 90, \"max\": null, \"pass\": true}, "
            "{\"name\": \"glasses_glare\", \"value\": 0.004, \"min\": null, \"max\": 0.03, \"pass\": true}, "
            "{\"name\": \"red_eye\", \"value\": null, \"min\": null, \"max\": 0.2, \"pass\": null, "
            "\"why\": \"not a flash photograph\"}, "
            "{\"name\": \"head_whole\", \"value\": 0.05, \"min\": 0, \"max\": null, \"pass\": true}]}\n");
}

TEST(QualityReport, NothingMeasuredIsNullAndFailsWithTheReason) {
  const face::GreyPicture plain{40, 50, std::vector<uint8_t>(2000, 128)};
  const QualityResult q = quality::MeasureQuality(plain, {}, quality::QualityRules{});
  const std::string json = quality::QualityReportJson(q, "a.JPG", "t", "c");
  // The overall pass is told from a check's own by the "checks" key that follows it.
  EXPECT_NE(json.find("\"pass\": false, \"checks\""), std::string::npos) << json;
  EXPECT_NE(json.find("{\"name\": \"face_count\", \"value\": 0, \"min\": 1, \"max\": 1, \"pass\": false}"), std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"name\": \"sharpness\", \"value\": null, \"min\": 0.32, \"max\": null, \"pass\": false, "
                      "\"why\": \"no face found\"}"),
            std::string::npos)
      << json;
  // The limits are printed even when nothing was measured; only the measured numbers turn into
  // null.
  EXPECT_NE(json.find("{\"name\": \"exposure\", \"value\": null, \"min\": 20, \"max\": 250, \"clipped_dark\": null, "
                      "\"clipped_bright\": null, \"clipped_max\": 0.05, \"reference\": null, \"reference_min\": 110, "
                      "\"pass\": false, \"why\": \"no face found\"}"),
            std::string::npos)
      << json;
  // A plain search is enough, as the file, time and camera strings passed in are too short to hold
  // the word.
  EXPECT_EQ(json.find("true"), std::string::npos) << "nothing passes";
}

TEST(QualityReport, StringsAreEscaped) {
  struct Row {
    const char* name;
    // A std::string built with an explicit length can carry a NUL; a char pointer would end at it.
    std::string in;
    std::string out;
  };
  const Row rows[] = {
      {"plain", "Badge 12.JPG", "\"Badge 12.JPG\""},
      {"quote and backslash", "C:\\x\\\"y\".JPG", "\"C:\\\\x\\\\\\\"y\\\".JPG\""},
      {"short escapes", "a\nb\tc\rd\be\ff", "\"a\\nb\\tc\\rd\\be\\ff\""},
      {"other control characters", std::string("a\x01z\x1f\x7f", 5), "\"a\\u0001z\\u001f\\u007f\""},
      {"a NUL inside", std::string("a\0b", 3), "\"a\\u0000b\""},
      {"UTF-8 kept", "Grüße – 証明写真 😀", "\"Grüße – 証明写真 😀\""},
      {"a stray byte", "a\xff" "b", "\"a\\ufffdb\""},
      {"a cut sequence", "a\xe2\x80", "\"a\\ufffd\\ufffd\""},
      {"an overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
      {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"solidus left alone", "a/b", "\"a/b\""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(quality::JsonString(r.in), r.out);
  }
}

TEST(QualityReport, LocalTimeWithItsOffset) {
  struct Row {
    const char* tz;  // POSIX: the offset is west of UTC
    const char* expected;
  };
  // The sign in TZ is the reverse of the printed one: CET-2 is two hours ahead, so 07:14:03
  // becomes 09:14:03+02:00. NST+3:30 checks that a half hour behind UTC keeps its minutes, and
  // HST+10 steps back over midnight into the day before.
  const Row rows[] = {
      {"UTC0", "2024-05-02T07:14:03+00:00"},
      {"CET-2", "2024-05-02T09:14:03+02:00"},
      {"IST-5:30", "2024-05-02T12:44:03+05:30"},
      {"NST+3:30", "2024-05-02T03:44:03-03:30"},
      {"HST+10", "2024-05-01T21:14:03-10:00"},
  };
  const char* before = std::getenv("TZ");
  // Copied at once, since setenv may invalidate the text getenv points to. Afterwards `before`
  // only tells whether TZ was set at all.
  const std::string saved = before ? before : "";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tz);
    setenv("TZ", r.tz, 1);
    // The C library keeps the zone it last read; tzset makes it read TZ again.
    tzset();
    // EXPECT and not ASSERT: a fatal failure would leave the function before TZ is put back, and
    // later tests would run in the wrong zone.
    EXPECT_EQ(quality::IsoLocalTime(1714634043), r.expected);  // 2024-05-02 07:14:03 UTC
  }
  if (before) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(QualityReport, PathBesideThePicture) {
  // Only a dot inside the last part of the path, and not at its start, begins an extension. The
  // dot in /srv/v1.2/Badge belongs to the folder and the one in .hidden opens the name, so both
  // paths get .json appended.
  const std::pair<const char*, const char*> rows[] = {
      {"/home/desk/Pictures/Badge.JPG", "/home/desk/Pictures/Badge.json"},
      {"/home/desk/Pictures/Badge.BMP", "/home/desk/Pictures/Badge.json"},
      {"/srv/v1.2/Badge", "/srv/v1.2/Badge.json"},
      {"C:\\Badges\\Mr. Smith.jpg", "C:\\Badges\\Mr. Smith.json"},
      {"Badge", "Badge.json"},
      {"/home/desk/.hidden", "/home/desk/.hidden.json"},
  };
  for (const auto& [picture, report] : rows) EXPECT_EQ(quality::QualityReportPath(picture), report) << picture;
}

// Gives each test an empty folder of its own, named by process id so that runs side by side do not
// meet. The destructor removes it even after a fatal failure.
class QualityReportFile : public testing::Test {
 protected:
  QualityReportFile() {
    folder_ = fs::temp_directory_path() / ("quality_report_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
  ~QualityReportFile() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // Sorted because a directory is listed in no set order. Listing everything reveals a leftover
  // temporary whatever its name.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path folder_;
};

TEST_F(QualityReportFile, WrittenBesideThePictureWithNoTemporaryLeft) {
  std::ofstream(Path("Badge.JPG")) << "picture";
  const std::string json = quality::QualityReportJson(Sample(), Path("Badge.JPG"), "t", "c");
  std::string why;
  ASSERT_TRUE(quality::WriteQualityReport(Path("Badge.JPG"), json, &why)) << why;
  EXPECT_EQ(Read(Path("Badge.json")), json);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Badge.JPG", "Badge.json"}));
  // A second report replaces the first whole.
  ASSERT_TRUE(quality::WriteQualityReport(Path("Badge.JPG"), "{}\n"));
  // The second report is far shorter than the first, so any tail of the old text would show here.
  EXPECT_EQ(Read(Path("Badge.json")), "{}\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Badge.JPG", "Badge.json"}));
}

TEST_F(QualityReportFile, AFailedWriteSaysWhyKeepsTheEarlierReportAndLeavesNoTemporary) {
  // The name is taken by a folder: the rename fails.
  fs::create_directory(Path("Taken.json"));
  std::string why;
  EXPECT_FALSE(quality::WriteQualityReport(Path("Taken.JPG"), "{}\n", &why));
  EXPECT_NE(why.find("Taken.json"), std::string::npos) << why;
  EXPECT_NE(why.find("Is a directory"), std::string::npos) << why;
  // Only the folder itself is left, so the temporary was removed after the failed rename.
  EXPECT_EQ(Entries(), std::vector<std::string>{"Taken.json"});
  // Cleared away so that the last check of this test can expect a single entry.
  fs::remove(Path("Taken.json"));

  // No such folder.
  EXPECT_FALSE(quality::WriteQualityReport(Path("gone/Badge.JPG"), "{}\n", &why));
  EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;

  // The file-size limit cuts the write short, as a full disk would.
  ASSERT_TRUE(quality::WriteQualityReport(Path("Badge.JPG"), "{\"earlier\": true}\n"));
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
  // the soft one again without privileges.
  const rlimit small{64, limit.rlim_max};
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, the write
  // fails with an error instead.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and judged only after the limit is lifted, because a failure message
  // written to a log file would run into the same 64 bytes.
  const bool written = quality::WriteQualityReport(Path("Badge.JPG"), std::string(4096, ' '), &why);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
  EXPECT_EQ(Read(Path("Badge.json")), "{\"earlier\": true}\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Badge.json"});
}

}  // namespace
