#pragma once

#include <QLocale>
#include <QString>

namespace tarvelo {

// How the interface draws its text, set once before the window is made:
// greyscale antialiasing as on a phone (no coloured fringes), and the Quran
// font behind every interface font, so that a Quranic sign quoted in a
// caption is drawn in every language.
void useInterfaceText();

// A Quranic mark quoted on its own (a combining mark after a bracket or a
// space) would sit on its neighbour: it is set on a dotted circle instead,
// the usual way to show a mark by itself.
QString withLoneMarksShown(const QString &text);

// Wraps text in a first-strong isolate, so that a Latin run or a path keeps
// its own order inside right-to-left text and moves none of its neighbours.
QString isolated(const QString &text);

// The locale dates are written in for an interface language ("en", "hi", "ur").
QLocale interfaceLocale(const QString &lang);

} // namespace tarvelo
