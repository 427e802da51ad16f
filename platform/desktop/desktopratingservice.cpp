#include "desktopratingservice.h"

#include "platform/platformlog.h"
#include "platform/platform.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace tarvelo {

namespace {
// The counts take some dozens of bytes; anything much larger is not this file.
constexpr qint64 kMaxStateBytes = 64 * 1024;
} // namespace

DesktopRatingService::DesktopRatingService(QString stateFile, UrlOpener &urls, std::function<QUrl()> storePage,
                                           Clock now, QObject *parent)
    : RatingService(parent)
    , m_stateFile(std::move(stateFile))
    , m_urls(urls)
    , m_storePage(std::move(storePage))
    , m_now(std::move(now))
{
    load();
}

void DesktopRatingService::load()
{
    QByteArray bytes;
    const StoreFile::ReadResult read = StoreFile::read(m_stateFile, kMaxStateBytes, &bytes);
    if (read == StoreFile::ReadResult::Absent)
        return; // a first launch
    if (read != StoreFile::ReadResult::Ok)
        qCWarning(lcPlatform) << "the rating prompt's state in" << m_stateFile
                           << "is not a regular file of a sensible size; its counts start again";
    // A damaged file only costs the counts: they start again.
    const QJsonObject state = QJsonDocument::fromJson(bytes).object();
    m_launches = std::max(0, state.value(QLatin1String("launches")).toInt());
    m_prompts = std::max(0, state.value(QLatin1String("prompts")).toInt());
    m_rated = state.value(QLatin1String("rated")).toBool();
    m_remindAfter = QDateTime::fromString(state.value(QLatin1String("remindAfter")).toString(), Qt::ISODate);
    m_promptedAt = QDateTime::fromString(state.value(QLatin1String("promptedAt")).toString(), Qt::ISODate);
}

void DesktopRatingService::save()
{
    QJsonObject state{{QStringLiteral("launches"), m_launches},
                      {QStringLiteral("prompts"), m_prompts},
                      {QStringLiteral("rated"), m_rated}};
    if (m_remindAfter.isValid())
        state.insert(QStringLiteral("remindAfter"), m_remindAfter.toString(Qt::ISODate));
    if (m_promptedAt.isValid())
        state.insert(QStringLiteral("promptedAt"), m_promptedAt.toString(Qt::ISODate));
    const StoreFile::SaveOutcome outcome = StoreFile::save(m_stateFile, QJsonDocument(state).toJson());
    if (!outcome.saved())
        qCWarning(lcPlatform).noquote() << "cannot save the rating prompt's state in" << m_stateFile << ":"
                                     << outcome.reason;
    if (m_saveListener)
        m_saveListener(outcome);
}

void DesktopRatingService::setApplicationId(const QString &id, std::optional<StorePlatform>)
{
    m_appId = id;
}

void DesktopRatingService::retrieveApplicationId()
{
    // Answered later, as a store would.
    QTimer::singleShot(0, this, [this] {
        emit applicationIdFailed(kNotFromAStore, QStringLiteral("this copy was not installed from a store"));
    });
}

void DesktopRatingService::applicationLaunched()
{
    ++m_launches;
    save();
    const QDateTime now = m_now();
    // A prompt left unanswered (the app closed over it) asks again the next
    // day at the earliest, not at every start.
    const bool due = !m_rated && m_launchesUntilPrompt > 0 && m_launches >= m_launchesUntilPrompt
                     && (!m_remindAfter.isValid() || now >= m_remindAfter)
                     && (!m_promptedAt.isValid() || now >= m_promptedAt.addDays(1));
    if (!due)
        return;
    m_promptedAt = now;
    prompt();
}

void DesktopRatingService::showRateDialog()
{
    prompt();
}

void DesktopRatingService::prompt()
{
    if (m_promptVisible)
        return;
    ++m_prompts;
    save();
    setPromptVisible(true);
}

void DesktopRatingService::rateNow()
{
    if (!m_promptVisible)
        return;
    setPromptVisible(false);
    m_rated = true;
    save();
    const QUrl page = m_storePage();
    try {
        m_urls.open(page, QStringLiteral("_blank"));
    } catch (const PlatformError &e) {
        qCWarning(lcPlatform) << "cannot open the store page:" << e.what();
        if (m_openFailed)
            m_openFailed(page);
    }
}

void DesktopRatingService::remindLater()
{
    if (!m_promptVisible)
        return;
    setPromptVisible(false);
    m_remindAfter = m_now().addDays(m_remindDays);
    save();
}

RatingStatus DesktopRatingService::status() const
{
    return RatingStatus{installerStore(), m_appId, m_launches, m_prompts};
}

void DesktopRatingService::setPromptVisible(bool visible)
{
    if (m_promptVisible == visible)
        return;
    m_promptVisible = visible;
    emit promptVisibleChanged();
}

} // namespace tarvelo
