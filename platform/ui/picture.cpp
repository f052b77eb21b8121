/*
 * Wraps raw 24-bit pixels in a QImage without copying them, then draws that image or puts a deep
 * copy on the clipboard. View checks the size and the pointer for both uses and returns a null
 * image when they are unusable, which its callers test for. DimWithCaption takes no pixels and
 * works on what is already painted.
 */
#include "platform/ui/picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/ui/dialog_widget.h"
#include "platform/ui/qt_text.h"

namespace ui {
namespace {

// A view of the caller's pixels, valid only while they are.
QImage View(int width, int height, const uint8_t* topDownBgr) {
  if (width <= 0 || height <= 0 || topDownBgr == nullptr) return {};
  // The row length is passed because QImage otherwise expects rows padded to four bytes: a width
  // of 5 has 15 bytes here, not 16.
  return QImage(topDownBgr, width, height, static_cast<qsizetype>(width) * 3,
                QImage::Format_BGR888);
}

}  // namespace

bool ClipboardAvailable() {
  // QGuiApplication::clipboard() would make a clipboard without a platform.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
         QGuiApplication::clipboard() != nullptr;
}

bool CopyPictureToClipboard(int width, int height, const uint8_t* topDownBgr,
                            int32_t xPelsPerMeter, int32_t yPelsPerMeter) {
  if (!ClipboardAvailable()) return false;
  const QImage view = View(width, height, topDownBgr);
  if (view.isNull()) return false;
  // A copy: the clipboard outlives the caller's pixels.
  QImage copy = view.copy();
  // A value of 0 or less leaves the resolution QImage chose by itself.
  if (xPelsPerMeter > 0) copy.setDotsPerMeterX(xPelsPerMeter);
  if (yPelsPerMeter > 0) copy.setDotsPerMeterY(yPelsPerMeter);
  QGuiApplication::clipboard()->setImage(copy);
  return true;
}

void PaintPicture(PaintContext& dc, int x, int y, int width, int height,
                  const uint8_t* topDownBgr) {
  const QImage view = View(width, height, topDownBgr);
  if (view.isNull()) return;
  dc.Painter().drawImage(QPoint(x, y), view);
}

void DimWithCaption(PaintContext& dc, const Rect& area, std::string_view text) {
  if (area.width <= 0 || area.height <= 0) return;
  QPainter& p = dc.Painter();
  p.save();
  const QRect rect(area.x, area.y, area.width, area.height);
  // Black at 160 of 255 lets about 37 percent of the picture below show through.
  p.fillRect(rect, QColor(0, 0, 0, 160));
  QFont font = TemplateFont();
  font.setPixelSize(24);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, ToQ(text));
  p.restore();
}

}  // namespace ui
