// The camera trace: the lines a session of calls leaves in the file, read
// back byte for byte, on the virtual clock.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "camera/camera_trace.h"
#include "platform/clock.h"
#include "tests/camera/camera_test_util.h"

namespace camera_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Binary mode keeps the comparison byte for byte. A file that does not exist gives an empty
// string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The path joins the process id and the test's name, so two tests or two runs at once do not share
// a file. The clock is installed for the fixture's whole life; clock_ must stay declared before
// scopedClock_, which is built from it.
class TraceTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    path_ = fs::temp_directory_path() /
            ("torvane_camera_trace_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove(path_);
  }
  void TearDown() override {
    // The open trace outlives a test unless it is closed here, and the next test would then write
    // into this one's file.
    CamTraceClose();
    fs::remove(path_);
    CameraTest::TearDown();
  }

  // The starting value is far from zero, so a line stamped with the clock itself instead of the
  // time since the opening would fail the comparison.
  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>(40000);
  platform::ScopedClock scopedClock_{clock_};
  fs::path path_;
};

// The fill makes leftovers visible: if a failed get traced what the buffer held, the line would
// show 0x5A5A5A5A instead of 0. A size above 8 would overrun the buffer.
int GetInto(int number, uint32_t size, uint8_t fill = 0x5A) {
  uint8_t buffer[8];
  std::memset(buffer, fill, sizeof buffer);
  uint32_t length = 0;
  return CamGetProperty(number, buffer, size, &length);
}

int ReadFrameInto() {
  Bytes buffer(64);
  uint32_t bytes = 0;
  return CamReadFrame(buffer.data(), static_cast<uint32_t>(buffer.size()), &bytes);
}

// One call (or a few) and the lines it must leave, without their times; the
// clock moves 3 ms before each row, so the times are checked too.
struct Step {
  const char* what;
  std::function<void()> call;
  // The text after the time, one entry per line. An empty list means that the step must write
  // nothing.
  std::vector<std::string> lines;
};

// The rows are one session and their order matters: the link opens in the third row, the format
// set to 11 is the one later frames report, and the closing rows rely on the link, then the trace,
// being shut.
TEST_F(TraceTest, EachCallLeavesOneLineWithItsTimeValueAndResult) {
  // Raw register 300 answers four bytes that read as a negative int.
  device_->AddScript([](const FakeRequest& r) -> std::optional<FakeReply> {
    // An empty answer declines the request, so this script speaks for reads of register 300 alone.
    if (!r.IsRegisterRead() || r.Header()->reg != 300) return std::nullopt;
    // Low byte first, these bytes are 0xFFFFFFFE, which is -2 as a 32-bit int and matches the "get
    // 300 -2 0" row.
    return FakeReply{true, {0xFE, 0xFF, 0xFF, 0xFF}, std::nullopt};
  });
  const Step steps[] = {
      {"set, link closed", [] { CamSetProperty(PROP_QUALITY, 50, 4); }, {"set 10 50 1"}},
      {"get, link closed: the value is 0 whatever the buffer holds", [] { GetInto(PROP_QUALITY, 4); },
       {"get 10 0 1"}},
      {"open: the link programs the camera through its own property sets",
       [] { ASSERT_EQ(CamOpen(), CAM_OK); },
       {"set 29 125 0", "set 38 125 0", "set 41 125 0", "set 42 256 7", "set 46 1 0"}},
      {"set of a negative value, stored as its low 16 bits",
       [] { CamSetProperty(PROP_REG31, -1, 4); }, {"set 2 -1 0"}},
      {"get into an int", [] { GetInto(PROP_REG31, 4); }, {"get 2 65535 0"}},
      {"get into two bytes", [] { GetInto(PROP_MAX_WIDTH, 2); }, {"get 36 640 0"}},
      {"get into eight bytes: the first four count", [] { GetInto(PROP_MAX_HEIGHT, 8); }, {"get 37 480 0"}},
      {"get into one byte fails", [] { GetInto(PROP_MAX_WIDTH, 1); }, {"get 36 0 8"}},
      {"get of a raw register reading negative", [] { GetInto(300, 4); }, {"get 300 -2 0"}},
      {"get of no such property", [] { GetInto(100, 4); }, {"get 100 0 3"}},
      {"texts are not traced",
       [] {
         GetInto(PROP_INFO_TEXT1, 8);
         GetInto(PROP_INFO_TEXT2_W, 8);
         GetInto(PROP_INFO_TEXT3, 0);
       },
       {}},
      {"set refused", [] { CamSetProperty(PROP_OUTPUT_FORMAT, 3, 4); }, {"set 13 3 5"}},
      {"set of a raw register with a payload", [] { CamSetProperty(301, -70000, 4); },
       {"set 301 -70000 0"}},
      {"frame in the format in force",
       [] {
         CamSetProperty(PROP_OUTPUT_FORMAT, CAM_FORMAT_COMPRESSED, 4);
         ReadFrameInto();
       },
       {"set 13 11 0", "frame 11 0"}},
      {"frame the driver fails", [] { ReadFrameInto(); }, {"frame 11 1"}},
      {"close", [] { CamClose(); }, {}},
      {"frame, link closed", [] { ReadFrameInto(); }, {"frame 11 1"}},
      {"set, link closed again", [] { CamSetProperty(PROP_STREAMING, 1, 4); }, {"set 8 1 1"}},
      {"trace closed: nothing more",
       [] {
         CamTraceClose();
         CamSetProperty(PROP_QUALITY, 50, 4);
         ReadFrameInto();
       },
       {}},
  };
  // The temporary stream closes at the end of the statement, so the line is on disk before the
  // trace opens. It must survive, which shows that the trace appends.
  std::ofstream(path_) << "an earlier session\n";
  // Just one frame is queued, so the first read succeeds and the next one, with the link still
  // open, gives result 1.
  device_->QueueFrame(Bytes{1, 2, 3, 4, 5});
  clock_->Advance(11);  // time 0 is the trace's opening, not the clock's origin
  ASSERT_EQ(CamTraceOpen(path_.c_str()), CAM_OK);

  std::string expected = "an earlier session\n";
  int64_t ms = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    clock_->Advance(3);
    ms += 3;
    // The size before the call marks where this step's lines begin. Reading straight after the
    // call also demands that lines reach the file at once, not at closing.
    const size_t before = ReadFile(path_).size();
    step.call();
    std::string lines;
    // Lines of one step share one time. The third row, opening the link, runs at 9 ms and its
    // first line is "9 set 29 125 0".
    for (const std::string& line : step.lines) lines += std::to_string(ms) + " " + line + "\n";
    EXPECT_EQ(ReadFile(path_).substr(before), lines);
    expected += lines;
  }
  // The steps looked at the tail alone; this whole comparison also catches a later call that
  // changed earlier text.
  EXPECT_EQ(ReadFile(path_), expected);
}

TEST_F(TraceTest, NewFileIsCreatedWithMode0644) {
  // umask can be read only by setting it, so it is set to 0 and put straight back. With a mask of
  // 077 the expected mode is 0600.
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(CamTraceOpen(path_.c_str()), CAM_OK);
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
}

TEST_F(TraceTest, UnopenableFileFailsWithErrnoAndTracesNothing) {
  // SetUp removed path_, so the folders leading to this file do not exist and the opening must
  // fail with ENOENT.
  const fs::path missing = path_ / "no-such-folder" / "trace";
  errno = 0;
  EXPECT_EQ(CamTraceOpen(missing.c_str()), CAM_FAILED);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(cam_internal::Tracing());
  CamSetProperty(PROP_QUALITY, 50, 4);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TraceTest, FailedReopenKeepsTheOpenTrace) {
  ASSERT_EQ(CamTraceOpen(path_.c_str()), CAM_OK);
  EXPECT_EQ(CamTraceOpen((path_ / "x").c_str()), CAM_FAILED);  // path_ is a file, not a folder
  clock_->Advance(2);
  CamSetProperty(PROP_QUALITY, 50, 4);
  // The time still counts from the first, successful opening, and the final 1 is the result of a
  // set on a closed link.
  EXPECT_EQ(ReadFile(path_), "2 set 10 50 1\n");
}

// The second opening takes over from the first without a close between them. Its line says 4, not
// 9, because the time starts again, and the first file gets nothing more.
TEST_F(TraceTest, ReopenMovesTheTraceAndRestartsTheTime) {
  const fs::path second = path_.string() + ".second";
  ASSERT_EQ(CamTraceOpen(path_.c_str()), CAM_OK);
  clock_->Advance(5);
  CamSetProperty(PROP_QUALITY, 50, 4);
  ASSERT_EQ(CamTraceOpen(second.c_str()), CAM_OK);
  clock_->Advance(4);
  CamSetProperty(PROP_QUALITY, 60, 4);
  EXPECT_EQ(ReadFile(path_), "5 set 10 50 1\n");
  EXPECT_EQ(ReadFile(second), "4 set 10 60 1\n");
  // TearDown removes path_ alone, so the second file has to go here.
  fs::remove(second);
}

}  // namespace
}  // namespace camera_test
