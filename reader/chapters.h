#pragma once

#include <QList>
#include <QString>

namespace tarvelo {

// One of the book's ten chapters, as the contents menu and the page headings
// show it.
struct Chapter
{
    int button = 0;     // its chapter button on the contents page, 1…10
    QString label;      // the page-book label on its first page
    int surah = 0;      // its number in the Quran
    QString arabicName; // the heading's name, "سورة …"

    // The caption with its name in the interface language.
    QString captionKey() const { return QStringLiteral("surah%1").arg(surah); }
};

// The ten chapters in the order of the contents menu's buttons.
const QList<Chapter> &chapters();
// The chapter behind a chapter button, or nullptr.
const Chapter *chapterOfButton(int button);
// The chapter with a surah number, or nullptr.
const Chapter *chapterOfSurah(int surah);

} // namespace tarvelo
