#include "platform/qt/held_keys.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace platform {
namespace {

// Qt's own connection to the accessibility bus: the keys' questions went out
// on it, so ours queues behind them.
QDBusConnection AccessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

QDBusMessage Question()
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                          QStringLiteral("/org/a11y/atspi/registry"),
                                          QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
}

// The bridge gives up on a key after a tenth of a second (its question's
// timeout) and then hands every copy it holds back; a registry that has not
// answered ours well after that has let the keys go all the same.
constexpr int kAnswerTimeoutMs = 250;

bool KeysMayBeHeld()
{
    return QAccessible::isActive() && AccessibilityBus().isConnected();
}

} // namespace

void DeleteAfterHeldKeys(QObject *object)
{
    if (!KeysMayBeHeld()) {
        delete object;
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(AccessibilityBus().asyncCall(Question(), kAnswerTimeoutMs), object);
    // Later than the bridge's answers, which queue the keys' copies first.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, object, &QObject::deleteLater);
}

void ReturnHeldKeys()
{
    if (!KeysMayBeHeld()) {
        return;
    }
    AccessibilityBus().call(Question(), QDBus::Block, kAnswerTimeoutMs);
    // The bridge's answers, and DeleteAfterHeldKeys's, are queued calls; then
    // the windows that they let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace platform
