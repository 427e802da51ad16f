#include "loopswitch.h"

#include "app/appshell.h"

namespace tarvelo {

LoopSwitch::LoopSwitch(QObject *parent)
    : ContentElement(true, parent)
{
}

void LoopSwitch::showState(int state)
{
    AppShell::LOOPING = state == 1;
    (state == 1 ? m_m1 : m_m2).show(AppShell::lang);
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace tarvelo
