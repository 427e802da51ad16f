#pragma once

#include <QString>

namespace tarvelo::SettingsKeys {

// The keys of the shared settings store, all in one place: a key spelled
// twice is a setting that can silently stop being read.
inline const QString lang = QStringLiteral("lang");
inline const QString LOOPING = QStringLiteral("LOOPING");
inline const QString arrBookMe = QStringLiteral("arrBookMe");
inline const QString lastPage = QStringLiteral("lastPage");
// The window's size the user last gave it: {"width", "height"} in pixels.
inline const QString windowSize = QStringLiteral("windowSize");
inline const QString listening = QStringLiteral("listening");
// The reading comfort: the paper, full screen, the verse view and its text size.
inline const QString theme = QStringLiteral("theme");
inline const QString fullScreen = QStringLiteral("fullScreen");
inline const QString verseView = QStringLiteral("verseView");
// The reciter's id, empty for the built-in voice.
inline const QString reciter = QStringLiteral("reciter");

} // namespace tarvelo::SettingsKeys
