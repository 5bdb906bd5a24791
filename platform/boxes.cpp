#include "platform/boxes.h"

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "platform/desktop.h"
#include "platform/registry_records.h"
#include "platform/show_text.h"
#include "platform/stage_windows.h"

namespace heartstage::platform {

using namespace internal;

namespace {

// Where the keyboard goes back to once a box or the menu has closed: the window that had it, or else the
// stage (without a window manager nothing may have had it).
QPointer<QWidget> KeyboardOwnerToComeBackTo() {
  QWidget* active = QApplication::activeWindow();
  return active ? active : StageWidget();
}

}  // namespace

namespace internal {

void RunBoxOverTheStage(QMessageBox& box) {
  // A transient of the stage: a window manager keeps it above its full-screen stage (a box of nobody's
  // would go beneath it, out of reach), centres it on the stage's monitor and lets it take the keyboard.
  if (QWidget* stage = StageWidget()) box.setParent(stage, box.windowFlags() | Qt::Dialog);
  box.setWindowModality(Qt::ApplicationModal);
  // Above the always-on-top stage; the constructor's flags do not survive QMessageBox's own set-up.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const QPointer<QWidget> active = KeyboardOwnerToComeBackTo();
  QTimer::singleShot(0, &box, [&box] { ActivateThroughManager(&box); });
  box.exec();
  // Without a window manager nobody gives the keyboard back to the stage, and Esc would go nowhere.
  if (active && active->isVisible()) ActivateThroughManager(active);
}

#ifdef _WIN32

void ShowSystemBox(const QString& message, const QString& title, bool error) {
  const QPointer<QWidget> active = KeyboardOwnerToComeBackTo();
  // The system's own box: no owner, modal to the whole program, above the topmost stage, brought to the
  // front with the keyboard.
  const UINT style = MB_OK | MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND | (error ? MB_ICONERROR : 0);
  MessageBoxW(nullptr, reinterpret_cast<LPCWSTR>(message.utf16()), reinterpret_cast<LPCWSTR>(title.utf16()),
              style);
  if (active && active->isVisible()) ActivateThroughManager(active);
}

#endif

}  // namespace internal

void ShowMessageBox(const Text& message, const Text& title) {
#ifdef _WIN32
  ShowSystemBox(ShowTextToQString(message), ShowTextToQString(title), false);
  return;
#endif
  QMessageBox box(QMessageBox::NoIcon, ShowTextToQString(title), ShowTextToQString(message), QMessageBox::Ok,
                  nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  // Messages are the show's own words: markup in them is shown, never interpreted.
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  RunBoxOverTheStage(box);
}

void PopupMenu(ControlRef menu, std::int32_t x, std::int32_t y) {
  WindowRecord* window = FindWindow(menu.Window);
  const ControlRecord* menu_record = FindRecord(menu);
  if (!window || !menu_record) return;
  QMenu popup(window->widget.data());
  for (const auto& [identifier, item] : window->controls) {
    if (item.kind != ControlKind::MenuItem || item.form->container != menu_record->form->name) continue;
    QAction* action = popup.addAction(ShowTextToQString(item.form->caption));
    action->setData(identifier);
  }
  const QPointer<QWidget> active = KeyboardOwnerToComeBackTo();
  const QAction* chosen = popup.exec(QPoint(x, y));
  if (active && active->isVisible()) ActivateThroughManager(active);
  if (chosen) RaiseEvent(menu.Window, chosen->data().toUInt(), Event::Chosen);
}

ScreenPoint CursorPosition() {
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

}  // namespace heartstage::platform
