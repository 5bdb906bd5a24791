#include "platform/screen_awake.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

// After Qt's headers: Xlib defines macros (None, Bool, Status) that would rewrite names in them.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <xcb/xcb.h>

namespace heartstage::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// Current desktops serve the interface at the first path; some older ones only at the second.
const char* const kObjectPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

// Nobody waits for the inhibition to be granted: the stage is up meanwhile.
constexpr int kInhibitTimeoutMs = 5000;
// A service answers at once; one that does not must not hold up the program's end.
constexpr auto kReleaseWait = std::chrono::milliseconds(250);
// A call with a timeout was seen to fail at once in an exit handler: libdbus times it with a Qt timer, and
// Qt's timer bookkeeping may be destroyed by then. A call without one (DBUS_TIMEOUT_INFINITE) needs no timer,
// and the release bounds its wait by itself.
constexpr int kWithoutTimeout = std::numeric_limits<int>::max();

std::atomic<Display*> suspended_display{nullptr};
xcb_connection_t* suspended_connection = nullptr;

struct Inhibition {
  std::uint32_t cookie = 0;
  const char* object_path = nullptr;
};
// Granted on the user-interface thread, released there or in an exit handler on whichever thread called exit.
std::mutex inhibition_mutex;
std::optional<Inhibition> inhibition;

void Note(const std::string& what) {
  std::fprintf(stderr, "heartstage: %s\n", what.c_str());
}

void SuspendXScreenSaver() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return;
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // Suspending came with version 1.1 of the extension.
  if (!XScreenSaverQueryExtension(display, &event_base, &error_base) ||
      !XScreenSaverQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 1)) {
    Note("the X server cannot suspend its screen saver; the screen may go dark during the show");
    return;
  }
  XScreenSaverSuspend(display, True);
  XFlush(display);
  suspended_connection = x11->connection();
  suspended_display = display;
}

void ResumeXScreenSaver() {
  Display* display = suspended_display.exchange(nullptr);
  // On a broken connection Xlib would end the process from inside the call; the server has dropped the
  // suspension with the connection anyway.
  if (display == nullptr || xcb_connection_has_error(suspended_connection)) return;
  XScreenSaverSuspend(display, False);
  XFlush(display);
}

bool SessionBusIsAround() {
  // Asked for a session bus where none runs, libdbus starts one of its own through dbus-launch, which no
  // screen saver listens on and which outlives the show.
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
  const QString runtime_directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime_directory.isEmpty() && QFileInfo::exists(runtime_directory + QStringLiteral("/bus"));
}

QDBusMessage ScreenSaverCall(const char* object_path, const QString& method) {
  return QDBusMessage::createMethodCall(kService, QString::fromLatin1(object_path), kInterface, method);
}

void AskToInhibit(std::size_t path_index) {
  QDBusMessage message = ScreenSaverCall(kObjectPaths[path_index], QStringLiteral("Inhibit"));
  message << QStringLiteral("heartstage") << QStringLiteral("A show is playing");
  auto* watcher =
      new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, kInhibitTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [path_index](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<std::uint32_t> reply = *call;
    if (reply.isError()) {
      const QDBusError::ErrorType kind = reply.error().type();
      const bool served_elsewhere = kind == QDBusError::UnknownObject || kind == QDBusError::UnknownMethod ||
                                    kind == QDBusError::UnknownInterface;
      if (served_elsewhere && path_index + 1 < std::size(kObjectPaths)) {
        AskToInhibit(path_index + 1);
        return;
      }
      Note("the desktop's screen saver could not be inhibited (" + reply.error().message().toStdString() +
           "); the screen may go dark during the show");
      return;
    }
    std::lock_guard lock(inhibition_mutex);
    inhibition = Inhibition{reply.value(), kObjectPaths[path_index]};
  });
}

// An inhibition still awaiting its answer is left to the service, which drops the inhibitions of a client
// that has left the bus: the program ends right after this.
void ReleaseDesktopInhibition() {
  std::optional<Inhibition> held;
  {
    std::lock_guard lock(inhibition_mutex);
    held = std::exchange(inhibition, std::nullopt);
  }
  if (!held) return;
  QDBusMessage message = ScreenSaverCall(held->object_path, QStringLiteral("UnInhibit"));
  message << held->cookie;
  const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(message, kWithoutTimeout);
  const auto deadline = std::chrono::steady_clock::now() + kReleaseWait;
  while (!call.isFinished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!call.isFinished()) {
    Note("the desktop's screen saver did not answer the release of its inhibition");
  } else if (call.isError()) {
    Note("the desktop's screen saver inhibition could not be released (" +
         call.error().message().toStdString() + ")");
  }
}

}  // namespace

void KeepScreenAwake() {
  SuspendXScreenSaver();
  if (!SessionBusIsAround()) return;
  if (!QDBusConnection::sessionBus().isConnected()) {
    Note("the session bus cannot be reached (" +
         QDBusConnection::sessionBus().lastError().message().toStdString() +
         "); the screen may go dark during the show");
    return;
  }
  AskToInhibit(0);
}

void LetScreenSleep() {
  ReleaseDesktopInhibition();
  ResumeXScreenSaver();
}

}  // namespace heartstage::platform
