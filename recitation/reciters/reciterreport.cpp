#include "reciterreport.h"

#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitervoices.h"

#include <QJsonArray>

namespace tarvelo {

void reportReciters(const ReciterLibrary &library, const ReciterVoices &voices, const ChapterVerses &verses,
                    QJsonObject &state)
{
    const QList<int> surahs = library.surahs();
    int total = 0;
    for (int surah : surahs)
        total += verses.verseCount(surah);
    QJsonArray list;
    list.append(QJsonObject{{QStringLiteral("name"), ReciterLibrary::kBuiltInName},
                            {QStringLiteral("source"), QStringLiteral("built-in")},
                            {QStringLiteral("verses"), total},
                            {QStringLiteral("missing"), 0},
                            {QStringLiteral("bytes"), 0}});
    for (const Reciter &reciter : library.reciters()) {
        list.append(QJsonObject{{QStringLiteral("name"), reciter.name},
                                {QStringLiteral("source"), reciter.source},
                                {QStringLiteral("verses"), reciter.versesHeld()},
                                {QStringLiteral("missing"), reciter.versesMissing(verses, surahs)},
                                {QStringLiteral("bytes"), double(reciter.bytes)}});
    }
    state.insert(QStringLiteral("reciters"), list);
    const Reciter *chosen = library.chosen();
    state.insert(QStringLiteral("reciter"), chosen ? chosen->name : QString::fromLatin1(ReciterLibrary::kBuiltInName));
    state.insert(QStringLiteral("reciterNotice"), voices.notice());
}

} // namespace tarvelo
