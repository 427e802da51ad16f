#include "splicerecording.h"

#include "recitationlog.h"

#include <algorithm>
#include <utility>

namespace tarvelo {

SpliceRecording::SpliceRecording(QString id, QList<Stretch> stretches, Opener open)
    : m_id(std::move(id))
    , m_open(std::move(open))
{
    for (Stretch &stretch : stretches) {
        if (stretch.length <= 0)
            continue;
        m_starts.append(m_length);
        m_length += stretch.length;
        m_stretches.append(std::move(stretch));
    }
}

SpliceRecording::~SpliceRecording() = default;

int SpliceRecording::stretchAt(qint64 sample) const
{
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), sample);
    return int(after - m_starts.cbegin()) - 1;
}

QString SpliceRecording::fileAt(qint64 sample) const
{
    const int stretch = stretchAt(std::min(sample, m_length - 1));
    return stretch >= 0 ? m_stretches.at(stretch).path : QString();
}

bool SpliceRecording::seek(qint64 sample)
{
    if (sample < 0 || sample > m_length)
        return false;
    m_position = sample;
    return true;
}

SpliceRecording::Open SpliceRecording::openStretch(int stretch)
{
    Open open;
    open.stretch = stretch;
    const Stretch &what = m_stretches.at(stretch);
    if (what.path.isEmpty())
        return open;
    std::unique_ptr<Recording> recording = m_open(what.path);
    if (!recording || !recording->isOpen() || !recording->seek(what.from)) {
        m_error = recording ? recording->errorString() : QStringLiteral("%1: cannot be opened").arg(what.path);
        qCWarning(lcRecitation).noquote() << m_error << "(heard as silence)";
        return open;
    }
    open.recording = std::move(recording);
    return open;
}

SpliceRecording::Open &SpliceRecording::ready(int stretch, qint64 offset)
{
    if (m_next.stretch == stretch)
        m_current = std::exchange(m_next, Open{});
    if (m_current.stretch != stretch)
        m_current = openStretch(stretch);
    if (m_current.at != offset) {
        m_current.ahead.clear();
        m_current.at = offset;
        if (m_current.recording && !m_current.recording->seek(m_stretches.at(stretch).from + offset))
            m_current.recording.reset();
    }
    return m_current;
}

void SpliceRecording::take(Open &open, qint16 *out, qint64 n)
{
    qint64 done = 0;
    if (open.at < qint64(open.ahead.size())) {
        done = std::min(n, qint64(open.ahead.size()) - open.at);
        std::copy_n(open.ahead.data() + open.at, done, out);
    }
    if (done < n && open.recording) {
        const qint64 got = open.recording->read(out + done, n - done);
        if (got < n - done) {
            m_error = open.recording->errorString();
            open.recording.reset(); // the rest of a damaged file is silence
        }
        done += got;
    }
    std::fill(out + done, out + n, qint16(0));
    open.at += n;
}

qint64 SpliceRecording::read(qint16 *out, qint64 maxSamples)
{
    qint64 done = 0;
    while (done < maxSamples && m_position < m_length) {
        const int stretch = stretchAt(m_position);
        const qint64 offset = m_position - m_starts.at(stretch);
        const qint64 left = m_stretches.at(stretch).length - offset;
        const qint64 n = std::min(maxSamples - done, left);
        take(ready(stretch, offset), out + done, n);
        done += n;
        m_position += n;
        // The next file is opened and its first samples decoded before the
        // hand-over, so the hand-over itself costs nothing.
        if (left - n <= kAheadSamples && stretch + 1 < m_stretches.size() && m_next.stretch != stretch + 1) {
            m_next = openStretch(stretch + 1);
            if (m_next.recording) {
                m_next.ahead.resize(size_t(std::min(kDecodedAhead, m_stretches.at(stretch + 1).length)));
                m_next.ahead.resize(size_t(m_next.recording->read(m_next.ahead.data(), qint64(m_next.ahead.size()))));
            }
        }
    }
    return done;
}

} // namespace tarvelo
