// The "Framing" page as the administrator uses it: its check boxes (the
// guide, only saving photographs that pass, the quality report) on the
// settings record, Page Defaults, and the quality boxes fitted in below the
// bands without moving or covering anything.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <memory>
#include <string>

#include "framing/framing_page.h"
#include "platform/clock.h"
#include "platform/ui/property_sheet.h"
#include "resources/resources.h"

namespace {

constexpr int kGuide = 1301, kPageDefaults = 1312, kRequired = 1313, kReport = 1314;

class FakeFramingHost : public framing::FramingPageHost {
 public:
  settings::SettingsRecord& Settings() override { return record; }
  void FramingChanged() override { ++changes; }
  settings::SettingsRecord record;
  int changes = 0;
};

class FramingPageTest : public testing::Test {
 protected:
  ~FramingPageTest() override {
    sheet_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ui::PropertyPage& Open() {
    sheet_ = std::make_unique<ui::PropertySheet>("Adjust");
    sheet_->AddPage(std::make_unique<framing::CPropFraming>(host));
    EXPECT_TRUE(sheet_->Create());
    sheet_->SetActivePage(0);
    QApplication::processEvents();
    return *sheet_->GetPage(0);
  }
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

TEST(FramingPageTemplate, QualityBoxesFitOnThePageOverlappingNothing) {
  const ui::DialogTemplate* t = resources::FindTemplate(resources::IDD_FRAMING);
  ASSERT_NE(t, nullptr);
  for (int id : {kRequired, kReport}) {
    const ui::ControlTemplate* box = nullptr;
    for (const auto& c : t->controls) {
      if (c.id == id) box = &c;
    }
    ASSERT_NE(box, nullptr) << id;
    EXPECT_EQ(box->kind, ui::ControlKind::kCheckBox);
    EXPECT_GE(box->x, 0);
    EXPECT_LE(box->x + box->cx, t->cx);
    EXPECT_LE(box->y + box->cy, t->cy);
    for (const auto& c : t->controls) {
      if (&c == box) continue;
      const bool apart = box->x + box->cx <= c.x || c.x + c.cx <= box->x || box->y + box->cy <= c.y ||
                         c.y + c.cy <= box->y;
      EXPECT_TRUE(apart) << id << " covers control " << c.id << " \"" << c.text << "\"";
    }
  }
}

}  // namespace
