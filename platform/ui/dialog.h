// A dialog built from a template, with its controls reached by id, a message
// map, data exchange, timers, the keyboard pre-translation hook and a modal
// run. Derived classes stay thin: they route messages to behaviour objects.
//
// Life of a dialog: DoModal() (or Create() in tests) builds the window and its
// controls, runs OnInitDialog(), and — unless the initialisation ended the
// dialog or asked the process to end — shows it and runs until EndDialog().
#ifndef TORVANE_PLATFORM_UI_DIALOG_H
#define TORVANE_PLATFORM_UI_DIALOG_H

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/geometry.h"
#include "platform/ui/hooks.h"
#include "platform/ui/message.h"

class QWidget;
class QDialog;
class QTimer;
class QEventLoop;

namespace ui {

class DataExchange;
class DialogWidget;

class Dialog {
 public:
  explicit Dialog(const DialogTemplate& tpl, Dialog* parent = nullptr);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds, initialises, shows and runs the dialog until EndDialog; returns
  // the code given to EndDialog. Not shown when the initialisation ended it.
  // A dialog with a parent blocks input to the other windows while it runs;
  // one without (the main window) blocks none.
  int DoModal();
  // Builds the window and runs OnInitDialog without showing or running it.
  // Returns OnInitDialog's result; false too when the window exists already.
  bool Create();
  // Ends the modal run with `code` (at once when not running yet).
  void EndDialog(int code);
  bool Ended() const { return ended_; }
  int EndCode() const { return endCode_; }
  // Ends the run and asks the process to end with exitCode.
  void EndProcess(int exitCode);
  std::optional<int> ProcessExitCode() const { return exitCode_; }

  // ---- controls
  Control Item(int id) const;
  // Ids of the template's controls in tab order.
  std::vector<int> ControlIds() const;
  bool UpdateData(bool saveAndValidate = true);
  // Tab moves through these controls in this order (the others keep theirs).
  void SetTabOrder(const std::vector<int>& ids);
  // Radios of the group that starts at firstId, in tab order.
  std::vector<int> RadioGroup(int firstId) const;

  // ---- window
  void SetCaption(std::string_view caption);
  std::string Caption() const;
  void MoveWindow(int x, int y);             // top-left corner on the screen
  Point WindowOrigin() const;
  void SetClientSize(int width, int height);
  Size ClientSize() const;
  void SetTopmost(bool topmost);
  bool IsTopmost() const;
  void Show();
  void Hide();
  bool IsShown() const;
  void Invalidate();
  void SetIcon(const BitmapData& icon);
  // An entry of the window's context menu (the window menu's stand-in);
  // choosing it sends kSysCommand with this id.
  void AddMenuEntry(int commandId, std::string_view text);
  std::vector<std::pair<int, std::string>> MenuEntries() const { return menu_; }

  // ---- timers: periodic until killed; setting one that runs restarts it.
  void SetTimer(int id, int ms);
  void SetOneShotTimer(int id, int ms);
  void KillTimer(int id);
  bool TimerActive(int id) const;
  int TimerInterval(int id) const;  // -1 when not active

  // ---- messages
  // Handles a message now, through the message map; false when unhandled.
  bool SendMessage(const Message& message);
  // Queues a message for the loop.
  void PostMessage(const Message& message);

  QWidget* Widget() const;
  Dialog* Parent() const { return parent_; }
  const DialogTemplate& Template() const { return tpl_; }

 protected:
  // The first data exchange toward the controls; returns true to let the
  // framework focus the default control.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange&) {}
  // Sees every key for the dialog and its controls first; true eats the key.
  virtual bool PreTranslateMessage(const KeyMessage&) { return false; }
  // The derived class's message map.
  virtual bool OnMessage(const Message&) { return false; }
  // Enter (the OK command) and Escape (the Cancel command).
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // What a close request does when the message map has no handler for kClose.
  void DefaultClose() { EndDialog(IDCANCEL); }
  // Like Create, but the window is a child of host (a page in another window).
  bool CreateChild(QWidget* host);
  // Forgets the window without deleting it now, so that the object may go
  // while one of the window's handlers still runs: the window's Qt parent
  // deletes it later (one without a parent goes through the event loop).
  // Timers stop and controls are no longer reached; Create builds anew.
  void ReleaseWindow();

 private:
  friend class DialogWidget;
  friend class DataExchange;
  struct ControlEntry {
    int id;
    ControlKind kind;
    QWidget* widget;
    int groupStart;  // id of the control that starts its group
  };
  void Build(QWidget* host = nullptr);
  void BuildControl(const ControlTemplate& c, int groupStart);
  void NameFromLabels();
  void Dispatch(const Message& message);
  bool HandleKey(const KeyMessage& key);
  void ClickRadio(int id);

  const DialogTemplate& tpl_;
  Dialog* parent_;
  DialogWidget* widget_ = nullptr;  // owned through unique ownership below
  std::unique_ptr<QDialog> owner_;
  std::vector<ControlEntry> controls_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  std::vector<std::pair<int, std::string>> menu_;
  bool ended_ = false;
  bool running_ = false;
  QEventLoop* loop_ = nullptr;  // the modal run, while it lasts
  int endCode_ = 0;
  std::optional<int> exitCode_;
};

// Traces timer calls for tests: ms is the interval set, -1 for a kill.
using TimerTraceHook = std::function<void(int id, int ms)>;
TimerTraceHook SetTimerTraceHook(TimerTraceHook hook);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_DIALOG_H
