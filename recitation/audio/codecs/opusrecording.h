#pragma once

#include "recitation/audio/recording.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
struct OggOpusFile;

namespace tarvelo {

// An Ogg Opus recording, decoded on demand as mono at 48 kHz. Every sample is
// reachable: a seek lands on exactly the sample asked for, so a recitation can
// start at any frame of its track.
//
// A failure (missing file, truncated or damaged data, not Opus at all) leaves the
// recording closed or stops its decoding, and errorString() says why; nothing throws.
class OpusRecording : public Recording
{
public:
    OpusRecording();
    ~OpusRecording() override;
    OpusRecording(const OpusRecording &) = delete;
    OpusRecording &operator=(const OpusRecording &) = delete;

    // A path on disk, or a Qt resource path (":/..." or "qrc:/...").
    // The id becomes the file's base name ("kahf-27" for ".../kahf-27.opus").
    bool openFile(const QString &path);
    // Encoded data in memory; the recording keeps a (shared) copy of it.
    bool openData(const QByteArray &data);
    // A random-access device that stays open and outlives the recording.
    bool openDevice(QIODevice *device);
    void close();

    bool isOpen() const override { return m_file != nullptr; }
    // Why the last open failed, or why decoding stopped early; empty otherwise.
    QString errorString() const override { return m_error; }
    // The name event logs give the recording.
    QString id() const override { return m_id; }
    QString fileAt(qint64) const override { return m_source; }
    void setId(const QString &id) { m_id = id; }

    qint64 lengthSamples() const override { return m_length; }
    // The sample the next read() starts with.
    qint64 position() const override { return m_position; }
    // Moves to sample 0 ... lengthSamples(); false (and nothing moves) outside that
    // range. What is read after a seek is what a straight run from the start would
    // have given at that sample.
    bool seek(qint64 sample) override;

    // Decodes up to maxSamples from position() on; a stereo or multichannel stream
    // is folded to mono. Fewer than maxSamples only at the end of the recording or
    // when its data is damaged (then errorString() tells).
    qint64 read(qint16 *out, qint64 maxSamples) override;
    qint64 read(float *out, qint64 maxSamples);

private:
    // How far ahead of a seek target decoding starts (and how far forward a seek
    // simply decodes through): enough for the decoder to settle completely.
    static constexpr qint64 kSettleSamples = kSampleRate / 2;
    // A seek less than this far ahead takes opusfile's short-hop path (90 ms).
    static constexpr qint64 kOpusShortHopSamples = 90 * kSampleRate / 1000;

    bool finishOpen(OggOpusFile *file, int error, const QString &what);
    // The file (or the id) alone, and with the position, for messages.
    QString name() const;
    QString where() const;
    void warnIfCutShort();
    bool skipDecoding(qint64 count);
    template <typename Sample, typename Decode>
    qint64 readMono(Sample *out, qint64 maxSamples, std::vector<Sample> &scratch, Decode decode);

    OggOpusFile *m_file = nullptr;
    QByteArray m_data;                   // backs an in-memory stream
    std::unique_ptr<QIODevice> m_owned;  // backs a Qt resource
    QString m_id;
    QString m_source; // the path opened, empty for data and devices
    QString m_error;
    qint64 m_length = 0;
    qint64 m_position = 0;
    bool m_failed = false;
    bool m_warnedOfGap = false;
    std::vector<qint16> m_scratchInt;
    std::vector<float> m_scratchFloat;
    std::vector<qint16> m_skipBuffer;
};

} // namespace tarvelo
