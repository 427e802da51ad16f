#pragma once

#include <QString>
#include <QStringList>

namespace tarvelo {

// The pointer source modes. Every mode, an empty or unknown one included, is
// served the same way: by the window's own pointer events.
struct TouchType
{
    static inline const QString TUIO = QStringLiteral("tuio");
    static inline const QString PQLABS = QStringLiteral("pqlabs");
    static inline const QString MOUSE = QStringLiteral("mouse");
    static inline const QString MSMULTITOUCH = QStringLiteral("msmultitouch");
    static inline const QString DEFAULT = MOUSE;
};

// The static configuration record of the pointer adapter.
struct Config
{
    static inline QString SYSTEM_TOUCH_MODE;
    // Draws a coloured blob under each pressed pointer, for debugging.
    static inline bool SYSTEM_SHOW_BLOBS = false;
};

} // namespace tarvelo
