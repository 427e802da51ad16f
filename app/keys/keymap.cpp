#include "keymap.h"

namespace tarvelo {

const QList<KeyBinding> &keyBindings()
{
    using C = KeyCommand;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Next sits on the right of the bottom bar, so Right follows it. In hide
    // mode Space and Enter reveal the next word in reading order.
    static const QList<KeyBinding> table = [none] {
        QList<KeyBinding> rows = {
            {Qt::Key_PageDown, none, C::NextPage},
            {Qt::Key_Right, none, C::NextPage},
            {Qt::Key_Space, none, C::NextPage, C::PauseOrResume, C::RevealWord},
            {Qt::Key_PageUp, none, C::PreviousPage},
            {Qt::Key_Left, none, C::PreviousPage},
            {Qt::Key_Space, Qt::ShiftModifier, C::PreviousPage, C::None, C::RevealVerse},
            {Qt::Key_Home, none, C::FirstPage},
            {Qt::Key_End, none, C::LastPage},
            {Qt::Key_G, Qt::ControlModifier, C::GoToPage},
            {Qt::Key_Escape, none, C::Close},
            {Qt::Key_P, none, C::PlayOrStop},
            {Qt::Key_MediaPlay, none, C::PlayOrStop, C::PauseOrResume},
            {Qt::Key_MediaTogglePlayPause, none, C::PlayOrStop, C::PauseOrResume},
            {Qt::Key_L, none, C::ToggleLoop},
            {Qt::Key_F, Qt::ControlModifier, C::Search},
            {Qt::Key_Slash, none, C::Search},
            {Qt::Key_T, none, C::CycleTheme},
            {Qt::Key_F11, none, C::ToggleFullScreen},
            {Qt::Key_V, none, C::ToggleVerseView},
            // Ctrl with the plus key, whether or not it takes Shift to reach.
            {Qt::Key_Plus, Qt::ControlModifier, C::TextLarger},
            {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, C::TextLarger},
            {Qt::Key_Equal, Qt::ControlModifier, C::TextLarger},
            {Qt::Key_Minus, Qt::ControlModifier, C::TextSmaller},
            {Qt::Key_0, Qt::ControlModifier, C::TextSizeReset},
            {Qt::Key_M, none, C::ToggleHide},
            {Qt::Key_Backspace, none, C::None, C::None, C::HideWord},
            {Qt::Key_Tab, none, C::FocusNext},
            {Qt::Key_Backtab, none, C::FocusPrevious},
            {Qt::Key_Backtab, Qt::ShiftModifier, C::FocusPrevious},
            {Qt::Key_Tab, Qt::ShiftModifier, C::FocusPrevious},
            {Qt::Key_F1, none, C::ShowKeys},
            {Qt::Key_Question, none, C::ShowKeys},
            {Qt::Key_Question, Qt::ShiftModifier, C::ShowKeys},
            {Qt::Key_Return, none, C::Press, C::None, C::RevealWord},
            {Qt::Key_Enter, none, C::Press, C::None, C::RevealWord},
        };
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            rows.append({key, none, C::Digit});
        return rows;
    }();
    return table;
}

const KeyBinding *bindingFor(int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    for (const KeyBinding &row : keyBindings())
        if (row.key == key && row.modifiers == modifiers)
            return &row;
    return nullptr;
}

} // namespace tarvelo
