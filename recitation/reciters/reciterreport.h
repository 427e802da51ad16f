#pragma once

#include <QJsonObject>

namespace tarvelo {

class ChapterVerses;
class ReciterLibrary;
class ReciterVoices;

// The driver's state report: "reciters" (the built-in voice first, then
// each reciter's {name, source, verses, missing, bytes}), "reciter" (the
// chosen one's name) and "reciterNotice" (what the listener is told now).
void reportReciters(const ReciterLibrary &library, const ReciterVoices &voices, const ChapterVerses &verses,
                    QJsonObject &state);

} // namespace tarvelo
