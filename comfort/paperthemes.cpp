#include "paperthemes.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "core/themecolours.h"
#include "platform/trace.h"

#include <QJsonObject>

namespace tarvelo {

namespace {
const QString kDay = QStringLiteral("day");
const QString kNight = QStringLiteral("night");
} // namespace

PaperThemes::PaperThemes(Setup setup, const QJsonArray &themes, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    for (const QJsonValue &theme : themes) {
        const QString id = theme.toObject().value(u"id").toString();
        if (!id.isEmpty() && !m_names.contains(id)) {
            m_names.append(id);
            m_themes.append(theme);
        }
    }
    if (!m_names.contains(kDay)) {
        m_names.prepend(kDay);
        m_themes.prepend(QJsonObject{{QStringLiteral("id"), kDay}});
    }
    m_current = kDay;
}

void PaperThemes::load()
{
    SettingsStore *store = m_setup.openStore ? m_setup.openStore() : nullptr;
    const QJsonValue stored = store ? store->read(SettingsKeys::theme) : QJsonValue();
    if (stored.isString() && m_names.contains(stored.toString())) {
        show(stored.toString());
        return;
    }
    if (!stored.isUndefined() && m_setup.trace)
        m_setup.trace->write(QStringLiteral("themes: the stored paper is not one of %1; the device's choice stands")
                                 .arg(m_names.join(QStringLiteral(", "))));
    const bool dark = m_setup.prefersDark && m_setup.prefersDark();
    show(dark && m_names.contains(kNight) ? kNight : kDay);
}

void PaperThemes::choose(const QString &name)
{
    if (!m_names.contains(name))
        return;
    show(name);
    if (SettingsStore *store = m_setup.openStore ? m_setup.openStore() : nullptr) {
        store->write(SettingsKeys::theme, name);
        store->flush(); // a failing flush leaves the paper of this run in memory
    }
}

void PaperThemes::cycle()
{
    choose(m_names.at((m_names.indexOf(m_current) + 1) % m_names.size()));
}

void PaperThemes::show(const QString &name)
{
    const bool changed = name != m_current;
    m_current = name;
    if (m_setup.colours)
        m_setup.colours->apply(m_themes.at(m_names.indexOf(name)).toObject());
    if (changed)
        emit currentChanged();
}

} // namespace tarvelo
