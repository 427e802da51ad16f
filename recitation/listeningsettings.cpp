#include "listeningsettings.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "platform/trace.h"

#include <QJsonValue>

#include <cmath>

namespace tarvelo {

namespace {

bool isSpeedChoice(double speed)
{
    for (double choice : ListeningSettings::speedChoices())
        if (std::abs(choice - speed) < 1e-9)
            return true;
    return false;
}

bool isRangeShape(const ListeningSettings::Range &range)
{
    return range.surah == 0 ? range.from == 0 && range.to == 0
                            : range.surah > 0 && range.from >= 1 && range.from <= range.to;
}

} // namespace

ListeningSettings::ListeningSettings(std::function<SettingsStore *()> openStore, DebugTrace *trace, QObject *parent)
    : QObject(parent)
    , m_openStore(std::move(openStore))
    , m_trace(trace)
{
}

void ListeningSettings::load()
{
    SettingsStore *store = m_openStore ? m_openStore() : nullptr;
    if (!store)
        return;
    const QJsonValue value = store->read(SettingsKeys::listening);
    if (value.isUndefined())
        return;
    const QJsonObject object = value.toObject();
    bool bad = !value.isObject();
    const auto intOf = [&](const QString &key, int fallback, const QList<int> &choices) {
        const QJsonValue field = object.value(key);
        if (field.isUndefined())
            return fallback;
        const double number = field.toDouble(-1);
        if (field.isDouble() && number == std::floor(number) && choices.contains(int(number)))
            return int(number);
        bad = true;
        return fallback;
    };
    m_repeat = intOf(QStringLiteral("repeat"), 0, repeatChoices());
    m_gapMs = intOf(QStringLiteral("gapMs"), 0, gapChoices());
    if (const QJsonValue speed = object.value(QStringLiteral("speed")); !speed.isUndefined()) {
        if (speed.isDouble() && isSpeedChoice(speed.toDouble()))
            m_speed = speed.toDouble();
        else
            bad = true;
    }
    if (const QJsonValue range = object.value(QStringLiteral("range")); !range.isUndefined() && !range.isNull()) {
        const QJsonObject fields = range.toObject();
        const Range read{fields.value(QStringLiteral("surah")).toInt(), fields.value(QStringLiteral("from")).toInt(),
                         fields.value(QStringLiteral("to")).toInt()};
        if (range.isObject() && read.surah > 0 && isRangeShape(read))
            m_range = read;
        else
            bad = true;
    }
    if (bad) {
        const auto aside = store->keepAside(QStringLiteral("bad-listening"));
        m_keepStored = !aside;
        if (m_trace)
            m_trace->write(aside ? QStringLiteral("listening: stored choices partly unusable; kept aside as %1").arg(*aside)
                                 : QStringLiteral("listening: stored choices partly unusable and could not be kept "
                                                  "aside; this run saves none"));
    }
    emit changed();
}

bool ListeningSettings::setRepeat(int count)
{
    if (!repeatChoices().contains(count))
        return false;
    if (count != m_repeat) {
        m_repeat = count;
        save();
    }
    return true;
}

bool ListeningSettings::setGapMs(int ms)
{
    if (!gapChoices().contains(ms))
        return false;
    if (ms != m_gapMs) {
        m_gapMs = ms;
        save();
    }
    return true;
}

bool ListeningSettings::setSpeed(double speed)
{
    if (!isSpeedChoice(speed))
        return false;
    if (std::abs(speed - m_speed) > 1e-9) {
        m_speed = speed;
        save();
    }
    return true;
}

bool ListeningSettings::setRange(Range range)
{
    if (!isRangeShape(range))
        return false;
    if (!(range == m_range)) {
        m_range = range;
        save();
    }
    return true;
}

QJsonObject ListeningSettings::stored() const
{
    QJsonValue range(QJsonValue::Null);
    if (rangeOn())
        range = QJsonObject{{QStringLiteral("surah"), m_range.surah},
                            {QStringLiteral("from"), m_range.from},
                            {QStringLiteral("to"), m_range.to}};
    return {{QStringLiteral("repeat"), m_repeat},
            {QStringLiteral("range"), range},
            {QStringLiteral("gapMs"), m_gapMs},
            {QStringLiteral("speed"), m_speed}};
}

void ListeningSettings::save()
{
    emit changed();
    if (m_keepStored)
        return;
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr) {
        store->write(SettingsKeys::listening, stored());
        store->flush(); // a failing flush leaves the choices of this run in memory
    }
}

QJsonObject ListeningSettings::toJson() const
{
    QJsonValue range(QJsonValue::Null);
    if (rangeOn())
        range = QJsonObject{{QStringLiteral("from"), QStringLiteral("%1:%2").arg(m_range.surah).arg(m_range.from)},
                            {QStringLiteral("to"), QStringLiteral("%1:%2").arg(m_range.surah).arg(m_range.to)}};
    return {{QStringLiteral("repeat"), m_repeat},
            {QStringLiteral("range"), range},
            {QStringLiteral("gapMs"), m_gapMs},
            {QStringLiteral("speed"), m_speed}};
}

} // namespace tarvelo
