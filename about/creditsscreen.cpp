#include "creditsscreen.h"

#include "app/appshell.h"

namespace tarvelo {

namespace {
constexpr double kFadeMs = 500;
} // namespace

CreditsScreen::CreditsScreen(AppShell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_fade(*shell.services().clock, QEasingCurve(QEasingCurve::InElastic))
{
    connect(&m_fade, &Tween::valueChanged, this, &CreditsScreen::opacityChanged);
    connect(&m_fade, &Tween::finished, this, [this] {
        if (!m_closing)
            return;
        m_shell.creditsScreenGone();
        deleteLater();
    });
}

void CreditsScreen::showHandler()
{
    m_fade.start(0.0, 1.0, kFadeMs);
}

void CreditsScreen::closeHandler()
{
    m_closing = true;
    m_fade.start(m_fade.value(), 0.0, kFadeMs);
}

void CreditsScreen::tap(const QString &control)
{
    static const QStringList closingAreas = {QStringLiteral("mcBg"), QStringLiteral("mcHead"),
                                             QStringLiteral("pic1"), QStringLiteral("pic2")};
    if (closingAreas.contains(control))
        closeHandler();
}

} // namespace tarvelo
