#include "comfortreport.h"

#include "comfort/paperthemes.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "comfort/verseview.h"

namespace tarvelo {

void reportComfort(const ReadingComfort &comfort, QJsonObject &state)
{
    state.insert(QStringLiteral("theme"), comfort.themes()->current());
    state.insert(QStringLiteral("fullScreen"), comfort.fullScreen());
    state.insert(QStringLiteral("verseView"), comfort.verseView()->report());
    state.insert(QStringLiteral("spread"), comfort.spread()->report());
}

} // namespace tarvelo
