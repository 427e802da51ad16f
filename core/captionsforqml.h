#pragma once

#include "core/captions.h"

#include <QtQml/qqml.h>

namespace tarvelo {

// QML's `Captions` singleton: the captions the composition root gave the
// engine (Captions::setUpEngine), never a set of its own.
struct CaptionsForQml
{
    Q_GADGET
    QML_FOREIGN(tarvelo::Captions)
    QML_NAMED_ELEMENT(Captions)
    QML_SINGLETON
public:
    static Captions *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace tarvelo
