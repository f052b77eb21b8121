// CDisplayWindow: the live preview, a child window of the main window that
// owns the preview bitmap (the frame as the camera link writes it) and paints
// the crop of it unrotated or turned by a quarter turn.
#ifndef TORVANE_APP_DISPLAY_WINDOW_H
#define TORVANE_APP_DISPLAY_WINDOW_H

#include <string>
#include <vector>

#include "platform/imaging/imaging.h"
#include "platform/ui/dib.h"
#include "platform/ui/overlay.h"
#include "platform/ui/window.h"

namespace app {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;
inline constexpr uint32_t kFrameBytes = kFrameWidth * kFrameHeight * 3;

class CDisplayWindow : public ui::Window {
 public:
  // What the preview asks of its owner when it paints.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual bool PreviewRunning() const = 0;
    // X0, Y0, W, H: the crop's offsets in the frame and its size.
    virtual ui::Rect PreviewCrop() const = 0;
    // The left button on the picture, in the window's client pixels.
    virtual void PreviewLButtonDown(ui::Point) {}
    virtual void PreviewLButtonUp(ui::Point) {}
    virtual void PreviewLButtonDblClk(ui::Point) {}
    // Marks over the live picture: the framing guide and a short note.
    virtual std::vector<ui::GuideBand> PreviewGuide() const { return {}; }
    virtual std::string PreviewNote() const { return {}; }
    // While the live picture is stopped for the photograph: a note over its
    // last frame (empty: nothing is painted then).
    virtual std::string PreviewBusyNote() const { return {}; }
  };

  void SetOwner(Owner* owner) { owner_ = owner; }
  void SetRotation(int code) { rotation_ = code; }
  // A captured picture shown at the top left instead of the live frame (the
  // review); nullptr goes back to the live frame. The picture must outlive
  // the showing; an emptied one shows nothing.
  void ShowPicture(const imaging::Bitmap* picture) {
    picture_ = picture;
    Invalidate();
  }
  int Rotation() const { return rotation_; }
  // Over the last live frame: dimmed, with "No picture from the camera".
  void SetNoPicture(bool on) {
    if (noPicture_ == on) return;
    noPicture_ = on;
    Invalidate();
  }
  bool NoPicture() const { return noPicture_; }

  // (Re)creates the 640 x 480 bitmap; whether one exists afterwards.
  bool CreatePreviewBitmap();
  uint8_t* Bits() { return bitmap_.Bits(); }
  const ui::DibSection& Bitmap() const { return bitmap_; }

  // Where the upper-left, upper-right and lower-left corners of the source land.
  static constexpr ui::Point kClockwise[3] = {{480, 0}, {480, 600}, {0, 0}};
  static constexpr ui::Point kCounterClockwise[3] = {{0, 600}, {0, 0}, {480, 600}};

 protected:
  void OnPaint(ui::PaintContext& dc) override;
  void OnLButtonDown(ui::Point at) override {
    if (owner_) owner_->PreviewLButtonDown(at);
  }
  void OnLButtonUp(ui::Point at) override {
    if (owner_) owner_->PreviewLButtonUp(at);
  }
  void OnLButtonDblClk(ui::Point at) override {
    if (owner_) owner_->PreviewLButtonDblClk(at);
  }

 private:
  Owner* owner_ = nullptr;
  const imaging::Bitmap* picture_ = nullptr;
  ui::DibSection bitmap_;
  int rotation_ = 0;
  bool noPicture_ = false;
};

inline constexpr char kNoPictureCaption[] = "No picture from the camera";

}  // namespace app

#endif  // TORVANE_APP_DISPLAY_WINDOW_H
