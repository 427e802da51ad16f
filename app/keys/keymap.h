#pragma once

#include <Qt>
#include <QList>

namespace tarvelo {

// What a key asks of the app, whatever screen it is pressed on.
enum class KeyCommand {
    None,
    NextPage,
    PreviousPage,
    FirstPage,
    LastPage,
    GoToPage,
    Digit,
    Close,
    PlayOrStop,
    // Holds the recitation on its sample, or goes on from there.
    PauseOrResume,
    ToggleLoop,
    // Opens the search window.
    Search,
    FocusNext,
    FocusPrevious,
    Press,
    // The next paper, full screen on or off, the verse view on or off and
    // its text size.
    CycleTheme,
    ToggleFullScreen,
    ToggleVerseView,
    TextLarger,
    TextSmaller,
    TextSizeReset,
    // Hide mode on or off, and its reveals.
    ToggleHide,
    RevealWord,
    RevealVerse,
    HideWord,
    // The list of the keys, on any screen.
    ShowKeys,
};

struct KeyBinding
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    KeyCommand command = KeyCommand::None;
    // What the key does instead while a recitation runs or is paused; None
    // when it does the same.
    KeyCommand whileReciting = KeyCommand::None;
    // What it does instead on a page in hide mode (when no recitation
    // claims it); None when it does the same.
    KeyCommand whileHiding = KeyCommand::None;
};

// Every key the app answers, one row a key and modifier set. New keys go
// here, so that one table says what every key does.
const QList<KeyBinding> &keyBindings();

// The row of a key with its modifiers (the keypad's own flag aside), or
// nullptr when the table has none.
const KeyBinding *bindingFor(int key, Qt::KeyboardModifiers modifiers);

} // namespace tarvelo
