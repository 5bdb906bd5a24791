#include "platform/stage_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "platform/desktop.h"
#include "platform/registry.h"
#include "platform/registry_records.h"

namespace heartstage::platform {
namespace internal {
namespace {

bool event_loop_running = false;

// What a top-level window tells the rest of the program, and asks of it.
struct StageWindowCallbacks {
  std::function<void()> asked_to_close;  // it will go
  std::function<void()> going;           // its widget is being deleted
  std::function<void()> first_activated;
  std::function<bool()> esc_closes;
};

// The flags of a window's widget: a window that takes the keyboard is an ordinary managed one; one that
// never does (the overlay) bypasses the window manager, which would otherwise stack a screen-sized window
// as it likes and refuse to move it off the screen.
Qt::WindowFlags WindowFlagsFor(const WindowForm& form) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  if (form.takes_focus) {
    flags |= Qt::Window;
  } else {
    flags |= Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus;
  }
  if (form.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

class StageWindow : public QWidget {
 public:
  StageWindow(const WindowForm& form, StageWindowCallbacks callbacks)
      : QWidget(nullptr, WindowFlagsFor(form)), callbacks_(std::move(callbacks)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromStdString(form.name));
    // The form's name as the X window role: window manager rules and tests tell the windows apart by it,
    // while the caption stays empty.
    setWindowRole(QString::fromStdString(form.name));
    if (!form.takes_focus) setAttribute(Qt::WA_ShowWithoutActivating);
  }

  ~StageWindow() override { callbacks_.going(); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      // A window manager raises the window it activates; what must stay above it goes back on top.
      RaiseTopmostWindows();
      if (!std::exchange(activated_once_, true)) {
        // After the activation has been delivered, so that a long handler does not hold the event up.
        QMetaObject::invokeMethod(
            this, [this] { callbacks_.first_activated(); }, Qt::QueuedConnection);
      }
    }
    return QWidget::event(event);
  }

  void closeEvent(QCloseEvent* event) override {
    event->accept();
    callbacks_.asked_to_close();
  }

  void keyPressEvent(QKeyEvent* event) override {
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && callbacks_.esc_closes()) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  StageWindowCallbacks callbacks_;
  bool activated_once_ = false;
};

// When a window has been asked to close and will go: runs its about-to-be-destroyed handler, and the window
// counts as gone from then on, even while its widget waits to be deleted.
void RunDestroyingHandlerAndCountAsGone(std::uint32_t window) {
  auto& windows = Windows();
  auto found = windows.find(window);
  if (found == windows.end() || found->second.destroying) return;
  // The handler may still address the window's controls.
  RaiseEvent(window, 0, Event::Destroying);
  found = windows.find(window);
  if (found != windows.end()) found->second.destroying = true;
}

// As a window's widget is deleted: runs its about-to-be-destroyed handler if it has not run, forgets the
// window, and ends the event loop when it was the last one.
void ForgetWindowEndingTheLoopAfterTheLast(std::uint32_t window) {
  RunDestroyingHandlerAndCountAsGone(window);
  auto& windows = Windows();
  auto found = windows.find(window);
  if (found == windows.end()) return;
  windows.erase(found);
  // The event loop runs while any window of the program is open. Asking a loop that does not run to end
  // would make the next modal loop (a message box) return at once.
  if (windows.empty() && event_loop_running) QCoreApplication::exit(0);
}

// A press on one of our windows that take the keyboard makes it the active window, as a window manager's
// click-to-focus would: without one, the keyboard stays wherever a closed box or menu left it, and Esc
// would reach nothing.
class ClickToFocus : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    QWidget* top = static_cast<QWidget*>(watched)->window();
    for (auto& [identifier, window] : Windows()) {
      if (window.widget == top && window.form->takes_focus && !top->isActiveWindow()) top->activateWindow();
    }
    return false;
  }
};

// Containers come before what they contain in the form.
QWidget* ContainerWidget(const WindowRecord& window, const std::string& container) {
  if (container.empty()) return window.widget.data();
  const ControlRecord* record = FindRecord(FindControl(window.identifier, container));
  return record && record->widget ? record->widget.data() : window.widget.data();
}

}  // namespace

// The stage, a window that takes the keyboard and covers the primary monitor, is shown full screen: window
// managers then give it the whole monitor above panels and docks, instead of fitting it into the work area
// beside them, and compositors leave it alone.
void ShowWindow(std::uint32_t identifier) {
  WindowRecord* window = FindWindow(identifier);
  if (!window || !window->widget) return;
  QWidget* widget = window->widget.data();
  if (window->form->takes_focus) {
    if (!widget->isVisible()) MarkSkipTaskbar(widget);
    if (widget->geometry() == PrimaryScreenArea())
      widget->setWindowState(widget->windowState() | Qt::WindowFullScreen);
  }
  widget->show();
  RaiseTopmostWindows();
  // Without a window manager a shown window is never activated by itself; with one that keeps the keyboard
  // where it was (another application), only a request through the manager brings it here.
  if (window->form->takes_focus) ActivateThroughManager(widget);
}

void RaiseTopmostWindows() {
  for (auto& [identifier, window] : Windows()) {
    if (window.always_on_top && window.widget && window.widget->isVisible()) window.widget->raise();
  }
}

QWidget* StageWidget() {
  for (auto& [identifier, window] : Windows()) {
    if (!window.destroying && window.form->takes_focus && window.widget && window.widget->isVisible())
      return window.widget.data();
  }
  return nullptr;
}

}  // namespace internal

using namespace internal;

std::uint32_t OpenWindow(const WindowForm& form, std::uint32_t* identifier_out) {
  static ClickToFocus* click_to_focus = [] {
    auto* filter = new ClickToFocus;
    QCoreApplication::instance()->installEventFilter(filter);
    return filter;
  }();
  (void)click_to_focus;
  WindowRecord& window = AddWindow(form);
  const std::uint32_t identifier = window.identifier;
  auto* widget = new StageWindow(
      *window.form, {.asked_to_close = [identifier] { RunDestroyingHandlerAndCountAsGone(identifier); },
                     .going = [identifier] { ForgetWindowEndingTheLoopAfterTheLast(identifier); },
                     .first_activated = [identifier] { RaiseEvent(identifier, 0, Event::FirstActivated); },
                     .esc_closes =
                         [identifier] {
                           const WindowRecord* record = FindWindow(identifier);
                           return record && record->esc_closes;
                         }});
  window.widget = widget;

  const QRect screen = PrimaryScreenArea();
  widget->setGeometry(screen.x() + (screen.width() - form.width) / 2,
                      screen.y() + (screen.height() - form.height) / 2, form.width, form.height);
  for (const ControlForm& control : window.form->controls) {
    AddControl(window, control, ContainerWidget(window, control.container));
  }
  *identifier_out = identifier;

  RaiseEvent(identifier, 0, Event::Created);

  WindowRecord* opened = FindWindow(identifier);
  if (opened && form.visible && !opened->widget->isVisible()) ShowWindow(identifier);
  return identifier;
}

std::int32_t OpenWindowCount() {
  const auto& windows = Windows();
  return static_cast<std::int32_t>(std::count_if(windows.begin(), windows.end(),
                                                 [](const auto& entry) { return !entry.second.destroying; }));
}

void RunEventLoopWhileWindowsAreOpen() {
  if (OpenWindowCount() == 0) return;
  event_loop_running = true;
  QApplication::exec();
  event_loop_running = false;
}

void LetPendingEventsThrough() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DestroyWindow(std::uint32_t window) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [window] {
        if (WindowRecord* record = FindWindow(window); record && record->widget) delete record->widget.data();
      },
      Qt::QueuedConnection);
}

void HideAllWindowsForEnding() {
  for (auto& [identifier, window] : Windows()) {
    if (window.widget) window.widget->hide();
  }
}

std::uintptr_t SystemHandle(std::uint32_t window) {
  WindowRecord* record = FindWindow(window);
  return record && record->widget ? static_cast<std::uintptr_t>(record->widget->winId()) : 0;
}

ScreenDimensions PrimaryScreenSize() {
  const QSize size = PrimaryScreenArea().size();
  return {size.width(), size.height()};
}

}  // namespace heartstage::platform
