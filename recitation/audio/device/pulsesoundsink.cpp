#include "pulsesoundsink.h"

#include "recitation/audio/pcmsource.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace tarvelo {

namespace {
// The buffer is topped up in whole chunks, a quarter of it at a time: at
// every feed at least three quarters of it are still queued, so a feed that
// comes late still finds audio playing, and the process wakes some forty
// times a second rather than at every few milliseconds.
constexpr int kChunkMs = PulseSoundSink::kBufferMs / 4;
constexpr qint64 kChunkSamples = SoundSink::kSampleRate * kChunkMs / 1000;
constexpr qint64 kBytesPerSample = 2;

// Wakes the app's thread where it waits on the main loop for a change.
void wake(void *loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
}

// The main loop's lock for one scope.
class Locked
{
public:
    explicit Locked(pa_threaded_mainloop *loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

QString errorOf(pa_context *context)
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
}

// The server's default output, by name.
QString defaultOutput(pa_threaded_mainloop *loop, pa_context *context)
{
    struct Asked
    {
        pa_threaded_mainloop *loop;
        QString name;
    } asked{loop, {}};
    pa_operation *operation = pa_context_get_server_info(
        context,
        [](pa_context *, const pa_server_info *info, void *data) {
            auto *asked = static_cast<Asked *>(data);
            if (info && info->default_sink_name)
                asked->name = QString::fromUtf8(info->default_sink_name);
            wake(asked->loop);
        },
        &asked);
    while (operation && pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(loop);
    if (operation)
        pa_operation_unref(operation);
    return asked.name;
}

} // namespace

std::unique_ptr<PulseSoundSink> PulseSoundSink::open(QString &found)
{
    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    pa_context *context = loop ? pa_context_new(pa_threaded_mainloop_get_api(loop), "Tarvelo") : nullptr;
    if (!context) {
        if (loop)
            pa_threaded_mainloop_free(loop);
        found = QStringLiteral("no sound server connection could be made");
        return nullptr;
    }
    pa_context_set_state_callback(context, [](pa_context *, void *loop) { wake(loop); }, loop);
    bool ready = false;
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0
        && pa_threaded_mainloop_start(loop) == 0) {
        Locked locked(loop);
        pa_context_state_t state;
        while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
            pa_threaded_mainloop_wait(loop);
        ready = state == PA_CONTEXT_READY;
        if (ready) {
            const QString output = defaultOutput(loop, context);
            found = output.isEmpty() ? QStringLiteral("the sound server's default output") : output;
        } else {
            found = QStringLiteral("no sound server (%1)").arg(errorOf(context));
        }
    } else {
        found = QStringLiteral("no sound server (%1)").arg(errorOf(context));
    }
    if (!ready) {
        pa_threaded_mainloop_stop(loop);
        pa_context_disconnect(context);
        pa_context_unref(context);
        pa_threaded_mainloop_free(loop);
        return nullptr;
    }
    return std::unique_ptr<PulseSoundSink>(new PulseSoundSink(loop, context));
}

PulseSoundSink::PulseSoundSink(pa_threaded_mainloop *loop, pa_context *context)
    : m_loop(loop)
    , m_context(context)
{
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    m_feedTimer.setInterval(kChunkMs);
    connect(&m_feedTimer, &QTimer::timeout, this, &PulseSoundSink::feed);
}

PulseSoundSink::~PulseSoundSink()
{
    stop();
    {
        Locked locked(m_loop);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseSoundSink::start(PcmSource *source)
{
    stop();
    QString why;
    {
        Locked locked(m_loop);
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            why = QStringLiteral("the sound server went away");
        } else {
            const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(kSampleRate), 1};
            m_stream = pa_stream_new(m_context, "Recitation", &spec, nullptr);
            pa_stream_set_state_callback(m_stream, [](pa_stream *, void *loop) { wake(loop); }, m_loop);
            pa_buffer_attr attr;
            attr.maxlength = uint32_t(-1);
            attr.tlength = uint32_t(kSampleRate * kBytesPerSample * kBufferMs / 1000);
            attr.prebuf = uint32_t(-1);
            attr.minreq = uint32_t(-1);
            attr.fragsize = uint32_t(-1);
            // The position is the server's, interpolated between its reports.
            // Not held monotonic here: held so, it stands still after a
            // report that is behind and then jumps by more than a frame; the
            // engine keeps its own count from going back.
            const auto flags =
                pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY
                                  | PA_STREAM_NOT_MONOTONIC);
            pa_stream_state_t state = PA_STREAM_FAILED;
            if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) == 0) {
                while ((state = pa_stream_get_state(m_stream)) != PA_STREAM_READY && PA_STREAM_IS_GOOD(state))
                    pa_threaded_mainloop_wait(m_loop);
            }
            if (state != PA_STREAM_READY) {
                why = errorOf(m_context);
                pa_stream_set_state_callback(m_stream, nullptr, nullptr);
                pa_stream_unref(m_stream);
                m_stream = nullptr;
            }
        }
    }
    if (!why.isEmpty()) {
        fail(QStringLiteral("the sound device did not start (%1)").arg(why));
        return;
    }
    m_source = source;
    m_sourceDone = false;
    m_given = 0;
    m_feedTimer.start(kChunkMs);
    feed();
}

void PulseSoundSink::stop()
{
    m_feedTimer.stop();
    m_source = nullptr;
    if (!m_stream)
        return;
    // Ends the stream: what is still queued is dropped, not played out.
    Locked locked(m_loop);
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

qint64 PulseSoundSink::playedSamples() const
{
    if (!m_source || !m_stream)
        return 0;
    // The server's time of the sample sounding now, interpolated between its
    // reports; none before the first report.
    pa_usec_t heardUs = 0;
    {
        Locked locked(m_loop);
        if (pa_stream_get_time(m_stream, &heardUs) != 0)
            return 0;
    }
    return std::clamp<qint64>(qint64(heardUs) * kSampleRate / 1000000, 0, m_given);
}

qint64 PulseSoundSink::bufferSamples() const
{
    if (!m_source || !m_stream)
        return 0;
    Locked locked(m_loop);
    const pa_buffer_attr *attr = pa_stream_get_buffer_attr(m_stream);
    return attr ? attr->tlength / kBytesPerSample : 0;
}

void PulseSoundSink::feed()
{
    if (!m_source || !m_stream)
        return;
    size_t writable = 0;
    bool playing = false;
    {
        Locked locked(m_loop);
        playing = pa_stream_get_state(m_stream) == PA_STREAM_READY;
        if (playing)
            writable = pa_stream_writable_size(m_stream);
    }
    if (!playing || writable == size_t(-1)) {
        stop();
        fail(QStringLiteral("the sound device stopped (the sound server went away)"));
        return;
    }
    if (m_sourceDone) {
        const qint64 left = m_given - playedSamples();
        if (left <= 0) {
            stop();
            if (onFinished)
                onFinished();
            return;
        }
        // The end is told when the last sample is heard, not a chunk later.
        m_feedTimer.start(int(std::clamp<qint64>(left * 1000 / kSampleRate + 1, 1, kChunkMs)));
    }
    // The first feed fills the whole buffer: the server starts to play only on
    // a full one. Later feeds give whole chunks.
    qint64 room = qint64(writable) / kBytesPerSample;
    if (m_given > 0 || m_sourceDone)
        room = room / kChunkSamples * kChunkSamples;
    if (room <= 0)
        return;
    m_chunk.assign(static_cast<size_t>(room), 0);
    if (!m_sourceDone) {
        const qint64 got = m_source->read(m_chunk.data(), room);
        m_given += got;
        m_sourceDone = got < room;
    }
    // After the end the stream is kept fed with silence, so that the last
    // samples get out.
    Locked locked(m_loop);
    pa_stream_write(m_stream, m_chunk.data(), size_t(room * kBytesPerSample), nullptr, 0, PA_SEEK_RELATIVE);
}

void PulseSoundSink::fail(const QString &reason)
{
    if (onFailed)
        onFailed(reason);
}

} // namespace tarvelo
