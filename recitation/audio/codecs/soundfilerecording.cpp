/*
 * Decodes a sound file through libsndfile into 48 kHz mono 16-bit samples. openFile() checks the
 * stream and sets up a converter only when the file's rate differs. read() then pulls through
 * readConverted(), which refills m_mono a block at a time from decodeMono() and passes it on,
 * converted or copied. seek() has to drop what both stages hold, since they run ahead of
 * m_position. An error found while reading stays in m_error and stops further reads until a seek
 * succeeds or a file is opened.
 */
#include "soundfilerecording.h"

#include "recitation/audio/recitationlog.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {
constexpr qint64 kChunkFrames = 4096;
// What a reciter's file may plausibly be: anything else is refused before decoding.
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

qint16 toInt16(float value)
{
    return static_cast<qint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}
// With no handle from a failed sf_open(), libsndfile keeps the reason globally, hence the null
// argument. Ask before another open replaces it.
QString describeOpenError()
{
    switch (sf_error(nullptr)) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return QStringLiteral("not sound in a format that can be read");
    case SF_ERR_MALFORMED_FILE:
        return QStringLiteral("damaged sound data");
    case SF_ERR_UNSUPPORTED_ENCODING:
        return QStringLiteral("sound in an encoding that cannot be decoded");
    default:
        // libsndfile says "not a regular file" for data it cannot place.
        return QStringLiteral("not sound in a format that can be read (%1)").arg(QString::fromUtf8(sf_strerror(nullptr)));
    }
}

} // namespace

SoundFileRecording::SoundFileRecording() = default;

SoundFileRecording::~SoundFileRecording()
{
    close();
}

// Leaves m_error, m_path and the file's rate and channels as they were; safe to repeat, as both
// handles are nulled.
void SoundFileRecording::close()
{
    if (m_file)
        sf_close(m_file);
    m_file = nullptr;
    if (m_converter)
        soxr_delete(m_converter);
    m_converter = nullptr;
    m_length = 0;
    m_position = 0;
    m_fileDone = false;
    m_padded = 0;
    m_mono.clear();
    m_monoStart = 0;
}

bool SoundFileRecording::openFile(const QString &path)
{
    close();
    m_path = path;
    m_id = QFileInfo(path).completeBaseName();
    // Only a regular file: a FIFO would block the open, a device feed without end.
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    SF_INFO info{};
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        m_error = QStringLiteral("%1: %2").arg(path, describeOpenError());
        return false;
    }
    // A positive frame count is needed for m_length, and seek() needs a seekable stream.
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < kMinRate
        || info.samplerate > kMaxRate || info.frames <= 0 || !info.seekable) {
        m_error = QStringLiteral("%1: unusable stream (%2 channels at %3 Hz, %4 frames%5)")
                      .arg(path)
                      .arg(info.channels)
                      .arg(info.samplerate)
                      .arg(info.frames)
                      .arg(info.seekable ? QString() : QStringLiteral(", not seekable"));
        sf_close(file);
        return false;
    }
    if (info.samplerate != kSampleRate) {
        // High quality (20 bits, 91 % of the band) at a tenth of the cost of
        // libsamplerate's fastest sinc: the conversion is most of what a
        // reciter's MP3 costs to play. One thread: it runs in the feed.
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        // One channel, whatever the file has, because decodeMono() folds before the conversion.
        m_converter = soxr_create(info.samplerate, kSampleRate, 1, &error, &io, &quality, &runtime);
        if (!m_converter) {
            m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error ? error : "no converter"));
            sf_close(file);
            return false;
        }
    }
    // The recording owns the handle only from here on, so the failures above close it themselves
    // and isOpen() stays false.
    m_file = file;
    m_rate = info.samplerate;
    m_channels = info.channels;
    // Rounded to the nearest sample: 100 frames at 44100 Hz make 108.84, so 109.
    m_length = qint64(std::llround(double(info.frames) * kSampleRate / m_rate));
    m_error.clear();
    return true;
}

bool SoundFileRecording::seek(qint64 sample)
{
    if (!m_file || sample < 0 || sample > m_length)
        return false;
    // Reading straight on costs nothing and keeps the converter's state. After an error even the
    // same position is sought again, which is how the recording recovers.
    if (sample == m_position && m_error.isEmpty())
        return true;
    // Back to the file's own rate, rounded down: sample 1000 at 44100 Hz is 918.75, so decoding
    // resumes at frame 918.
    const auto frame = static_cast<sf_count_t>(double(sample) * m_rate / kSampleRate);
    if (sf_seek(m_file, frame, SEEK_SET) < 0) {
        m_error = QStringLiteral("%1: seek to sample %2 failed: %3")
                      .arg(m_path)
                      .arg(sample)
                      .arg(QString::fromUtf8(sf_strerror(m_file)));
        return false;
    }
    // The converter still holds sound from the old place, which would otherwise come out first
    // after the seek; clearing also lets it take input again after a flush.
    if (m_converter)
        soxr_clear(m_converter);
    m_mono.clear();
    m_monoStart = 0;
    m_fileDone = false;
    m_position = sample;
    m_error.clear();
    return true;
}

// Overwrites m_mono, so call it only when all of that has been taken. Returns the frames decoded,
// 0 at the end.
qint64 SoundFileRecording::decodeMono(qint64 frames)
{
    m_interleaved.resize(size_t(frames * m_channels));
    const sf_count_t got = sf_readf_float(m_file, m_interleaved.data(), frames);
    // A short count means the end or damage; only the handle's error state tells which.
    if (got < frames) {
        m_fileDone = true;
        if (sf_error(m_file) != SF_ERR_NO_ERROR)
            m_error = QStringLiteral("%1: decoding stopped at %2 s: %3")
                          .arg(m_path)
                          .arg(double(m_position) / kSampleRate, 0, 'f', 2)
                          .arg(QString::fromUtf8(sf_strerror(m_file)));
    }
    m_mono.resize(size_t(std::max<sf_count_t>(got, 0)));
    for (sf_count_t i = 0; i < got; ++i) {
        float sum = 0;
        for (int c = 0; c < m_channels; ++c)
            sum += m_interleaved[size_t(i * m_channels + c)];
        // The mean, not the sum, so that folding adds no clipping: 0.5 and -0.1 give 0.2.
        m_mono[size_t(i)] = sum / float(m_channels);
    }
    m_monoStart = 0;
    return got;
}

qint64 SoundFileRecording::readConverted(float *out, qint64 maxSamples)
{
    qint64 done = 0;
    while (done < maxSamples) {
        const qint64 pending = qint64(m_mono.size()) - m_monoStart;
        // Stops only if damage left nothing decoded. Frames decoded before the damage still go
        // out, and a plain end falls through so that the converter can be flushed.
        if (pending == 0 && !m_fileDone && decodeMono(kChunkFrames) == 0 && !m_error.isEmpty())
            break;
        if (!m_converter) {
            const qint64 take = std::min(maxSamples - done, qint64(m_mono.size()) - m_monoStart);
            if (take == 0)
                break;
            std::copy_n(m_mono.data() + m_monoStart, take, out + done);
            m_monoStart += take;
            done += take;
            continue;
        }
        // Once the file is done, no input flushes what the converter holds.
        const qint64 left = qint64(m_mono.size()) - m_monoStart;
        // Null input tells soxr that no more will come, so it must wait until the last block is
        // used up.
        const bool flushing = m_fileDone && left == 0;
        size_t used = 0, made = 0;
        if (const soxr_error_t error = soxr_process(m_converter, flushing ? nullptr : m_mono.data() + m_monoStart,
                                                    size_t(left), &used, out + done, size_t(maxSamples - done), &made)) {
            m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromUtf8(error));
            break;
        }
        // Input may be used with nothing made while the filter fills, so an empty result ends the
        // loop only when flushing.
        m_monoStart += qint64(used);
        done += qint64(made);
        if (flushing && made == 0)
            break; // drained
    }
    return done;
}

qint64 SoundFileRecording::read(qint16 *out, qint64 maxSamples)
{
    if (!m_file || maxSamples <= 0 || !m_error.isEmpty())
        return 0;
    // Caps the request at the length given by openFile(), so surplus converter output is never
    // handed out.
    const qint64 want = std::min(maxSamples, m_length - m_position);
    m_converted.resize(size_t(std::max<qint64>(want, 0)));
    qint64 got = want > 0 ? readConverted(m_converted.data(), want) : 0;
    // The decoder may give a few samples fewer than the length the file
    // claims; the missing tail is silence, so every length and frame holds.
    if (got < want && m_error.isEmpty() && m_fileDone) {
        // With 960 wanted and 900 decoded, 60 zeros follow and m_padded grows by 60. Damage is not
        // padded: the short count reaches the caller.
        std::fill(m_converted.begin() + got, m_converted.begin() + want, 0.0f);
        m_padded += want - got;
        got = want;
    }
    // Logged once per failure, as the check at the top turns later reads away.
    if (!m_error.isEmpty())
        qCWarning(lcRecitation).noquote() << m_error;
    for (qint64 i = 0; i < got; ++i)
        out[i] = toInt16(m_converted[size_t(i)]);
    m_position += got;
    return got;
}

} // namespace tarvelo
