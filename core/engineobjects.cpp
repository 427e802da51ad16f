#include "engineobjects.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>

namespace tarvelo {

void lendToEngine(QQmlEngine &engine, const char *name, QObject *object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    engine.setProperty(name, QVariant::fromValue(object));
}

QObject *lentToEngine(const QQmlEngine *engine, const char *name)
{
    return engine ? engine->property(name).value<QObject *>() : nullptr;
}

} // namespace tarvelo
