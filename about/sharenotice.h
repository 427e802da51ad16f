#pragma once

#include "about/timednotice.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

// The short notice that tells where a shared picture was kept, or that it
// could not be kept there. It shows for a few seconds of app time; a newer
// notice replaces an older one.
class ShareNotice : public TimedNotice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the about screen's services")
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(QString captionKey READ captionKey NOTIFY changed)
public:
    static inline const QString kKept = QStringLiteral("shareNotice");
    static inline const QString kNotKept = QStringLiteral("shareNotKept");

    explicit ShareNotice(AppClock &clock, QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    // The caption that tells it, with %1 for the folder.
    QString captionKey() const { return m_captionKey; }
    void showFor(const QString &picturePath);
    void showNotKept(const QString &folder);

private:
    QString m_folder;
    QString m_captionKey = kKept;
};

} // namespace tarvelo
