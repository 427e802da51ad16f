// The audio engine: how fast a page's recording decodes against its length, what
// a seek costs, what a loop jump leaves between the old sound and the new (silence
// and overshoot), on the null output and through the sound device, and the memory
// a recording takes while it plays, and how steadily frame ticks follow the
// sound of the device.
#include "core/clock.h"
#include "fakeaudiooutput.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/nullaudiooutput.h"
#include "recitation/audio/codecs/opusrecording.h"
#include "recitation/audio/deviceaudiooutput.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tarvelo;

namespace {

const QString kPageRecording = QStringLiteral(TARVELO_CONTENT_AUDIO "/absa-1.opus");
const QString kToneRecording = QStringLiteral(TARVELO_AUDIO_FIXTURES "/tones.opus");
constexpr int kFrameRate = 24;
constexpr double kSamplesPerMs = 48.0;

// The sound device through the build tree's audio device plugin, or another
// build's, from the folder given in TARVELO_BENCH_PLUGIN_DIR (to compare two).
std::unique_ptr<DeviceAudioOutput> openDevice(benchmark::State &state)
{
    QString found;
    const QString other = qEnvironmentVariable("TARVELO_BENCH_PLUGIN_DIR");
    auto output = DeviceAudioOutput::openDefault({other.isEmpty() ? QStringLiteral(TARVELO_AUDIO_PLUGIN_DIR) : other}, found);
    if (!output)
        state.SkipWithError(qPrintable(found + QStringLiteral(": start a sound server with tools/sound-server.sh "
                                                             "start DIR and set PULSE_SERVER")));
    return output;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

// Runs the event loop (the sound device's feeding, the app clock) for a while.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Spread
{
    double mean = 0;
    double max = 0;
};

Spread spreadOf(const std::vector<double> &values)
{
    Spread s;
    for (double v : values) {
        s.mean += v / values.size();
        s.max = std::max(s.max, v);
    }
    return s;
}

// Decoding a page's recording from start to end, against how long it plays.
void BM_DecodePageRecording(benchmark::State &state)
{
    const QByteArray data = readAll(kPageRecording);
    OpusRecording recording;
    if (!recording.openData(data)) {
        state.SkipWithError(qPrintable(recording.errorString()));
        return;
    }
    std::vector<qint16> buffer(960);
    for (auto _ : state) {
        recording.seek(0);
        qint64 total = 0;
        while (const qint64 got = recording.read(buffer.data(), qint64(buffer.size())))
            total += got;
        benchmark::DoNotOptimize(total);
    }
    const double audioSeconds = recording.lengthSamples() / 48000.0;
    state.counters["audio_s"] = audioSeconds;
    state.counters["audio_s_per_s"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodePageRecording)->Unit(benchmark::kMillisecond);

// What a tap or a loop jump costs before the first sample: a seek to a verse's
// first frame and the decoding of that frame.
void BM_SeekToFrameAndDecodeIt(benchmark::State &state)
{
    const QByteArray data = readAll(kPageRecording);
    OpusRecording recording;
    if (!recording.openData(data)) {
        state.SkipWithError(qPrintable(recording.errorString()));
        return;
    }
    const int frames = int(recording.lengthSamples() / AudioEngine::kSamplesPerFrame);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> frame(1, frames - 1);
    std::vector<qint16> buffer(AudioEngine::kSamplesPerFrame);
    for (auto _ : state) {
        recording.seek(AudioEngine::frameStartSample(frame(random)));
        benchmark::DoNotOptimize(recording.read(buffer.data(), AudioEngine::kSamplesPerFrame));
    }
}
BENCHMARK(BM_SeekToFrameAndDecodeIt)->Unit(benchmark::kMicrosecond);

// A verse loop on the null output, with the app clock moving as its real-time
// pump does (every 4 ms): every sixth frame a cue jumps back to the verse start.
// Overshoot: how far past the cue the sound had got when the jump ran. Gap: the
// samples of silence between the old sound and the new one.
void BM_LoopJumpOnNullOutput(benchmark::State &state)
{
    std::vector<double> overshoot;
    double gapPerJump = 0;
    for (auto _ : state) {
        AppClock clock(AppClock::Mode::Virtual, kFrameRate);
        AudioEngine engine(clock, std::make_unique<NullAudioOutput>(clock));
        auto recording = std::make_shared<OpusRecording>();
        if (!recording->openFile(kPageRecording)) {
            state.SkipWithError(qPrintable(recording->errorString()));
            return;
        }
        const qint64 verseStart = AudioEngine::frameStartSample(100);
        qint64 frame = 100;
        qint64 heard = 0; // by all runs together
        QObject::connect(&clock, &AppClock::frameTick, [&] {
            if (++frame < 106)
                return;
            overshoot.push_back(double(engine.positionSamples() - AudioEngine::frameStartSample(frame)));
            heard += engine.positionSamples() - verseStart;
            engine.play(recording, verseStart);
            frame = 100;
        });
        engine.play(recording, verseStart);
        while (clock.nowMs() < 60000)
            clock.advance(4.0);
        heard += engine.positionSamples() - verseStart;
        // Whatever the clock's time holds beyond what was heard is silence.
        gapPerJump = (clock.nowMs() * kSamplesPerMs - double(heard)) / double(overshoot.size());
    }
    const Spread over = spreadOf(overshoot);
    state.counters["jumps"] = double(overshoot.size());
    state.counters["overshoot_mean_ms"] = over.mean / kSamplesPerMs;
    state.counters["overshoot_max_ms"] = over.max / kSamplesPerMs;
    state.counters["gap_samples_per_jump"] = gapPerJump;
}
BENCHMARK(BM_LoopJumpOnNullOutput)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same loop through the sound device (the test null sink of
// tools/sound-server.sh, or a real card), with the device's own output
// recorded from its monitor: the silence at each jump is what a listener hears,
// and what sounds on after the final stop shows whether a stop drops the queue.
void BM_LoopJumpOnSoundDevice(benchmark::State &state)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        state.SkipWithError("no sound device: start one with tools/sound-server.sh start DIR and set PULSE_SERVER");
        return;
    }
    std::vector<double> overshoot;
    std::vector<double> gaps;
    std::vector<double> periods;
    std::vector<double> stopTails;
    for (auto _ : state) {
        QProcess capture;
        capture.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=%1.monitor").arg(QString::fromUtf8(device.id())),
                       QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=10"),
                       QStringLiteral("--raw")});
        if (!capture.waitForStarted(3000)) {
            state.SkipWithError("parec (pulseaudio-utils) is needed to record the device's output");
            return;
        }
        QByteArray recorded;
        QObject::connect(&capture, &QProcess::readyReadStandardOutput,
                         [&] { recorded += capture.readAllStandardOutput(); });

        AppClock clock(AppClock::Mode::Real, kFrameRate);
        std::unique_ptr<DeviceAudioOutput> output = openDevice(state);
        if (!output)
            return;
        DeviceAudioOutput *sink = output.get();
        AudioEngine engine(clock, std::move(output));
        auto recording = std::make_shared<OpusRecording>();
        if (!recording->openFile(kToneRecording)) {
            state.SkipWithError(qPrintable(recording->errorString()));
            return;
        }
        const qint64 verseStart = AudioEngine::frameStartSample(10);
        qint64 frame = 10;
        bool looping = true;
        QObject::connect(&clock, &AppClock::frameTick, [&] {
            if (!looping || !engine.isSounding())
                return;
            ++frame;
            if (frame < 16)
                return;
            overshoot.push_back(double(engine.positionSamples() - AudioEngine::frameStartSample(frame)));
            periods.push_back(double(sink->bufferSamples()));
            engine.play(recording, verseStart);
            frame = 10;
        });
        // Give the recorder time to connect before anything sounds.
        runEventsFor(300);
        clock.start();
        engine.play(recording, verseStart);
        runEventsFor(6000);
        // Then, after a pause, one plain run cut short by a stop.
        looping = false;
        engine.stopAll();
        runEventsFor(300);
        engine.play(recording, verseStart);
        runEventsFor(700);
        engine.stopAll();
        const qint64 lastRunHeard = engine.events().constLast().sample - verseStart;
        runEventsFor(300);
        capture.kill();
        capture.waitForFinished(1000);
        recorded += capture.readAllStandardOutput();

        // Silence runs inside the stretch that sounded. The tones never dwell
        // near zero for more than a couple of samples, so a longer run is a gap.
        const auto *samples = reinterpret_cast<const qint16 *>(recorded.constData());
        const qsizetype count = recorded.size() / 2;
        constexpr int kQuiet = 64;
        constexpr int kShortestGap = 4;
        qsizetype first = 0;
        while (first < count && std::abs(samples[first]) <= kQuiet)
            ++first;
        qsizetype last = count - 1;
        while (last > first && std::abs(samples[last]) <= kQuiet)
            --last;
        // The last run starts after the pause before it, far longer than any gap.
        constexpr qsizetype kPause = 4800;
        qsizetype lastRunStart = last;
        qsizetype quiet = 0;
        while (lastRunStart > first && quiet < kPause) {
            quiet = std::abs(samples[lastRunStart]) <= kQuiet ? quiet + 1 : 0;
            --lastRunStart;
        }
        lastRunStart += quiet + 1;
        // That run as the device played it, against as far as the engine had
        // heard it when it was stopped: any more is sound that went on after.
        stopTails.push_back(double(last + 1 - lastRunStart - lastRunHeard));

        const qsizetype before = gaps.size();
        for (qsizetype i = first; i < lastRunStart - kPause;) {
            qsizetype run = 0;
            while (i + run <= last && std::abs(samples[i + run]) <= kQuiet)
                ++run;
            if (run >= kShortestGap && run < kPause)
                gaps.push_back(double(run));
            i += std::max<qsizetype>(run, 1);
        }
        // A jump that left no silence at all counts as a gap of zero.
        const qsizetype jumps = qsizetype(overshoot.size());
        for (qsizetype i = gaps.size() - before; i < jumps; ++i)
            gaps.push_back(0);
    }
    const Spread over = spreadOf(overshoot);
    const Spread gap = spreadOf(gaps);
    state.counters["jumps"] = double(overshoot.size());
    state.counters["overshoot_mean_ms"] = over.mean / kSamplesPerMs;
    state.counters["overshoot_max_ms"] = over.max / kSamplesPerMs;
    state.counters["gap_mean_samples"] = gap.mean;
    state.counters["gap_max_samples"] = gap.max;
    state.counters["device_buffer_ms"] = spreadOf(periods).mean / kSamplesPerMs;
    state.counters["after_stop_ms"] = spreadOf(stopTails).mean / kSamplesPerMs;
}
BENCHMARK(BM_LoopJumpOnSoundDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frame ticks through the sound device: the device plays at its own steady
// rate, so a tick paced by the played position keeps one distance from the
// moment its frame boundary sounds. How far each tick strays from the median of
// those distances is how far a cue lies from its sound beyond the device's own
// latency; it must stay within a frame. Run it on a sound server started with
// `tools/sound-server.sh start DIR alone` too: there the app's stream sets the
// device's latency, as on a sound card that plays nothing else.
void BM_FrameTicksOnSoundDevice(benchmark::State &state)
{
    std::vector<double> strays;
    for (auto _ : state) {
        AppClock clock(AppClock::Mode::Real, kFrameRate);
        std::unique_ptr<DeviceAudioOutput> output = openDevice(state);
        if (!output)
            return;
        AudioEngine engine(clock, std::move(output));
        auto recording = std::make_shared<OpusRecording>();
        if (!recording->openFile(kToneRecording)) {
            state.SkipWithError(qPrintable(recording->errorString()));
            return;
        }
        QElapsedTimer wall;
        std::vector<double> distances;
        qint64 boundary = AudioEngine::kSamplesPerFrame;
        QObject::connect(&clock, &AppClock::frameTick, [&] {
            if (!engine.isSounding())
                return;
            distances.push_back(double(wall.nsecsElapsed()) / 1e6 - double(boundary) / kSamplesPerMs);
            boundary += AudioEngine::kSamplesPerFrame;
        });
        clock.start();
        wall.start();
        engine.play(recording, 0);
        runEventsFor(int(recording->lengthSamples() / kSamplesPerMs) - 500);
        engine.stopAll();
        // The first half second: the device starting.
        const size_t settled = std::min<size_t>(distances.size(), 12);
        std::vector<double> steady(distances.begin() + qsizetype(settled), distances.end());
        if (steady.empty())
            continue;
        std::vector<double> sorted = steady;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        for (double d : steady)
            strays.push_back(std::abs(d - median));
    }
    std::sort(strays.begin(), strays.end());
    state.counters["ticks"] = double(strays.size());
    state.counters["stray_max_ms"] = strays.empty() ? 0 : strays.back();
    state.counters["stray_p95_ms"] = strays.empty() ? 0 : strays[strays.size() * 95 / 100];
    state.counters["frame_ms"] = 1000.0 / kFrameRate;
}
BENCHMARK(BM_FrameTicksOnSoundDevice)->Iterations(2)->Unit(benchmark::kMillisecond);

// A start through the sound device: how long from play() until the played
// position first moves, after the device has been idle for a short while and
// for long enough that an idle sound server has gone to sleep. Run it on a
// server started with `tools/sound-server.sh start DIR alone` too.
void BM_StartOnSoundDevice(benchmark::State &state)
{
    std::vector<double> delays;
    for (auto _ : state) {
        AppClock clock(AppClock::Mode::Real, kFrameRate);
        std::unique_ptr<DeviceAudioOutput> output = openDevice(state);
        if (!output)
            return;
        AudioEngine engine(clock, std::move(output));
        auto recording = std::make_shared<OpusRecording>();
        if (!recording->openFile(kToneRecording)) {
            state.SkipWithError(qPrintable(recording->errorString()));
            return;
        }
        clock.start();
        for (int idleMs : {300, 2500, 300, 2500, 300, 2500}) {
            runEventsFor(idleMs);
            QElapsedTimer wall;
            wall.start();
            engine.play(recording, 0);
            while (engine.positionSamples() == 0 && wall.elapsed() < 5000)
                runEventsFor(1);
            delays.push_back(double(wall.nsecsElapsed()) / 1e6);
            runEventsFor(200);
            engine.stopAll();
        }
    }
    std::sort(delays.begin(), delays.end());
    state.counters["starts"] = double(delays.size());
    state.counters["start_median_ms"] = delays.empty() ? 0 : delays[delays.size() / 2];
    state.counters["start_max_ms"] = delays.empty() ? 0 : delays.back();
}
BENCHMARK(BM_StartOnSoundDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

// Memory while a page's recording plays: the process grows by the encoded data,
// the decoder and its buffers, and by nothing more as the recording plays on.
void BM_MemoryWhilePlaying(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = statusKb("VmRSS");
        AppClock clock(AppClock::Mode::Virtual, kFrameRate);
        auto output = std::make_unique<FakeAudioOutput>();
        FakeAudioOutput *fake = output.get();
        AudioEngine engine(clock, std::move(output));
        auto recording = std::make_shared<OpusRecording>();
        recording->setId(QStringLiteral("absa-1"));
        if (!recording->openData(readAll(kPageRecording))) {
            state.SkipWithError(qPrintable(recording->errorString()));
            return;
        }
        engine.play(recording, 0);
        fake->play(48000);
        const long started = statusKb("VmRSS");
        while (fake->play(4800) == 4800) {
        }
        const long played = statusKb("VmRSS");
        state.counters["rss_grow_open_kb"] = double(started - before);
        state.counters["rss_grow_playing_kb"] = double(played - started);
        state.counters["encoded_kb"] = double(readAll(kPageRecording).size()) / 1024;
    }
    state.counters["rss_peak_kb"] = double(statusKb("VmHWM"));
}
BENCHMARK(BM_MemoryWhilePlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Every play and stop is logged at debug level; here that is only noise.
    QLoggingCategory::setFilterRules(QStringLiteral("tarvelo.recitation.debug=false"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
