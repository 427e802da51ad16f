#include "applist.h"

#include "platform/boundedfile.h"

#include <QFileInfo>
#include <QXmlStreamReader>

namespace tarvelo {

QString AppList::fileFor(const QString &platformName)
{
    return platformName == QLatin1String("iOS") ? QStringLiteral("self_advert_ios/app_list.xml")
                                                : QStringLiteral("self_advert/app_list.xml");
}

AppList::Read AppList::read(const QString &path)
{
    // The shipped lists are some kilobytes; a thousand rows with long titles
    // stay far below this.
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    Read result;
    QByteArray text;
    if (const BoundedFile::Result read = BoundedFile::read(path, kMaxBytes, &text); read != BoundedFile::Result::Ok) {
        const bool denied = read == BoundedFile::Result::Unreadable && QFileInfo(path).exists()
                            && !QFileInfo(path).isReadable();
        result.failure = denied ? Failure::Security : Failure::IO;
        result.detail = BoundedFile::describe(read, kMaxBytes);
        return result;
    }
    const auto entries = parse(text, &result.detail);
    if (!entries) {
        result.failure = Failure::Malformed;
        return result;
    }
    result.entries = *entries;
    return result;
}

std::optional<QList<AppListEntry>> AppList::parse(const QByteArray &xml, QString *error)
{
    QXmlStreamReader reader(xml);
    QList<AppListEntry> entries;
    if (!reader.readNextStartElement()) {
        if (error)
            *error = reader.hasError() ? reader.errorString() : QStringLiteral("no document element");
        return std::nullopt;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("app")) {
            reader.skipCurrentElement();
            continue;
        }
        AppListEntry entry;
        const QXmlStreamAttributes attributes = reader.attributes();
        entry.title = attributes.value(QLatin1String("title")).toString();
        entry.type = attributes.value(QLatin1String("type")).toString();
        entry.logo = attributes.value(QLatin1String("logo")).toString();
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("app_url")) {
                entry.url = reader.readElementText().trimmed();
            } else if (reader.name() == QLatin1String("name")) {
                const QString lang = reader.attributes().value(QLatin1String("lang")).toString();
                const QString name = reader.readElementText().trimmed();
                if (!lang.isEmpty() && !name.isEmpty())
                    entry.names.insert(lang, name);
            } else {
                reader.skipCurrentElement();
            }
        }
        entries.append(entry);
    }
    // Read to the end so that damage after the last row counts too.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        return std::nullopt;
    }
    return entries;
}

} // namespace tarvelo
