#pragma once

#include "recitation/audio/recording.h"

#include <QString>

#include <vector>

struct sf_private_tag;
struct soxr;

namespace tarvelo {

// A recording in any format libsndfile reads (MP3, Ogg Opus, Ogg Vorbis,
// FLAC, WAV), decoded on demand as mono at 48 kHz: more channels are folded
// to one, other sample rates converted with libsoxr. Its length is the
// file's own length at 48 kHz, and a read never runs past it.
class SoundFileRecording : public Recording
{
public:
    SoundFileRecording();
    ~SoundFileRecording() override;
    SoundFileRecording(const SoundFileRecording &) = delete;
    SoundFileRecording &operator=(const SoundFileRecording &) = delete;

    // The id becomes the file's base name ("067001" for ".../067001.mp3").
    bool openFile(const QString &path);
    void close();

    bool isOpen() const override { return m_file != nullptr; }
    QString errorString() const override { return m_error; }
    QString id() const override { return m_id; }
    QString fileAt(qint64) const override { return m_path; }
    qint64 lengthSamples() const override { return m_length; }
    qint64 position() const override { return m_position; }
    bool seek(qint64 sample) override;
    qint64 read(qint16 *out, qint64 maxSamples) override;

    // The file's own rate and channels, as it was opened.
    int fileRate() const { return m_rate; }
    int fileChannels() const { return m_channels; }
    qint64 paddedSamples() const override { return m_padded; }

private:
    // Decodes and folds up to frames frames of the file into m_mono; false at
    // its end or on damage.
    qint64 decodeMono(qint64 frames);
    qint64 readConverted(float *out, qint64 maxSamples);

    sf_private_tag *m_file = nullptr;
    soxr *m_converter = nullptr;
    QString m_path;
    QString m_id;
    QString m_error;
    int m_rate = 0;
    int m_channels = 0;
    qint64 m_length = 0;
    qint64 m_position = 0;
    bool m_fileDone = false;
    qint64 m_padded = 0;
    std::vector<float> m_interleaved;
    std::vector<float> m_mono;      // decoded, not yet converted
    qint64 m_monoStart = 0;         // the first of m_mono not yet taken
    std::vector<float> m_converted;
};

} // namespace tarvelo
