#include "textsizes.h"

#include "content/contentpack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace tarvelo {

namespace {

// Far above any text size a page is set in; keeps a hostile file's numbers
// from reaching the layout.
constexpr int kLargestSize = 1000;

std::optional<int> wholeNumber(const QJsonValue &value, int lo, int hi)
{
    const double number = value.toDouble(std::nan(""));
    if (!value.isDouble() || number != std::floor(number) || number < lo || number > hi)
        return std::nullopt;
    return int(number);
}

} // namespace

CarriedTextSizes CarriedTextSizes::parse(const QByteArray &json, const QList<PageContent> &pages, QStringList *errors)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonObject area = root.value(QLatin1String("area")).toObject();
    const QJsonObject range = root.value(QLatin1String("range")).toObject();
    const auto width = wholeNumber(area.value(QLatin1String("width")), 1, 100000);
    const auto height = wholeNumber(area.value(QLatin1String("height")), 1, 100000);
    const auto lastResort = wholeNumber(range.value(QLatin1String("lastResort")), 1, kLargestSize);
    const auto min = wholeNumber(range.value(QLatin1String("min")), lastResort.value_or(1), kLargestSize);
    const auto max = wholeNumber(range.value(QLatin1String("max")), min.value_or(1), kLargestSize);
    const auto step = wholeNumber(range.value(QLatin1String("step")), 1, kLargestSize);
    if (!width || !height || !lastResort || !min || !max || !step) {
        errors->append(QStringLiteral("text sizes: no area and range of sizes they were found for"));
        return {};
    }
    CarriedTextSizes sizes;
    sizes.area = QSizeF(*width, *height);
    sizes.min = *min;
    sizes.max = *max;
    sizes.step = *step;
    sizes.lastResort = *lastResort;
    const int pageCount = int(pages.size());
    for (const QJsonValue &value : root.value(QLatin1String("chapters")).toArray()) {
        const QJsonObject chapter = value.toObject();
        const int surah = wholeNumber(chapter.value(QLatin1String("surah")), 1, 114).value_or(0);
        const int first = wholeNumber(chapter.value(QLatin1String("firstPage")), 1, pageCount).value_or(0);
        const QJsonArray given = chapter.value(QLatin1String("sizes")).toArray();
        // The entry covers the chapter's whole run of pages, from its first.
        int last = first;
        while (first > 0 && last < pageCount && pages[last].surah == surah)
            ++last;
        const bool wholeRun = surah != 0 && first > 0 && pages[first - 1].surah == surah
                           && (first == 1 || pages[first - 2].surah != surah) && given.size() == last - first + 1;
        QHash<int, int> own;
        for (qsizetype i = 0; wholeRun && i < given.size(); ++i)
            if (const auto size = wholeNumber(given[i], sizes.lastResort, sizes.max))
                own.insert(first + int(i), *size);
        if (!wholeRun || own.size() != given.size()) {
            errors->append(QStringLiteral("text sizes: the entry of chapter %1 from page %2 is left out: %3")
                               .arg(surah)
                               .arg(first)
                               .arg(wholeRun ? QStringLiteral("a size outside %1…%2").arg(sizes.lastResort).arg(sizes.max)
                                             : QStringLiteral("it does not cover the chapter's pages")));
            continue;
        }
        sizes.byPage.insert(own);
    }
    return sizes;
}

} // namespace tarvelo
