// A stand-in for a desktop's screen saver service (org.freedesktop.ScreenSaver) on a test's private session
// bus. It grants every inhibition a cookie of its own and logs on stdout, one line each:
//   ready                         the service is on the bus
//   inhibit COOKIE APPLICATION    Inhibit was called
//   uninhibit COOKIE              UnInhibit released an inhibition it had granted
//   uninhibit-unknown COOKIE      UnInhibit named no inhibition it holds (answered with an error)
//   vanished COOKIE               the client left the bus still holding the inhibition, which a real
//                                 service then drops
// Usage: screen_saver_stand_in OBJECT_PATH
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QMultiHash>
#include <QRandomGenerator>
#include <cstdio>

namespace {

void Log(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

class ScreenSaverStandIn : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public:
  explicit ScreenSaverStandIn(const QDBusConnection& bus) {
    clients_.setConnection(bus);
    clients_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&clients_, &QDBusServiceWatcher::serviceUnregistered, this, &ScreenSaverStandIn::ClientLeft);
  }

 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    Q_UNUSED(reason);
    const uint cookie = next_cookie_++;
    const QString client = message().service();
    holders_.insert(client, cookie);
    clients_.addWatchedService(client);
    Log(QStringLiteral("inhibit %1 %2").arg(cookie).arg(application));
    return cookie;
  }

  void UnInhibit(uint cookie) {
    if (holders_.remove(message().service(), cookie) == 0) {
      Log(QStringLiteral("uninhibit-unknown %1").arg(cookie));
      sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such inhibition"));
      return;
    }
    Log(QStringLiteral("uninhibit %1").arg(cookie));
  }

 private:
  void ClientLeft(const QString& client) {
    for (uint cookie : holders_.values(client)) Log(QStringLiteral("vanished %1").arg(cookie));
    holders_.remove(client);
    clients_.removeWatchedService(client);
  }

  // Not a small constant, so that a client that sends back a cookie it did not get is caught.
  uint next_cookie_ = 1000 + QRandomGenerator::global()->bounded(1000000u);
  QMultiHash<QString, uint> holders_;
  QDBusServiceWatcher clients_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_saver_stand_in OBJECT_PATH\n");
    return 2;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  ScreenSaverStandIn stand_in(bus);
  if (!bus.registerObject(QString::fromLocal8Bit(argv[1]), &stand_in, QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
    std::fprintf(stderr, "screen_saver_stand_in: cannot serve on the session bus: %s\n",
                 qPrintable(bus.lastError().message()));
    return 1;
  }
  Log(QStringLiteral("ready"));
  return application.exec();
}

#include "screen_saver_stand_in.moc"
