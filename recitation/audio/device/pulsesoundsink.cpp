#include "pulsesoundsink.h"

#include "recitation/audio/pcmsource.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace tarvelo {

namespace {

constexpr qint64 kBytesPerSample = 2;
constexpr const char *kClientName = "Tarvelo";

uint32_t bytesFor(int ms)
{
    return uint32_t(SoundSink::kSampleRate * kBytesPerSample * ms / 1000);
}

QString errorText(pa_context *context)
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
}

// Asks the server which device it plays to, on a main loop of its own that
// runs only here, so nothing of the app runs while the answer is awaited.
class ServerProbe
{
public:
    ServerProbe()
        : m_loop(pa_mainloop_new())
        , m_context(pa_context_new(pa_mainloop_get_api(m_loop), kClientName))
    {
    }
    ~ServerProbe()
    {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }

    // The default device's description, or an empty string and why not.
    QString defaultDevice(QString &why)
    {
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
            || !runUntil([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; })) {
            why = QStringLiteral("no sound server (%1)").arg(errorText(m_context));
            return {};
        }
        QByteArray sink;
        bool answered = false;
        Answer<QByteArray> server{&sink, &answered};
        pa_operation_unref(pa_context_get_server_info(
            m_context,
            [](pa_context *, const pa_server_info *info, void *data) {
                auto *answer = static_cast<Answer<QByteArray> *>(data);
                if (info && info->default_sink_name)
                    *answer->value = info->default_sink_name;
                *answer->done = true;
            },
            &server));
        if (!runUntil([&answered] { return answered; }) || sink.isEmpty()) {
            why = QStringLiteral("no sound device");
            return {};
        }
        QString description;
        answered = false;
        Answer<QString> device{&description, &answered};
        pa_operation_unref(pa_context_get_sink_info_by_name(
            m_context, sink.constData(),
            [](pa_context *, const pa_sink_info *info, int eol, void *data) {
                auto *answer = static_cast<Answer<QString> *>(data);
                if (info && info->description)
                    *answer->value = QString::fromUtf8(info->description);
                if (eol)
                    *answer->done = true;
            },
            &device));
        if (!runUntil([&answered] { return answered; }) || description.isEmpty())
            why = QStringLiteral("no sound device");
        return description;
    }

private:
    template<typename T>
    struct Answer
    {
        T *value;
        bool *done;
    };

    // Runs the probe's loop until done() holds, the connection fails or two
    // seconds have gone.
    template<typename Done>
    bool runUntil(Done done)
    {
        const QDeadlineTimer deadline(2000);
        while (!done()) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED || deadline.hasExpired())
                return false;
            if (pa_mainloop_prepare(m_loop, int(std::min<qint64>(deadline.remainingTime(), 100)) * 1000) < 0
                || pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    pa_mainloop *m_loop;
    pa_context *m_context;
};

// libpulse's callbacks run on the default GLib main context, which only Qt's
// GLib event dispatcher on the main thread runs.
bool onGlibMainLoop()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()
        && dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

} // namespace

std::unique_ptr<PulseSoundSink> PulseSoundSink::open(QString &found)
{
    if (!onGlibMainLoop()) {
        found = QStringLiteral("the event loop is not GLib's");
        return nullptr;
    }
    QString why;
    const QString device = ServerProbe().defaultDevice(why);
    if (device.isEmpty()) {
        found = why;
        return nullptr;
    }
    found = device;
    return std::unique_ptr<PulseSoundSink>(new PulseSoundSink);
}

PulseSoundSink::PulseSoundSink()
    : m_loop(pa_glib_mainloop_new(nullptr))
{
    m_endTimer.setSingleShot(true);
    m_endTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_endTimer, &QTimer::timeout, this, &PulseSoundSink::checkEnd);
    connectContext();
}

PulseSoundSink::~PulseSoundSink()
{
    stop();
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_glib_mainloop_free(m_loop);
}

void PulseSoundSink::connectContext()
{
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_unref(m_context);
    }
    m_context = pa_context_new(pa_glib_mainloop_get_api(m_loop), kClientName);
    pa_context_set_state_callback(
        m_context, [](pa_context *, void *sink) { static_cast<PulseSoundSink *>(sink)->onContextState(); }, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && m_source)
        fail(QStringLiteral("the sound server did not answer (%1)").arg(errorText(m_context)));
}

void PulseSoundSink::onContextState()
{
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY:
        if (m_source && !m_stream)
            openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        if (m_source) {
            fail(QStringLiteral("the sound server went away (%1)").arg(errorText(m_context)));
        }
        break;
    default:
        break;
    }
}

void PulseSoundSink::start(PcmSource *source)
{
    stop();
    m_source = source;
    m_sourceDone = false;
    m_given = 0;
    m_heard = 0;
    m_playingSince = 0;
    const pa_context_state_t state = pa_context_get_state(m_context);
    // A server that went away may be back: a new connection is tried.
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
        connectContext();
    else if (state == PA_CONTEXT_READY)
        openStream();
    // Otherwise the stream opens once the connection is ready.
}

void PulseSoundSink::openStream()
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, uint32_t(kSampleRate), 1};
    m_stream = pa_stream_new(m_context, "Recitation", &spec, nullptr);
    if (!m_stream) {
        fail(QStringLiteral("the sound server refused a stream (%1)").arg(errorText(m_context)));
        return;
    }
    pa_stream_set_state_callback(
        m_stream, [](pa_stream *, void *sink) { static_cast<PulseSoundSink *>(sink)->onStreamState(); }, this);
    pa_stream_set_write_callback(
        m_stream,
        [](pa_stream *, size_t bytes, void *sink) { static_cast<PulseSoundSink *>(sink)->onWriteRequest(bytes); },
        this);
    // The device's own start, and its running dry, are when the played
    // position stops or starts running on: the server is asked where it is.
    const auto askTiming = [](pa_stream *stream, void *sink) {
        static_cast<PulseSoundSink *>(sink)->m_playingSince = pa_rtclock_now();
        if (pa_operation *update = pa_stream_update_timing_info(stream, nullptr, nullptr))
            pa_operation_unref(update);
    };
    pa_stream_set_started_callback(m_stream, askTiming, this);
    pa_stream_set_underflow_callback(m_stream, askTiming, this);
    // The device starts once the whole buffer is there (or the source ended:
    // see onWriteRequest). The server keeps the device's own latency to about
    // half the buffer, and the played position counts it out.
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = bytesFor(kBufferMs);
    attr.prebuf = uint32_t(-1);
    attr.minreq = bytesFor(kRequestMs);
    attr.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0)
        fail(QStringLiteral("the sound device did not start (%1)").arg(errorText(m_context)));
}

void PulseSoundSink::onStreamState()
{
    const pa_stream_state_t state = pa_stream_get_state(m_stream);
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
        return;
    if (!m_source) {
        closeStream();
        return;
    }
    fail(QStringLiteral("the sound device stopped (%1)").arg(errorText(m_context)));
}

void PulseSoundSink::onWriteRequest(size_t bytes)
{
    if (!m_source)
        return;
    // The samples are decoded straight into the server's shared memory. After
    // the end the stream is fed silence: the device starts on a full buffer
    // only, and its played position runs on only while it plays, so the last
    // samples are both sent and counted as heard.
    while (bytes >= kBytesPerSample) {
        void *data = nullptr;
        size_t room = bytes;
        if (pa_stream_begin_write(m_stream, &data, &room) < 0 || !data || room < kBytesPerSample)
            break;
        const qint64 wanted = qint64(room) / kBytesPerSample;
        auto *samples = static_cast<qint16 *>(data);
        qint64 got = 0;
        if (!m_sourceDone) {
            got = m_source->read(samples, wanted);
            m_given += got;
            m_sourceDone = got < wanted;
        }
        std::fill(samples + got, samples + wanted, qint16(0));
        pa_stream_write(m_stream, data, size_t(wanted * kBytesPerSample), nullptr, 0, PA_SEEK_RELATIVE);
        bytes -= size_t(wanted * kBytesPerSample);
    }
    if (m_sourceDone && !m_endTimer.isActive())
        checkEnd();
}

void PulseSoundSink::checkEnd()
{
    if (!m_source || !m_sourceDone)
        return;
    const qint64 left = m_given - playedSamples();
    if (left <= 0) {
        stop();
        if (onFinished)
            onFinished();
        return;
    }
    // The end is told when the last sample is heard.
    m_endTimer.start(int(std::clamp<qint64>(left * 1000 / kSampleRate + 1, 1, 1000)));
}

void PulseSoundSink::stop()
{
    m_endTimer.stop();
    m_source = nullptr;
    closeStream();
}

void PulseSoundSink::closeStream()
{
    if (!m_stream)
        return;
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    // Ends the stream: what it still holds is dropped, not played out.
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

qint64 PulseSoundSink::playedSamples() const
{
    if (!m_source || !m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
    if (!timing)
        return m_heard;
    // What the device had read at the server's last report (which took the
    // transport's time to come), less what it still held then; run on by the
    // clock since, but only while it plays and only from a report made after
    // it started: a device that has not begun (an idle sound server can take a
    // second or more) reports itself playing before it reads anything.
    const qint64 read = timing->read_index / kBytesPerSample;
    const qint64 held = qint64(timing->sink_usec) * kSampleRate / 1000000;
    qint64 heard = read - held;
    const pa_usec_t age = pa_timeval_age(&timing->timestamp);
    if (timing->playing && m_playingSince && pa_rtclock_now() - age >= m_playingSince)
        heard += qint64(age + timing->transport_usec) * kSampleRate / 1000000;
    // Never backwards: a report may come in a little behind the clock.
    m_heard = std::clamp<qint64>(heard, m_heard, m_given);
    return m_heard;
}

qint64 PulseSoundSink::bufferSamples() const
{
    if (!m_source || !m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY)
        return 0;
    const pa_buffer_attr *attr = pa_stream_get_buffer_attr(m_stream);
    return attr ? qint64(attr->tlength) / kBytesPerSample : 0;
}

void PulseSoundSink::fail(const QString &reason)
{
    // The run is over: the source is let go, as after stop().
    stop();
    if (onFailed)
        onFailed(reason);
}

} // namespace tarvelo
