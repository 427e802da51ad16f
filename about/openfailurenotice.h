#pragma once

#include "platform/platform.h"

#include "about/timednotice.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

// The short notice that an address could not be opened: no web browser
// took a page, no mail program a message, or the store its rating prompt. It shows for a few seconds of
// app time; a newer notice replaces an older one.
class OpenFailureNotice : public TimedNotice
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the about screen's services")
    // The caption that says what failed: "noBrowser", "noMailer" or "noStore".
    Q_PROPERTY(QString captionKey READ captionKey NOTIFY changed)
public:
    explicit OpenFailureNotice(AppClock &clock, QObject *parent = nullptr);

    QString captionKey() const { return m_captionKey; }
    void showFor(const QUrl &url);
    // The store's own rating prompt could not be shown.
    void showStoreFailure();

private:
    QString m_captionKey;
};

// Opens addresses through another opener; one that cannot be opened is
// told to the user by the notice instead of failing the caller, who then
// goes on as after an address that opened (a popup closes).
class NoticingUrlOpener : public UrlOpener
{
public:
    NoticingUrlOpener(UrlOpener &inner, OpenFailureNotice &notice) : m_inner(inner), m_notice(notice) {}
    void open(const QUrl &url, const QString &target) override;

private:
    UrlOpener &m_inner;
    OpenFailureNotice &m_notice;
};

} // namespace tarvelo
