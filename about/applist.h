#pragma once

#include <QByteArray>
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
};

// The more-apps list file: an XML document of `app` rows under `root`.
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
