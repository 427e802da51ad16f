#pragma once

#include <QString>

namespace tarvelo {

// Tells a user who started the app from the launcher, where no terminal shows
// what it prints, that the settings folder is held from another computer, in
// the interface language the folder's store names. Nothing is written to the
// folder: it is the other computer's while its run holds it.
namespace ElsewhereNotice {

enum class Choice { OpenHere, Quit };

// Shows the window and waits for the user's choice; closing it quits.
Choice ask(const QString &settingsDir, const QString &contentRoot, const QString &host);

} // namespace ElsewhereNotice

} // namespace tarvelo
