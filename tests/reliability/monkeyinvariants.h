#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace tarvelo {

class Application;
class PageBook;

// What must hold of the app after every event of the monkey, and right at
// every change of page.
class MonkeyInvariants : public QObject
{
public:
    MonkeyInvariants(Application &app, int pageCount);

    // The first invariant that does not hold now, or empty.
    QString check(const QStringList &visible);
    // How many checks found each screen and overlay on show.
    const QMap<QString, int> &seen() const { return m_seen; }
    int pageChanges() const { return m_pageChanges; }

private:
    void watchBook();
    void pageChanged();
    QString checkReader(const QStringList &visible);

    Application &m_app;
    int m_pageCount;
    QPointer<PageBook> m_book;
    bool m_readerEntered = false;
    int m_pageChanges = 0;
    QString m_atPageChange; // what broke at the last change of page
    QMap<QString, int> m_seen;
};

} // namespace tarvelo
