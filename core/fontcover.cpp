#include "fontcover.h"

#include <QFontMetricsF>
#include <QList>

namespace tarvelo {

bool fontCovers(const QFont &font, QStringView text)
{
    QFont alone = font;
    alone.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const QFontMetricsF metrics(alone);
    for (const char32_t c : text.toUcs4())
        if (c != u'\n' && c != QChar::LineSeparator && !metrics.inFontUcs4(c))
            return false;
    return true;
}

QFont withFallbackOnlyWhereNeeded(QFont font, QStringView text)
{
    const auto strategy = font.styleStrategy();
    font.setStyleStrategy(fontCovers(font, text) ? QFont::StyleStrategy(strategy | QFont::NoFontMerging)
                                                 : QFont::StyleStrategy(strategy & ~QFont::NoFontMerging));
    return font;
}

} // namespace tarvelo
