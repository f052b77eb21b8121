// A modeless property sheet: one top-level window holding a tab per page,
// each page a Dialog built from its template (the template's caption is the
// tab's title) and living inside the tab instead of a window of its own.
//
// Life of a sheet: AddPage() the pages, Create() builds the window and every
// page (each page's OnInitDialog runs there, first to last) and shows it.
// DestroyWindow() — also what the close box does — runs each page's
// OnDestroy (first to last), lets the pages' windows go, then PostNcDestroy,
// whose default deletes the pages from last to first; all of it before
// DestroyWindow returns. The sheet object stays: AddPage and Create again
// build a fresh window with fresh pages (pages that a derived PostNcDestroy
// keeps are built again). The Qt widgets themselves are deleted through the
// event loop, so destroying is safe from inside a handler of the sheet's own
// window or of one of its pages, as long as the handler touches nothing of
// a deleted page afterwards.
#ifndef TORVANE_PLATFORM_UI_PROPERTY_SHEET_H
#define TORVANE_PLATFORM_UI_PROPERTY_SHEET_H

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/geometry.h"

class QWidget;
class QTabWidget;

namespace ui {

class PropertySheet;
class SheetWidget;

class PropertyPage : public Dialog {
 public:
  explicit PropertyPage(const DialogTemplate& tpl) : Dialog(tpl) {}

  // The tab's title: the template's caption.
  std::string_view Title() const { return Template().caption; }
  // The sheet the page was added to (nullptr before).
  PropertySheet* Sheet() const { return sheet_; }

 protected:
  // The sheet window is being destroyed; the controls still exist, so a page
  // takes them into its members here.
  virtual void OnDestroy() {}
  // A page is not a dialog of its own: Enter and Escape end nothing.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  friend class PropertySheet;
  PropertySheet* sheet_ = nullptr;
};

class PropertySheet {
 public:
  explicit PropertySheet(std::string caption);
  // Destroys a window that still exists (with this class's PostNcDestroy,
  // as a derived one is gone by then), then deletes the remaining pages.
  virtual ~PropertySheet();
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;

  // Appends a page; while the window exists the page gets its tab at once.
  void AddPage(std::unique_ptr<PropertyPage> page);
  // Deletes a page (its OnDestroy first while the window exists).
  void RemovePage(int index);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage* GetPage(int index) const;

  // Builds the window modeless, without a parent, with a title bar and a
  // close box and no buttons, sized to the largest page plus the tabs, and
  // shows it. False when the window exists already.
  bool Create();
  bool HasWindow() const { return widget_ != nullptr; }
  void DestroyWindow();

  // The page shown (also before Create: the page Create starts on).
  void SetActivePage(int index);
  int ActivePage() const;

  std::string Caption() const { return caption_; }
  // Frame geometry in screen pixels.
  Rect WindowRect() const;
  // Top-left corner of the frame on the screen; size unchanged.
  void MoveWindow(int x, int y);
  void SetTopmost(bool topmost);
  bool IsTopmost() const;
  // Shows, raises and activates the window.
  void BringToTop();
  // Called after each message a page handled, and once the window is
  // destroyed (its pages have taken their controls in by then).
  void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  QWidget* Widget() const;

 protected:
  // After the window is destroyed; deletes the pages from last to first.
  virtual void PostNcDestroy();

 private:
  void AddTab(PropertyPage& page);

  std::string caption_;
  std::vector<std::unique_ptr<PropertyPage>> pages_;
  SheetWidget* widget_ = nullptr;  // deleted through the event loop
  QTabWidget* tabs_ = nullptr;
  int startPage_ = 0;
  bool destroying_ = false;
  std::function<void()> changed_;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_PROPERTY_SHEET_H
