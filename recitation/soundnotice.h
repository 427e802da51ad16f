#pragma once

#include "core/captionnotice.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

// The word to the user when recitation can be seen but not heard: once when
// there is no sound output (none at all, or the device went away), and once
// when it is back.
class SoundNotice : public CaptionNotice
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr int kShownMs = 6000;
    static inline const QString kMissing = QStringLiteral("soundMissing");
    static inline const QString kBack = QStringLiteral("soundBack");

    SoundNotice(AppClock &clock, std::function<QString()> currentLang, QObject *parent = nullptr);
    ~SoundNotice() override;
    // For QML: the notice of the running app.
    static SoundNotice *create(QQmlEngine *, QJSEngine *);

    // What the sound output told of itself.
    void report(bool available);

private:
    static inline SoundNotice *s_instance = nullptr;

    bool m_toldMissing = false;
};

} // namespace tarvelo
