#include "moreappsstrip.h"

#include "about/aboutlog.h"
#include "about/applist.h"
#include "about/installdir.h"
#include "about/installpictures.h"
#include "about/openaddress.h"
#include "about/kineticscroller.h"
#include "core/constants.h"
#include "platform/platform.h"
#include "platform/trace.h"

#include <QFontMetricsF>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {
constexpr double kStartFraction = 0.25;
} // namespace

MoreAppsStrip::MoreAppsStrip(OutreachServices services, QString installDir, std::function<void()> claimSwipe,
                             std::function<QString()> lang, QObject *parent)
    : ContentElement(false, parent)
    , m_services(services)
    , m_claimSwipe(std::move(claimSwipe))
    , m_lang(std::move(lang))
    , m_installDir(std::move(installDir))
    , m_scroller(new KineticScroller(*services.clock, KineticScroller::Settings{MASK_WIDTH}, this))
{
}

MoreAppsStrip::~MoreAppsStrip() = default;

QFont MoreAppsStrip::labelFont()
{
    // Titles come in any script: the app's fonts for its three languages
    // first, before whatever the system would pick.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Devanagari"),
                      QStringLiteral("Tarvelo Nastaliq")});
    font.setPixelSize(22);
    return font;
}

QFont MoreAppsStrip::labelFontFor(const QString &title)
{
    // Qt tries the families in order for each run of a script, and warns for
    // every size at which a family lacks a script it must shape (Devanagari).
    const auto has = [&title](QChar::Script script) {
        return std::any_of(title.begin(), title.end(), [script](QChar c) { return c.script() == script; });
    };
    QFont font = labelFont();
    QStringList families = font.families();
    const QString first = has(QChar::Script_Devanagari) ? QStringLiteral("Noto Sans Devanagari")
                          : has(QChar::Script_Arabic)   ? QStringLiteral("Tarvelo Nastaliq")
                                                        : families.first();
    families.removeOne(first);
    families.prepend(first);
    font.setFamilies(families);
    return font;
}

double MoreAppsStrip::labelWidthFor(const QString &title)
{
    // Nastaliq's strokes and Devanagari's vowel signs reach past the
    // letters' advance: their ink, with a little room.
    const QFont font = labelFontFor(title);
    const QFontMetricsF metrics(font);
    const bool latin = font.families().first() == labelFont().families().first();
    const double textWidth = latin ? metrics.horizontalAdvance(title)
                                   : std::max(metrics.horizontalAdvance(title), metrics.tightBoundingRect(title).width()) + 6;
    return std::max(textWidth + kLabelPadding, kMinLabelWidth);
}

void MoreAppsStrip::firstFrame()
{
    setVisible(Constants::isGooglePlayStore);
    // The start position is asked for before the list has widened the strip.
    m_scroller->setContentWidth(m_backgroundWidth);
    m_scroller->scrollToFraction(kStartFraction);
    loadList();
}

void MoreAppsStrip::loadList()
{
    const QString file = installPath(m_installDir, AppList::fileFor(m_services.core->platformName()));
    const AppList::Read read = AppList::read(file);
    switch (read.failure) {
    case AppList::Failure::IO:
        m_services.trace->write(QStringLiteral("IO Error: Unable to load xml file."));
        return;
    case AppList::Failure::Security:
        m_services.trace->write(QStringLiteral("Security Error: Unable to load xml file."));
        return;
    case AppList::Failure::Malformed:
        qCWarning(lcAbout) << "the more-apps list" << file << "is not well-formed:" << read.detail;
        return;
    case AppList::Failure::None:
        break;
    }
    buildRows(read.entries);
}

void MoreAppsStrip::buildRows(const QList<AppListEntry> &entries)
{
    double x = 0;
    const QString lang = m_lang ? m_lang() : QStringLiteral("en");
    for (const AppListEntry &entry : entries) {
        m_services.trace->write(entry.title);
        Row row;
        row.title = entry.titleIn(lang);
        row.appType = entry.type;
        row.appUrl = entry.url;
        row.logo = InstallPictures::urlOf(entry.logo);
        row.width = labelWidthFor(row.title);
        row.iconX = (row.width - kIconSize) / 2;
        row.x = x;
        x += row.width + kRowGap;
        m_rows.append(row);
    }
    if (!m_rows.isEmpty()) {
        // The background reaches the right end of the last row.
        m_backgroundWidth = m_rows.last().x + m_rows.last().width;
        m_scroller->setContentWidth(m_backgroundWidth);
    }
    emit rowsChanged();
}

const MoreAppsStrip::Row *MoreAppsStrip::rowAt(double x, double y) const
{
    if (y < 0 || y >= MASK_HEIGHT || x < 0 || x >= MASK_WIDTH)
        return nullptr;
    const double contentX = x + m_scroller->position();
    for (const Row &row : m_rows)
        if (contentX >= row.x && contentX < row.x + row.width)
            return &row;
    return nullptr;
}

void MoreAppsStrip::press(double x, double y)
{
    // Every press on the strip starts a possible tap, between rows too, so
    // that a drag begun between two rows is not taken for a tap.
    if (y >= 0 && y < MASK_HEIGHT)
        m_pressX = static_cast<int>(std::trunc(x));
    m_scroller->press(x);
    if (m_claimSwipe)
        m_claimSwipe();
}

void MoreAppsStrip::move(double x, double)
{
    m_scroller->move(x);
}

void MoreAppsStrip::release(double x, double y)
{
    const Row *row = rowAt(x, y);
    if (row && std::abs(x - m_pressX) <= kTapTolerance)
        openInBrowser(*m_services.urls, row->appUrl, QStringLiteral("_blank"));
    m_scroller->release(x);
}

QVariantList MoreAppsStrip::rowList() const
{
    QVariantList list;
    for (const Row &row : m_rows) {
        list.append(QVariantMap{{QStringLiteral("title"), row.title},
                                {QStringLiteral("appType"), row.appType},
                                {QStringLiteral("appUrl"), row.appUrl},
                                {QStringLiteral("logo"), row.logo},
                                {QStringLiteral("x"), row.x},
                                {QStringLiteral("width"), row.width},
                                {QStringLiteral("iconX"), row.iconX}});
    }
    return list;
}

} // namespace tarvelo
