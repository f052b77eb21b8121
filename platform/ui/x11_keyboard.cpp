/*
 * Negotiates the X keyboard extension on Qt's own connection, then sets the detectable auto-repeat
 * flag there and reads back whether it took. The flag belongs to one client connection, so setting
 * it on a separate one would not change Qt's key events.
 */
#include "platform/ui/x11_keyboard.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
// The C header names a member "explicit".
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xcb_explicit
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace ui {

bool UseDetectableAutoRepeat() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  xcb_connection_t* c = x11->connection();
  // The server refuses the extension's other requests until this one has been made.
  xcb_xkb_use_extension_reply_t* use =
      xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
  const bool supported = use != nullptr && use->supported;
  // xcb replies are malloc'd and belong to the caller; free accepts null.
  std::free(use);
  if (!supported) return false;
  constexpr uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(
      c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr);
  const bool on = reply != nullptr && (reply->value & flag) != 0;
  std::free(reply);
  return on;
}

}  // namespace ui
