// Delivering the picture: clipboard, JPG and BMP files, names and failures.
#include "capture/output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Only a dot after the last separator starts an extension, and both slash kinds count as
// separators on any platform; otherwise "My.Photos\badge" would be cut inside the folder name. Of
// several dots the last one decides, so "photo.second.jpg" keeps "photo.second".
TEST(OutputNames, BmpExtensionReplacesOnlyTheFileNamesOwn) {
  const std::pair<const char*, const char*> rows[] = {
      {"C:\\Photos\\badge.jpg", "C:\\Photos\\badge.BMP"},
      {"C:\\Photos\\badge", "C:\\Photos\\badge.BMP"},
      {"C:\\My.Photos\\badge", "C:\\My.Photos\\badge.BMP"},
      {"/home/desk/My.Photos/badge", "/home/desk/My.Photos/badge.BMP"},
      {"/home/desk/photo.second.jpg", "/home/desk/photo.second.BMP"},
      {"badge", "badge.BMP"},
  };
  for (auto [in, out] : rows) EXPECT_EQ(capture::WithBmpExtension(in), out) << in;
  EXPECT_EQ(capture::WithoutExtension("photo.second.jpg"), "photo.second");
  EXPECT_EQ(capture::WithoutExtension("Smith"), "Smith");
  EXPECT_EQ(capture::WithoutExtension(".hidden"), "");
}

// Plays the user and the desktop for OutputImage: each call is written to `events` as one line,
// and `name` is the answer the file dialog will give.
class FakeView : public capture::OutputView {
 public:
  bool CopyToClipboard(const imaging::Bitmap& p) override {
    events.push_back("clipboard " + std::to_string(p.Width()) + "x" + std::to_string(p.Height()));
    return true;
  }
  std::optional<std::string> AskFileName(const std::string& folder, int type) override {
    events.push_back("ask " + folder + " " + std::to_string(type));
    return name;
  }
  void Message(std::string_view text, std::string_view caption) override {
    events.push_back("box " + std::string(text) + "|" + std::string(caption));
  }
  // Holds no value until a test sets it, which is the same answer as a cancelled dialog.
  std::optional<std::string> name;
  std::vector<std::string> events;
};

// A file that is missing or cannot be opened gives an empty vector and no error, so callers must
// check for empty before they index into the result.
std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is made unsigned before its shift because a value of 128 or more would otherwise
  // move into the sign bit of an int. The index is not checked: at + 3 must lie within the data.
  return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}
int Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

// Width, height and JFIF density (units, x, y) of a JPG file.
struct JpegFacts {
  // `units` starts at -1 because 0 is a valid stored value; -1 after reading means that no density
  // segment was found.
  int width = 0, height = 0, units = -1, xDensity = 0, yDensity = 0;
};
// Walks the segments from behind the two-byte start marker until the frame header gives the size.
// Data that is empty or does not continue with a marker leaves the defaults, so the width stays 0
// and the caller's check fails.
JpegFacts ReadJpeg(const std::vector<uint8_t>& b) {
  JpegFacts f;
  size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const int marker = b[at + 1];
    const int length = Be16(b, at + 2);
    // In the JFIF segment the units follow the marker (2 bytes), the length (2), the identifier
    // (5) and the version (2), hence offset 11.
    if (marker == 0xE0 && b.size() > at + 16) {
      f.units = b[at + 11];
      f.xDensity = Be16(b, at + 12);
      f.yDensity = Be16(b, at + 14);
    }
    // 0xC0 is the baseline frame header only; a progressive JPG uses another marker and would
    // leave width and height at 0. The byte at offset 4 is the sample precision, so the height
    // starts at 5 and the width at 7.
    if (marker == 0xC0) {
      f.height = Be16(b, at + 5);
      f.width = Be16(b, at + 7);
      break;
    }
    // The stored length counts its own two bytes but not the marker, so the marker's two are added
    // to reach the next segment.
    at += 2 + static_cast<size_t>(length);
  }
  return f;
}

class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Ids are reused, so leftovers of an earlier run are removed before the folder is made.
    dir_ = fs::temp_directory_path() / ("torvane_output_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    record_.Compression_Factor = 10;
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A 300 x 200 picture at `dpi` dots per inch, as the frame bitmap carries it.
  imaging::Bitmap Picture(int dpi = 96) {
    // A row of 300 pixels takes 900 bytes, already a multiple of four, so the rows need no
    // padding.
    std::vector<uint8_t> bits(static_cast<size_t>(900) * 200, 128);
    imaging::Bitmap b;
    // Pixels per metre, cut to a whole number: 96 dpi gives 3782, 300 gives 11820 and 72 gives
    // 2836. The BMP checks repeat this same calculation, so the two must change together.
    const auto ppm = static_cast<int32_t>(dpi * 39.4);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(b.CreateFromDib(300, 200, bits.data(), ppm, ppm));
    return b;
  }
  fs::path dir_;
  settings::SettingsRecord record_;
  FakeView view_;
};

TEST_F(OutputTest, ClipboardForEveryTypeButJpgAndBmp) {
  for (int type : {0, 5, -1}) {
    record_.Capture_Type = type;
    imaging::Bitmap picture = Picture();
    EXPECT_EQ(capture::OutputImage(picture, record_, view_), 1);
    EXPECT_TRUE(picture.Empty());
  }
  // The events of all three types are collected before this check, one clipboard copy for each and
  // no dialog or message.
  EXPECT_EQ(view_.events, std::vector<std::string>(3, "clipboard 300x200"));
}

// A photograph asked for by name while a window-message host has the output
// on the clipboard: the host's clipboard and the caller's file both get it.
TEST_F(OutputTest, ANamedPhotographOnTheClipboardIsWrittenToo) {
  record_.Capture_Type = 0;
  const fs::path named = dir_ / "E-1042.jpg";
  std::string saved;
  imaging::Bitmap picture = Picture(300);
  EXPECT_EQ(capture::OutputImage(picture, record_, view_, &saved, named.string()), 1);
  EXPECT_EQ(saved, named.string());
  EXPECT_EQ(view_.events, std::vector<std::string>{"clipboard 300x200"});
  const JpegFacts f = ReadJpeg(Bytes(named));
  EXPECT_EQ(f.width, 300);
  EXPECT_EQ(f.xDensity, 300);

  // The file that cannot be written is what the caller hears of.
  view_.events.clear();
  imaging::Bitmap again = Picture();
  // The folder "missing" is never created, so the write fails. The result is below 1 although the
  // clipboard copy before it succeeded.
  EXPECT_LT(capture::OutputImage(again, record_, view_, &saved, (dir_ / "missing" / "E-1.jpg").string()), 1);
  EXPECT_EQ(saved, "");
  EXPECT_EQ(view_.events, (std::vector<std::string>{"clipboard 300x200", "box Error in JPG file save|"}));
}

TEST_F(OutputTest, FilesUnderFixedAndTypedNamesWithTheirResolution) {
  struct Row {
    const char* name;
    int type, saveFileType, dpi;
    std::string fixedName;
    std::optional<std::string> typed;
    std::string expectedFile;
  };
  const std::string d = dir_.string() + "/";
  // Save type 0 uses the stored name and 1 asks for one. A fixed JPG name is taken unchanged, even
  // without an extension, and a fixed BMP name has its extension replaced. A typed name only gets
  // the extension added, so "photo.second" becomes "photo.second.BMP" and keeps its ".second".
  const Row rows[] = {
      {"fixed JPG keeps the name as it is", 1, 0, 96, d + "badge", {}, d + "badge"},
      {"fixed BMP gets .BMP", 2, 0, 96, d + "badge.jpg", {}, d + "badge.BMP"},
      {"typed JPG", 1, 1, 300, "", "Smith", d + "Smith.JPG"},
      {"typed BMP", 2, 1, 72, "", "photo.second", d + "photo.second.BMP"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    record_.Capture_Type = r.type;
    record_.Save_File_Type = r.saveFileType;
    record_.JPG_File_Name = r.fixedName;
    record_.Path = d;
    view_.name = r.typed;
    imaging::Bitmap picture = Picture(r.dpi);
    EXPECT_EQ(capture::OutputImage(picture, record_, view_), 1);
    EXPECT_TRUE(picture.Empty());
    const std::vector<uint8_t> file = Bytes(r.expectedFile);
    // Fatal, because the checks below index into the bytes and must not run on an empty vector.
    ASSERT_FALSE(file.empty()) << r.expectedFile;
    if (r.type == 1) {
      const JpegFacts f = ReadJpeg(file);
      EXPECT_EQ(f.width, 300);
      EXPECT_EQ(f.height, 200);
      // Unit 1 means dots per inch, so the densities must come back as the plain dpi although the
      // bitmap carries pixels per metre.
      EXPECT_EQ(f.units, 1);
      EXPECT_EQ(f.xDensity, r.dpi);
      EXPECT_EQ(f.yDensity, r.dpi);
    } else {
      EXPECT_EQ(file[0], 'B');
      // Offsets into the BMP headers: width at 18, height at 22, bits per pixel at 28, and the
      // horizontal and vertical pixels per metre at 38 and 42. The height is stored as a positive
      // number, which marks rows kept from the bottom up.
      EXPECT_EQ(Le32(file, 18), 300);
      EXPECT_EQ(Le32(file, 22), 200);
      EXPECT_EQ(file[28], 24);
      EXPECT_EQ(Le32(file, 38), static_cast<int>(r.dpi * 39.4));
      EXPECT_EQ(Le32(file, 42), static_cast<int>(r.dpi * 39.4));
    }
    if (r.saveFileType == 1) {
      EXPECT_EQ(view_.events.back(), "ask " + d + " " + std::to_string(r.type));
    }
    view_.events.clear();
  }
}

TEST_F(OutputTest, CancelledNameWritesNothingAndSaysNothing) {
  record_.Capture_Type = 1;
  record_.Save_File_Type = 1;
  record_.Path = dir_.string() + "/";
  imaging::Bitmap picture = Picture();
  EXPECT_LT(capture::OutputImage(picture, record_, view_), 1);
  // The exact list shows that the dialog was the only thing the user saw; a cancel brings no error
  // box, unlike a failed write.
  EXPECT_EQ(view_.events, std::vector<std::string>{"ask " + record_.Path + " 1"});
  EXPECT_TRUE(fs::is_empty(dir_));
  EXPECT_TRUE(picture.Empty());
}

TEST_F(OutputTest, UnwritableFileSaysSoAndKeepsTheEarlierFile) {
  const fs::path earlier = dir_ / "badge.BMP";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // failing saves begin.
  std::ofstream(earlier) << "earlier photograph";
  struct Row {
    int type;
    std::string name;
    const char* message;
  };
  const Row rows[] = {
      {1, (dir_ / "missing" / "badge.jpg").string(), "box Error in JPG file save|"},
      {2, (dir_ / "missing" / "badge.jpg").string(), "box Error in BMP file save|"},
      // The final name is taken by a folder: the write fails after the data is out.
      {1, (dir_ / "taken").string(), "box Error in JPG file save|"},
  };
  // Made before the saves so that the last row finds a folder where its file should go.
  fs::create_directories(dir_ / "taken");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    record_.Capture_Type = r.type;
    record_.Save_File_Type = 0;
    record_.JPG_File_Name = r.name;
    imaging::Bitmap picture = Picture();
    EXPECT_LT(capture::OutputImage(picture, record_, view_), 1);
    EXPECT_EQ(view_.events, std::vector<std::string>{r.message});
    EXPECT_TRUE(picture.Empty());
    view_.events.clear();
  }
  // Nothing else appeared, no temporaries stayed, the earlier file is intact.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  // A directory iterator gives entries in no fixed order, so the names are sorted before
  // comparing. A "missing" folder made by a failed save would show up here as well.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"badge.BMP", "taken"}));
  const std::vector<uint8_t> bytes = Bytes(earlier);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "earlier photograph");
}

}  // namespace
