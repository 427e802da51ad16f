#include "versemeanings.h"

#include "platform/boundedfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvelo {

const VerseMeanings::Chapter &VerseMeanings::chapter(int surah) const
{
    if (const auto found = m_chapters.constFind(surah); found != m_chapters.constEnd())
        return *found;
    Chapter &chapter = m_chapters[surah];
    // The longest chapter's file is some tens of kilobytes.
    constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    QByteArray bytes;
    const QString path = QStringLiteral("%1/meaning/surah-%2.json").arg(m_root).arg(surah, 3, 10, QLatin1Char('0'));
    // Not in this build, no such chapter, or not a file to read: no
    // meanings, asked once.
    if (BoundedFile::read(path, kMaxBytes, &bytes) != BoundedFile::Result::Ok)
        return chapter;
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const QJsonObject sources = object.value(QLatin1String("sources")).toObject();
    for (auto it = sources.begin(); it != sources.end(); ++it)
        chapter.sources.insert(it.key(), it.value().toString());
    for (const QJsonValue &value : object.value(QLatin1String("verses")).toArray()) {
        const QJsonObject verse = value.toObject();
        const int ayah = verse.value(QLatin1String("ayah")).toInt();
        if (ayah > 0)
            chapter.verses.insert(ayah, {verse.value(QLatin1String("en")).toString(),
                                         verse.value(QLatin1String("ur")).toString(),
                                         verse.value(QLatin1String("transliteration")).toString()});
    }
    return chapter;
}

std::optional<VerseMeanings::Verse> VerseMeanings::verse(int surah, int ayah) const
{
    const Chapter &found = chapter(surah);
    const auto verse = found.verses.constFind(ayah);
    if (verse == found.verses.constEnd())
        return std::nullopt;
    return *verse;
}

QString VerseMeanings::source(int surah, const QString &meaning) const
{
    // The pack names the file a meaning was taken from before the colon
    // ("quran-json@3.1.2 dist/quran_en.json: Saheeh International"); a
    // reader is shown only whose translation it is.
    const QString source = chapter(surah).sources.value(meaning);
    const qsizetype colon = source.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? source : source.mid(colon + 2);
}

} // namespace tarvelo
