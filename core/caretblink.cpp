#include "caretblink.h"

#include "clock.h"

namespace tarvelo {

CaretBlink::CaretBlink(AppClock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
}

void CaretBlink::restart()
{
    // The caret shows at once after a key, as it does anywhere else.
    setShown(true);
    m_untilMs = m_clock.nowMs() + kBlinkForMs;
    scheduleStep();
}

void CaretBlink::stop()
{
    m_untilMs = 0;
    setShown(true);
}

void CaretBlink::scheduleStep()
{
    // One step pending at a time; a restart only moves the end further.
    if (m_stepArmed)
        return;
    m_stepArmed = true;
    m_clock.singleShot(kHalfPeriodMs, this, [this] {
        m_stepArmed = false;
        if (m_clock.nowMs() >= m_untilMs) {
            setShown(true);
            return;
        }
        setShown(!m_shown);
        scheduleStep();
    });
}

void CaretBlink::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

} // namespace tarvelo
