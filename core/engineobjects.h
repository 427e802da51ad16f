#pragma once

class QObject;
class QQmlEngine;

namespace tarvelo {

// Objects the composition root lends a QML engine under a name, found again
// by the singletons that engine's QML asks for. The app owns them, never the
// engine.
void lendToEngine(QQmlEngine &engine, const char *name, QObject *object);
// The object lent to `engine` under `name`, or nullptr.
QObject *lentToEngine(const QQmlEngine *engine, const char *name);

} // namespace tarvelo
