#include "loopswitch.h"

#include "core/appstate.h"
#include "core/constants.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "reader/pagebook.h"

namespace tarvelo {

namespace {
const QString kName = QStringLiteral("mcLoop");
} // namespace

void LoopSwitch::place(PageBook &book)
{
    auto *loop = new LoopSwitch(book.state(), &book);
    book.registerElement(kName, loop);
    QObject::connect(&book, &PageBook::firstPageEntering, loop, [&book, loop] { restore(book, *loop); });
}

LoopSwitch::LoopSwitch(AppState &appState, QObject *parent)
    : ContentElement(true, parent)
    , m_appState(appState)
{
    // Placed in state 1, with its caption in the language of the moment. It
    // leaves LOOPING alone: the loop restore of the first page sets both.
    m_m1.show(m_appState.lang);
}

void LoopSwitch::restore(PageBook &book, LoopSwitch &loop)
{
    if (SettingsStore *store = book.openStore(Constants::SHARED_OBJ_NAME))
        loop.m_appState.LOOPING = store->read(SettingsKeys::LOOPING).toBool(false);
    book.wireBookControl(kName, [&book, &loop] { loopHandler(book, loop); });
    if (!loop.m_appState.LOOPING)
        loop.showState(2);
    else if (loop.state() != 1)
        loop.showState(1);
}

void LoopSwitch::loopHandler(PageBook &book, LoopSwitch &loop)
{
    loop.showState(loop.state() == 1 ? 2 : 1);
    if (SettingsStore *store = book.openStore(Constants::SHARED_OBJ_NAME)) {
        store->write(SettingsKeys::LOOPING, loop.m_appState.LOOPING);
        store->flush();
    }
}

void LoopSwitch::showState(int state)
{
    m_appState.LOOPING = state == 1;
    (state == 1 ? m_m1 : m_m2).show(m_appState.lang);
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

} // namespace tarvelo
