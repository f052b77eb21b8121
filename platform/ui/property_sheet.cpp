/*
 * Shows a list of owned pages as tabs of one top-level window. Pages may be added before or after
 * Create(); AddTab builds a page's controls once there is a window. Page i of the list and tab i
 * must stay the same page, since one index serves both. DestroyWindow, reached from the close
 * button, the destructor or a caller, lets the pages finish while their controls exist, then
 * releases them, lets the window go and removes the pages through PostNcDestroy.
 */
#include "platform/ui/property_sheet.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/ui/dialog_template.h"
#include "platform/ui/dialog_widget.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/translation.h"

namespace ui {

// The sheet's window. It outlives the sheet's hold on it by one trip through
// the event loop, so it reaches the sheet only while attached.
class SheetWidget : public QWidget {
 public:
  explicit SheetWidget(PropertySheet* sheet)
      : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
        sheet_(sheet) {
    // Closing the sheet never ends the station.
    setAttribute(Qt::WA_QuitOnClose, false);
  }
  // Called before the window is hidden and queued for deletion, so that a late close event cannot
  // reach a sheet that is gone.
  void Detach() { sheet_ = nullptr; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    // DestroyWindow only queues this widget for deletion, so it is still alive when the call
    // returns here.
    if (sheet_ != nullptr) sheet_->DestroyWindow();
  }

 private:
  PropertySheet* sheet_;
};

PropertySheet::PropertySheet(std::string caption) : caption_(std::move(caption)) {}

PropertySheet::~PropertySheet() { DestroyWindow(); }

void PropertySheet::AddPage(std::unique_ptr<PropertyPage> page) {
  if (!page) return;
  page->sheet_ = this;
  pages_.push_back(std::move(page));
  if (widget_ != nullptr) AddTab(*pages_.back());
}

void PropertySheet::AddTab(PropertyPage& page) {
  // The page sits in a plain holder at its template size; the tabs' stack
  // resizes holders, never the page.
  auto* holder = new QWidget;
  tabs_->addTab(holder, Translate(page.Template().textContext, page.Title()));
  page.CreateChild(holder);
  // Read after CreateChild, which gives the page the widget whose size is taken.
  holder->setMinimumSize(page.Widget()->size());
  // The handler is looked up at each call, so one set after the tab was built is used too.
  page.SetAfterMessage([this] {
    if (changed_) changed_();
  });
}

void PropertySheet::RemovePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  // Taken out of the list first, so OnDestroy already sees the sheet without this page, while the
  // local pointer keeps it alive until the end. Without a window the page is simply deleted and
  // OnDestroy is not called.
  std::unique_ptr<PropertyPage> page = std::move(pages_[static_cast<size_t>(index)]);
  pages_.erase(pages_.begin() + index);
  if (widget_ != nullptr && tabs_ != nullptr) {
    page->OnDestroy();
    QWidget* holder = tabs_->widget(index);
    tabs_->removeTab(index);
    // removeTab() does not delete the holder, so the page lets go of its window before the holder
    // is queued for deletion.
    page->ReleaseWindow();
    if (holder != nullptr) {
      holder->hide();
      holder->deleteLater();
    }
  }
}

PropertyPage* PropertySheet::GetPage(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

bool PropertySheet::Create() {
  if (widget_ != nullptr) return false;
  widget_ = new SheetWidget(this);
  widget_->setWindowTitle(Translate(kSheetContext, caption_));
  widget_->setFont(TemplateFont());
  auto* layout = new QVBoxLayout(widget_);
  layout->setContentsMargins(DluToPixelsX(4), DluToPixelsY(4), DluToPixelsX(4), DluToPixelsY(4));
  // The window follows its layout's size hint, so it fits itself to added pages and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  tabs_ = new QTabWidget(widget_);
  tabs_->setUsesScrollButtons(false);
  layout->addWidget(tabs_);
  for (size_t i = 0; i < pages_.size(); ++i) AddTab(*pages_[i]);
  // Checked again because pages may have been removed since SetActivePage stored the index.
  if (startPage_ >= 0 && startPage_ < tabs_->count()) tabs_->setCurrentIndex(startPage_);
  widget_->show();
  return true;
}

void PropertySheet::DestroyWindow() {
  // The flag stops a second pass when a page's OnDestroy calls DestroyWindow itself.
  if (widget_ == nullptr || destroying_) return;
  destroying_ = true;
  // By index: a page may add or remove pages from its OnDestroy.
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->OnDestroy();
  // A separate loop, so that no page is released here before all have had their OnDestroy.
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->ReleaseWindow();
  // Cleared before PostNcDestroy, so that RemovePage takes its path without a window and does not
  // call OnDestroy twice.
  SheetWidget* widget = std::exchange(widget_, nullptr);
  tabs_ = nullptr;
  widget->Detach();
  widget->hide();
  widget->deleteLater();
  destroying_ = false;
  PostNcDestroy();
  // The pages took their controls in as they went: that is a change too.
  if (changed_) changed_();
}

void PropertySheet::PostNcDestroy() {
  // From the last page down, so that a removal never shifts an index still to come.
  for (int i = PageCount() - 1; i >= 0; --i) RemovePage(i);
}

void PropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) return;
  // Kept even without a window, where Create() later uses it as the first tab to show.
  startPage_ = index;
  if (tabs_ != nullptr) tabs_->setCurrentIndex(index);
}

// Tabs the user picks are not stored in startPage_, so without a window this gives the last index
// set through SetActivePage, or the initial one.
int PropertySheet::ActivePage() const { return tabs_ != nullptr ? tabs_->currentIndex() : startPage_; }

Rect PropertySheet::WindowRect() const {
  if (widget_ == nullptr) return {};
  const QRect r = widget_->frameGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void PropertySheet::MoveWindow(int x, int y) {
  if (widget_ != nullptr) widget_->move(x, y);
}

void PropertySheet::SetTopmost(bool topmost) {
  // Leaving early when nothing changes spares a shown window from being hidden and shown again.
  if (widget_ == nullptr || IsTopmost() == topmost) return;
  const bool shown = widget_->isVisible();
  widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (shown) widget_->show();  // changing the flags hides a shown window
}

bool PropertySheet::IsTopmost() const {
  return widget_ != nullptr && (widget_->windowFlags() & Qt::WindowStaysOnTopHint);
}

void PropertySheet::BringToTop() {
  if (widget_ == nullptr) return;
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
}

QWidget* PropertySheet::Widget() const { return widget_; }

}  // namespace ui
