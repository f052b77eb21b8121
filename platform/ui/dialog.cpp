#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/bitmap.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_widget.h"
#include "platform/ui/key_map.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"

namespace ui {
namespace {
TimerTraceHook& TraceHook() {
  static TimerTraceHook hook;
  return hook;
}
void Trace(int id, int ms) {
  if (TraceHook()) TraceHook()(id, ms);
}
}  // namespace

// A one-line text wider than its box in this font gets a box as wide as the
// text, so nothing is cut off.
void FitLabel(QWidget* widget) {
  auto* l = qobject_cast<QLabel*>(widget);
  if (l == nullptr || l->wordWrap()) return;
  const int needed = l->fontMetrics().horizontalAdvance(l->text()) + 2;
  if (needed > l->width()) l->resize(needed, l->height());
}

// A narrow sans face at 8 points (96 dots per inch) keeps the texts within
// controls sized in dialog units of the template's font.
QFont TemplateFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                    font.family()});
  font.setPixelSize(11);
  return font;
}

// An accessible name of a template, in the operator's language.
QString AccessibleNameOf(std::string_view english) {
  return QCoreApplication::translate("AccessibleName", std::string(english).c_str());
}

// A label's text as a name: without its mnemonic and closing colon.
QString NameOfLabel(const QString& text) {
  QString name = text;
  name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

TimerTraceHook SetTimerTraceHook(TimerTraceHook hook) {
  return std::exchange(TraceHook(), std::move(hook));
}

// ---- DialogWidget ------------------------------------------------------------

DialogWidget::DialogWidget(Dialog& owner, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), owner_(owner) {
  qApp->installEventFilter(this);
}

DialogWidget::~DialogWidget() { qApp->removeEventFilter(this); }

void DialogWidget::closeEvent(QCloseEvent* event) {
  // The dialog decides: its close handler ends the run when it is done.
  event->ignore();
  Message m;
  m.msg = Msg::kClose;
  owner_.Dispatch(m);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      owner_.OnCancel();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      owner_.OnOK();
      return;
    default:
      if (focusWidget() == nullptr || focusWidget() == this) {
        Message m;
        m.msg = Msg::kKeyDown;
        m.wParam = VirtualKeyOf(event->key());
        owner_.Dispatch(m);
      }
      QWidget::keyPressEvent(event);
  }
}

// The push button of this dialog under a global position, or 0.
int DialogWidget::ButtonAt(const QPointF& global) const {
  QWidget* under = childAt(mapFromGlobal(global.toPoint()));
  if (under == nullptr || under->parentWidget() != this || qobject_cast<QPushButton*>(under) == nullptr) {
    return 0;
  }
  return under->objectName().toInt();
}

void DialogWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    Message m;
    m.msg = Msg::kFocusLost;
    owner_.Dispatch(m);
  }
  QDialog::changeEvent(event);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (owner_.menu_.empty()) return;
  QMenu menu(this);
  for (const auto& [id, text] : owner_.menu_) {
    QAction* action = menu.addAction(ToQ(text));
    const int commandId = id;
    connect(action, &QAction::triggered, this, [this, commandId] {
      Message m;
      m.msg = Msg::kSysCommand;
      m.id = commandId;
      owner_.Dispatch(m);
    });
  }
  menu.exec(event->globalPos());
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* target = qobject_cast<QWidget*>(watched);
  const bool button = target != nullptr && target->parentWidget() == this &&
                      qobject_cast<QPushButton*>(target) != nullptr;
  if (button && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    Message m;
    m.id = target->objectName().toInt();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
      m.msg = Msg::kRButtonDown;
      owner_.Dispatch(m);
      return false;
    }
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonPress) {
      m.msg = Msg::kLButtonDown;
      const int boxes = MessageBoxesShown();
      owner_.Dispatch(m);
      // A handler that opened a modal box lost the release to the box: eat
      // the press so that the button does not stay down.
      return MessageBoxesShown() != boxes;
    }
    // The pressed button has the mouse until the release, wherever it happens.
    m.msg = Msg::kLButtonUp;
    m.wParam = m.id;
    m.id = ButtonAt(mouse->globalPosition());
    owner_.Dispatch(m);
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (target == nullptr || (target != this && !isAncestorOf(target))) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // The menu key or Shift+F10 on a button is the keyboard's right press
  // (what "Home" stores the position by).
  const bool menuKey =
      key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && (key->modifiers() & Qt::ShiftModifier));
  if (button && menuKey) {
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
      Message m;
      m.msg = Msg::kRButtonDown;
      m.id = target->objectName().toInt();
      owner_.Dispatch(m);
    }
    return true;
  }
  // A held key repeats as release/press pairs (the X server's, or on Wayland
  // Qt's own); only the last release is real.
  if (type == QEvent::KeyRelease && key->isAutoRepeat()) return false;
  // A key that a child ignores is delivered again to its parents; look once.
  if (event == lastKey_ && type == lastKeyType_ && key->timestamp() == lastKeyTime_ && lastKeyTarget_ &&
      target != lastKeyTarget_ && target->isAncestorOf(lastKeyTarget_)) {
    return false;
  }
  lastKeyTarget_ = target;
  lastKey_ = event;
  lastKeyType_ = type;
  lastKeyTime_ = key->timestamp();
  KeyMessage k;
  k.down = type == QEvent::KeyPress;
  k.virtualKey = VirtualKeyOf(key->key());
  k.autoRepeat = key->isAutoRepeat();
  return owner_.HandleKey(k);
}

// ---- Dialog --------------------------------------------------------------------

Dialog::Dialog(const DialogTemplate& tpl, Dialog* parent) : tpl_(tpl), parent_(parent) {}

Dialog::~Dialog() {
  timers_.clear();
  owner_.reset();
}

QWidget* Dialog::Widget() const { return widget_; }

void Dialog::Build(QWidget* host) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (tpl_.style & kAppWindow) flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (tpl_.style & kSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (tpl_.style & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  InstallAccessibleFactories();
  QWidget* parent = host != nullptr ? host : (parent_ ? parent_->Widget() : nullptr);
  auto widget = std::make_unique<DialogWidget>(*this, parent, flags);
  widget_ = widget.get();
  owner_ = std::move(widget);
  if (host != nullptr) {
    // QDialog makes itself a window whatever the flags; a placed child is
    // also not centred over its parent when shown.
    widget_->setWindowFlags(Qt::Widget);
    widget_->move(0, 0);
  }
  widget_->setWindowTitle(ToQ(tpl_.caption));
  widget_->setFont(TemplateFont());
  widget_->setFixedSize(DluToPixelsX(tpl_.cx), DluToPixelsY(tpl_.cy));
  int groupStart = 0;
  for (const ControlTemplate& c : tpl_.controls) {
    if ((c.style & kGroup) || groupStart == 0) groupStart = c.id;
    BuildControl(c, groupStart);
  }
  // Group boxes are frames behind their controls and never take clicks.
  for (const ControlEntry& e : controls_) {
    if (e.kind == ControlKind::kGroupBox) e.widget->lower();
  }
  NameFromLabels();
}

// A field, slider or up-down without a name of its own is called by the
// static text just before it in tab order, as Windows' screen readers do,
// and that label leads to it (Alt and its mnemonic, AT-SPI's "labelled by").
// The group box it sits in says which of several alike it is.
void Dialog::NameFromLabels() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    const ControlEntry& e = controls_[i];
    if (e.kind != ControlKind::kEdit && e.kind != ControlKind::kTrackbar && e.kind != ControlKind::kUpDown) continue;
    if (!e.widget->accessibleName().isEmpty()) continue;
    QString name;
    if (auto* upDown = dynamic_cast<UpDownWidget*>(e.widget); upDown != nullptr && upDown->Buddy() != 0) {
      if (QWidget* buddy = Item(upDown->Buddy()).Widget()) name = buddy->accessibleName();
    } else if (i > 0 && controls_[i - 1].kind == ControlKind::kStatic) {
      auto* label = qobject_cast<QLabel*>(controls_[i - 1].widget);
      if (label != nullptr && !label->text().isEmpty()) {
        name = NameOfLabel(label->text());
        if (label->buddy() == nullptr) label->setBuddy(e.widget);
      }
    }
    if (name.isEmpty()) continue;
    e.widget->setAccessibleName(name);
    for (const ControlEntry& g : controls_) {
      auto* group = qobject_cast<QGroupBox*>(g.widget);
      if (group != nullptr && group->geometry().contains(e.widget->geometry().center())) {
        e.widget->setAccessibleDescription(NameOfLabel(group->title()));
      }
    }
  }
}

void Dialog::BuildControl(const ControlTemplate& c, int groupStart) {
  QWidget* w = nullptr;
  const int id = c.id;
  auto command = [this, id] {
    Message m;
    m.msg = Msg::kCommand;
    m.id = id;
    Dispatch(m);
  };
  switch (c.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton: {
      auto* b = new QPushButton(widget_);
      b->setAutoDefault(false);
      b->setProperty("templateText", ToQ(c.text));
      if (!(c.style & kBitmap)) b->setText(ToQ(c.text));
      if ((c.style & kBitmap) && c.accessibleName.empty()) b->setAccessibleName(ToQ(c.text));
      b->setFocusPolicy(Qt::StrongFocus);
      QObject::connect(b, &QPushButton::clicked, widget_, command);
      w = b;
      break;
    }
    case ControlKind::kRadioButton: {
      auto* r = new QRadioButton(ToQ(c.text), widget_);
      r->setAutoExclusive(false);
      QObject::connect(r, &QRadioButton::clicked, widget_, [this, id, command] {
        ClickRadio(id);
        command();
      });
      w = r;
      break;
    }
    case ControlKind::kCheckBox: {
      auto* b = new QCheckBox(ToQ(c.text), widget_);
      QObject::connect(b, &QCheckBox::clicked, widget_, command);
      w = b;
      break;
    }
    case ControlKind::kGroupBox: {
      auto* g = new QGroupBox(ToQ(c.text), widget_);
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      g->setFocusPolicy(Qt::NoFocus);
      w = g;
      break;
    }
    case ControlKind::kStatic: {
      auto* l = new QLabel(ToQ(c.text), widget_);
      // A box of one line never wraps (the second line would be cut off).
      l->setWordWrap(c.cy > 8);
      if (c.style & kCenter) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      else l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      w = l;
      break;
    }
    case ControlKind::kIcon: {
      auto* l = new QLabel(widget_);
      if (const BitmapData* icon = FindBitmap(QString(ToQ(c.text)).toInt())) {
        l->setPixmap(QPixmap::fromImage(ToImage(*icon)));
      }
      w = l;
      break;
    }
    case ControlKind::kEdit: {
      if (c.style & kMultiLine) {
        auto* e = new QPlainTextEdit(ToQ(c.text), widget_);
        e->setReadOnly(c.style & kReadOnly);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w = e;
      } else {
        auto* e = new QLineEdit(ToQ(c.text), widget_);
        e->setReadOnly(c.style & kReadOnly);
        if (c.style & kPassword) e->setEchoMode(QLineEdit::Password);
        e->setAlignment(c.style & kCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        w = e;
      }
      break;
    }
    case ControlKind::kTrackbar: {
      auto* s = new QSlider((c.style & kVertical) ? Qt::Vertical : Qt::Horizontal, widget_);
      if (c.style & kVertical) {
        // A vertical trackbar has its minimum at the top, as the handlers expect.
        s->setInvertedAppearance(true);
        s->setInvertedControls(true);
      }
      s->setTickPosition((c.style & kNoTicks) ? QSlider::NoTicks : QSlider::TicksBothSides);
      const Msg kind = (c.style & kVertical) ? Msg::kVScroll : Msg::kHScroll;
      QObject::connect(s, &QSlider::valueChanged, widget_, [this, id, kind](int value) {
        Message m;
        m.msg = kind;
        m.id = id;
        m.wParam = value;
        Dispatch(m);
      });
      w = s;
      break;
    }
    case ControlKind::kUpDown: {
      int buddy = 0;
      if ((c.style & kAutoBuddy) && !controls_.empty()) buddy = controls_.back().id;
      auto* u = new UpDownWidget(widget_, (c.style & kSetBuddyInt) ? buddy : 0);
      // Nothing of this object after the handler: it may have let the
      // window go (a page whose sheet closed) and been deleted.
      const Control shown = u->Buddy() != 0 ? Item(u->Buddy()) : Control();
      u->SetOnStep([this, id, u, shown](int step) {
        Message m;
        m.msg = Msg::kDeltaPos;
        m.id = id;
        m.wParam = step;
        Dispatch(m);
        u->Apply(step);
        if (shown) Control(shown).SetText(std::to_string(u->Pos()));
      });
      w = u;
      break;
    }
  }
  if (!c.accessibleName.empty()) w->setAccessibleName(AccessibleNameOf(c.accessibleName));
  w->setObjectName(QString::number(c.id));
  w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
  if (c.kind == ControlKind::kStatic) FitLabel(w);
  if (c.style & kDisabled) w->setEnabled(false);
  if (c.style & kHidden) w->hide();
  // Right-button presses over buttons are messages of their own (saving a position).
  if (c.kind == ControlKind::kPushButton || c.kind == ControlKind::kDefPushButton) {
    w->setContextMenuPolicy(Qt::PreventContextMenu);
  }
  controls_.push_back({c.id, c.kind, w, groupStart});
}

Control Dialog::Item(int id) const {
  for (const ControlEntry& e : controls_) {
    if (e.id == id) return Control(e.widget, e.kind, e.id);
  }
  return Control();
}

std::vector<int> Dialog::ControlIds() const {
  std::vector<int> ids;
  for (const ControlEntry& e : controls_) ids.push_back(e.id);
  return ids;
}

void Dialog::SetTabOrder(const std::vector<int>& ids) {
  QWidget* previous = nullptr;
  for (int id : ids) {
    QWidget* w = Item(id).Widget();
    if (w == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

std::vector<int> Dialog::RadioGroup(int firstId) const {
  std::vector<int> ids;
  bool inGroup = false;
  for (const ControlEntry& e : controls_) {
    if (e.id == firstId) inGroup = true;
    else if (inGroup && e.groupStart == e.id) break;
    if (inGroup && e.kind == ControlKind::kRadioButton) ids.push_back(e.id);
  }
  return ids;
}

void Dialog::ClickRadio(int id) {
  for (const ControlEntry& e : controls_) {
    if (e.id != id) continue;
    for (const ControlEntry& other : controls_) {
      if (other.groupStart == e.groupStart && other.kind == ControlKind::kRadioButton) {
        Control(other.widget, other.kind, other.id).SetCheck(other.id == id);
      }
    }
  }
}

bool Dialog::UpdateData(bool saveAndValidate) {
  if (widget_ == nullptr) return false;
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  return true;
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool Dialog::Create() {
  if (widget_ != nullptr) return false;
  Build();
  return OnInitDialog();
}

bool Dialog::CreateChild(QWidget* host) {
  if (widget_ != nullptr || host == nullptr) return false;
  Build(host);
  return OnInitDialog();
}

void Dialog::ReleaseWindow() {
  if (widget_ == nullptr) return;
  // A timer or control whose handler is running must not be deleted under it.
  for (auto& [id, timer] : timers_) {
    timer->stop();
    timer.release()->deleteLater();
  }
  timers_.clear();
  qApp->removeEventFilter(widget_);
  for (QObject* child : widget_->findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, widget_, nullptr);
    // An up-down's arrows reach this object through the up-down.
    if (auto* upDown = dynamic_cast<UpDownWidget*>(child->parent())) {
      QObject::disconnect(child, nullptr, upDown, nullptr);
    }
  }
  widget_->hide();
  QDialog* widget = owner_.release();
  if (widget->parent() == nullptr) widget->deleteLater();
  widget_ = nullptr;
  controls_.clear();
}

int Dialog::DoModal() {
  if (widget_ != nullptr) return -1;
  Build();
  OnInitDialog();
  if (ended_) return endCode_;
  running_ = true;
  // Our own loop rather than QDialog::exec, whose loop ends as soon as the
  // window is hidden: a hidden main window keeps running until EndDialog.
  // A window without a parent is the station's own main window: it blocks
  // nothing, so that the station's other top-level windows (the modeless
  // settings sheet) keep taking input while it runs.
  widget_->setWindowModality(parent_ != nullptr ? Qt::ApplicationModal : Qt::NonModal);
  widget_->show();
  QEventLoop loop;
  loop_ = &loop;
  if (!ended_) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
  running_ = false;
  return ended_ ? endCode_ : widget_->result();
}

void Dialog::EndDialog(int code) {
  if (ended_) return;
  ended_ = true;
  endCode_ = code;
  for (auto& [id, timer] : timers_) timer->stop();
  if (widget_ != nullptr) widget_->done(code);
  if (loop_ != nullptr) loop_->quit();
}

void Dialog::EndProcess(int exitCode) {
  exitCode_ = exitCode;
  EndDialog(exitCode);
}

void Dialog::SetCaption(std::string_view caption) {
  if (widget_) widget_->setWindowTitle(ToQ(caption));
}

std::string Dialog::Caption() const {
  return widget_ ? widget_->windowTitle().toStdString() : std::string(tpl_.caption);
}

void Dialog::MoveWindow(int x, int y) {
  if (widget_) widget_->move(x, y);
}

Point Dialog::WindowOrigin() const {
  if (!widget_) return {};
  return {widget_->x(), widget_->y()};
}

void Dialog::SetClientSize(int width, int height) {
  if (widget_) widget_->setFixedSize(width, height);
}

Size Dialog::ClientSize() const {
  if (!widget_) return {};
  return {widget_->width(), widget_->height()};
}

void Dialog::SetTopmost(bool topmost) {
  if (!widget_ || IsTopmost() == topmost) return;
  const bool shown = widget_->isVisible();
  widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (shown) widget_->show();  // changing the flags hides a shown window
}

bool Dialog::IsTopmost() const {
  return widget_ && (widget_->windowFlags() & Qt::WindowStaysOnTopHint);
}

void Dialog::Show() {
  if (widget_) widget_->show();
}
void Dialog::Hide() {
  if (widget_) widget_->hide();
}
bool Dialog::IsShown() const { return widget_ && widget_->isVisible(); }

void Dialog::Invalidate() {
  if (widget_) widget_->update();
}

void Dialog::SetIcon(const BitmapData& icon) {
  if (widget_) widget_->setWindowIcon(QIcon(QPixmap::fromImage(ToImage(icon))));
}

void Dialog::AddMenuEntry(int commandId, std::string_view text) {
  menu_.emplace_back(commandId, std::string(text));
}

void Dialog::SetTimer(int id, int ms) {
  if (!widget_) return;
  auto& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, widget_, [this, id] {
      Message m;
      m.msg = Msg::kTimer;
      m.id = id;
      Dispatch(m);
    });
  }
  timer->setSingleShot(false);
  timer->start(ms < 0 ? 0 : ms);
  Trace(id, ms);
}

void Dialog::SetOneShotTimer(int id, int ms) {
  SetTimer(id, ms);
  if (auto it = timers_.find(id); it != timers_.end()) it->second->setSingleShot(true);
}

void Dialog::KillTimer(int id) {
  if (auto it = timers_.find(id); it != timers_.end()) it->second->stop();
  Trace(id, -1);
}

bool Dialog::TimerActive(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int Dialog::TimerInterval(int id) const {
  return TimerActive(id) ? timers_.at(id)->interval() : -1;
}

bool Dialog::SendMessage(const Message& message) { return OnMessage(message); }

void Dialog::PostMessage(const Message& message) {
  if (!widget_) return;
  QMetaObject::invokeMethod(widget_, [this, message] { Dispatch(message); }, Qt::QueuedConnection);
}

void Dialog::Dispatch(const Message& message) {
  if (OnMessage(message)) return;
  if (message.msg == Msg::kClose) DefaultClose();
}

bool Dialog::HandleKey(const KeyMessage& key) { return PreTranslateMessage(key); }

}  // namespace ui
