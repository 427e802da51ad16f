#include "savenotice.h"

#include <QJSEngine>

namespace tarvelo {

SaveNotice::SaveNotice(AppClock &clock, std::function<QString()> currentLang, QObject *parent)
    : CaptionNotice(clock, std::move(currentLang), kShownMs, parent)
{
    s_instance = this;
}

SaveNotice::~SaveNotice()
{
    if (s_instance == this)
        s_instance = nullptr;
}

SaveNotice *SaveNotice::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void SaveNotice::report(const QString &file, const StoreFile::SaveOutcome &outcome)
{
    if (outcome.saved()) {
        m_failing.remove(file);
        return;
    }
    const bool first = m_failing.isEmpty();
    m_failing.insert(file);
    if (!first)
        return;
    show(outcome.result == StoreFile::SaveResult::DiskFull ? kDiskFull : kCannotWrite);
}

} // namespace tarvelo
