// A message map: the table of a window class that routes a message kind and
// a control (or timer, or message) id to a member handler.
//
//   const ui::MessageMap<MyDlg>& MyDlg::Map() {
//     static const ui::MessageMap<MyDlg> map{{
//         {ui::Msg::kCommand, 1079, &MyDlg::OnHome},
//         {ui::Msg::kTimer, ui::kAnyId, &MyDlg::OnTimer},
//     }};
//     return map;
//   }
#ifndef TORVANE_PLATFORM_UI_MESSAGE_MAP_H
#define TORVANE_PLATFORM_UI_MESSAGE_MAP_H

#include <initializer_list>
#include <vector>

#include "platform/ui/message.h"

namespace ui {

inline constexpr int kAnyId = -1;

template <class T>
class MessageMap {
 public:
  using Handler = void (T::*)(const Message&);
  struct Entry {
    Msg msg;
    int id;  // kAnyId matches every id
    Handler handler;
  };

  MessageMap(std::initializer_list<Entry> entries) : entries_(entries) {}

  // Runs the first matching handler; false when the table has none.
  bool Dispatch(T& target, const Message& message) const {
    for (const Entry& e : entries_) {
      if (e.msg == message.msg && (e.id == kAnyId || e.id == message.id)) {
        (target.*e.handler)(message);
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_MESSAGE_MAP_H
