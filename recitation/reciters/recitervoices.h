#pragma once

#include "recitation/pagevoices.h"
#include "recitation/reciters/reciter.h"
#include "recitation/reciters/verseshares.h"

#include <functional>

namespace tarvelo {

class AppClock;
class ContentPack;
class RecitationAudio;
class ReciterLibrary;

// The pages' voices from the reciter library: the chosen reciter's, page by
// page, or the built-in one. A verse the reciter lacks is announced for a
// few seconds in the interface language.
class ReciterVoices : public PageVoices
{
    Q_OBJECT
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    static constexpr double kNoticeMs = 3000;

    // caption: a caption's text in the interface language, by key.
    ReciterVoices(ReciterLibrary &library, RecitationAudio &audio, const ContentPack &pack, AppClock &clock,
                  std::function<QString(const QString &key)> caption, QObject *parent = nullptr);

    std::optional<Voice> voiceFor(const PageContent &page, const TrackCues &builtIn) override;
    QString voiceName() const override;
    void skipped(int page, int k) override;

    // What the listener is told now, or empty.
    QString notice() const { return m_notice; }

signals:
    void noticeChanged();
    // The listener reached verses the reciter lacks (a download fetches them first).
    void lacked(const QList<VerseKey> &verses);

private:
    ReciterLibrary &m_library;
    RecitationAudio &m_audio;
    const ContentPack &m_pack;
    AppClock &m_clock;
    std::function<QString(const QString &)> m_caption;
    VerseShares m_shares;
    QString m_notice;
    quint64 m_noticeSeq = 0;
};

} // namespace tarvelo
