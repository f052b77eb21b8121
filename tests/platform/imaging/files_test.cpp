/*
 * Saves pictures as JPG and BMP into a fresh folder per test and checks the resulting files. Small
 * readers pick numbers and segments out of the saved bytes, and TurboJPEG decodes the JPG to
 * compare colours. The file-handling tests run over a table of writers, so both formats answer to
 * the same rules: 1 for a saved file, 0 for a failed one, -1 for an empty picture. Tests that
 * change the umask, the working folder or the file-size limit put it back before they judge the
 * save.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/imaging/imaging.h"
#include "platform/imaging/resolution.h"
#include "tests/platform/imaging/test_bitmap.h"

namespace {

namespace fs = std::filesystem;
using imaging::Bitmap;
using imaging_test::Bgr;
using imaging_test::Label;
using imaging_test::MakeBitmap;

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
// The bytes 36 00 00 00 give 0x36 = 54. The caller must know that all four bytes exist.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }
uint32_t Be16(const std::vector<uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

// The payload of the first segment with this marker before the scan, or none.
std::vector<uint8_t> Segment(const std::vector<uint8_t>& jpeg, uint8_t marker) {
  // Starts past the two-byte start-of-image marker. A segment's length counts its own two bytes
  // but not the marker's, so an APP0 at 2 with length 16 has its payload in bytes 6 to 19 and the
  // next segment begins at 20. The walk stops at 0xDA, since the compressed data after the scan
  // header carries no lengths, and when fewer than four bytes are left.
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA) {
    const size_t length = Be16(jpeg, at + 2);
    if (jpeg[at + 1] == marker && at + 2 + length <= jpeg.size()) {
      return {jpeg.begin() + static_cast<long>(at + 4), jpeg.begin() + static_cast<long>(at + 2 + length)};
    }
    at += 2 + length;
  }
  return {};
}

Bgr Gradient(int row, int column) {
  // Over 33 x 17 pixels no channel wraps: blue reaches 224, green 176, and red stays between 32
  // and 176. Such smooth colours lose little in JPEG.
  return {static_cast<uint8_t>(column * 7), static_cast<uint8_t>(row * 11),
          static_cast<uint8_t>(128 + (row - column) * 3)};
}

struct Writer {
  const char* name;
  std::function<int(const Bitmap&, const std::string&)> save;
};

const Writer kWriters[] = {
    {"jpg", [](const Bitmap& b, const std::string& p) { return imaging::SaveJpeg(b, p, 10); }},
    {"bmp", [](const Bitmap& b, const std::string& p) { return imaging::SaveBmp(b, p); }},
};

class PictureFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "imaging_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // The folder's entries, so a temporary left behind shows.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST(ResolutionTest, EveryDpiSurvivesTheTripThroughPelsPerMetre) {
  // The station stores trunc(DPI x 39.4); both ways of computing it come back.
  for (int dpi = 1; dpi <= 1200; ++dpi) {
    // 96 DPI gives 96 x 39.4 = 3782.4, stored as 3782, which is 96.06 DPI. 1 DPI is stored as 39,
    // or 0.99 DPI, so the way back must round rather than truncate.
    ASSERT_EQ(imaging::DotsPerInch(static_cast<int32_t>(dpi * 39.4)), dpi) << dpi;
    ASSERT_EQ(imaging::DotsPerInch(dpi * 394 / 10), dpi) << dpi;
  }
  EXPECT_EQ(imaging::DotsPerInch(3782), 96);
  EXPECT_EQ(imaging::DotsPerInch(0), 0);
  EXPECT_EQ(imaging::DotsPerInch(-3782), 0);
  // 65535 is the largest density that JFIF's 16-bit fields can hold.
  EXPECT_EQ(imaging::DotsPerInch(INT32_MAX), 65535);
}

TEST_F(PictureFileTest, JpegReadsBackWithItsSizeColourAndDensity) {
  struct Case {
    int32_t xPpm, yPpm;
    int unit, xDensity, yDensity;
  };
  // A resolution of zero or less makes both axes unknown: the last case has a good vertical value,
  // yet expects unit 0 and the plain 1:1 ratio.
  for (const Case c : {Case{3782, 3782, 1, 96, 96}, Case{2836, 2836, 1, 72, 72},
                       Case{11820, 11820, 1, 300, 300}, Case{47280, 47280, 1, 1200, 1200},
                       Case{39, 39, 1, 1, 1}, Case{3782, 7880, 1, 96, 200},
                       Case{0, 0, 0, 1, 1}, Case{-3782, 3782, 0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.xPpm << " x " << c.yPpm << " pels per metre");
    const int width = 33, height = 17;  // not multiples of the 16 x 16 blocks
    const Bitmap bitmap = MakeBitmap(width, height, Gradient, c.xPpm, c.yPpm);
    const std::string path = Path("badge.jpg");
    ASSERT_EQ(imaging::SaveJpeg(bitmap, path, 10), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"badge.jpg"});
    std::vector<uint8_t> jpeg = ReadFile(path);
    ASSERT_GT(jpeg.size(), 20u);

    // JFIF APP0 right after the start of image: "JFIF\0", version, unit, densities.
    ASSERT_EQ(Be16(jpeg, 0), 0xFFD8u);
    ASSERT_EQ(Be16(jpeg, 2), 0xFFE0u);
    const std::vector<uint8_t> app0 = Segment(jpeg, 0xE0);
    ASSERT_GE(app0.size(), 12u);
    EXPECT_EQ(std::memcmp(app0.data(), "JFIF", 5), 0);
    EXPECT_EQ(app0[5], 1) << "JFIF major version";
    EXPECT_EQ(app0[7], c.unit);
    EXPECT_EQ(Be16(app0, 8), static_cast<uint32_t>(c.xDensity));
    EXPECT_EQ(Be16(app0, 10), static_cast<uint32_t>(c.yDensity));

    // Baseline frame, 8-bit samples, three components.
    const std::vector<uint8_t> sof0 = Segment(jpeg, 0xC0);
    ASSERT_GE(sof0.size(), 6u) << "no baseline frame header";
    EXPECT_TRUE(Segment(jpeg, 0xC2).empty()) << "progressive";
    EXPECT_EQ(sof0[0], 8);
    // The frame header holds precision, then height before width, then the component count.
    EXPECT_EQ(Be16(sof0, 1), static_cast<uint32_t>(height));
    EXPECT_EQ(Be16(sof0, 3), static_cast<uint32_t>(width));
    EXPECT_EQ(sof0[5], 3);

    // The deleter frees the decoder even when a failed assertion returns early.
    std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    ASSERT_EQ(tjDecompressHeader3(tj.get(), jpeg.data(), jpeg.size(), &w, &h, &subsampling,
                                  &colourspace), 0) << tjGetErrorStr2(tj.get());
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(colourspace, TJCS_YCbCr);
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * height * 3);
    // Pitch 0 asks for rows without padding, so the decoded bytes line up one to one with the
    // bitmap's.
    ASSERT_EQ(tjDecompress2(tj.get(), jpeg.data(), jpeg.size(), bgr.data(), width, 0, height,
                            TJPF_BGR, 0), 0) << tjGetErrorStr2(tj.get());
    double error = 0;
    // JPEG is lossy, so the mean difference per byte is limited instead of asking for equality.
    for (size_t i = 0; i < bgr.size(); ++i) error += std::abs(bgr[i] - bitmap.Pixels()[i]);
    EXPECT_LT(error / bgr.size(), 4.0) << "the colours (and their order) must survive";
  }
}

TEST_F(PictureFileTest, QualityFactorCountsDownFromTheFinest) {
  // Quality = clamp(102 - factor, 1, 100), seen in the first luminance
  // quantiser: libjpeg scales 16 by 5000 / q (q < 50) or 200 - 2q, limited to 1..255.
  struct Case {
    int factor, quantiser;
  };
  // Factor 10 gives quality 92, scale 200 - 184 = 16, and 16 x 16 / 100 rounds to 3. Factor 77
  // gives quality 25, scale 200 and 32. Factor 101 gives quality 1, where 800 is cut to 255, and
  // factors 0 and -7 end at quality 100, where 0 is raised to 1.
  for (const Case c : {Case{2, 1}, Case{10, 3}, Case{52, 16}, Case{62, 20}, Case{77, 32},
                       Case{92, 80}, Case{97, 160}, Case{101, 255}, Case{255, 255}, Case{0, 1},
                       Case{-7, 1}}) {
    SCOPED_TRACE(c.factor);
    const Bitmap bitmap = MakeBitmap(16, 16, Gradient);
    ASSERT_EQ(imaging::SaveJpeg(bitmap, Path("q.jpg"), c.factor), 1);
    const std::vector<uint8_t> dqt = Segment(ReadFile(Path("q.jpg")), 0xDB);
    ASSERT_GE(dqt.size(), 65u);
    EXPECT_EQ(dqt[0], 0) << "8-bit table 0 first";
    EXPECT_EQ(dqt[1], c.quantiser);
  }
}

TEST_F(PictureFileTest, BmpHasBothHeadersAndPaddedRowsBottomFirst) {
  struct Case {
    int width, height;
    int32_t xPpm, yPpm;
  };
  for (const Case c : {Case{5, 3, 3782, 3782}, Case{4, 2, 3782, 11811}, Case{1, 1, 0, 0},
                       Case{640, 480, 3782, 3782}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const Bitmap bitmap = MakeBitmap(c.width, c.height, Label, c.xPpm, c.yPpm);
    ASSERT_EQ(imaging::SaveBmp(bitmap, Path("badge.bmp")), 1);
    const std::vector<uint8_t> bmp = ReadFile(Path("badge.bmp"));
    const size_t stride = (static_cast<size_t>(c.width) * 3 + 3) & ~size_t{3};
    // 14 bytes of file header and 40 of info header come before the pixels; 5 x 3 has a stride of
    // 16, so the file is 54 + 48 = 102 bytes.
    ASSERT_EQ(bmp.size(), 54 + stride * c.height);

    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 6), 0u) << "reserved";
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 14), 40u);
    EXPECT_EQ(Le32(bmp, 18), static_cast<uint32_t>(c.width));
    EXPECT_EQ(Le32(bmp, 22), static_cast<uint32_t>(c.height)) << "positive: bottom row first";
    EXPECT_EQ(Le16(bmp, 26), 1u);
    EXPECT_EQ(Le16(bmp, 28), 24u);
    EXPECT_EQ(Le32(bmp, 30), 0u);
    EXPECT_EQ(Le32(bmp, 34), stride * c.height);
    EXPECT_EQ(Le32(bmp, 38), static_cast<uint32_t>(c.xPpm));
    EXPECT_EQ(Le32(bmp, 42), static_cast<uint32_t>(c.yPpm));
    EXPECT_EQ(Le32(bmp, 46), 0u);
    EXPECT_EQ(Le32(bmp, 50), 0u);

    // The first pixel in the file is the bottom-left one, blue first.
    const Bgr bottomLeft = Label(c.height - 1, 0);
    EXPECT_EQ(bmp[54], bottomLeft.b);
    EXPECT_EQ(bmp[55], bottomLeft.g);
    EXPECT_EQ(bmp[56], bottomLeft.r);
    for (int row = 0; row < c.height; ++row) {
      // The file's rows run upwards, so in the 5 x 3 picture row 0 starts at 54 + 2 x 16 = 86 and
      // the bottom row at 54.
      const uint8_t* line = bmp.data() + 54 + static_cast<size_t>(c.height - 1 - row) * stride;
      for (int column = 0; column < c.width; ++column) {
        const Bgr want = Label(row, column);
        ASSERT_EQ((Bgr{line[column * 3], line[column * 3 + 1], line[column * 3 + 2]}), want)
            << row << "," << column;
      }
      for (size_t pad = static_cast<size_t>(c.width) * 3; pad < stride; ++pad) {
        ASSERT_EQ(line[pad], 0) << "padding of row " << row;
      }
    }
  }
}

TEST_F(PictureFileTest, AnEmptyPictureIsNotWritten) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    EXPECT_EQ(writer.save(Bitmap(), Path("badge")), -1);
    EXPECT_TRUE(Entries().empty());
  }
}

TEST_F(PictureFileTest, NoFolderNoFile) {
  WriteFile(Path("plain"), "a file, not a folder");
  struct Case {
    const char* name;
    std::string path;
  };
  for (const Writer& writer : kWriters) {
    for (const Case& c : {Case{"missing folder", Path("missing/badge")},
                          Case{"folder is a file", Path("plain/badge")},
                          Case{"empty name", ""}}) {
      SCOPED_TRACE(testing::Message() << writer.name << ": " << c.name);
      EXPECT_EQ(writer.save(MakeBitmap(8, 8, Label), c.path), 0);
      // The plain file must be the sole entry, so neither a stray temporary nor a folder made on
      // the way goes unnoticed.
      EXPECT_EQ(Entries(), std::vector<std::string>{"plain"}) << "nothing created";
    }
  }
  EXPECT_EQ(ReadFile(Path("plain")).size(), std::strlen("a file, not a folder"));
}

TEST_F(PictureFileTest, ASaveReplacesTheEarlierFileWhole) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    ASSERT_EQ(writer.save(MakeBitmap(300, 200, Gradient), Path("badge")), 1);
    const size_t bigger = ReadFile(Path("badge")).size();
    // Far smaller than the first picture, so writing over the old file without shortening it would
    // leave a tail.
    ASSERT_EQ(writer.save(MakeBitmap(3, 2, Label), Path("badge")), 1);
    const std::vector<uint8_t> now = ReadFile(Path("badge"));
    EXPECT_LT(now.size(), bigger) << "nothing of the earlier file may remain";
    EXPECT_EQ(Entries(), std::vector<std::string>{"badge"});
  }
}

TEST_F(PictureFileTest, TheFileGetsTheUsualPermissions) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    for (const Writer& writer : kWriters) {
      SCOPED_TRACE(testing::Message() << writer.name << " umask " << std::oct << mask);
      // The mask belongs to the whole process; it goes back right after the save, ahead of any
      // assertion that could return.
      const mode_t old = umask(mask);
      const int result = writer.save(MakeBitmap(3, 2, Label), Path("badge"));
      umask(old);
      ASSERT_EQ(result, 1);
      struct stat st {};
      ASSERT_EQ(stat(Path("badge").c_str(), &st), 0);
      // Mask 022 gives 0644, 077 gives 0600 and 002 gives 0664, as for a file made by a plain open
      // with 0666.
      EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
      fs::remove(Path("badge"));
    }
  }
}

TEST_F(PictureFileTest, ANameWithoutFolderGoesToTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  int results[2];
  for (int i = 0; i < 2; ++i) results[i] = kWriters[i].save(MakeBitmap(3, 2, Label), kWriters[i].name);
  fs::current_path(before);
  EXPECT_EQ(results[0], 1);
  EXPECT_EQ(results[1], 1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"bmp", "jpg"}));
}

// Failures forced in ways that stop root as well: the name is taken by a
// folder (the rename fails), or the file-size limit cuts the write short
// (as a full disk would).
TEST_F(PictureFileTest, AFailedSaveLeavesTheEarlierFileAndNoTemporary) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    // A file cannot be renamed over a folder, and the file inside shows that the folder was not
    // replaced on the way.
    fs::create_directory(Path("taken"));
    WriteFile(Path("taken/inside"), "kept");
    EXPECT_EQ(writer.save(MakeBitmap(8, 8, Label), Path("taken")), 0);
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_EQ(ReadFile(Path("taken/inside")).size(), 4u);
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
    fs::remove_all(Path("taken"));

    ASSERT_EQ(writer.save(MakeBitmap(8, 8, Label), Path("badge")), 1);
    const std::vector<uint8_t> earlier = ReadFile(Path("badge"));
    ASSERT_LT(earlier.size(), 4096u);
    // A noisy picture, so that even the JPG is far above the limit.
    const Bitmap big = MakeBitmap(256, 256, [](int row, int column) {
      // The multiplication wraps modulo 2^32 and spreads neighbouring positions over the upper
      // bytes, so adjacent pixels have little in common. The BMP of this size takes 54 + 768 x 256
      // = 196662 bytes.
      const uint32_t h = static_cast<uint32_t>(row * 7919 + column) * 2654435761u;
      return Bgr{static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16), static_cast<uint8_t>(h >> 24)};
    });
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    // Ignoring the signal, which ends the process by default, turns a write past 4096 bytes into
    // an ordinary error.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = writer.save(big, Path("badge"));
    // Lifted before the checks, so that a failing one cannot leave later tests under the limit.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(Path("badge")), earlier) << "the earlier file must be untouched";
    EXPECT_EQ(Entries(), std::vector<std::string>{"badge"}) << "no temporary left";
    fs::remove(Path("badge"));
  }
}

}  // namespace
