// The end of the desktop session, told apart from the session's other requests. The session
// manager asks for the application's data (commitDataRequest) at a checkpoint and before a logout
// that may still be cancelled: that only saves. The session ends when the session manager lets
// the application quit (its "die" reaches the application as a Quit event), when logind prepares
// the computer's shutdown, or when logind removes the session the player runs in.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <functional>

class SessionEvents : public QObject {
    Q_OBJECT
public:
    // `save` writes the player's data and lets it go on. `end` runs the exit; it returns true when
    // the application may quit now, false when the exit is held (it ends the application itself
    // once it has run). Watches the application object, which must exist.
    SessionEvents(std::function<void()> save, std::function<bool()> end,
                  const QDBusConnection& systemBus = QDBusConnection::systemBus(),
                  const QString& sessionId = qEnvironmentVariable("XDG_SESSION_ID"));

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void PrepareForShutdown(bool starting);
    void SessionRemoved(const QString& id, const QDBusObjectPath& path);

private:
    std::function<void()> save_;
    std::function<bool()> end_;
    QString sessionId_;
};
