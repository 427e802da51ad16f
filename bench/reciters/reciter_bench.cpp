// A reciter's per-verse files against the built-in voice, in the same run:
// the CPU it takes to give the output 10 s of sound (libsndfile decoding,
// resampling to 48 kHz and the hand-overs between files, against one Opus
// recording), at 1× and through the time-stretch at 0.75×, in interleaved
// pairs with medians; and, for the splice, the longest silence at a
// hand-over and how far each verse's frame boundary lies from its file's.
#include "recitation/audio/codecs/opusrecording.h"
#include "recitation/audio/recordingstream.h"
#include "recitation/audio/codecs/soundfilerecording.h"
#include "recitation/audio/splicerecording.h"
#include "recitation/audio/codecs/timestretch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace tarvelo;

namespace {

constexpr qint64 kPeriod = 480; // 10 ms, a device period
constexpr qint64 kWindow = 10 * 48000;
const QStringList kVerses{"067001.mp3", "067002.opus", "067003.ogg", "067004.flac", "067005.wav"};

std::unique_ptr<Recording> openFile(const QString &path)
{
    auto recording = std::make_unique<SoundFileRecording>();
    recording->openFile(path);
    return recording;
}

QStringList fixtureVerses()
{
    QStringList paths;
    for (const QString &file : kVerses)
        paths.append(QStringLiteral(TARVELO_RECITER_FIXTURES "/verses/") + file);
    return paths;
}

// The verses, one after another, twice: longer than the window.
std::shared_ptr<SpliceRecording> splice(std::vector<qint64> *boundaries = nullptr,
                                        const QStringList &verses = fixtureVerses())
{
    QList<SpliceRecording::Stretch> stretches;
    qint64 at = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QString &path : verses) {
            const qint64 length = openFile(path)->lengthSamples();
            stretches.append({path, 0, length});
            at += length;
            if (boundaries)
                boundaries->push_back(at);
        }
    }
    return std::make_shared<SpliceRecording>(QStringLiteral("verses"), stretches, &openFile);
}

std::shared_ptr<Recording> builtIn()
{
    auto recording = std::make_shared<OpusRecording>();
    recording->openFile(QStringLiteral(TARVELO_CONTENT_AUDIO "/mulk-1.opus"));
    return recording;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU to give the output the window's samples; given: how many it gave
// (the check that each side did the whole window's work).
double cpuForWindow(const std::shared_ptr<Recording> &recording, double speed, qint64 *given)
{
    RecordingStream stream(recording, 0);
    std::unique_ptr<TimeStretch> stretch = speed != 1.0 ? std::make_unique<TimeStretch>(stream, speed) : nullptr;
    PcmSource &source = stretch ? static_cast<PcmSource &>(*stretch) : stream;
    std::vector<qint16> chunk(kPeriod);
    *given = 0;
    const double start = cpuSeconds();
    while (*given < kWindow) {
        const qint64 got = source.read(chunk.data(), kPeriod);
        if (got == 0)
            break;
        *given += got;
        benchmark::DoNotOptimize(chunk.data());
    }
    return cpuSeconds() - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ReciterAgainstBuiltIn(benchmark::State &state)
{
    const double speed = double(state.range(0)) / 100.0;
    const std::shared_ptr<Recording> reference = builtIn();
    if (!reference->isOpen() || reference->lengthSamples() < qint64(kWindow * speed)) {
        state.SkipWithError("the built-in recording is missing or shorter than the window");
        return;
    }
    for (auto _ : state) {
        std::vector<double> reciter, voice, ratios;
        for (int pair = 0; pair < 9; ++pair) {
            qint64 reciterGiven = 0, voiceGiven = 0;
            // A fresh splice each time: its files are opened and decoded anew.
            const double a = cpuForWindow(splice(), speed, &reciterGiven);
            const double b = cpuForWindow(reference, speed, &voiceGiven);
            if (reciterGiven < kWindow || voiceGiven < kWindow) {
                state.SkipWithError("a side ran out before the end of the window");
                return;
            }
            reciter.push_back(a);
            voice.push_back(b);
            ratios.push_back(a / b);
        }
        state.counters["reciter_cpu_ms_per_10s"] = median(reciter) * 1000;
        state.counters["builtin_cpu_ms_per_10s"] = median(voice) * 1000;
        state.counters["ratio_reciter_to_builtin"] = median(ratios);
    }
}
BENCHMARK(BM_ReciterAgainstBuiltIn)->Arg(100)->Arg(75)->Iterations(1)->Unit(benchmark::kMillisecond);

// Per-verse MP3 files as a reciter's downloads come (44.1 kHz stereo,
// 128 kbit/s, lame), each a steady tone of its own, made in `dir`.
QStringList mp3Verses(const QString &dir)
{
    QStringList paths;
    for (int v = 1; v <= 5; ++v) {
        const QString wav = QStringLiteral("%1/tone.wav").arg(dir);
        const QString mp3 = QStringLiteral("%1/%2.mp3").arg(dir).arg(67000 + v, 6, 10, QLatin1Char('0'));
        const QString make = QStringLiteral("sox -R -n -r 44100 -c 2 -b 16 '%1' synth %2 sine %3 vol 0.5 && "
                                            "lame --quiet -b 128 '%1' '%4'")
                                 .arg(wav)
                                 .arg(1.0 + 0.1 * v)
                                 .arg(200 * v)
                                 .arg(mp3);
        if (std::system(make.toLocal8Bit().constData()) != 0)
            return {};
        paths.append(mp3);
    }
    return paths;
}

// The splice read in device periods: the longest run of near-silence that
// touches a hand-over (the tones are steady, so any is a gap; the goal is
// within one device period), and how far the nearest frame boundary lies
// from each hand-over. Over the test recordings' five formats, and over
// MP3 files only.
void BM_HandOver(benchmark::State &state)
{
    const bool mp3 = state.range(0) == 1;
    const QString dir = QDir::temp().filePath(QStringLiteral("tarvelo-handover-%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dir);
    const QStringList verses = mp3 ? mp3Verses(dir) : fixtureVerses();
    if (verses.isEmpty()) {
        state.SkipWithError("sox or lame could not make the MP3 verses");
        QDir(dir).removeRecursively();
        return;
    }
    for (auto _ : state) {
        std::vector<qint64> boundaries;
        const std::shared_ptr<SpliceRecording> recording = splice(&boundaries, verses);
        std::vector<qint16> all(static_cast<size_t>(recording->lengthSamples()));
        for (qint64 done = 0; done < recording->lengthSamples();)
            done += recording->read(all.data() + done, std::min(kPeriod, recording->lengthSamples() - done));
        qint64 worstGap = 0;
        double worstBoundaryMs = 0;
        for (size_t i = 0; i + 1 < boundaries.size(); ++i) {
            const qint64 at = boundaries[i];
            qint64 quiet = 0, longest = 0;
            for (qint64 s = at - 480; s < at + 480; ++s) {
                quiet = std::abs(all[size_t(s)]) < 300 ? quiet + 1 : 0;
                longest = std::max(longest, quiet);
            }
            worstGap = std::max(worstGap, longest);
            const qint64 frame = (at + 1000) / 2000 * 2000;
            worstBoundaryMs = std::max(worstBoundaryMs, std::abs(double(frame - at)) / 48.0);
        }
        state.counters["handovers"] = double(boundaries.size() - 1);
        // A sine crosses zero: a few quiet samples there are the tone itself.
        state.counters["longest_quiet_at_handover_ms"] = double(worstGap) / 48.0;
        state.counters["frame_boundary_off_max_ms"] = worstBoundaryMs;
        std::printf("%s: %zu hand-overs, the longest quiet at one %.2f ms (goal within one device period, %.0f ms)\n",
                    mp3 ? "MP3 verses" : "five formats", boundaries.size() - 1, double(worstGap) / 48.0,
                    double(kPeriod) / 48.0);
    }
    QDir(dir).removeRecursively();
}
BENCHMARK(BM_HandOver)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
