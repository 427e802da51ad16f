#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class AppClock;

// A short notice of one caption, in the interface language of the moment it
// appears, for a few seconds of app time; a newer one replaces it.
class CaptionNotice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app's notices are made by the app")
    Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
    Q_PROPERTY(QString captionKey READ captionKey NOTIFY changed)
    Q_PROPERTY(QString lang READ lang NOTIFY changed)
public:
    bool isVisible() const { return m_visible; }
    QString captionKey() const { return m_captionKey; }
    QString lang() const { return m_lang; }
    // How often the notice has appeared this run.
    int timesShown() const { return m_timesShown; }

    Q_INVOKABLE void dismiss();

signals:
    void changed();

protected:
    // currentLang gives the interface language at the moment a notice appears.
    CaptionNotice(AppClock &clock, std::function<QString()> currentLang, int shownMs, QObject *parent);
    void show(const QString &captionKey);

private:
    AppClock &m_clock;
    std::function<QString()> m_currentLang;
    int m_shownMs;
    bool m_visible = false;
    QString m_captionKey;
    QString m_lang;
    int m_timesShown = 0;
};

} // namespace tarvelo
