// The capture paths on a fake camera and a recording window: every command,
// property change, pause and window step in order.
#include "capture/capture_sequence.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "camera/camera.h"
#include "camera/camera_trace.h"
#include "platform/clock.h"
#include "tests/support/fake_device.h"

namespace {

using Steps = std::vector<std::string>;

// Used for failure messages, where one line is easier to read than a vector.
std::string Join(const Steps& steps) {
  std::string out;
  for (const std::string& s : steps) out += s + "; ";
  return out;
}

// One log of what the camera link was asked (read from its trace as it is
// written) and what the window and the clock were asked, in order.
class Log {
 public:
  explicit Log(std::filesystem::path trace) : trace_(std::move(trace)) {}
  // Property sets reach the log through the trace file, so they are collected first. Otherwise a
  // set made before this step would be listed after it.
  void Add(std::string step) {
    Sync();
    steps_.push_back(std::move(step));
  }
  const Steps& Get() {
    Sync();
    return steps_;
  }
  // Collecting before clearing moves the offset past lines already written; without that they
  // would turn up in the next look.
  void Clear() {
    Sync();
    steps_.clear();
  }

 private:
  // "set <property> <value>" for each property the capture set since the last look.
  void Sync() {
    // The file is opened afresh at each look, so lines written since are seen. Before the trace
    // exists the stream fails and nothing is added.
    std::ifstream in(trace_);
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
      // getline drops the newline, hence the extra 1: the 13 characters of "0 set 10 75 0" move
      // the offset by 14.
      offset_ += static_cast<std::streamoff>(line.size() + 1);
      std::istringstream words(line);
      std::string ms, kind, property, value;
      words >> ms >> kind >> property >> value;
      // The time and the result are dropped, so "0 set 10 75 0" becomes "set 10 75". Other kinds
      // of line, such as gets and frames, are passed over but still counted in the offset.
      if (kind == "set") steps_.push_back("set " + property + " " + value);
    }
  }
  std::filesystem::path trace_;
  std::streamoff offset_ = 0;
  Steps steps_;
};

// Sleeping is recorded and returns at once, so the pauses can be checked without the test waiting
// for them.
class LogClock : public platform::Clock {
 public:
  explicit LogClock(Log& log) : log_(log) {}
  void Sleep(int ms) override { log_.Add("sleep " + std::to_string(ms)); }
  int64_t NowMs() override { return 0; }

 private:
  Log& log_;
};

// Stands in for the capture window: most calls become a line in the shared log, and the public
// fields set what the window answers or keep what it was given. Sharing the log with the clock and
// the camera trace is what lets a test check the order across all three.
class RecordingWindow : public capture::CaptureWindow {
 public:
  explicit RecordingWindow(Log& log) : log_(log) {
    frame_.assign(640 * 480 * 3, 0);
    // The bytes wrap at 256 (index 37 gives 259, stored as 3), so neighbouring pixels differ and a
    // colour correction has something to change.
    for (size_t i = 0; i < frame_.size(); ++i) frame_[i] = static_cast<uint8_t>(i * 7);
  }
  void TakeControls() override { log_.Add("take controls"); }
  void PutControls() override { log_.Add("put controls"); }
  bool PicturesComing() const override { return picturesComing; }
  void StopLive() override { log_.Add("stop live"); }
  void StartLive() override { log_.Add("start live"); }
  // The read is logged even when it is set to fail, so tests can find the point of failure in the
  // steps.
  int ReadFrameBitmap() override {
    log_.Add("read frame");
    return readResult;
  }
  capture::FrameView Frame() const override {
    // The view points into frame_, which is not resized after construction, so it holds as long as
    // the window does.
    return {frame_.data(), 640, 480, 3782, 3782};
  }
  void EnableControl(int id, bool enable) override {
    log_.Add((enable ? "enable " : "disable ") + std::to_string(id));
  }
  void ShowControl(int id, bool show) override {
    log_.Add((show ? "show " : "hide ") + std::to_string(id));
  }
  void PlaceControl(int id, int x, int y, int w, int h) override {
    log_.Add("place " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) +
             " " + std::to_string(w) + "x" + std::to_string(h));
  }
  void SetControlText(int id, std::string_view text) override {
    log_.Add("text " + std::to_string(id) + " " + std::string(text));
  }
  void SetSliderPos(int id, int position) override {
    log_.Add("slider " + std::to_string(id) + " " + std::to_string(position));
  }
  void SetReviewLayout(bool live) override { log_.Add(live ? "live layout" : "review layout"); }
  void PaintPicture(const imaging::Bitmap& p) override {
    log_.Add("paint " + std::to_string(p.Width()) + "x" + std::to_string(p.Height()));
  }
  void RedrawWindow() override { log_.Add("redraw"); }
  // With clipboard set to false the attempt is still logged but refused.
  bool OpenClipboard() override {
    log_.Add("open clipboard");
    return clipboard;
  }
  void Beep(int f, int ms) override { log_.Add("beep " + std::to_string(f) + " " + std::to_string(ms)); }
  void NotifyPhotoDelivered() override { log_.Add("host 0x52C"); }
  void ApplyLiveColour() override { log_.Add("live colour"); }
  void ApplyFlashColour() override { log_.Add("flash colour"); }
  // Kept apart from the log: the step sequences are about the camera.
  void ShowChecklist(const std::vector<capture::ChecklistLine>& lines) override { checklist = lines; }
  std::string CameraName() const override { return "Pantilt Mk3"; }
  bool CopyToClipboard(const imaging::Bitmap& p) override {
    log_.Add("clipboard " + std::to_string(p.Width()) + "x" + std::to_string(p.Height()));
    // Holds the picture's area, so 0 means that no copy was asked for. It is set before the answer
    // is given, whatever that answer is.
    delivered = p.Width() * p.Height();
    return clipboard;
  }
  // An empty answer stands for a cancelled dialog.
  std::optional<std::string> AskFileName(const std::string&, int) override {
    log_.Add("ask file name");
    return std::nullopt;
  }
  void Message(std::string_view text, std::string_view caption) override {
    log_.Add("box " + std::string(text) + "|" + std::string(caption));
  }

  int readResult = CAM_OK;
  bool clipboard = true;
  bool picturesComing = true;
  int delivered = 0;
  std::vector<capture::ChecklistLine> checklist;

 private:
  Log& log_;
  std::vector<uint8_t> frame_;
};

// Runs a real capture sequence over the fake camera and the recording window, with a fresh
// settings record for each test. The defaults set here are a 624 by 468 crop, no review and output
// to the clipboard; tests change record_ or window_ before capturing.
class CaptureSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    provider_->Add(u"\\\\?\\fake#camera#0", device_);
    platform::SetDeviceProvider(provider_);
    ASSERT_EQ(CamOpen(), 0);
    // The trace opens after the link, so the property sets made while opening are not in the log.
    ASSERT_EQ(CamTraceOpen(trace_.c_str()), 0);
    record_.CropWidth = 624;
    record_.CropHeight = 468;
    record_.PreviewCapture = 0;
    record_.Capture_Type = 0;
    log_.Clear();
  }
  void TearDown() override {
    CamTraceClose();
    CamClose();
    // The provider is shared by the whole process, so the fake must not stay installed for the
    // next test.
    platform::SetDeviceProvider(nullptr);
    std::filesystem::remove(trace_);
  }

  // The order of these members matters, since they are built from top to bottom: the log needs the
  // path, the clock and the window need the log, and the sequence needs the window, the record and
  // the iris flag. They are destroyed in reverse, so the log outlasts those that write to it.
  std::filesystem::path trace_ = std::filesystem::temp_directory_path() /
                                 ("torvane_capture_trace_" + std::to_string(getpid()));
  std::shared_ptr<testing_support::FakeDevice> device_ = std::make_shared<testing_support::FakeDevice>();
  std::shared_ptr<testing_support::FakeDeviceProvider> provider_ =
      std::make_shared<testing_support::FakeDeviceProvider>();
  Log log_{trace_};
  platform::ScopedClock clock_{std::make_shared<LogClock>(log_)};
  settings::SettingsRecord record_;
  // The sequence works on this variable itself; a flash capture is expected to bring it to 0.
  int manualIris_ = 1;
  RecordingWindow window_{log_};
  capture::CaptureSequence sequence_{window_, record_, manualIris_};
};

// The live picture runs just for the read: started, given 200 ms, read and stopped again. Every
// path shares these steps once its own set-up is done.
const Steps kGrab = {"start live", "sleep 200", "read frame", "stop live", "sleep 100"};
const Steps kProcess = {"sleep 125", "open clipboard"};
// The size is the crop from the settings, not the 640 by 480 frame.
const Steps kDeliver = {"clipboard 624x468", "start live", "host 0x52C"};
// Streaming (property 8) is off while property 9 and the quality (property 10) go back to their
// usual values, and on again last.
const Steps kLiveRestore = {"set 8 0", "set 9 1", "set 10 75", "set 8 1"};
// After a flash the two commands on property 11 come first, then the same property sets as the
// live restore, and the window's live colours last.
const Steps kFlashRestore = {"set 11 137", "sleep 100", "set 11 141", "set 8 0", "set 9 1",
                             "set 10 75", "set 8 1", "sleep 100", "live colour"};
// The texts and sliders show 0 because the stored corrections are 0 in the tests that use this
// list. A test with stored corrections looks for its own values.
const Steps kReviewStart = {"text 1201 0", "text 1202 0", "slider 1198 0", "slider 1199 0",
                            "review layout", "paint 624x468"};
// The two review buttons share the picture's width, 624 / 2 = 312 each, and sit right below it at
// y = 468. Control 1029 is on the left and 1028 on the right.
const Steps kReviewButtons = {"disable 1026", "disable 1027", "hide 1023", "place 1028 312,468 312x25",
                              "place 1029 0,468 312x25", "show 1028", "show 1029"};

Steps Concat(std::initializer_list<Steps> parts) {
  Steps all;
  for (const Steps& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// One sequence object runs every row, so a row also fails if the one before left something behind.
TEST_F(CaptureSequenceTest, EachPathSendsItsCommandsAndPauses) {
  struct Row {
    const char* name;
    int flash, liveCapture, review;
    Steps steps;
  };
  const Steps start = {"take controls", "stop live"};
  // The 117 is 100 plus the flash level of 17 that each row stores.
  const Steps flashSetUp = {"disable 1023", "set 11 117", "set 9 0", "sleep 600", "flash colour",
                            "set 11 140", "sleep 300"};
  // With the flash on, the live capture setting plays no part: the last row has 2 there and still
  // gets just the flash set-up. Review changes when the camera is restored: a live capture
  // restores it at once, a flash capture leaves it until the review ends.
  const Row rows[] = {
      {"flash off, fastest", 0, 0, 0, Concat({start, kGrab, kProcess, kDeliver})},
      {"flash off, med", 0, 1, 0,
       Concat({start, {"set 9 1", "set 10 100", "sleep 150"}, kGrab, kProcess, kDeliver,
               kLiveRestore})},
      {"flash off, best", 0, 2, 0,
       Concat({start, {"set 9 0", "sleep 100"}, kGrab, kProcess, kDeliver, kLiveRestore})},
      {"flash on", 1, 0, 0,
       Concat({start, flashSetUp, kGrab, kProcess, kDeliver, kFlashRestore, {"enable 1023"}})},
      {"flash off, med, review", 0, 1, 1,
       Concat({start, {"set 9 1", "set 10 100", "sleep 150"}, kGrab, kProcess, kReviewStart,
               kReviewButtons, kLiveRestore})},
      {"flash on, review", 1, 2, 1,
       Concat({start, flashSetUp, kGrab, kProcess, kReviewStart, kReviewButtons})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    record_.FlashCapture = r.flash;
    record_.FlashIrisLevel = 17;
    record_.LiveCapture = r.liveCapture;
    record_.PreviewCapture = r.review;
    // Also drops the steps from ending the previous row's review.
    log_.Clear();
    sequence_.OnCapture();
    EXPECT_EQ(log_.Get(), r.steps) << Join(log_.Get());
    EXPECT_EQ(sequence_.InReview(), r.review == 1);
    if (r.flash) {
      EXPECT_EQ(manualIris_, 0);
    }
    // A review left open would carry over into the next row.
    if (sequence_.InReview()) sequence_.OnDontSave();
  }
}

// A flash capture under review still owes the camera its restore, so both ways out must begin with
// it. Saving then adds the output and the host message; discarding goes straight to the controls.
TEST_F(CaptureSequenceTest, SaveAndDontSaveAfterAFlashReview) {
  record_.FlashCapture = 1;
  record_.PreviewCapture = 1;
  const Steps endButtons = {"hide 1028", "hide 1029", "show 1023"};
  const Steps enable = {"enable 1026", "enable 1027", "enable 1023"};

  sequence_.OnCapture();
  log_.Clear();
  sequence_.OnSave();
  EXPECT_EQ(log_.Get(), Concat({kFlashRestore, {"clipboard 624x468", "redraw"}, endButtons,
                                {"host 0x52C"}, enable, {"live layout", "start live"}}))
      << Join(log_.Get());
  // Both the corrected bitmap and the raw pixels are let go when the review ends.
  EXPECT_TRUE(sequence_.m_CaptureBitmap.Empty());
  EXPECT_TRUE(sequence_.m_CapturePixels.empty());

  // A second capture on the same sequence shows that saving left it ready for use.
  sequence_.OnCapture();
  log_.Clear();
  sequence_.OnDontSave();
  // No output and no host message for a discarded picture.
  EXPECT_EQ(log_.Get(), Concat({kFlashRestore, endButtons, enable, {"live layout", "start live"}}))
      << Join(log_.Get());
  EXPECT_TRUE(sequence_.m_CaptureBitmap.Empty());
  // The review's controls do nothing once it is over.
  log_.Clear();
  // Each of these calls would log at least one step during a review, so an empty log shows that
  // they were ignored.
  sequence_.OnSave();
  sequence_.OnRedSlider(10);
  sequence_.OnDefault();
  EXPECT_TRUE(log_.Get().empty()) << Join(log_.Get());
}

TEST_F(CaptureSequenceTest, ReviewSlidersAndDefaultChangeOnlyTheCurrentModesCorrections) {
  record_.PreviewCapture = 1;
  // Live and flash pairs all differ, so a mix-up between them would show. The flash is off here,
  // which makes the live pair the current one.
  record_.RedLiveCorrection = 7;
  record_.BlueLiveCorrection = -3;
  record_.RedFlashCorrection = 11;
  record_.BlueFlashCorrection = 12;
  sequence_.OnCapture();
  // This is a reference to the log itself, not a copy, so it must not be used after the Clear
  // below.
  const Steps& steps = log_.Get();
  // The review starts from the stored pair, the sliders showing it negated.
  EXPECT_NE(std::find(steps.begin(), steps.end(), "text 1201 7"), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), "slider 1198 -7"), steps.end());
  EXPECT_NE(std::find(steps.begin(), steps.end(), "slider 1199 3"), steps.end());

  log_.Clear();
  sequence_.OnRedSlider(20);
  // The slider runs opposite to the correction: position 20 stores and shows -20.
  EXPECT_EQ(record_.RedLiveCorrection, -20);
  EXPECT_EQ(log_.Get(), (Steps{"text 1201 -20", "paint 624x468", "put controls"}));
  const uint32_t before = sequence_.m_CapturePixels[0];
  const uint32_t after = sequence_.m_CaptureBitmap.GetPixel(0, 0);
  // The low byte is red. The correction stops at 0 instead of wrapping, so a red of 14 becomes 0,
  // not 250.
  EXPECT_EQ(static_cast<int>(after & 0xFF), std::max(0, static_cast<int>(before & 0xFF) - 20));
  // Green is left alone by the red slider.
  EXPECT_EQ(after & 0xFF00, before & 0xFF00);

  log_.Clear();
  sequence_.OnDefault();
  EXPECT_EQ(record_.RedLiveCorrection, 0);
  EXPECT_EQ(record_.BlueLiveCorrection, 0);
  // Default clears the current pair; the flash pair keeps its 11 and 12.
  EXPECT_EQ(record_.RedFlashCorrection, 11);
  EXPECT_EQ(record_.BlueFlashCorrection, 12);
  EXPECT_EQ(log_.Get(), (Steps{"text 1201 0", "text 1202 0", "slider 1198 0", "slider 1199 0",
                               "paint 624x468"}));
  // The picture is worked out again from the untouched pixels, so corrections do not pile up and
  // zero gives the raw picture back.
  EXPECT_EQ(sequence_.m_CaptureBitmap.GetPixel(0, 0), sequence_.m_CapturePixels[0]);
}

// A failed read must still bring the camera and the window back to live use, with the same restore
// steps as a good capture of that kind.
TEST_F(CaptureSequenceTest, AFailedFrameReadDeliversNothing) {
  struct Row {
    const char* name;
    int flash, liveCapture;
    Steps after;
  };
  const Row rows[] = {
      {"fastest", 0, 0, {"start live", "enable 1023"}},
      {"best", 0, 2, Concat({{"start live"}, kLiveRestore, {"enable 1023"}})},
      {"flash", 1, 0, Concat({{"start live"}, kFlashRestore, {"enable 1023"}})},
  };
  window_.readResult = CAM_FAILED;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    record_.FlashCapture = r.flash;
    record_.LiveCapture = r.liveCapture;
    sequence_.OnCapture();
    // A copy, because the search result and the tail below need a list that stays put.
    Steps steps = log_.Get();
    const auto read = std::find(steps.begin(), steps.end(), "read frame");
    ASSERT_NE(read, steps.end());
    // Skips "read frame" and the "stop live" and "sleep 100" that follow it, which leaves what the
    // failure itself causes.
    const Steps tail(read + 3, steps.end());
    // The bar at the end separates the text from an empty caption. The message comes before the
    // live picture restarts.
    EXPECT_EQ(tail, Concat({{"box No picture from the camera. Nothing was saved.|"}, r.after}))
        << Join(steps);
    EXPECT_EQ(window_.delivered, 0);
    EXPECT_TRUE(sequence_.m_CaptureBitmap.Empty());
    log_.Clear();
  }
}

// A camera known to be gone is told nothing, for any kind of capture.
TEST_F(CaptureSequenceTest, CaptureWithoutPicturesComingOnlySaysSo) {
  // The check comes before anything else: not even "take controls" or a property set may appear,
  // whatever the flash and live capture settings.
  window_.picturesComing = false;
  for (const int flash : {0, 1}) {
    for (const int liveCapture : {0, 1, 2}) {
      SCOPED_TRACE("flash " + std::to_string(flash) + " live capture " + std::to_string(liveCapture));
      record_.FlashCapture = flash;
      record_.LiveCapture = liveCapture;
      sequence_.OnCapture();
      EXPECT_EQ(log_.Get(), (Steps{"box No picture from the camera. Nothing was saved.|"})) << Join(log_.Get());
      EXPECT_FALSE(sequence_.InReview());
      log_.Clear();
    }
  }
}

// The copy to the clipboard is the delivery here. When it cannot be opened the user hears a beep,
// and the host must not be told of a photo it cannot fetch.
TEST_F(CaptureSequenceTest, NoHostMessageWithoutADeliveryAndABeepWithoutAClipboard) {
  window_.clipboard = false;
  sequence_.OnCapture();
  const Steps& steps = log_.Get();
  EXPECT_NE(std::find(steps.begin(), steps.end(), "beep 100 500"), steps.end()) << Join(steps);
  EXPECT_EQ(std::find(steps.begin(), steps.end(), "host 0x52C"), steps.end()) << Join(steps);
}

TEST_F(CaptureSequenceTest, NegativeFlashLevelStillNamesAFlashCommand) {
  record_.FlashCapture = 1;
  // The level is held to 0 to 32 before 100 is added: -5 counts as 0 and gives 100, 17 gives 117,
  // and 40 counts as 32 and gives 132.
  for (auto [level, command] : {std::pair{-5, "set 11 100"}, {17, "set 11 117"}, {40, "set 11 132"}}) {
    SCOPED_TRACE(level);
    record_.FlashIrisLevel = level;
    log_.Clear();
    sequence_.OnCapture();
    const Steps& steps = log_.Get();
    EXPECT_NE(std::find(steps.begin(), steps.end(), command), steps.end()) << Join(steps);
  }
}

// The fake frame has no face: every photograph fails its checks.
TEST_F(CaptureSequenceTest, QualityRequiredHoldsSaveForAFailingPhotoUntilTheReviewEnds) {
  record_.PreviewCapture = 1;
  record_.QualityRequired = 1;
  sequence_.OnCapture();
  const Steps steps = log_.Get();
  // Control 1029 is the review's save button; disabling it is how the picture is held.
  EXPECT_NE(std::find(steps.begin(), steps.end(), "disable 1029"), steps.end()) << Join(steps);
  // Red eye does not apply to a photograph without the flash: no line for it.
  ASSERT_EQ(window_.checklist.size(), quality::kQualityCheckCount);
  EXPECT_EQ(window_.checklist.front().text, "No face found");
  // The closing line takes the place of the missing red eye line, which is why the list is still
  // as long as the number of checks.
  EXPECT_EQ(window_.checklist.back().text, capture::kOnlyPassingLine);
  for (const capture::ChecklistLine& line : window_.checklist) EXPECT_FALSE(line.pass) << line.text;
  ASSERT_TRUE(sequence_.Quality().has_value());
  EXPECT_FALSE(sequence_.Quality()->Pass());

  log_.Clear();
  // Saving is refused by the sequence itself, not just by the disabled button: no step, no
  // delivery, and the review goes on.
  sequence_.OnSave();
  EXPECT_TRUE(log_.Get().empty()) << Join(log_.Get());
  EXPECT_TRUE(sequence_.InReview());
  EXPECT_EQ(window_.delivered, 0);

  // A correction measures again and still holds it; no second "disable".
  log_.Clear();
  sequence_.OnRedSlider(10);
  const Steps corrected = log_.Get();
  EXPECT_EQ(std::count(corrected.begin(), corrected.end(), "disable 1029"), 0) << Join(corrected);
  EXPECT_EQ(window_.checklist.back().text, capture::kOnlyPassingLine);

  log_.Clear();
  sequence_.OnDontSave();
  const Steps ended = log_.Get();
  // The button is given back when the review ends, so the next review does not start with it held.
  EXPECT_NE(std::find(ended.begin(), ended.end(), "enable 1029"), ended.end()) << Join(ended);
  EXPECT_TRUE(window_.checklist.empty()) << "the list goes with the review";

  // Without review the same photograph is delivered.
  record_.PreviewCapture = 0;
  log_.Clear();
  sequence_.OnCapture();
  const Steps delivered = log_.Get();
  // QualityRequired is still 1 here, yet without a review it does not hold the picture back. The
  // area is 624 * 468 = 292032.
  EXPECT_EQ(window_.delivered, 624 * 468);
  EXPECT_NE(std::find(delivered.begin(), delivered.end(), "host 0x52C"), delivered.end()) << Join(delivered);
}

// The report is written after the picture, so its failure must cost neither the saved file nor the
// host message.
TEST_F(CaptureSequenceTest, AReportThatCannotBeWrittenIsToldAndThePictureStaysDelivered) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("torvane_capture_report_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  // The report takes the picture's name with the ending json. A folder of that name makes the
  // writing fail whatever rights the user has.
  std::filesystem::create_directories(dir / "badge.json");  // a folder where the report would go
  record_.Capture_Type = capture::kCaptureJpg;
  // Value 0 uses the fixed name in JPG_File_Name, so no file name is asked for.
  record_.Save_File_Type = 0;
  record_.JPG_File_Name = (dir / "badge.jpg").string();
  record_.QualityReport = 1;
  sequence_.OnCapture();
  const Steps steps = log_.Get();
  // Matches the start of the message alone; what follows it is left open.
  const auto box = std::find_if(steps.begin(), steps.end(),
                                [](const std::string& s) { return s.rfind("box Error in quality report save", 0) == 0; });
  ASSERT_NE(box, steps.end()) << Join(steps);
  // After the message the capture ends as a good one does, with the live picture back and the host
  // told.
  EXPECT_EQ(Steps(box + 1, steps.end()), (Steps{"start live", "host 0x52C"})) << Join(steps);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "badge.jpg"));
  std::filesystem::remove_all(dir);
}

}  // namespace
