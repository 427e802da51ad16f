// The text size of each text page of a content pack, as the reader's trial
// search finds it with the app's own page layout and font:
//   tarvelo_textsizes CONTENT_DIR          checks CONTENT_DIR/pack/textsizes.json
//   tarvelo_textsizes CONTENT_DIR --write  writes it
// The pack's book plan decides the pages; run this after every change to it
// (tools/content/build.sh), to the page layout or to the font.
#include "content/contentpack.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "reader/textsize.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

using namespace tarvelo;

namespace {

struct Chapter
{
    int surah = 0;
    int first = 0;
    QList<int> sizes;
};

QList<Chapter> chaptersOf(const ContentPack &pack, const PageGeometry &geometry)
{
    QList<Chapter> chapters;
    for (int first = 1; first <= pack.pageCount();) {
        const int surah = pack.page(first).surah;
        int last = first;
        while (last < pack.pageCount() && surah != 0 && pack.page(last + 1).surah == surah)
            ++last;
        if (surah != 0)
            chapters.append({surah, first, chapterTextSizes(last - first + 1, geometry.sizes, [&](int index, int px) {
                                 return PageLayout::fits(pack.page(first + index), geometry, px);
                             })});
        first = last + 1;
    }
    return chapters;
}

QByteArray fileOf(const QList<Chapter> &chapters, const PageGeometry &geometry)
{
    const TextSizeRange &range = geometry.sizes;
    QByteArray out = QStringLiteral("{\n  \"area\": {\"width\": %1, \"height\": %2},\n"
                                    "  \"range\": {\"min\": %3, \"max\": %4, \"step\": %5, \"lastResort\": %6},\n"
                                    "  \"chapters\": [\n")
                         .arg(geometry.area.width())
                         .arg(geometry.area.height())
                         .arg(range.min)
                         .arg(range.max)
                         .arg(range.step)
                         .arg(range.lastResort)
                         .toUtf8();
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        QStringList sizes;
        for (const int size : chapters[i].sizes)
            sizes.append(QString::number(size));
        out += QStringLiteral("    {\"surah\": %1, \"firstPage\": %2, \"sizes\": [%3]}%4\n")
                   .arg(chapters[i].surah)
                   .arg(chapters[i].first)
                   .arg(sizes.join(QStringLiteral(", ")), i + 1 < chapters.size() ? QStringLiteral(",") : QString())
                   .toUtf8();
    }
    return out + "  ]\n}\n";
}

// What the pack carries that the layout does not give, one line a chapter.
QStringList differences(const QList<Chapter> &chapters, const CarriedTextSizes &carried, const PageGeometry &geometry)
{
    if (carried.isEmpty())
        return {QStringLiteral("the pack carries no text sizes")};
    if (!PageLayoutCache::sizedFor(carried, geometry))
        return {QStringLiteral("the sizes were found for another text area or range of sizes than the layout's")};
    QStringList lines;
    for (const Chapter &chapter : chapters) {
        QStringList wrong;
        for (qsizetype i = 0; i < chapter.sizes.size(); ++i)
            if (const int page = chapter.first + int(i); carried.of(page) != chapter.sizes[i])
                wrong.append(QStringLiteral("page %1 carries %2, the layout gives %3")
                                 .arg(page)
                                 .arg(carried.of(page))
                                 .arg(chapter.sizes[i]));
        if (!wrong.isEmpty())
            lines.append(QStringLiteral("chapter %1: %2").arg(chapter.surah).arg(wrong.join(QStringLiteral("; "))));
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != QLatin1String("--write"))) {
        std::fprintf(stderr, "usage: tarvelo_textsizes CONTENT_DIR [--write]\n");
        return 2;
    }
    // The font the app ships, from the same Debian package.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf"));
    ContentPack pack;
    if (!pack.load(args[0])) {
        std::fprintf(stderr, "%s\n", qPrintable(pack.error()));
        return 1;
    }
    const PageGeometry geometry;
    const QList<Chapter> chapters = chaptersOf(pack, geometry);
    const QString path = args[0] + QStringLiteral("/pack/textsizes.json");
    if (args.size() == 2) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(fileOf(chapters, geometry)) < 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
        std::printf("%s: %lld chapters\n", qPrintable(path), qlonglong(chapters.size()));
        return 0;
    }
    const QStringList wrong = differences(chapters, pack.textSizes(), geometry);
    for (const QString &line : wrong)
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(line));
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "rebuild them with: %s %s --write\n", qPrintable(app.applicationFilePath()),
                     qPrintable(args[0]));
        return 1;
    }
    std::printf("%s: the sizes of %lld chapters are the page layout's\n", qPrintable(path), qlonglong(chapters.size()));
    return 0;
}
