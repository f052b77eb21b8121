// The quality checks on small made pictures: each measure at, just inside
// and just outside its bounds, with face boxes placed by hand so that the
// detector plays no part; the operator's lines.
#include "quality/quality.h"
#include "quality/quality_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using quality::CheckResult;
using face::Face;
using face::GreyPicture;
using quality::QualityCheck;
using quality::QualityResult;
using quality::QualityRules;

// One percent of the height is 6 rows and one percent of the width 4.8 columns; the percentages
// given to FaceAt are turned into pixels with these.
constexpr int kW = 480, kH = 600;

GreyPicture Plain(uint8_t level, int w = kW, int h = kH) {
  return {w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, level)};
}

// `right` and `bottom` are exclusive. Nothing is clipped, so the rectangle must lie inside the
// picture. The level is asked for by picture coordinates, not by the position within the
// rectangle.
void Fill(GreyPicture& g, int left, int top, int right, int bottom, const std::function<uint8_t(int, int)>& at) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) g.pixels[static_cast<size_t>(y) * g.width + x] = at(x, y);
  }
}

// A face box with its landmarks where a real head has them. All the
// regions the measures cut from it fall on even pixels: box 140..340 x
// 250..450, crown at 130.
Face BoxFace() {
  Face f;
  f.left = 140, f.right = 340, f.top = 250, f.bottom = 450;
  // The centre lies midway between left and right. From crown to chin the head is 326 of 600 rows,
  // about 54 %, which is under the default head band, so tests with this box look at one check and
  // not at the overall pass.
  f.crown = 130, f.eyeLine = 300, f.chin = 456, f.centreX = 240;
  return f;
}

// A face whose head height, eye line (from the bottom) and centre are the
// given percentages of the picture.
Face FaceAt(double headPercent, double eyePercent, double centrePercent) {
  Face f;
  // Rows count from the top but the percentage from the bottom: 60 % gives 600 - 360 = 240.
  f.eyeLine = kH - eyePercent * kH / 100;
  const double head = headPercent * kH / 100;
  // The eyes sit 45 % of the head below the crown. A head of 75 % is 450 rows, so with the eyes at
  // row 240 the crown is at 37.5 and the chin at 487.5. Nothing is held inside the picture: with
  // the eyes at 70 % the same head has its crown at -22.5.
  f.crown = f.eyeLine - 0.45 * head;
  f.chin = f.crown + head;
  f.centreX = centrePercent * kW / 100;
  f.left = f.centreX - 0.3 * head;
  f.right = f.centreX + 0.3 * head;
  f.top = f.crown + 0.3 * head;
  f.bottom = f.chin;
  return f;
}

// A face with some texture, on a plain backdrop: passes every check but
// those a case sets out to break.
GreyPicture TexturedFace(const Face& f) {
  // The face gets squares of 3 pixels alternating between 110 and 170. The box is cut to whole
  // pixels and has to lie inside the picture, as Fill does not clip.
  GreyPicture g = Plain(120);
  Fill(g, static_cast<int>(f.left), static_cast<int>(f.top), static_cast<int>(f.right), static_cast<int>(f.bottom),
       [](int x, int y) { return static_cast<uint8_t>(((x / 3 + y / 3) % 2) ? 110 : 170); });
  return g;
}

// Returns a reference into `q`. Where `q` is a temporary the caller has to copy the result, as the
// reference is dead once the statement ends.
const CheckResult& Check(const QualityResult& q, QualityCheck c) { return q.Of(c); }

TEST(QualityGeometry, EachBandPassesAtItsEdgesAndFailsJustOutside) {
  struct Row {
    const char* name;
    double head, eye, centre;
    QualityCheck check;
    bool pass;
  };
  // 0.05 % is 0.3 of a row or 0.24 of a column, so these rows also fail if a landmark is rounded
  // to whole pixels before it is measured.
  constexpr double e = 0.05;  // percent
  // Each row moves one number and leaves the other two at the middle of their bands, 75, 60 and
  // 50. The bands include their edges.
  const Row rows[] = {
      {"head at min", 70, 60, 50, QualityCheck::kHeadHeight, true},
      {"head just inside min", 70 + e, 60, 50, QualityCheck::kHeadHeight, true},
      {"head just below min", 70 - e, 60, 50, QualityCheck::kHeadHeight, false},
      {"head at max", 80, 60, 50, QualityCheck::kHeadHeight, true},
      {"head just inside max", 80 - e, 60, 50, QualityCheck::kHeadHeight, true},
      {"head just above max", 80 + e, 60, 50, QualityCheck::kHeadHeight, false},
      {"eyes at min", 75, 50, 50, QualityCheck::kEyeLine, true},
      {"eyes just below min", 75, 50 - e, 50, QualityCheck::kEyeLine, false},
      {"eyes at max", 75, 70, 50, QualityCheck::kEyeLine, true},
      {"eyes just inside max", 75, 70 - e, 50, QualityCheck::kEyeLine, true},
      {"eyes just above max", 75, 70 + e, 50, QualityCheck::kEyeLine, false},
      {"centre at left edge", 75, 60, 45, QualityCheck::kCentre, true},
      {"centre just left of it", 75, 60, 45 - e, QualityCheck::kCentre, false},
      {"centre at right edge", 75, 60, 55, QualityCheck::kCentre, true},
      {"centre just inside right", 75, 60, 55 - e, QualityCheck::kCentre, true},
      {"centre just right of it", 75, 60, 55 + e, QualityCheck::kCentre, false},
  };
  const QualityRules rules;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Face f = FaceAt(r.head, r.eye, r.centre);
    // An even grey picture will do, since these three values come from the landmarks and the
    // picture's size alone.
    const QualityResult q = quality::MeasureQuality(Plain(128), {f}, rules);
    const CheckResult& c = Check(q, r.check);
    EXPECT_TRUE(c.measured);
    EXPECT_EQ(c.pass, r.pass) << "value " << c.value;
    const double expected = r.check == QualityCheck::kHeadHeight ? r.head : r.check == QualityCheck::kEyeLine ? r.eye : r.centre;
    // The rows are in percent, the measured values are shares from 0 to 1.
    EXPECT_NEAR(c.value, expected / 100, 1e-9);
  }
}

TEST(QualityGeometry, BoundsComeFromTheFramingRules) {
  QualityRules rules;
  rules.framing = {60, 50, 40, 45, 10};  // head band given the wrong way round
  // Head 55, eyes 42 and centre 59 all lie outside the default bands (70 to 80, 50 to 70, 45 to
  // 55), so they can pass only if the framing rules given here are used.
  const QualityResult q = quality::MeasureQuality(Plain(128), {FaceAt(55, 42, 59)}, rules);
  const CheckResult& head = Check(q, QualityCheck::kHeadHeight);
  EXPECT_DOUBLE_EQ(*head.min, 0.50);
  EXPECT_DOUBLE_EQ(*head.max, 0.60);
  EXPECT_TRUE(head.pass);
  EXPECT_TRUE(Check(q, QualityCheck::kEyeLine).pass);
  const CheckResult& centre = Check(q, QualityCheck::kCentre);
  // The tolerance of 10 is taken to both sides of the middle, 0.50 - 0.10 and 0.50 + 0.10.
  EXPECT_DOUBLE_EQ(*centre.min, 0.40);
  EXPECT_DOUBLE_EQ(*centre.max, 0.60);
  EXPECT_TRUE(centre.pass);
}

TEST(QualityExposure, MeanAndClippedShareAtTheirBounds) {
  // The measured face is the box without its outer tenth: 160..320 x 270..430,
  // 80 x 80 = 6400 patches of 2 x 2 pixels; 5 % of them is 320.
  struct Row {
    const char* name;
    uint8_t level;   // the face's grey level
    int patches;     // patches set to 255 (or 0), row by row from the top left
    bool specks;     // one pixel of each of the first `patches` patches only
    bool dark;
    bool pass;
  };
  // The limits themselves pass: 320 of 6400 patches is exactly 0.05, while 321 is about 0.0502 and
  // fails. The levels 120 and 140 keep the mean well inside 70 to 210 in the clipped rows, so the
  // clipped share alone decides them.
  const Row rows[] = {
      {"mean at min", 70, 0, false, false, true},
      {"mean just above min", 71, 0, false, false, true},
      {"mean just below min", 69, 0, false, false, false},
      {"mean at max", 210, 0, false, false, true},
      {"mean just below max", 209, 0, false, false, true},
      {"mean just above max", 211, 0, false, false, false},
      {"burnt out at max", 120, 320, false, false, true},
      {"burnt out just inside", 120, 319, false, false, true},
      {"burnt out just over", 120, 321, false, false, false},
      {"black at max", 140, 320, false, true, true},
      {"black just inside", 140, 319, false, true, true},
      {"black just over", 140, 321, false, true, false},
      // Sharpening's specks: a burnt-out or black pixel in every patch, its
      // patch still holding the face's tones.
      {"burnt specks everywhere", 120, 6400, true, false, true},
      {"black specks everywhere", 140, 6400, true, true, true},
  };
  // The settings' outer bounds on the mean, narrower than their defaults.
  QualityRules rules;
  rules.exposureMin = 70, rules.exposureMax = 210;
  const Face f = BoxFace();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GreyPicture g = Plain(128);
    Fill(g, 140, 250, 340, 450, [&](int, int) { return r.level; });
    Fill(g, 160, 270, 320, 430, [&](int x, int y) {
      // Numbers the 2 x 2 patches row by row, 80 to a row. The first 320 fill four whole rows of
      // patches, picture rows 270 to 277, and so weigh equally on the left and right halves of the
      // face.
      const int patch = (y - 270) / 2 * 80 + (x - 160) / 2;
      // With `specks` only the top left pixel of a patch is set. The patch then averages (3 * 120
      // + 255) / 4 = 153.75, or 105 for black on 140, which is far from either end, so no patch
      // may count as clipped.
      const bool set = patch < r.patches && (!r.specks || (x % 2 == 0 && y % 2 == 0));
      return set ? static_cast<uint8_t>(r.dark ? 0 : 255) : r.level;
    });
    // Copied, not held by reference, because the QualityResult it comes from is a temporary.
    const CheckResult c = Check(quality::MeasureQuality(g, {f}, rules), QualityCheck::kExposure);
    EXPECT_EQ(c.pass, r.pass) << "mean " << c.value << " clipped " << c.clippedDark << "/" << c.clippedBright;
    EXPECT_DOUBLE_EQ(r.dark ? c.clippedDark : c.clippedBright, r.specks ? 0 : r.patches / 6400.0);
    if (!r.pass) {
      // A face failed for clipping alone must still report a mean outside the reported range. With
      // 321 patches burnt out the mean is about 126.8, inside the 70 to 210 set above, so the
      // check has to narrow the range it reports.
      EXPECT_TRUE(c.value < *c.min || c.value > *c.max) << "fails with the mean inside its range";
    }
    // Clipped patches or specks shift the mean, so it equals the face's level only in the rows
    // without them.
    if (r.patches == 0) {
      EXPECT_DOUBLE_EQ(c.value, r.level);
    }
  }
}

TEST(QualityIllumination, HalvesAtTheirBound) {
  // The face's halves meet at column 240; 25 % darker is the bound.
  struct Row {
    const char* name;
    uint8_t left, right;
    double value;
    bool pass;
  };
  // The value is the difference over the brighter half: (200 - 150) / 200 = 0.25, and with 149 it
  // is 0.255. Swapping the sides gives the same positive number, so it does not tell which half is
  // darker.
  const Row rows[] = {
      {"even", 150, 150, 0, true},
      {"right darker, at the bound", 200, 150, 0.25, true},
      {"just inside", 200, 151, 0.245, true},
      {"just outside", 200, 149, 0.255, false},
      {"left darker, at the bound", 150, 200, 0.25, true},
      {"left darker, outside", 100, 200, 0.5, false},
  };
  const QualityRules rules;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GreyPicture g = Plain(128);
    Fill(g, 140, 250, 340, 450, [&](int x, int) { return x < 240 ? r.left : r.right; });
    const CheckResult c = Check(quality::MeasureQuality(g, {BoxFace()}, rules), QualityCheck::kIllumination);
    EXPECT_NEAR(c.value, r.value, 1e-12);
    EXPECT_EQ(c.pass, r.pass);
  }
}

TEST(QualityBackground, SpreadAroundTheHeadAtItsBound) {
  // Columns alternating 128 - d and 128 + d: a spread of exactly d.
  struct Row {
    const char* name;
    int d;
    bool pass;
  };
  const Row rows[] = {{"plain", 0, true}, {"at the bound", 20, true}, {"just inside", 19, true}, {"just outside", 21, false}};
  const QualityRules rules;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GreyPicture g = Plain(128);
    // Half the columns lie d below 128 and half d above. That keeps the mean at 128 only while as
    // many even as odd columns are counted, which the even edges of the face box help to ensure.
    Fill(g, 0, 0, kW, kH, [&](int x, int) { return static_cast<uint8_t>(x % 2 ? 128 + r.d : 128 - r.d); });
    // The head and everything below the eyes does not count, whatever it holds.
    Fill(g, 100, 110, 380, kH, [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 256); });
    // Starts 50 rows below the eye line at 300, so the test does not pin the exact row where the
    // background ends. The noise spreads over the whole grey range; if it were counted, the value
    // would move far from d.
    Fill(g, 0, 350, kW, kH, [](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 256); });
    const CheckResult c = Check(quality::MeasureQuality(g, {BoxFace()}, rules), QualityCheck::kBackground);
    EXPECT_TRUE(c.measured);
    EXPECT_NEAR(c.value, r.d, 1e-9);
    EXPECT_EQ(c.pass, r.pass);
  }
}

TEST(QualityBackground, AHeadFillingThePictureLeavesItUnmeasured) {
  Face f;
  // The box reaches past both sides of the 480 columns and the crown lies above the top edge, so
  // no background is left beside or above the head.
  f.left = -100, f.right = 580, f.top = 50, f.bottom = 650, f.crown = -300;
  const CheckResult c = Check(quality::MeasureQuality(Plain(128), {f}, QualityRules{}), QualityCheck::kBackground);
  EXPECT_FALSE(c.measured);
  // A check that could not be measured does not pass; lack of evidence counts against the picture.
  EXPECT_FALSE(c.pass);
  EXPECT_EQ(quality::OperatorLine(c), "Background not measured: too little of it in the picture");
}

// A face with a fine texture, and the same face smoothed or changed.
GreyPicture Checks(const Face& f, double cell, uint8_t lo, uint8_t hi) {
  GreyPicture g = Plain(128);
  Fill(g, static_cast<int>(f.left), static_cast<int>(f.top), static_cast<int>(f.right), static_cast<int>(f.bottom),
       [&](int x, int y) {
         // Soft-edged cells: a raised cosine, so resampling keeps their shape.
         const double v = 0.5 + 0.25 * (std::cos(M_PI * x / cell) + std::cos(M_PI * y / cell));
         // v runs from 0 to 1, so the level stays between `lo` and `hi` and fits a byte: with 60
         // and 200, v = 0.5 gives 130.
         return static_cast<uint8_t>(std::lround(lo + (hi - lo) * v));
       });
  return g;
}

TEST(QualitySharpness, DependsOnDetailNotOnSizeOrContrast) {
  Face big = BoxFace();
  Face small;
  // This box is 150 pixels wide against 200, so its cells are 4.5 pixels where the large face has
  // 6, and both hold about 33 cells across.
  small.left = 165, small.right = 315, small.top = 280, small.bottom = 430;
  // The same pattern scaled with the face: the same number of cells across the face.
  const double fine = quality::FaceSharpness(Checks(big, 6, 60, 200), big);
  const double fineSmall = quality::FaceSharpness(Checks(small, 4.5, 60, 200), small);
  // The same cells with a swing of 40 grey levels instead of 140: the measure has to cancel the
  // contrast out.
  const double fineLowContrast = quality::FaceSharpness(Checks(big, 6, 110, 150), big);
  // Only five cells across the face, which stands for a face whose fine detail is gone.
  const double coarse = quality::FaceSharpness(Checks(big, 40, 60, 200), big);
  EXPECT_NEAR(fineSmall / fine, 1, 0.1) << fine << " " << fineSmall;
  EXPECT_NEAR(fineLowContrast / fine, 1, 0.05) << fine << " " << fineLowContrast;
  EXPECT_LT(coarse, 0.5 * fine);
  // A measure that cancels contrast must still give a plain number where there is none, and that
  // number is 0.
  EXPECT_DOUBLE_EQ(quality::FaceSharpness(Plain(128), big), 0) << "a flat face has no detail to judge";

  QualityRules rules;
  const CheckResult sharp = Check(quality::MeasureQuality(Checks(big, 6, 60, 200), {big}, rules), QualityCheck::kSharpness);
  EXPECT_TRUE(sharp.pass) << sharp.value;
  const CheckResult soft = Check(quality::MeasureQuality(Checks(big, 40, 60, 200), {big}, rules), QualityCheck::kSharpness);
  EXPECT_FALSE(soft.pass) << soft.value;
  // The setting is in hundredths. Rounding down puts the limit at or just under the measured value
  // (0.157 would give 15, that is 0.15), so the picture that has just failed passes with nothing
  // changed but the rule.
  rules.sharpnessMin = static_cast<int>(std::floor(soft.value * 100));
  EXPECT_TRUE(Check(quality::MeasureQuality(Checks(big, 40, 60, 200), {big}, rules), QualityCheck::kSharpness).pass);
}

TEST(QualityFaces, NoFaceMeasuresNothingAndPassesNothing) {
  const QualityResult q = quality::MeasureQuality(Plain(128), {}, QualityRules{});
  EXPECT_FALSE(q.Pass());
  // Fatal, so the loop runs only over a list with one entry for each check.
  ASSERT_EQ(q.checks.size(), quality::kQualityCheckCount);
  for (size_t i = 0; i < q.checks.size(); ++i) {
    const CheckResult& c = q.checks[i];
    SCOPED_TRACE(std::string(quality::CheckName(c.check)));
    // Each check sits at the index of its enum value, and the report and the operator read them in
    // that order.
    EXPECT_EQ(static_cast<size_t>(c.check), i) << "checks are in their order";
    EXPECT_FALSE(c.pass);
    if (c.check == QualityCheck::kFaceCount) {
      EXPECT_TRUE(c.measured);
      // Finding no face is itself a measurement: the count is 0 and fails its range, while the
      // other checks have nothing to measure.
      EXPECT_EQ(c.value, 0);
    } else {
      EXPECT_FALSE(c.measured);
      // Red eye is for flash photographs; this one was taken without.
      EXPECT_EQ(c.why, c.check == QualityCheck::kRedEye ? "not a flash photograph" : "no face found");
    }
  }
  EXPECT_EQ(quality::OperatorLine(q.Of(QualityCheck::kFaceCount)), "No face found");
  EXPECT_EQ(quality::OperatorLine(q.Of(QualityCheck::kSharpness)), "Sharpness not measured: no face found");
}

TEST(QualityFaces, TwoFacesFailTheCountAndTheOneInTheMiddleIsMeasured) {
  const Face f = FaceAt(75, 60, 50);
  Face other = f;
  // Moves the second face to column 640, beyond the picture's right edge. If it were the one
  // measured, the centre would read 133 % and fail, so the passing centre further down shows that
  // the middle face was chosen.
  other.left += 400, other.right += 400, other.centreX += 400;
  const QualityResult q = quality::MeasureQuality(TexturedFace(f), {f, other}, QualityRules{});
  EXPECT_FALSE(q.Pass());
  EXPECT_FALSE(q.Of(QualityCheck::kFaceCount).pass);
  EXPECT_EQ(quality::OperatorLine(q.Of(QualityCheck::kFaceCount)), "2 faces in the picture");
  EXPECT_TRUE(q.Of(QualityCheck::kCentre).measured);
  EXPECT_TRUE(q.Of(QualityCheck::kCentre).pass);

  // The face's own checks need its landmarks; without them the others pass.
  const QualityResult one = quality::MeasureQuality(TexturedFace(f), {f}, QualityRules{});
  for (const CheckResult& c : one.checks) {
    // Relies on the enum order: everything from eyes open to red eye is skipped, while the
    // whole-head check comes after that range and still has to pass.
    if (c.check >= QualityCheck::kEyesOpen && c.check <= QualityCheck::kRedEye) continue;
    EXPECT_TRUE(c.pass) << quality::OperatorLine(c);
  }
  EXPECT_FALSE(one.Pass()) << "the face's own checks unmeasured";
}

TEST(QualityFaces, NamesInReportOrder) {
  const char* names[] = {"face_count", "sharpness"};
  EXPECT_EQ(quality::CheckName(QualityCheck::kFaceCount), names[0]);
  // These names are the ones written to the JSON report, so renaming or reordering a check changes
  // what readers of the report see.
  const std::vector<std::string> all = {"face_count",   "head_height",  "eye_line",   "centre",    "sharpness",
                                        "exposure",     "illumination", "background", "eyes_open", "mouth_closed",
                                        "expression",   "pose_yaw",     "pose_pitch", "pose_roll", "inter_eye_distance",
                                        "glasses_glare", "red_eye",     "head_whole"};
  ASSERT_EQ(all.size(), quality::kQualityCheckCount);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(quality::CheckName(static_cast<QualityCheck>(i)), all[i]);
}

// As the verdict is handed in and not worked out, a row can pair a failed check with a mean inside
// its range, which the clipping cases need.
CheckResult Result(QualityCheck check, double value, std::optional<double> min, std::optional<double> max, bool pass) {
  CheckResult c;
  c.check = check;
  c.measured = true;
  c.value = value;
  c.min = min;
  c.max = max;
  c.pass = pass;
  return c;
}

TEST(QualityLines, SayWhatIsWrongAndWhatIsWanted) {
  struct Row {
    CheckResult check;
    const char* line;
  };
  CheckResult burnt = Result(QualityCheck::kExposure, 180, 70, 210, false);
  // The mean of 180 lies inside 70 to 210 and cannot explain the failure, so the line has to speak
  // of the burnt-out share.
  burnt.clippedBright = 0.12, burnt.clippedDark = 0.01, burnt.clippedMax = 0.05;
  CheckResult black = Result(QualityCheck::kExposure, 90, 70, 210, false);
  black.clippedDark = 0.08, black.clippedMax = 0.05;
  // Each end against the ceiling on its own; the worse end is named.
  CheckResult both = Result(QualityCheck::kExposure, 150, 160, 140, false);
  // The range is crossed on purpose, with the minimum 160 above the maximum 140: 150 is both too
  // low and too high. The shares settle it, as 8 % black outweighs 6 % burnt out.
  both.clippedDark = 0.08, both.clippedBright = 0.06, both.clippedMax = 0.05;
  CheckResult justOver = Result(QualityCheck::kExposure, 200, 70, 190, false);
  justOver.clippedBright = 0.053, justOver.clippedMax = 0.05;
  // A failing percentage gets a decimal when rounding would make it look acceptable: 0.696 reads
  // 69.6 % and not 70 %, and 0.053 reads 5.3 % against a limit of 5 %. Grey levels are shown
  // whole, 61.5 as 62. A passing line gives the value without the wanted range.
  const Row rows[] = {
      {Result(QualityCheck::kFaceCount, 1, 1, 1, true), "One face"},
      {Result(QualityCheck::kFaceCount, 3, 1, 1, false), "3 faces in the picture"},
      {Result(QualityCheck::kHeadHeight, 0.58, 0.70, 0.80, false), "Face too small: 58 % of the height, want 70–80 %"},
      {Result(QualityCheck::kHeadHeight, 0.86, 0.70, 0.80, false), "Face too large: 86 % of the height, want 70–80 %"},
      {Result(QualityCheck::kHeadHeight, 0.696, 0.70, 0.80, false), "Face too small: 69.6 % of the height, want 70–80 %"},
      {Result(QualityCheck::kHeadHeight, 0.74, 0.70, 0.80, true), "Head height 74 %"},
      {Result(QualityCheck::kEyeLine, 0.45, 0.50, 0.70, false), "Eyes too low: 45 % up the height, want 50–70 %"},
      {Result(QualityCheck::kEyeLine, 0.72, 0.50, 0.70, false), "Eyes too high: 72 % up the height, want 50–70 %"},
      {Result(QualityCheck::kEyeLine, 0.6, 0.50, 0.70, true), "Eye line 60 % up the height"},
      {Result(QualityCheck::kCentre, 0.38, 0.45, 0.55, false), "Face off centre to the left: 38 % across, want 45–55 %"},
      {Result(QualityCheck::kCentre, 0.551, 0.45, 0.55, false), "Face off centre to the right: 55.1 % across, want 45–55 %"},
      {Result(QualityCheck::kCentre, 0.5, 0.45, 0.55, true), "Face centred: 50 % across"},
      {Result(QualityCheck::kSharpness, 0.214, 0.32, std::nullopt, false), "Picture blurred: sharpness 0.21, want at least 0.32"},
      {Result(QualityCheck::kSharpness, 0.5, 0.32, std::nullopt, true), "Sharpness 0.50"},
      {Result(QualityCheck::kExposure, 52.4, 70, 210, false), "Face too dark: mean 52 of 255, want 70–210"},
      {Result(QualityCheck::kExposure, 230, 70, 210, false), "Face too bright: mean 230 of 255, want 70–210"},
      {burnt, "Face too bright: 12 % of it burnt out, want at most 5 %"},
      {black, "Face too dark: 8 % of it black, want at most 5 %"},
      {both, "Face too dark: 8 % of it black, want at most 5 %"},
      {justOver, "Face too bright: 5.3 % of it burnt out, want at most 5 %"},
      {Result(QualityCheck::kExposure, 54.8, 61.5, 228.8, false), "Face too dark: mean 55 of 255, want 62–229"},
      {Result(QualityCheck::kExposure, 137, 70, 210, true), "Exposure mean 137 of 255"},
      {Result(QualityCheck::kIllumination, 0.38, std::nullopt, 0.25, false), "Lit from one side: one half 38 % darker, want at most 25 %"},
      {Result(QualityCheck::kIllumination, 0.06, std::nullopt, 0.25, true), "Evenly lit: halves within 6 %"},
      {Result(QualityCheck::kBackground, 42.3, std::nullopt, 20, false), "Busy background: spread 42 grey levels, want at most 20"},
      {Result(QualityCheck::kBackground, 12, std::nullopt, 20, true), "Plain background: spread 12 grey levels"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(quality::OperatorLine(r.check), r.line);
  }
}

TEST(QualityGrey, Bt601LumaOfTopDownBgrWithPaddedRows) {
  // Two rows of two pixels, rows 8 bytes apart.
  const uint8_t bgr[] = {0, 0, 255, 0, 255, 0, 9, 9, 255, 0, 0, 255, 255, 255, 7, 7};
  const GreyPicture g = quality::GreyOf(bgr, 2, 2, 8);
  ASSERT_EQ(g.width, 2);
  ASSERT_EQ(g.height, 2);
  // The weights are 0.299 red, 0.587 green and 0.114 blue. Full green is 149.7 and must come out
  // as 150, so the result is rounded and not cut off.
  EXPECT_EQ(g.At(0, 0), 76);   // red
  EXPECT_EQ(g.At(1, 0), 150);  // green
  EXPECT_EQ(g.At(0, 1), 29);   // blue
  EXPECT_EQ(g.At(1, 1), 255);  // white
}

}  // namespace

namespace {

// The defaults are held in two places, the settings record and the rules, and have to agree. They
// are compared field by field, so a new rule needs its own line here.
TEST(QualitySettings, RecordDefaultsAreTheRulesDefaults) {
  const QualityRules fromRecord = quality::QualityRulesFrom(settings::SettingsRecord{});
  const QualityRules defaults;
  EXPECT_EQ(fromRecord.sharpnessMin, defaults.sharpnessMin);
  EXPECT_EQ(fromRecord.exposureMin, defaults.exposureMin);
  EXPECT_EQ(fromRecord.exposureMax, defaults.exposureMax);
  EXPECT_EQ(fromRecord.clippedMax, defaults.clippedMax);
  EXPECT_EQ(fromRecord.referenceMin, defaults.referenceMin);
  EXPECT_EQ(fromRecord.illuminationMax, defaults.illuminationMax);
  EXPECT_EQ(fromRecord.backgroundMax, defaults.backgroundMax);
  EXPECT_EQ(fromRecord.framing.headMin, defaults.framing.headMin);
  EXPECT_EQ(fromRecord.framing.headMax, defaults.framing.headMax);
  EXPECT_EQ(fromRecord.framing.eyeMin, defaults.framing.eyeMin);
  EXPECT_EQ(fromRecord.framing.eyeMax, defaults.framing.eyeMax);
  EXPECT_EQ(fromRecord.framing.centreTolerance, defaults.framing.centreTolerance);
}

TEST(QualitySettings, EachRangeReachesItsCheck) {
  // Every number is different, so a setting wired to the wrong rule shows up as a wrong bound.
  settings::SettingsRecord r;
  r.FramingHeadMin = 61, r.FramingHeadMax = 62, r.FramingEyeMin = 63, r.FramingEyeMax = 64;
  r.FramingCentreTolerance = 7, r.QualitySharpnessMin = 41, r.QualityExposureMin = 81;
  r.QualityExposureMax = 182, r.QualityClippedMax = 3, r.QualityIlluminationMax = 14, r.QualityBackgroundMax = 15;
  r.QualityReferenceMin = 97;
  // No face is needed, since the checks carry their bounds even when they measure nothing.
  const QualityResult q = quality::MeasureQuality(Plain(128), {}, quality::QualityRulesFrom(r));
  auto bounds = [&](QualityCheck c) {
    const CheckResult& x = q.Of(c);
    // -1 stands for a bound that is not set; none of the real bounds here is negative.
    return std::make_pair(x.min.value_or(-1), x.max.value_or(-1));
  };
  EXPECT_EQ(bounds(QualityCheck::kHeadHeight), std::make_pair(0.61, 0.62));
  EXPECT_EQ(bounds(QualityCheck::kEyeLine), std::make_pair(0.63, 0.64));
  // The pairs are compared exactly, so the bounds are written as the sum and difference, not as
  // 0.43 and 0.57, which may differ in the last bit.
  EXPECT_EQ(bounds(QualityCheck::kCentre), std::make_pair(0.5 - 0.07, 0.5 + 0.07));
  EXPECT_EQ(bounds(QualityCheck::kSharpness), std::make_pair(0.41, -1.0));
  // Exposure and background bounds are grey levels and reach the check unscaled; the percentages
  // above are divided by 100.
  EXPECT_EQ(bounds(QualityCheck::kExposure), std::make_pair(81.0, 182.0));
  EXPECT_DOUBLE_EQ(q.Of(QualityCheck::kExposure).clippedMax, 0.03);
  EXPECT_DOUBLE_EQ(q.Of(QualityCheck::kExposure).referenceMin, 97);
  EXPECT_EQ(bounds(QualityCheck::kIllumination), std::make_pair(-1.0, 0.14));
  EXPECT_EQ(bounds(QualityCheck::kBackground), std::make_pair(-1.0, 15.0));
}

}  // namespace
