#include "platform/runtime.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/boxes.h"
#include "platform/pictures.h"
#include "platform/screen_awake.h"
#include "platform/stage_windows.h"
#include "platform/ui_thread.h"

namespace heartstage::platform {
namespace {

std::unique_ptr<QApplication> application;

// What must stop before anything else at the ending (see StopAtTheEnding).
void (*stop_at_the_ending)() = nullptr;

// Qt's X11 platform ends the process with exit(1) when the connection to the X server breaks (the session
// ended, the server died). exit() destroys static objects that the chase and song threads may be waiting on,
// which blocks for ever: the stage is gone, but the song would play on with nothing left to stop it. The
// program's own endings never go through exit(), so whatever calls it ends the process at once instead,
// letting the screen sleep first. Exit handlers run newest first and each registration adds one: the newest
// ends the process, and the earlier ones never run.
[[noreturn]] void EndAtOnce(int status) {
  LetScreenSleep();
  std::fflush(nullptr);
  std::_Exit(status);
}

void EndAtOnceOnExit() {
#ifdef __GLIBC__
  on_exit([](int status, void*) { EndAtOnce(status); }, nullptr);
#else
  std::atexit([] { EndAtOnce(EXIT_FAILURE); });
#endif
}

}  // namespace

void ChooseWindowSystem() {
#ifndef _WIN32
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen == nullptr || *chosen == '\0') setenv("QT_QPA_PLATFORM", "xcb", 1);
#endif
}

void QtRuntime::Initialise() {
  ChooseWindowSystem();
  // Covers an exit() before the session bus is reached; the second registration below must come after it.
  EndAtOnceOnExit();
  static int argument_count = 1;
  static char program_name[] = "heartstage";
  static char* arguments[] = {program_name, nullptr};
  application = std::make_unique<QApplication>(argument_count, arguments);
  // Our windows are tool windows, which Qt does not count; the end of the loop is decided by the windows.
  QApplication::setQuitOnLastWindowClosed(false);
  internal::LimitPictureDecoding();
  // The whole life of the program is the stage's.
  KeepScreenAwake();
  // Qt's D-Bus registered an exit handler that takes the bus connection down when the connection was made:
  // ending from a newer handler releases the desktop's inhibition while the connection is still there.
  EndAtOnceOnExit();
}

bool QtRuntime::AnyWindowOpen() {
  return OpenWindowCount() > 0;
}

void QtRuntime::RunEventLoop() {
  RunEventLoopWhileWindowsAreOpen();
}

bool QtRuntime::OnUserInterfaceThread() {
  return QCoreApplication::instance() == nullptr ||
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

void QtRuntime::RunOnUserInterfaceThread(std::function<void()> work) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

void StopAtTheEnding(void (*stop)()) {
  stop_at_the_ending = stop;
}

void QtRuntime::TearDownWindows() {
  if (stop_at_the_ending) stop_at_the_ending();
  // A worker waiting for the user-interface thread must not hold up the ending, nor be served after it.
  CancelWorkerWaits();
  HideAllWindowsForEnding();
  LetScreenSleep();
}

void QtRuntime::ShowFatalErrorBox(const std::string& message) {
#ifdef _WIN32
  internal::ShowSystemBox(QString::fromStdString(message), QStringLiteral("heartstage"), true);
  return;
#endif
  QMessageBox box(QMessageBox::Critical, QStringLiteral("heartstage"), QString::fromStdString(message),
                  QMessageBox::Ok, nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  box.setTextFormat(Qt::PlainText);
  // Over the stage and with the keyboard: an error box hidden beneath a full-screen stage would leave the
  // person with a stage that takes no input and no way to end it.
  internal::RunBoxOverTheStage(box);
}

}  // namespace heartstage::platform
