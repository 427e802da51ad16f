// Proves the text sizes a content pack carries (pack/textsizes.json, written
// by tools/content/build.sh) against the app's own page layout and font: each
// chapter sized by the reader's trial search, as the reader did before the
// pack carried sizes.
//   tarvelo_textsizes CONTENT_DIR
// Prints each page whose carried size the search does not give, and fails.
#include "content/contentpack.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "reader/textsize.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

using namespace tarvelo;

namespace {

// What the pack carries that the layout does not give, one line a chapter.
QStringList differences(const ContentPack &pack, const PageGeometry &geometry)
{
    const CarriedTextSizes &carried = pack.textSizes();
    if (carried.isEmpty())
        return {QStringLiteral("the pack carries no text sizes")};
    if (!PageLayoutCache::sizedFor(carried, geometry))
        return {QStringLiteral("the sizes were found for another text area or range of sizes than the layout's")};
    QStringList lines;
    for (int first = 1; first <= pack.pageCount();) {
        const int surah = pack.page(first).surah;
        int last = first;
        while (last < pack.pageCount() && surah != 0 && pack.page(last + 1).surah == surah)
            ++last;
        if (surah != 0) {
            const QList<int> sizes = chapterTextSizes(last - first + 1, geometry.sizes, [&](int index, int px) {
                return PageLayout::fits(pack.page(first + index), geometry, px);
            });
            QStringList wrong;
            for (int page = first; page <= last; ++page)
                if (carried.of(page) != sizes[page - first])
                    wrong.append(QStringLiteral("page %1 carries %2, the layout gives %3")
                                     .arg(page)
                                     .arg(carried.of(page))
                                     .arg(sizes[page - first]));
            if (!wrong.isEmpty())
                lines.append(QStringLiteral("chapter %1: %2").arg(surah).arg(wrong.join(QStringLiteral("; "))));
        }
        first = last + 1;
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tarvelo_textsizes CONTENT_DIR\n");
        return 2;
    }
    // The font the app ships, from the same Debian package.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf"));
    ContentPack pack;
    if (!pack.load(args[0])) {
        std::fprintf(stderr, "%s\n", qPrintable(pack.error()));
        return 1;
    }
    const QString path = args[0] + QStringLiteral("/pack/textsizes.json");
    const QStringList wrong = differences(pack, PageGeometry{});
    for (const QString &line : wrong)
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(line));
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "rebuild them with tools/content/build.sh; if they still differ, the content tools' layout "
                             "model (tools/content/lib/page-layout.mjs) no longer lays pages out as PageLayout does\n");
        return 1;
    }
    std::printf("%s: every text page carries the size the page layout gives\n", qPrintable(path));
    return 0;
}
