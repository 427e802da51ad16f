#pragma once

#include "recording.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tarvelo {

// One recording made of stretches of others laid end to end: a page of a
// reciter, from per-verse files or from spans of a chapter's file. A read
// runs straight from one stretch into the next, so nothing falls between
// them, and the next stretch's file is opened and decoded ahead while the
// current one still plays. A stretch without a file is silence.
class SpliceRecording : public Recording
{
public:
    struct Stretch
    {
        QString path;       // empty: silence
        qint64 from = 0;    // the first sample taken of the file
        qint64 length = 0;  // samples
    };
    using Opener = std::function<std::unique_ptr<Recording>(const QString &path)>;

    SpliceRecording(QString id, QList<Stretch> stretches, Opener open);
    ~SpliceRecording() override;

    bool isOpen() const override { return true; }
    QString errorString() const override { return m_error; }
    QString id() const override { return m_id; }
    QString fileAt(qint64 sample) const override;
    qint64 lengthSamples() const override { return m_length; }
    qint64 position() const override { return m_position; }
    bool seek(qint64 sample) override;
    qint64 read(qint16 *out, qint64 maxSamples) override;

    // How far ahead of a stretch's end the next one is opened, and how much
    // of it is decoded then.
    static constexpr qint64 kAheadSamples = kSampleRate / 2;
    static constexpr qint64 kDecodedAhead = kSampleRate / 10;

private:
    // A stretch's file, opened at the stretch's start, with what was decoded ahead.
    struct Open
    {
        int stretch = -1;
        std::unique_ptr<Recording> recording; // none: silence
        std::vector<qint16> ahead;
        qint64 at = 0; // the stretch's next sample to give
    };

    int stretchAt(qint64 sample) const;
    Open openStretch(int stretch);
    // The open stretch, placed at offset into it.
    Open &ready(int stretch, qint64 offset);
    // Gives n samples of the open stretch; silence where its file fails.
    void take(Open &open, qint16 *out, qint64 n);

    QString m_id;
    QList<Stretch> m_stretches;
    QList<qint64> m_starts; // where each stretch begins in the splice
    Opener m_open;
    qint64 m_length = 0;
    qint64 m_position = 0;
    QString m_error;
    Open m_current;
    Open m_next;
};

} // namespace tarvelo
