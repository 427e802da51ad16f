#include "windowsize.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace tarvelo {

QSize WindowSize::minimum()
{
    return QSize(int(std::ceil(kStageWidth * minimumScale())), int(std::ceil(kStageHeight * minimumScale())));
}

QSize WindowSize::initial(const QSize &available, const std::optional<QSize> &stored)
{
    const QSize smallest = minimum();
    if (available.isEmpty())
        return stored && stored->expandedTo(smallest) == *stored ? *stored : smallest;
    const bool fits = stored && stored->width() <= available.width() && stored->height() <= available.height();
    if (fits && stored->expandedTo(smallest) == *stored)
        return *stored;
    // The stage's shape, as tall as the share of the screen allows and no
    // wider than the screen; on a screen too small for the smallest window,
    // what the screen holds.
    double height = available.height() * kScreenShare;
    double width = height * kStageWidth / kStageHeight;
    if (width > available.width()) {
        width = available.width();
        height = width * kStageHeight / kStageWidth;
    }
    const QSize shaped(int(std::lround(width)), int(std::lround(height)));
    const bool roomForSmallest = smallest.width() <= available.width() && smallest.height() <= available.height();
    return roomForSmallest ? shaped.expandedTo(smallest) : shaped;
}

std::optional<QSize> WindowSize::read(const SettingsStore &store)
{
    const QJsonObject kept = store.read(SettingsKeys::windowSize).toObject();
    const QJsonValue width = kept.value(QLatin1String("width"));
    const QJsonValue height = kept.value(QLatin1String("height"));
    // Whole pixels of a plausible screen; anything else is no size.
    const auto pixels = [](const QJsonValue &value) {
        const double number = value.toDouble(-1);
        return value.isDouble() && number == std::floor(number) && number >= 1 && number <= 100000;
    };
    if (!pixels(width) || !pixels(height))
        return std::nullopt;
    return QSize(width.toInt(), height.toInt());
}

void WindowSize::write(SettingsStore &store, const QSize &size)
{
    if (store.keepsFileAsIs() || read(store) == size)
        return;
    store.write(SettingsKeys::windowSize, QJsonObject{{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}});
    store.flush();
}

} // namespace tarvelo
