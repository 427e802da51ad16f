#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

// What the window benches run in, set before the application is made:
// offscreen, drawn by the software renderer, an update as soon as it is asked
// for (the platform's idle wait is not the app's cost), and no debug output.
inline void useOffscreenSoftwareWindow()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\ntarvelo.*=false"));
}
