// Recitation at other speeds: over a whole chapter, how far each cue's frame
// tick lies from its sound at every speed (the tick is paced from the source
// samples the time-stretch has turned into sound), and the CPU that decoding
// and stretching at 1.5× costs against playing as recorded, per second heard.
#include "recitation/audio/audioengine.h"
#include "recitation/audio/codecs/opusrecording.h"
#include "recitation/audio/pcmsource.h"
#include "recitation/audio/recordingstream.h"
#include "recitation/audio/codecs/timestretch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

using namespace tarvelo;

namespace {

constexpr double kSamplesPerMs = 48.0;
constexpr double kFrameMs = 1000.0 / 24;
constexpr qint64 kChunk = 480; // what a sound device takes at a time: 10 ms

// Samples held in memory.
class MemorySource : public PcmSource
{
public:
    explicit MemorySource(const std::vector<qint16> &samples) : m_samples(samples) {}
    qint64 read(qint16 *out, qint64 maxSamples) override
    {
        const qint64 n = std::min<qint64>(maxSamples, qint64(m_samples.size()) - m_at);
        std::copy_n(m_samples.begin() + m_at, n, out);
        m_at += n;
        return n;
    }
    qint64 skip(qint64 maxSamples) override
    {
        const qint64 n = std::min<qint64>(maxSamples, qint64(m_samples.size()) - m_at);
        m_at += n;
        return n;
    }

private:
    const std::vector<qint16> &m_samples;
    qint64 m_at = 0;
};

// A chapter's worth of verses: each begins with a tone on its cue frame after
// a stretch of silence, so the sound of each cue can be found in the output.
struct Chapter
{
    std::vector<qint16> samples;
    std::vector<int> cueFrames;
};

Chapter makeChapter(int verses)
{
    Chapter chapter;
    std::mt19937 random(55);
    std::uniform_int_distribution<int> lengthFrames(40, 120);
    int frame = 12;
    for (int k = 0; k < verses; ++k) {
        chapter.cueFrames.push_back(frame);
        frame += lengthFrames(random);
    }
    chapter.samples.assign(size_t(AudioEngine::frameStartSample(frame + 12)), 0);
    for (size_t k = 0; k < chapter.cueFrames.size(); ++k) {
        const qint64 from = AudioEngine::frameStartSample(chapter.cueFrames[k]);
        const qint64 to = std::min<qint64>(from + 24000, qint64(chapter.samples.size()));
        const double hz = 180.0 + 40.0 * double(k % 5);
        for (qint64 i = from; i < to; ++i)
            chapter.samples[size_t(i)] = qint16(9000 * std::sin(2 * M_PI * hz * double(i - from) / 48000.0));
    }
    return chapter;
}

void BM_CueErrorAtSpeed(benchmark::State &state)
{
    const double speed = double(state.range(0)) / 100.0;
    const Chapter chapter = makeChapter(80);
    for (auto _ : state) {
        // As the engine plays it: through the stretch except at 1×.
        MemorySource source(chapter.samples);
        std::unique_ptr<TimeStretch> stretch = speed != 1.0 ? std::make_unique<TimeStretch>(source, speed) : nullptr;
        PcmSource &played = stretch ? static_cast<PcmSource &>(*stretch) : source;
        std::vector<qint16> heard;
        std::vector<qint16> chunk(kChunk);
        // The output index at which each cue's frame tick comes, chunk by chunk.
        std::vector<qint64> tickAt;
        size_t next = 0;
        for (qint64 got = kChunk; got == kChunk;) {
            got = played.read(chunk.data(), kChunk);
            heard.insert(heard.end(), chunk.begin(), chunk.begin() + got);
            const qint64 out = qint64(heard.size());
            const int frame = AudioEngine::frameAtSample(stretch ? stretch->sourceHeard(out) : out);
            while (next < chapter.cueFrames.size() && frame >= chapter.cueFrames[next]) {
                tickAt.push_back(qint64(heard.size()));
                ++next;
            }
        }
        // Each tone's onset in what was heard: the first loud sample after
        // the silence before it.
        std::vector<qint64> soundAt;
        qint64 quiet = 0;
        for (qint64 i = 0; i < qint64(heard.size()); ++i) {
            if (std::abs(heard[size_t(i)]) > 1500) {
                if (quiet > 2400)
                    soundAt.push_back(i);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        double worst = 0;
        double sum = 0;
        const size_t n = std::min(tickAt.size(), soundAt.size());
        for (size_t k = 0; k < n; ++k) {
            const double errorMs = double(tickAt[k] - soundAt[k]) / kSamplesPerMs;
            worst = std::max(worst, std::abs(errorMs));
            sum += std::abs(errorMs);
        }
        state.counters["cues"] = double(chapter.cueFrames.size());
        state.counters["cues_found"] = double(n);
        state.counters["error_mean_ms"] = n ? sum / double(n) : 0;
        state.counters["error_max_ms"] = worst;
        state.counters["within_one_frame"] = worst <= kFrameMs && n == chapter.cueFrames.size() ? 1 : 0;
    }
}
BENCHMARK(BM_CueErrorAtSpeed)->Arg(50)->Arg(75)->Arg(100)->Arg(125)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// CPU to give the output 20 s of sound from a page's recording at a speed.
double cpuFor20s(const std::shared_ptr<OpusRecording> &recording, double speed)
{
    RecordingStream stream(recording, 0);
    std::unique_ptr<TimeStretch> stretch = speed != 1.0 ? std::make_unique<TimeStretch>(stream, speed) : nullptr;
    PcmSource &source = stretch ? static_cast<PcmSource &>(*stretch) : stream;
    std::vector<qint16> chunk(kChunk);
    const double start = cpuSeconds();
    for (qint64 given = 0; given < 20 * 48000;) {
        const qint64 got = source.read(chunk.data(), kChunk);
        if (got == 0)
            break;
        given += got;
        benchmark::DoNotOptimize(chunk.data());
    }
    return cpuSeconds() - start;
}

void BM_CpuOfFastAgainstRecorded(benchmark::State &state)
{
    auto recording = std::make_shared<OpusRecording>();
    if (!recording->openFile(QStringLiteral(TARVELO_CONTENT_AUDIO "/mulk-1.opus"))) {
        state.SkipWithError("no recording");
        return;
    }
    for (auto _ : state) {
        // Interleaved pairs, so that both sides see the same machine.
        std::vector<double> ratios, fast, plain;
        for (int pair = 0; pair < 9; ++pair) {
            const double one = cpuFor20s(recording, 1.0);
            const double faster = cpuFor20s(recording, 1.5);
            plain.push_back(one);
            fast.push_back(faster);
            ratios.push_back(faster / one);
        }
        const auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        state.counters["cpu_1x_ms_per_20s"] = median(plain) * 1000;
        state.counters["cpu_1.5x_ms_per_20s"] = median(fast) * 1000;
        state.counters["ratio_1.5x_to_1x"] = median(ratios);
    }
}
BENCHMARK(BM_CpuOfFastAgainstRecorded)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
