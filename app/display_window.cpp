/*
 * Paints the preview: a fixed picture if one is set, otherwise the owner's crop of the live
 * bitmap, turned as needed, with either the no-picture caption or the guide and note on top. The
 * accessible name and description are updated in the same pass.
 */
#include "app/display_window.h"

#include "app/accessible_texts.h"
#include "platform/ui/picture.h"

namespace app {

bool CDisplayWindow::CreatePreviewBitmap() {
  ui::BitmapInfoHeader header;
  header.biWidth = kFrameWidth;
  header.biHeight = kFrameHeight;
  bitmap_.Create(header);
  return bitmap_.Valid();
}

void CDisplayWindow::OnPaint(ui::PaintContext& dc) {
  // A screen reader hears what the operator sees: the picture, and the guide in words.
  SetAccessibleName(PictureName(picture_ != nullptr));
  if (picture_ != nullptr) {
    SetAccessibleDescription({});
    // Even an empty picture holds back the live view.
    if (!picture_->Empty()) {
      ui::PaintPicture(dc, 0, 0, picture_->Width(), picture_->Height(), picture_->Pixels());
    }
    return;
  }
  if (owner_ == nullptr || !owner_->PreviewRunning() || !bitmap_.Valid()) return;
  const ui::Rect crop = owner_->PreviewCrop();
  switch (rotation_) {
    case 0:
      ui::BlockCopy(dc, 0, 0, crop.width, crop.height, bitmap_, crop.x, crop.y);
      break;
    case 1:
      // The bitmap lies sideways, so the crop's axes swap: x 0, y 20, 480 by 600 reads a 600 by
      // 480 block at (20, 0).
      ui::ParallelogramCopy(dc, kClockwise, bitmap_, crop.y, crop.x, crop.height, crop.width);
      break;
    case 2:
      ui::ParallelogramCopy(dc, kCounterClockwise, bitmap_, crop.y, crop.x, crop.height,
                            crop.width);
      break;
    default:
      break;
  }
  const ui::Rect shown = rotation_ == 0 ? ui::Rect{0, 0, crop.width, crop.height} : ui::Rect{0, 0, 480, 600};
  if (noPicture_) {
    ui::DimWithCaption(dc, shown, kNoPictureCaption);
    SetAccessibleDescription(CameraPictureAnnouncement(true));
    // Returning here keeps guide and note off the dimmed picture.
    return;
  }
  const std::vector<ui::GuideBand> guide = owner_->PreviewGuide();
  SetAccessibleDescription(GuideDescription(guide));
  ui::PaintGuide(dc, shown, guide);
  ui::PaintNote(dc, shown, owner_->PreviewNote());
}

}  // namespace app
