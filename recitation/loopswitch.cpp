#include "loopswitch.h"

#include "app/appshell.h"

namespace tarvelo {

LoopSwitch::LoopSwitch(QObject *parent)
    : ContentElement(true, parent)
{
    // Placed in state 1, with its caption in the language of the moment. It
    // leaves LOOPING alone: the loop restore of the first page sets both.
    m_m1.show(AppShell::lang);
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
