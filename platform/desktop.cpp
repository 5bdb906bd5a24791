#include "platform/desktop.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace heartstage::platform::internal {
namespace {

xcb_connection_t* Connection() {
  auto* application = qGuiApp;
  auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  static std::map<std::string, xcb_atom_t> known;
  if (auto found = known.find(name); found != known.end()) return found->second;
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  if (atom != XCB_ATOM_NONE) known[name] = atom;
  return atom;
}

// The 32-bit values of a window's property of the given type; empty when it is not set.
std::vector<std::uint32_t> PropertyValues(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type) {
  const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (!reply || reply->format != 32 || reply->type != type) return {};
  const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

void SendActivationRequest(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection, "_NET_ACTIVE_WINDOW");
  // Source 2 is a pager's request, which follows a person's choice: managers do not hold it back as they
  // hold back an application that wants the keyboard for itself. No timestamp: now.
  message.data.data32[0] = 2;
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, RootWindow(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

QRect PrimaryScreenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

bool WindowManagerRuns() {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  const xcb_window_t root = RootWindow(connection);
  const auto check =
      PropertyValues(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  return !check.empty() && check.front() != XCB_WINDOW_NONE;
}

void MarkSkipTaskbar(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const auto native = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  // Qt adds its own states to these when it maps the window.
  std::vector<std::uint32_t> states = PropertyValues(connection, native, state, XCB_ATOM_ATOM);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t wanted = Atom(connection, name);
    if (std::find(states.begin(), states.end(), wanted) == states.end()) states.push_back(wanted);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

void ActivateThroughManager(QWidget* window) {
  window->activateWindow();
  xcb_connection_t* connection = Connection();
  if (!connection || !WindowManagerRuns()) return;
  // A manager ignores a request for a window it has not mapped yet, and showing only asks it to map.
  auto* retry = new QTimer(window);
  retry->setInterval(100);
  QObject::connect(retry, &QTimer::timeout, window, [window, retry, connection, attempts = 0]() mutable {
    if (window->isActiveWindow() || !window->isVisible() || ++attempts > 20) {
      retry->deleteLater();
      return;
    }
    SendActivationRequest(connection, static_cast<xcb_window_t>(window->winId()));
  });
  SendActivationRequest(connection, static_cast<xcb_window_t>(window->winId()));
  retry->start();
}

void SetWindowShape(QWidget* window, const QRegion& device_region) {
  xcb_connection_t* connection = Connection();
  if (!connection) {
    // Without X11 there is no scaling to mind: Qt's mask takes the same pixels.
    window->setMask(device_region.isEmpty() ? QRegion(-1, -1, 1, 1) : device_region);
    return;
  }
  std::vector<xcb_rectangle_t> rectangles;
  rectangles.reserve(static_cast<std::size_t>(device_region.rectCount()));
  for (const QRect& rectangle : device_region) {
    rectangles.push_back({static_cast<std::int16_t>(rectangle.x()), static_cast<std::int16_t>(rectangle.y()),
                          static_cast<std::uint16_t>(rectangle.width()),
                          static_cast<std::uint16_t>(rectangle.height())});
  }
  // A QRegion's rectangles come in rows from the top, each row from the left: the ordering X calls banded.
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                       static_cast<xcb_window_t>(window->winId()), 0, 0,
                       static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
  xcb_flush(connection);
}

void ClearWindowShape(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (!connection) {
    window->clearMask();
    return;
  }
  xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                 static_cast<xcb_window_t>(window->winId()), 0, 0, XCB_NONE);
  xcb_flush(connection);
}

}  // namespace heartstage::platform::internal
