// What the preview says about the photograph: for a few seconds after one
// was delivered ("Saved E-1042.jpg", "On the clipboard"), and while a flash
// capture holds the window. It holds nothing up: the next capture may start
// while the confirmation still shows, and replaces it.
#ifndef TORVANE_APP_PHOTO_NOTICE_H
#define TORVANE_APP_PHOTO_NOTICE_H

#include <cstdint>
#include <string>

namespace app {

inline constexpr int64_t kDeliveredNoticeMs = 3000;

class PhotoNotice {
 public:
  // The confirmation, from `now` for kDeliveredNoticeMs.
  void Delivered(std::string text, int64_t now) {
    delivered_ = std::move(text);
    until_ = now + kDeliveredNoticeMs;
  }
  // The capture under way, until Taking("") ; a new capture ends the confirmation.
  void Taking(std::string text) {
    taking_ = std::move(text);
    if (!taking_.empty()) delivered_.clear();
  }
  const std::string& TakingText() const { return taking_; }
  // The confirmation while it lasts, else empty.
  std::string DeliveredText(int64_t now) const { return now < until_ ? delivered_ : std::string(); }

 private:
  std::string delivered_;
  int64_t until_ = 0;
  std::string taking_;
};

}  // namespace app

#endif  // TORVANE_APP_PHOTO_NOTICE_H
