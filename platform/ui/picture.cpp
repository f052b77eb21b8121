#include "platform/ui/picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace ui {
namespace {

// A view of the caller's pixels, valid only while they are.
QImage View(int width, int height, const uint8_t* topDownBgr) {
  if (width <= 0 || height <= 0 || topDownBgr == nullptr) return {};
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

}  // namespace ui
