#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

class AppClock;

// The short notice that tells where a shared picture was kept. It shows for a
// few seconds of app time; a newer notice replaces an older one.
class ShareNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the about screen's services")
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
public:
    static constexpr int kShownMs = 4000;

    explicit ShareNotice(AppClock &clock, QObject *parent = nullptr);

    bool isVisible() const { return m_visible; }
    QString folder() const { return m_folder; }
    void showFor(const QString &picturePath);

signals:
    void changed();

private:
    AppClock &m_clock;
    bool m_visible = false;
    QString m_folder;
    quint64 m_shown = 0;
};

} // namespace tarvelo
