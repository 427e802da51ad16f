#pragma once

#include "core/captionnotice.h"
#include "platform/storefile.h"

#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

class AppClock;

// The one word to the user when settings stop reaching the disk. It shows
// once, for a few seconds of app time, when a first state file fails to
// save; later failures stay silent (the trace has them) until every file
// that failed has been saved again.
class SaveNotice : public CaptionNotice
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr int kShownMs = 6000;
    static inline const QString kDiskFull = QStringLiteral("saveFailedDiskFull");
    static inline const QString kCannotWrite = QStringLiteral("saveFailed");

    // currentLang gives the interface language at the moment a notice appears.
    SaveNotice(AppClock &clock, std::function<QString()> currentLang, QObject *parent = nullptr);
    ~SaveNotice() override;
    // For QML: the notice of the running app.
    static SaveNotice *create(QQmlEngine *, QJSEngine *);

    // The outcome of one save of one of the app's state files, by its name.
    void report(const QString &file, const StoreFile::SaveOutcome &outcome);

private:
    static inline SaveNotice *s_instance = nullptr;

    QSet<QString> m_failing; // the files whose last save failed
};

} // namespace tarvelo
