#include "applist.h"

#include <QFile>
#include <QXmlStreamReader>

namespace tarvelo {

QString AppList::fileFor(const QString &platformName)
{
    return platformName == QLatin1String("iOS") ? QStringLiteral("self_advert_ios/app_list.xml")
                                                : QStringLiteral("self_advert/app_list.xml");
}

AppList::Read AppList::read(const QString &path)
{
    Read result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = file.error() == QFileDevice::PermissionsError ? Failure::Security : Failure::IO;
        result.detail = file.errorString();
        return result;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.failure = Failure::IO;
        result.detail = file.errorString();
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
            if (reader.name() == QLatin1String("app_url"))
                entry.url = reader.readElementText().trimmed();
            else
                reader.skipCurrentElement();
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
