#include "soundnotice.h"

#include <QJSEngine>

namespace tarvelo {

SoundNotice::SoundNotice(AppClock &clock, std::function<QString()> currentLang, QObject *parent)
    : CaptionNotice(clock, std::move(currentLang), kShownMs, parent)
{
    s_instance = this;
}

SoundNotice::~SoundNotice()
{
    if (s_instance == this)
        s_instance = nullptr;
}

SoundNotice *SoundNotice::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void SoundNotice::report(bool available)
{
    // "Back" only after "missing" was said.
    if (available == !m_toldMissing)
        return;
    m_toldMissing = !available;
    show(available ? kBack : kMissing);
}

} // namespace tarvelo
