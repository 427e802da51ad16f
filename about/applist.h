#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelo {

// One row of the more-apps list file.
struct AppListEntry
{
    QString title;
    QString type;
    QString logo; // relative to the install directory
    QString url;
    // The app's name in other languages, by language code: its `name` rows.
    QHash<QString, QString> names;

    // The name in that language where the list has one, else the title.
    QString titleIn(const QString &lang) const { return names.value(lang, title); }
};

// The more-apps list file: an XML document of `app` rows under `root`; a row
// may name its app in other languages with `<name lang="hi">…</name>`.
class AppList
{
public:
    enum class Failure { None, IO, Security, Malformed };
    struct Read
    {
        Failure failure = Failure::None;
        QList<AppListEntry> entries;
        QString detail; // why, for the developer log
    };

    // The list file of a platform, relative to the install directory.
    static QString fileFor(const QString &platformName);
    static Read read(const QString &path);
    // Rows in document order; nothing when the text is not well-formed XML.
    static std::optional<QList<AppListEntry>> parse(const QByteArray &xml, QString *error);
};

} // namespace tarvelo
