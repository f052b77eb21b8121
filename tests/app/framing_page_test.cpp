// The "Framing" page as the administrator uses it: its check boxes (the
// guide, only saving photographs that pass, the quality report) and its
// sliders on the settings record, Page Defaults, and the controls added
// below the bands fitted in without moving or covering anything.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <memory>
#include <string>

#include "framing/framing_page.h"
#include "platform/clock.h"
#include "platform/ui/property_sheet.h"
#include "resources/resources.h"
#include "settings/settings_store.h"

namespace {

// Each test fills a settings record, opens the framing page over it in a real property sheet,
// drives the Qt widgets behind the control ids and then compares the record with what the page
// shows. The record has to be filled before the page is opened, since the first checks expect the
// page to show those values. The last test opens no window and works on the rectangles of the
// dialog template alone.
constexpr int kGuide = 1301, kPageDefaults = 1312, kRequired = 1313, kReport = 1314;
constexpr int kReadySlider = 1323, kReadyValue = 1324;

// Settings() hands out the record by reference, so what the page writes is what a test reads back
// without any save step. The count runs on across every page opened in a test, so tests compare it
// with a value taken just before the action.
class FakeFramingHost : public framing::FramingPageHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  void FramingChanged() override { ++changes; }
  settings::SettingsRecord record;
  int changes = 0;
};

class FramingPageTest : public testing::Test {
 protected:
  // Members are destroyed in reverse order, which would take clock_ before sheet_. Resetting the
  // sheet in the body ends it while the clock and the host still stand, and sending the
  // DeferredDelete events carries out any deleteLater() now instead of leaving it for the next
  // test.
  ~FramingPageTest() override {
    sheet_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Opening again replaces the sheet, so a page reference from an earlier call is dead afterwards.
  // Create() is checked with EXPECT because ASSERT needs a function that returns void.
  ui::PropertyPage& Open() {
    sheet_ = std::make_unique<ui::PropertySheet>("Adjust");
    sheet_->AddPage(std::make_unique<framing::CPropFraming>(host));
    EXPECT_TRUE(sheet_->Create());
    sheet_->SetActivePage(0);
    QApplication::processEvents();
    return *sheet_->GetPage(0);
  }
  // A failed ASSERT leaves only this helper and the calling test runs on, so the expectations
  // after it fail too.
  static void Click(ui::Control c) {
    auto* button = qobject_cast<QAbstractButton*>(c.Widget());
    ASSERT_NE(button, nullptr) << "no such button";
    button->click();
  }

  FakeFramingHost host;
  std::unique_ptr<ui::PropertySheet> sheet_;

 private:
  platform::ScopedClock clock_{std::make_shared<platform::VirtualClock>()};
};

TEST_F(FramingPageTest, CheckBoxesShowAndSetTheirSettings) {
  struct Box {
    int id;
    int32_t settings::SettingsRecord::*value;
    const char* text;
  };
  const Box boxes[] = {
      {kGuide, &settings::SettingsRecord::FramingGuide, "Show the framing guide"},
      {kRequired, &settings::SettingsRecord::QualityRequired, "Only save photographs that pass"},
      {kReport, &settings::SettingsRecord::QualityReport, "Write a quality report"},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.text);
    // Both starting values are tried, so a box is seen going on and off: from 0 the first click
    // gives 1 and the second gives 0 again.
    for (int stored : {0, 1}) {
      host.record.*b.value = stored;
      ui::PropertyPage& page = Open();
      auto* button = qobject_cast<QAbstractButton*>(page.Item(b.id).Widget());
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->text().toStdString(), b.text);
      EXPECT_EQ(page.Item(b.id).IsChecked(), stored == 1);
      const int changes = host.changes;
      Click(page.Item(b.id));
      EXPECT_EQ(host.record.*b.value, 1 - stored);
      EXPECT_EQ(host.changes, changes + 1);
      // The other boxes stay as they were.
      for (const Box& other : boxes) {
        // The others are held against the record, not a fixed value, because earlier rounds leave
        // their mark: once the guide's rounds are over, FramingGuide stays at 1.
        if (other.id != b.id) {
          EXPECT_EQ(page.Item(other.id).IsChecked(), host.record.*other.value != 0) << other.text;
        }
      }
      Click(page.Item(b.id));
      EXPECT_EQ(host.record.*b.value, stored);
    }
  }
}

TEST_F(FramingPageTest, PageDefaultsSwitchTheQualityBoxesOff) {
  // Every value starts away from the one expected after the click, so a button that did nothing
  // would fail each check.
  host.record.QualityRequired = 1;
  host.record.QualityReport = 1;
  host.record.FramingGuide = 0;
  host.record.FramingHeadMin = 40;
  ui::PropertyPage& page = Open();
  Click(page.Item(kPageDefaults));
  EXPECT_EQ(host.record.QualityRequired, 0);
  EXPECT_EQ(host.record.QualityReport, 0);
  EXPECT_EQ(host.record.FramingGuide, 1);
  EXPECT_EQ(host.record.FramingHeadMin, 70);
  EXPECT_FALSE(page.Item(kRequired).IsChecked());
  EXPECT_FALSE(page.Item(kReport).IsChecked());
  EXPECT_TRUE(page.Item(kGuide).IsChecked());
}

TEST_F(FramingPageTest, SlidersShowTheirSettingAndKeepItWithinTheLoadsBounds) {
  struct Row {
    int slider, value;
    const char* setting;
    int32_t settings::SettingsRecord::*field;
    const char* unit;  // after the number on the value's label
  };
  const Row rows[] = {
      {1302, 1303, "FramingHeadMin", &settings::SettingsRecord::FramingHeadMin, " %"},
      {1310, 1311, "FramingCentreTolerance", &settings::SettingsRecord::FramingCentreTolerance, " %"},
      {1315, 1316, "QualityYawMax", &settings::SettingsRecord::QualityYawMax, "°"},
      {1321, 1322, "QualityEyeDistanceMin", &settings::SettingsRecord::QualityEyeDistanceMin, " px"},
      {kReadySlider, kReadyValue, "ReadyTimeout", &settings::SettingsRecord::ReadyTimeout, " s"},
  };
  // The bounds come from the table entry found by the setting's name, so a slider whose range
  // drifts from what the load keeps fails here.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.setting);
    const settings::LoadedValue* loaded = settings::FindLoadedValue(row.setting);
    ASSERT_NE(loaded, nullptr);
    const settings::KeptRange bounds = settings::KeptNumbers(*loaded, 0);
    // One above the lower bound tells a slider that shows the setting from one resting at its
    // minimum. It also makes the later move to bounds.lo a real change, as QAbstractSlider signals
    // only when the value differs.
    host.record.*row.field = bounds.lo + 1;
    ui::PropertyPage& page = Open();
    auto* slider = qobject_cast<QAbstractSlider*>(page.Item(row.slider).Widget());
    ASSERT_NE(slider, nullptr);
    // The slider reaches no value the load would not keep, and every value it would.
    EXPECT_EQ(slider->minimum(), bounds.lo);
    EXPECT_EQ(slider->maximum(), bounds.hi);
    EXPECT_EQ(slider->value(), bounds.lo + 1);
    EXPECT_EQ(page.Item(row.value).Text(), std::to_string(bounds.lo + 1) + row.unit);
    const int changes = host.changes;
    slider->setValue(bounds.hi);
    EXPECT_EQ(host.record.*row.field, bounds.hi);
    EXPECT_EQ(page.Item(row.value).Text(), std::to_string(bounds.hi) + row.unit);
    EXPECT_GT(host.changes, changes);
    slider->setValue(bounds.lo);
    EXPECT_EQ(host.record.*row.field, bounds.lo);
  }
}

TEST_F(FramingPageTest, PageDefaultsPutTheWhenReadyTimeBack) {
  host.record.ReadyTimeout = 45;
  ui::PropertyPage& page = Open();
  EXPECT_EQ(page.Item(kReadyValue).Text(), "45 s");
  Click(page.Item(kPageDefaults));
  // The record is compared with a default-constructed one, but the label and slider with a literal
  // 10, so a new default must be changed here as well.
  EXPECT_EQ(host.record.ReadyTimeout, settings::SettingsRecord{}.ReadyTimeout);
  EXPECT_EQ(page.Item(kReadyValue).Text(), "10 s");
  EXPECT_EQ(qobject_cast<QAbstractSlider*>(page.Item(kReadySlider).Widget())->value(), 10);
}

TEST(FramingPageTemplate, ControlsBelowTheBandsFitOnThePageOverlappingNothing) {
  const ui::DialogTemplate* t = resources::FindTemplate(resources::IDD_FRAMING);
  ASSERT_NE(t, nullptr);
  for (int id : {kRequired, kReport, kReadySlider, kReadyValue, kPageDefaults}) {
    const ui::ControlTemplate* box = nullptr;
    // The search doesn't stop at the first match: if two controls shared an id, the last would be
    // taken.
    for (const auto& c : t->controls) {
      if (c.id == id) box = &c;
    }
    ASSERT_NE(box, nullptr) << id;
    if (id == kRequired || id == kReport) {
      EXPECT_EQ(box->kind, ui::ControlKind::kCheckBox);
    }
    EXPECT_GE(box->x, 0);
    EXPECT_LE(box->x + box->cx, t->cx);
    EXPECT_LE(box->y + box->cy, t->cy);
    for (const auto& c : t->controls) {
      // Compared by address, not by id, so a second control with the same id is still tested for
      // overlap.
      if (&c == box) continue;
      // The group box it stands in holds it whole.
      if (c.kind == ui::ControlKind::kGroupBox && c.x <= box->x && box->x + box->cx <= c.x + c.cx &&
          c.y <= box->y && box->y + box->cy <= c.y + c.cy) {
        continue;
      }
      // Clear on one side is enough, and touching edges count as apart: a control from x 10 with
      // width 50 ends at 60, so a neighbour at 60 passes while one at 59 in the same rows fails.
      const bool apart = box->x + box->cx <= c.x || c.x + c.cx <= box->x || box->y + box->cy <= c.y ||
                         c.y + c.cy <= box->y;
      EXPECT_TRUE(apart) << id << " covers control " << c.id << " \"" << c.text << "\"";
    }
  }
}

}  // namespace
