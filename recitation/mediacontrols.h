#pragma once

#include "platform/mediasession.h"

#include <QObject>

#include <functional>

namespace tarvelo {

class ContentPack;
class ListeningController;

// Shows the recitation in the platform's media controls and carries out what
// the listener asks there: play, pause, stop, the next segment (after a page's
// last, the next page's first), the start of this segment or the one before,
// and the speed.
class MediaControls : public QObject
{
    Q_OBJECT
public:
    // chapterName: "Surah Ar-Rahman" for 55.
    MediaControls(MediaSession &session, ListeningController &listening, const ContentPack &pack,
                  std::function<QString(int surah)> chapterName, QObject *parent = nullptr);

    // Who recites, when another voice than the pack's does; empty: the pack's voice.
    void setVoiceName(std::function<QString()> voiceName);
    // Shows the track again, after what it is shown with changed.
    void refresh() { publish(); }

    // The track as the controls show it now.
    MediaSession::Track nowPlaying() const;
    qint64 positionUs() const;

private:
    void publish();
    void next();
    void previous();
    void play();
    void setRate(double rate);

    MediaSession &m_session;
    ListeningController &m_listening;
    const ContentPack &m_pack;
    std::function<QString(int)> m_chapterName;
    std::function<QString()> m_voiceName;
    int m_segment = 0;         // the segment last heard on the page
    int m_segmentPage = 0;
    int m_segmentStartFrame = 0;
};

} // namespace tarvelo
