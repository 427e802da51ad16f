/*
 * Shows one caption key with the language read at that moment, until its delay on the app clock
 * runs out or it is dismissed.
 */
#include "captionnotice.h"

#include "core/clock.h"

namespace tarvelo {

CaptionNotice::CaptionNotice(AppClock &clock, std::function<QString()> currentLang, int shownMs, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_currentLang(std::move(currentLang))
    , m_shownMs(shownMs)
{
}

void CaptionNotice::show(const QString &captionKey)
{
    m_captionKey = captionKey;
    m_lang = m_currentLang();
    m_visible = true;
    // The timer keeps this showing's number: if showing 2 replaces showing 1, the first timer
    // finds 2 and leaves the notice up.
    const int shown = ++m_timesShown;
    emit changed();
    m_clock.singleShot(m_shownMs, this, [this, shown] {
        if (shown == m_timesShown)
            dismiss();
    });
}

void CaptionNotice::dismiss()
{
    if (!m_visible)
        return;
    m_visible = false;
    emit changed();
}

} // namespace tarvelo
