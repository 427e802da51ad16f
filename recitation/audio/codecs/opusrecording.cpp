#include "opusrecording.h"

#include "recitation/audio/recitationlog.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <opusfile.h>

#include <algorithm>
#include <cstdio>

namespace tarvelo {

namespace {

QString describeOpusError(int error)
{
    switch (error) {
    case OP_EREAD:
        return QStringLiteral("the data could not be read");
    case OP_EFAULT:
        return QStringLiteral("the decoder ran out of memory or met an internal fault");
    case OP_EIMPL:
        return QStringLiteral("the stream uses a feature that is not supported");
    case OP_EINVAL:
        return QStringLiteral("the stream cannot be used as asked (not seekable?)");
    case OP_ENOTFORMAT:
        return QStringLiteral("not an Ogg Opus stream");
    case OP_EBADHEADER:
        return QStringLiteral("damaged Opus header");
    case OP_EVERSION:
        return QStringLiteral("unsupported Opus header version");
    case OP_ENOTAUDIO:
        return QStringLiteral("the stream holds no audio");
    case OP_EBADPACKET:
        return QStringLiteral("damaged audio packet");
    case OP_EBADLINK:
        return QStringLiteral("damaged or missing stream data (truncated?)");
    case OP_ENOSEEK:
        return QStringLiteral("the stream cannot seek");
    case OP_EBADTIMESTAMP:
        return QStringLiteral("damaged timestamps (truncated?)");
    default:
        return QStringLiteral("decoder error %1").arg(error);
    }
}

bool isResourcePath(const QString &path)
{
    return path.startsWith(u':') || path.startsWith(QLatin1String("qrc:"));
}

QString resourceFilePath(const QString &path)
{
    // QFile understands ":/x" but not "qrc:/x".
    return path.startsWith(QLatin1String("qrc:")) ? path.mid(3) : path;
}

// opusfile reads through these when the bytes come from a QIODevice.
int deviceRead(void *stream, unsigned char *ptr, int nbytes)
{
    const qint64 got = static_cast<QIODevice *>(stream)->read(reinterpret_cast<char *>(ptr), nbytes);
    return got < 0 ? -1 : static_cast<int>(got);
}

int deviceSeek(void *stream, opus_int64 offset, int whence)
{
    auto *device = static_cast<QIODevice *>(stream);
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    else if (whence != SEEK_SET)
        return -1;
    return target >= 0 && device->seek(target) ? 0 : -1;
}

opus_int64 deviceTell(void *stream)
{
    return static_cast<QIODevice *>(stream)->pos();
}

} // namespace

OpusRecording::OpusRecording() = default;

OpusRecording::~OpusRecording()
{
    close();
}

void OpusRecording::close()
{
    if (m_file) {
        op_free(m_file);
        m_file = nullptr;
    }
    m_owned.reset();
    m_data.clear();
    m_length = 0;
    m_position = 0;
    m_failed = false;
}

bool OpusRecording::openFile(const QString &path)
{
    close();
    m_id = QFileInfo(path).completeBaseName();
    m_source = path;
    if (isResourcePath(path)) {
        auto file = std::make_unique<QFile>(resourceFilePath(path));
        if (!file->open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("%1: %2").arg(path, file->errorString());
            return false;
        }
        QIODevice *device = file.get();
        m_owned = std::move(file);
        OpusFileCallbacks callbacks{deviceRead, deviceSeek, deviceTell, nullptr};
        int error = 0;
        // The call sets error: it must run before error is read.
        OggOpusFile *opened = op_open_callbacks(device, &callbacks, nullptr, 0, &error);
        return finishOpen(opened, error, path);
    }
    if (!QFileInfo(path).isFile()) {
        m_error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    int error = 0;
    OggOpusFile *opened = op_open_file(QFile::encodeName(path).constData(), &error);
    return finishOpen(opened, error, path);
}

bool OpusRecording::openData(const QByteArray &data)
{
    close();
    m_source.clear();
    m_data = data;
    int error = 0;
    OggOpusFile *file = op_open_memory(reinterpret_cast<const unsigned char *>(m_data.constData()),
                                       static_cast<size_t>(m_data.size()), &error);
    return finishOpen(file, error, m_id.isEmpty() ? QStringLiteral("recording") : m_id);
}

bool OpusRecording::openDevice(QIODevice *device)
{
    close();
    m_source.clear();
    const QString what = m_id.isEmpty() ? QStringLiteral("recording") : m_id;
    if (!device || !device->isOpen() || !device->isReadable()) {
        m_error = QStringLiteral("%1: the device is not open for reading").arg(what);
        return false;
    }
    if (device->isSequential()) {
        m_error = QStringLiteral("%1: the device has no random access").arg(what);
        return false;
    }
    OpusFileCallbacks callbacks{deviceRead, deviceSeek, deviceTell, nullptr};
    int error = 0;
    OggOpusFile *opened = op_open_callbacks(device, &callbacks, nullptr, 0, &error);
    return finishOpen(opened, error, what);
}

bool OpusRecording::finishOpen(OggOpusFile *file, int error, const QString &what)
{
    if (!file) {
        m_error = QStringLiteral("%1: %2").arg(what, describeOpusError(error));
        m_owned.reset();
        m_data.clear();
        return false;
    }
    const ogg_int64_t length = op_pcm_total(file, -1);
    if (length < 0) {
        m_error = QStringLiteral("%1: %2").arg(what, describeOpusError(static_cast<int>(length)));
        op_free(file);
        m_owned.reset();
        m_data.clear();
        return false;
    }
    // Without dither the same sample always decodes to the same value, however
    // it was reached.
    op_set_dither_enabled(file, 0);
    m_file = file;
    m_length = length;
    m_position = 0;
    m_error.clear();
    m_warnedOfGap = false;
    warnIfCutShort();
    return true;
}

QString OpusRecording::name() const
{
    return m_source.isEmpty() ? m_id : m_source;
}

QString OpusRecording::where() const
{
    return QStringLiteral("%1 at %2 s (sample %3 of %4)")
        .arg(name())
        .arg(double(m_position) / kSampleRate, 0, 'f', 2)
        .arg(m_position)
        .arg(m_length);
}

void OpusRecording::warnIfCutShort()
{
    // A file that ends inside an Ogg page was cut short: the stream stops at
    // its last whole page, earlier than it was meant to.
    if (m_source.isEmpty() || isResourcePath(m_source))
        return;
    const qint64 streamBytes = op_raw_total(m_file, -1);
    const qint64 fileBytes = QFileInfo(m_source).size();
    if (streamBytes >= 0 && fileBytes > streamBytes) {
        qCWarning(lcRecitation).noquote()
            << QStringLiteral("%1: the recording is cut short or damaged at its end: it stops at %2 s, "
                              "byte %3 of %4")
                   .arg(m_source)
                   .arg(double(m_length) / kSampleRate, 0, 'f', 2)
                   .arg(streamBytes)
                   .arg(fileBytes);
    }
}

bool OpusRecording::seek(qint64 sample)
{
    if (!m_file || sample < 0 || sample > m_length)
        return false;
    m_failed = false;
    m_error.clear();
    if (sample == m_length) {
        // opusfile refuses a seek to the very end; nothing is left to decode there anyway.
        m_position = sample;
        return true;
    }
    // Where the decoder really is (after a seek to the end, m_position is not).
    const qint64 decoderAt = op_pcm_tell(m_file);
    if (sample == decoderAt) {
        m_position = sample;
        return true;
    }
    // A hop forward is decoded through. Besides being cheap, this keeps opusfile
    // off its own short-hop path, which (in 0.12) first hands out the rest of the
    // packet it was in the middle of. So a seek proper always lands far enough
    // from the decoder's position to take the long way.
    if (sample > decoderAt && sample - decoderAt <= kSettleSamples + kOpusShortHopSamples) {
        m_position = decoderAt;
        return skipDecoding(sample - decoderAt);
    }
    // Landing well before the target and decoding up to it gives the decoder time
    // to settle: the samples then match a straight run from the start, where a
    // bare seek leaves them audibly off for some tens of milliseconds.
    const qint64 landing = std::max<qint64>(0, sample - kSettleSamples);
    const int result = op_pcm_seek(m_file, landing);
    if (result != 0) {
        m_error = QStringLiteral("%1: seek to sample %2 failed: %3")
                      .arg(name())
                      .arg(sample)
                      .arg(describeOpusError(result));
        m_failed = true;
        return false;
    }
    m_position = landing;
    return skipDecoding(sample - landing);
}

bool OpusRecording::skipDecoding(qint64 count)
{
    std::vector<qint16> &sink = m_skipBuffer;
    sink.resize(static_cast<size_t>(std::min<qint64>(count, kSettleSamples)));
    while (count > 0) {
        const qint64 step = std::min<qint64>(count, static_cast<qint64>(sink.size()));
        const qint64 got = read(sink.data(), step);
        if (got < step) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("%1: the data ends before sample %2").arg(name()).arg(m_position + count);
            m_failed = true;
            return false;
        }
        count -= got;
    }
    return true;
}

template <typename Sample, typename Decode>
qint64 OpusRecording::readMono(Sample *out, qint64 maxSamples, std::vector<Sample> &scratch, Decode decode)
{
    if (!m_file || m_failed || maxSamples <= 0)
        return 0;
    // Decoded as stereo, which opusfile mixes down to from any channel layout
    // (a mono stream comes as two equal channels), then folded to mono.
    constexpr qint64 kScratchSamples = 5760;
    scratch.resize(2 * kScratchSamples);
    qint64 done = 0;
    while (done < maxSamples && m_position < m_length) {
        const int want = static_cast<int>(std::min(maxSamples - done, kScratchSamples));
        const int got = decode(m_file, scratch.data(), 2 * want);
        if (got == OP_HOLE) {
            // A gap in the data: decoding resumes after it; said once.
            if (!m_warnedOfGap)
                qCWarning(lcRecitation).noquote() << QStringLiteral("%1: the recording is damaged here; the gap is skipped")
                                                         .arg(where());
            m_warnedOfGap = true;
            continue;
        }
        if (got <= 0) {
            m_error = QStringLiteral("%1: decoding stopped: %2")
                          .arg(where(), got == 0 ? QStringLiteral("the data ends early") : describeOpusError(got));
            m_failed = true;
            qCWarning(lcRecitation).noquote() << m_error;
            break;
        }
        for (int i = 0; i < got; ++i)
            out[done + i] = static_cast<Sample>((scratch[2 * i] + scratch[2 * i + 1]) / 2);
        done += got;
        m_position += got;
    }
    return done;
}

qint64 OpusRecording::read(qint16 *out, qint64 maxSamples)
{
    return readMono(out, maxSamples, m_scratchInt, [](OggOpusFile *f, qint16 *pcm, int size) {
        return op_read_stereo(f, pcm, size);
    });
}

qint64 OpusRecording::read(float *out, qint64 maxSamples)
{
    return readMono(out, maxSamples, m_scratchFloat, [](OggOpusFile *f, float *pcm, int size) {
        return op_read_float_stereo(f, pcm, size);
    });
}

} // namespace tarvelo
