// The first Play's cost for the sound libraries: in a fresh process, opening
// a recording and decoding its first frame, through the sound codecs plugin
// that this first use loads (bench_firstplay --child), against the same with
// the decoders linked into the program, their libraries loaded before the
// window opens, as the app did before the plugin (bench_firstplay_linked). The
// two run in interleaved pairs, each in turn first; both must open the same
// recording and give the same first frame, or the run fails.
//
// Figures when the plugin came (medians of 15 pairs, three runs, ms, linked
// -> plugin; the added cost, the median of the pairs' differences, in
// brackets): about a millisecond once, against a frame of 41.7 ms.
//   the built-in voice's Opus recording   0.44 -> 1.51, 1.38, 1.47 (+1.08, +0.94, +1.03)
//   a reciter's MP3 file                  0.33 -> 1.35, 1.31, 1.29 (+0.98, +0.95, +0.95)
#include "recitation/audio/recording.h"
#ifdef TARVELO_LINKED_CODECS
#include "recitation/audio/codecs/opusrecording.h"
#include "recitation/audio/codecs/soundfilerecording.h"
#else
#include "recitation/audio/codecs.h"
#include "../childrun.h"
#include <benchmark/benchmark.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace tarvelo;

namespace {

constexpr qint64 kFrameSamples = 2000;
const char *const kRecordings[] = {TARVELO_CONTENT_AUDIO "/absa-1.opus", TARVELO_RECITER_FIXTURES "/verses/067001.mp3"};

// Opens recording `which` and decodes its first frame; prints the time that
// took and the frame's sum, the check that both sides did the same work.
int child(int argc, char **argv, int which)
{
    QCoreApplication app(argc, argv);
    const QString path = QString::fromUtf8(kRecordings[which]);
    QElapsedTimer wall;
    wall.start();
#ifdef TARVELO_LINKED_CODECS
    std::unique_ptr<Recording> recording;
    if (which == 0) {
        auto opus = std::make_unique<OpusRecording>();
        opus->openFile(path);
        recording = std::move(opus);
    } else {
        auto file = std::make_unique<SoundFileRecording>();
        file->openFile(path);
        recording = std::move(file);
    }
#else
    std::unique_ptr<Recording> recording = which == 0 ? Codecs::openOpus(path) : Codecs::openSoundFile(path);
#endif
    std::vector<qint16> frame(kFrameSamples);
    const qint64 got = recording->isOpen() ? recording->read(frame.data(), kFrameSamples) : 0;
    const double ms = double(wall.nsecsElapsed()) / 1e6;
    if (got != kFrameSamples) {
        std::fprintf(stderr, "%s: %s\n", kRecordings[which], qPrintable(recording->errorString()));
        return 1;
    }
    long long sum = 0;
    for (qint16 s : frame)
        sum += s;
    std::printf("%f %lld\n", ms, sum);
    return 0;
}

#ifndef TARVELO_LINKED_CODECS
constexpr int kPairs = 15;

struct Run
{
    double ms = -1;
    long long sum = 0;
};

Run runChild(const std::string &program, int which)
{
    const ChildRun child = runToEnd({program, "--child", std::to_string(which)});
    Run run;
    if (!child.succeeded || std::sscanf(child.printed.c_str(), "%lf %lld", &run.ms, &run.sum) != 2)
        return {};
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstPlay(benchmark::State &state)
{
    const int which = int(state.range(0));
    const std::string self = "/proc/self/exe";
    char path[4096] = {};
    if (readlink(self.c_str(), path, sizeof path - 1) <= 0) {
        state.SkipWithError("cannot find the bench's own path");
        return;
    }
    const std::string plugin = path;
    const std::string linked = TARVELO_LINKED_CHILD;
    std::vector<double> pluginMs, linkedMs, added;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            Run runs[2];
            // Each side in turn first.
            for (int k = 0; k < 2; ++k) {
                const int side = (pair + k) % 2;
                runs[side] = runChild(side == 0 ? plugin : linked, which);
            }
            if (runs[0].ms < 0 || runs[1].ms < 0 || runs[0].sum != runs[1].sum) {
                state.SkipWithError("a side failed, or the two decoded different first frames");
                return;
            }
            pluginMs.push_back(runs[0].ms);
            linkedMs.push_back(runs[1].ms);
            added.push_back(runs[0].ms - runs[1].ms);
        }
    }
    state.counters["plugin_ms"] = median(pluginMs);
    state.counters["linked_ms"] = median(linkedMs);
    state.counters["added_ms"] = median(added);
}
BENCHMARK(BM_FirstPlay)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, std::atoi(argv[2]));
#ifdef TARVELO_LINKED_CODECS
    std::fprintf(stderr, "usage: %s --child 0|1\n", argv[0]);
    return 2;
#else
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
#endif
}
