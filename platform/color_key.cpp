#include "platform/color_key.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

#include <QBitmap>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <map>
#include <optional>

#include "platform/desktop.h"
#include "platform/pictures.h"
#include "platform/registry_records.h"

namespace heartstage::platform {
namespace internal {
namespace {

struct KeyedWindow {
  std::optional<Color> key;
  bool shape_update_queued = false;
  // What the window shows, in the screen's own pixels, and whether the shape on the window was cut to the
  // primary monitor when it was last set.
  QRegion content_shape;
  bool shape_cut_to_primary = false;
};

// The windows that have had a colour key, by identifier; an entry goes with its window's widget.
std::map<std::uint32_t, KeyedWindow> keyed_windows;

KeyedWindow* KeyedWindowOf(std::uint32_t window) {
  auto found = keyed_windows.find(window);
  return found == keyed_windows.end() ? nullptr : &found->second;
}

WindowRecord* WindowWithHandle(std::uintptr_t handle) {
  for (auto& [identifier, window] : Windows()) {
    if (!window.destroying && window.widget &&
        static_cast<std::uintptr_t>(window.widget->winId()) == handle) {
      return &window;
    }
  }
  return nullptr;
}

// A colour-keyed window that reaches beyond the primary monitor onto another one (the overlay parked below
// the screen, with a monitor below the primary) shows only on the primary: the show belongs to it.
bool ReachesAnotherMonitor(const QWidget* widget) {
  const QRect placed = widget->geometry();
  if (PrimaryScreenArea().contains(placed)) return false;
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen() && screen->geometry().intersects(placed)) return true;
  }
  return false;
}

// `cut` says whether the window reaches another monitor (ReachesAnotherMonitor), which callers know already.
void ApplyShape(QWidget* widget, KeyedWindow& keyed, bool cut) {
  keyed.shape_cut_to_primary = cut;
  if (!cut) {
    SetWindowShape(widget, keyed.content_shape);
    return;
  }
  const qreal ratio = widget->devicePixelRatioF();
  const QRectF local(PrimaryScreenArea().translated(-widget->geometry().topLeft()));
  const QRect device_area =
      QRectF(local.x() * ratio, local.y() * ratio, local.width() * ratio, local.height() * ratio)
          .toAlignedRect();
  SetWindowShape(widget, keyed.content_shape.intersected(device_area));
}

void DeriveShape(std::uint32_t window) {
  WindowRecord* record = FindWindow(window);
  KeyedWindow* keyed = KeyedWindowOf(window);
  if (!record || !record->widget || !keyed) return;
  keyed->shape_update_queued = false;
  if (!keyed->key) {
    keyed->content_shape = QRegion();
    ClearWindowShape(record->widget);
    return;
  }
  // The content as the screen shows it: on a scaled screen the grab has more pixels than the widget has
  // logical ones, and the shape is set in those same pixels, so it follows every letter exactly.
  QImage content = record->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  content.setDevicePixelRatio(1);
  keyed->content_shape =
      QRegion(QBitmap::fromImage(content.createMaskFromColor(ShowColor(*keyed->key).rgb(), Qt::MaskInColor)));
  ApplyShape(record->widget, *keyed, ReachesAnotherMonitor(record->widget));
}

}  // namespace

void ContentChanged(std::uint32_t window) {
  KeyedWindow* keyed = KeyedWindowOf(window);
  if (!FindWindow(window) || !keyed || !keyed->key || keyed->shape_update_queued) return;
  keyed->shape_update_queued = true;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [window] { DeriveShape(window); }, Qt::QueuedConnection);
}

void ShapeFollowsMove(std::uint32_t window) {
  const WindowRecord* record = FindWindow(window);
  KeyedWindow* keyed = KeyedWindowOf(window);
  if (!record || !record->widget || !keyed || !keyed->key) return;
  // A whole screenful of letters is thousands of rectangles, too many to send at every step of a scroll.
  const bool cut = ReachesAnotherMonitor(record->widget);
  if (cut || keyed->shape_cut_to_primary) ApplyShape(record->widget, *keyed, cut);
}

}  // namespace internal

using namespace internal;

#ifdef _WIN32

// Windows keys the window itself: a layered window with the key among its attributes shows, and takes the
// mouse, only where its pixels differ from the key.
bool SetColorKey(std::uintptr_t handle, Color key, std::uint8_t alpha, std::uint32_t flags) {
  WindowRecord* window = WindowWithHandle(handle);
  if (!window) return false;
  // Qt takes the layered style off a frameless window at every repaint unless the window is translucent
  // to it; an opacity just below one keeps the style and still rounds to full alpha.
  window->widget->setWindowOpacity((flags & kUseAlpha) ? std::min(alpha / 255.0, 0.999) : 0.999);
  const auto native = reinterpret_cast<HWND>(handle);
  SetWindowLongA(native, GWL_EXSTYLE, GetWindowLongA(native, GWL_EXSTYLE) | WS_EX_LAYERED);
  // The show's colours are numbered as the system's own (0x00BBGGRR).
  return SetLayeredWindowAttributes(native, static_cast<COLORREF>(key & 0xFFFFFF), alpha,
                                    flags & (kUseColorKey | kUseAlpha)) != 0;
}

#else

bool SetColorKey(std::uintptr_t handle, Color key, std::uint8_t alpha, std::uint32_t flags) {
  WindowRecord* window = WindowWithHandle(handle);
  if (!window) return false;
  QWidget* widget = window->widget.data();
  if (flags & kUseAlpha) widget->setWindowOpacity(alpha / 255.0);
  const std::uint32_t identifier = window->identifier;
  if (flags & kUseColorKey) {
    auto [entry, added] = keyed_windows.try_emplace(identifier);
    if (added) {
      QObject::connect(widget, &QObject::destroyed, QCoreApplication::instance(),
                       [identifier] { keyed_windows.erase(identifier); });
    }
    entry->second.key = key;
    // Nothing shows until the content has been rendered once and its shape derived.
    entry->second.content_shape = QRegion();
    SetWindowShape(widget, QRegion());
    ContentChanged(identifier);
  } else if (KeyedWindow* keyed = KeyedWindowOf(identifier); keyed && keyed->key) {
    keyed->key.reset();
    DeriveShape(identifier);
  }
  return true;
}

#endif

}  // namespace heartstage::platform
