// The photograph's quality checks at the main window on the simulated
// camera: the checklist in the review, "Save" held back by QualityRequired,
// the report beside a delivered file, and a lens out of focus caught through
// the real capture path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/layout.h"
#include "app/main_dialog.h"
#include "tests/app/finder_tick.h"
#include "app/options.h"
#include "camera/camera.h"
#include "capture/capture_sequence.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/hooks.h"
#include "resources/resources.h"
#include "sim/sim_camera.h"

namespace {

namespace fs = std::filesystem;
using quality::QualityCheck;

// The text colours that tell a passed line from a failed one, as red, green and blue bytes. The
// tests compare them exactly.
constexpr uint32_t kGreen = 0x007A1E, kRed = 0xC00000;

// Runs the real main dialog on a simulated camera and a virtual clock, with a registry file and a
// folder for each test. Start() has to come before the helpers that tick, click or read the
// checklist, since they use dlg_ unchecked.
class SimQualityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const ui::BitmapData* bitmap : resources::AllBitmaps()) ui::RegisterBitmap(bitmap);
    // The process number and the test's name keep tests that run at the same time out of each
    // other's files.
    const std::string tag = std::to_string(getpid()) + "_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    registry_ = fs::temp_directory_path() / ("torvane_sim_quality_" + tag + ".reg");
    dir_ = fs::temp_directory_path() / ("torvane_sim_quality_" + tag);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("TORVANE_REGISTRY", registry_.c_str(), 1);
    // Boxes are recorded and answered with OK at once, so nothing waits for an operator and a test
    // can tell whether one came up.
    previousBox_ = ui::SetMessageBoxHook([this](std::string_view text, std::string_view) {
      boxes_.emplace_back(text);
      return ui::IDOK;
    });
    previousBeep_ = ui::SetBeepHook([](int, int) {});
  }
  void TearDown() override {
    // The dialog goes before the camera and the provider it works with.
    dlg_.reset();
    CamClose();
    platform::SetDeviceProvider(nullptr);
    fs::remove(registry_);
    fs::remove_all(dir_);
    ui::SetMessageBoxHook(std::move(previousBox_));
    ui::SetBeepHook(std::move(previousBeep_));
    unsetenv("TORVANE_REGISTRY");
  }

  // The station on a Pantilt Mk3 with these values stored, its preview
  // running on the zoomed-out picture; photographs go to badge.jpg in the
  // test's folder.
  app::CKAPLOR09Dlg& Start(const std::map<std::string, int>& stored, const sim::SimCameraConfig& config = {}) {
    {
      // The block closes the stream, so the values are on disk before the dialog is made.
      std::ofstream out(registry_);
      out << "Windows Registry Editor Version 5.00\r\n\r\n"
          << "[HKEY_CURRENT_USER\\Software\\Torvane PTZ Identity Camera]\r\n";
      for (const auto& [name, value] : stored) {
        char line[96];
        std::snprintf(line, sizeof line, "\"%s\"=dword:%08x\r\n", name.c_str(), static_cast<unsigned>(value));
        out << line;
      }
    }
    platform::SetDeviceProvider(sim::MakeSimCameraProvider(config));
    dlg_ = std::make_unique<app::CKAPLOR09Dlg>();
    dlg_->Create();
    dlg_->Show();
    Ticks(3);
    // Set once the dialog exists, so these replace whatever it has loaded.
    dlg_->m_Settings.Capture_Type = 1;
    dlg_->m_Settings.Save_File_Type = 0;
    dlg_->m_Settings.JPG_File_Name = Jpg().string();
    return *dlg_;
  }
  fs::path Jpg() const { return dir_ / "badge.jpg"; }
  // The report takes the photograph's name with another ending, so badge.jpg and badge.BMP both
  // lead to badge.json.
  fs::path Report() const { return dir_ / "badge.json"; }

  void Tick() { station_test::TickAndWaitForFinder(*dlg_, *clock_); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // "Frame the face", run to its end.
  void Frame() {
    // Lets the preview run for a while before framing starts. A failed assertion in here ends this
    // helper but not the test that called it.
    Ticks(10);
    dlg_->StartFraming();
    ASSERT_TRUE(dlg_->Framing().Running());
    // The limit of 400 ticks ends the loop if framing never finishes; the result is then checked
    // below.
    for (int i = 0; i < 400 && dlg_->Framing().Running(); ++i) Tick();
    ASSERT_EQ(dlg_->Framing().Result(), framing::Outcome::kFramed);
    Ticks(2);
  }
  void Click(int id) { static_cast<QAbstractButton*>(dlg_->Item(id).Widget())->click(); }

  struct Line {
    std::string text;
    uint32_t colour;
  };
  // The checklist's lines as the window shows them; empty when it is hidden.
  std::vector<Line> Checklist() const {
    std::vector<Line> lines;
    if (!dlg_->Item(app::id::kChecklistGroup).IsVisible()) return lines;
    for (int i = 0; i < app::kChecklistLines; ++i) {
      // The lines' ids follow one another from kChecklistLine1 on.
      const ui::Control line = dlg_->Item(app::id::kChecklistLine1 + i);
      // Hidden lines are left out and the rest move up, so an index by QualityCheck is right just
      // for the checks ahead of the first hidden line.
      if (line.IsVisible()) lines.push_back({line.Text(), line.TextColour()});
    }
    return lines;
  }
  std::string Describe(const std::vector<Line>& lines) const {
    std::string out;
    // Any colour other than the passing green is listed as a failure.
    for (const Line& l : lines) out += (l.colour == kGreen ? "  + " : "  - ") + l.text + "\n";
    return out;
  }

  void Screenshot(const std::string& name) {
    const QImage image = dlg_->Widget()->grab().toImage();
    const QString folder = QString::fromUtf8(TORVANE_SCREENSHOT_DIR);
    // mkpath() makes missing parent folders too and is content when the folder is already there.
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + "/" + QString::fromStdString(name) + ".png"));
  }

  QJsonObject ReadReport() const {
    std::ifstream in(Report());
    std::stringstream text;
    text << in.rdbuf();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text.str()), &error);
    // A missing file reads as an empty text, which is no valid JSON, so it fails here as well.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.str();
    return doc.object();
  }
  static QJsonObject CheckIn(const QJsonObject& report, const char* name) {
    for (const QJsonValue& c : report.value("checks").toArray()) {
      if (c.toObject().value("name").toString() == name) return c.toObject();
    }
    // The test is marked as failed and gets an empty object, so the caller's own comparisons run
    // on without a crash.
    ADD_FAILURE() << "no check " << name;
    return {};
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  // Has to stay below clock_, since members are built in the order they are declared.
  platform::ScopedClock scopedClock_{clock_};
  fs::path registry_;
  fs::path dir_;
  std::vector<std::string> boxes_;
  std::unique_ptr<app::CKAPLOR09Dlg> dlg_;
  ui::MessageBoxHook previousBox_;
  ui::BeepHook previousBeep_;
};

TEST_F(SimQualityTest, TheReviewListsTheChecksAndQualityRequiredHoldsSaveForAFailingPhoto) {
  app::CKAPLOR09Dlg& dlg = Start({{"PreviewCapture", 1}, {"FlashCapture", 0}});
  // Kept to show that the window widens for the review and goes back to this size afterwards.
  const ui::Size liveSize = dlg.ClientSize();

  // Zoomed out, QualityRequired off: the list says what is wrong, "Save" works as ever.
  Click(app::id::kCapture);
  ASSERT_EQ(dlg.m_ReviewMode, 1);
  std::vector<Line> lines = Checklist();
  // Red eye does not apply without the flash: no line for it.
  ASSERT_EQ(lines.size(), quality::kQualityCheckCount - 1) << Describe(lines);
  const Line& head = lines[static_cast<size_t>(QualityCheck::kHeadHeight)];
  // rfind() from position 0 can match just at the start, so this asks whether the line begins with
  // these words.
  EXPECT_EQ(head.text.rfind("Face too small: ", 0), 0u) << head.text;
  EXPECT_NE(head.text.find("want 70–80 %"), std::string::npos) << head.text;
  EXPECT_EQ(head.colour, kRed);
  EXPECT_EQ(lines[static_cast<size_t>(QualityCheck::kFaceCount)].text, "One face");
  EXPECT_EQ(lines[static_cast<size_t>(QualityCheck::kFaceCount)].colour, kGreen);
  EXPECT_TRUE(dlg.Item(app::id::kSave).IsEnabled());
  // Beside the correction panel, in a window widened for it, all of it in view.
  const ui::Rect group = dlg.Item(app::id::kChecklistGroup).Geometry();
  const ui::Rect correction = dlg.Item(app::id::kCorrectionGroup).Geometry();
  EXPECT_GE(group.x, correction.x + correction.width);
  EXPECT_LE(group.x + group.width, dlg.ClientSize().width);
  EXPECT_LE(group.y + group.height, dlg.ClientSize().height);
  EXPECT_GT(dlg.ClientSize().width, liveSize.width);
  Screenshot("review-checklist-zoomed-out");
  Click(app::id::kDontSave);
  EXPECT_TRUE(Checklist().empty()) << "the list goes with the review";
  EXPECT_EQ(dlg.ClientSize(), liveSize);

  // QualityRequired on: the same photograph may not be saved, and the list says why.
  dlg.m_Settings.QualityRequired = 1;
  Click(app::id::kCapture);
  lines = Checklist();
  // The same number as there are checks, but made up differently: red eye is still left out, and
  // the line that explains the held button takes its place at the end.
  ASSERT_EQ(lines.size(), quality::kQualityCheckCount) << Describe(lines);
  EXPECT_EQ(lines.back().text, capture::kOnlyPassingLine);
  EXPECT_EQ(lines.back().colour, kRed);
  EXPECT_FALSE(dlg.Item(app::id::kSave).IsEnabled());
  Screenshot("review-checklist-save-held");
  // Calls the handler past the disabled button: it has to refuse by itself, leaving the review
  // open and writing no file.
  dlg.Capture().OnSave();  // as if the button could still be pressed
  EXPECT_EQ(dlg.m_ReviewMode, 1);
  EXPECT_FALSE(fs::exists(Jpg()));
  Click(app::id::kDontSave);
  EXPECT_TRUE(dlg.Item(app::id::kSave).IsEnabled()) << "not held for the next photograph";

  // Framed: every line green, nothing held, at the default ranges.
  Frame();
  Click(app::id::kCapture);
  ASSERT_EQ(dlg.m_ReviewMode, 1);
  lines = Checklist();
  // QualityRequired is still on, yet its extra line is gone, since a passing photograph needs no
  // explanation.
  ASSERT_EQ(lines.size(), quality::kQualityCheckCount - 1) << Describe(lines);
  for (const Line& l : lines) EXPECT_EQ(l.colour, kGreen) << l.text;
  std::printf("[ measured ] framed photograph:\n%s", Describe(lines).c_str());
  EXPECT_TRUE(dlg.Item(app::id::kSave).IsEnabled());
  Screenshot("review-checklist-framed");
  Click(app::id::kSave);
  EXPECT_TRUE(fs::exists(Jpg()));
  EXPECT_FALSE(fs::exists(Report())) << "no report while QualityReport is off";
  // The message is evaluated just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(SimQualityTest, TheReportGoesBesideEachDeliveredFileAndAFailingPhotoIsStillDelivered) {
  // QualityRequired is on but there is no review, and so no "Save" to hold back.
  app::CKAPLOR09Dlg& dlg = Start({{"PreviewCapture", 0}, {"FlashCapture", 0}, {"QualityRequired", 1}});

  // No review: the zoomed-out photograph is delivered all the same.
  Click(app::id::kCapture);
  ASSERT_TRUE(fs::exists(Jpg()));
  EXPECT_FALSE(fs::exists(Report())) << "QualityReport is off";
  // Removed so that the next check can't be met by the earlier photograph.
  fs::remove(Jpg());

  dlg.m_Settings.QualityReport = 1;
  Click(app::id::kCapture);
  ASSERT_TRUE(fs::exists(Jpg()));
  ASSERT_TRUE(fs::exists(Report()));
  QJsonObject report = ReadReport();
  EXPECT_EQ(report.value("file").toString().toStdString(), Jpg().string());
  EXPECT_EQ(report.value("camera").toString(), "Pantilt Mk3");
  // The time must carry its offset from UTC as a sign, hours and minutes, such as +02:00; a plain
  // Z would not match.
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)")
                  .match(report.value("taken").toString())
                  .hasMatch())
      << report.value("taken").toString().toStdString();
  // Compared as a JSON value: toBool() would read a missing field as false and let the check pass.
  EXPECT_EQ(report.value("pass"), QJsonValue(false));
  // The report lists every check, also the red eye check that the review leaves out.
  ASSERT_EQ(report.value("checks").toArray().size(), static_cast<qsizetype>(quality::kQualityCheckCount));
  const QJsonObject head = CheckIn(report, "head_height");
  EXPECT_EQ(head.value("pass"), QJsonValue(false));
  EXPECT_LT(head.value("value").toDouble(), head.value("min").toDouble());
  EXPECT_EQ(CheckIn(report, "face_count").value("value").toDouble(), 1.0);

  // A BMP gets its report too; the clipboard none.
  for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  // The name still comes from JPG_File_Name; the capture type changes the ending to .BMP.
  dlg.m_Settings.Capture_Type = 2;
  Click(app::id::kCapture);
  ASSERT_TRUE(fs::exists(dir_ / "badge.BMP"));
  ASSERT_TRUE(fs::exists(Report()));
  EXPECT_EQ(ReadReport().value("file").toString().toStdString(), (dir_ / "badge.BMP").string());
  for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  dlg.m_Settings.Capture_Type = 0;
  // Emptied first, so that an image found afterwards must come from this capture.
  QGuiApplication::clipboard()->clear();
  Click(app::id::kCapture);
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << "delivered to the clipboard";
  EXPECT_TRUE(fs::is_empty(dir_)) << "no file, so no report";

  // A report that cannot be written is told like a picture that cannot; the picture stays delivered.
  dlg.m_Settings.Capture_Type = 1;
  // A folder in the report's place keeps a file of that name from being opened for writing.
  fs::create_directory(Report());
  Click(app::id::kCapture);
  EXPECT_TRUE(fs::exists(Jpg()));
  // Exactly one box, so the earlier deliveries in this test raised none.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].rfind("Error in quality report save", 0), 0u) << boxes_[0];
  EXPECT_EQ(dlg.m_PreviewRunning, 1);
}

TEST_F(SimQualityTest, ALensOutOfFocusFailsSharpnessThroughTheCapture) {
  // The fault is set through the command line's own parser, so the option is tested together with
  // its effect.
  const app::Options options = app::ParseOptions({"--sim-fault", "defocus=4"});
  ASSERT_TRUE(options.error.empty()) << options.error;
  struct Row {
    const char* name;
    sim::SimCameraConfig config;
    bool sharp;
  };
  // The first row, with the default camera, shows that sharpness can pass at all; without it a
  // check that failed for each picture would go unnoticed.
  const Row rows[] = {{"in focus", {}, true}, {"--sim-fault defocus=4", options.sim, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    app::CKAPLOR09Dlg& dlg = Start({{"PreviewCapture", 0}, {"FlashCapture", 0}, {"QualityReport", 1}}, r.config);
    Click(app::id::kCapture);
    ASSERT_TRUE(fs::exists(Jpg()));
    // A reference into the dialog's capture, so it may be used just until dlg_ is reset at the end
    // of the round.
    const std::optional<quality::QualityResult>& q = dlg.Capture().Quality();
    ASSERT_TRUE(q.has_value());
    const quality::CheckResult& sharpness = q->Of(QualityCheck::kSharpness);
    std::printf("[ measured ] %s: %s\n", r.name, quality::OperatorLine(sharpness).c_str());
    // Without a face sharpness isn't measured, and its verdict would say nothing about the lens.
    EXPECT_TRUE(sharpness.measured) << "no face found";
    EXPECT_EQ(sharpness.pass, r.sharp) << quality::OperatorLine(sharpness);
    EXPECT_EQ(CheckIn(ReadReport(), "sharpness").value("pass"), QJsonValue(r.sharp));
    // The old dialog and its camera have to be gone before Start() builds the next, and the files
    // with them, so that the next row finds just its own.
    dlg_.reset();
    CamClose();
    fs::remove(Jpg());
    fs::remove(Report());
  }
}

}  // namespace
