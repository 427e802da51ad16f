// Start-up of the app to the start screen's first presented frame, and its
// peak memory, against the floor: a window that draws one paragraph of Arabic
// in Amiri Quran and quits at its first frame. The two run in interleaved
// pairs, each run with a settings folder of its own, so every launch of the app
// is a first launch; both report the moment of their frame themselves, so the
// time a process takes to exit is not counted.
//
// TARVELO_BENCH_BEFORE=/path/to/other/tarvelo adds a second build of the app to
// every round (floor, this build, that build, in turn first), so that a change
// is measured against what came before it under the same load. Every program's
// file is dropped from the page cache first, so that a build just linked and
// one read from the disk map their pages alike.
//
// What each change to start-up measured here (medians of 15 rounds, before ->
// after, the floor at 22-24 ms and 36.5 MiB; this machine is shared, so a
// difference under a millisecond is within the noise):
//   the search index made once the reader settles, not at start:
//     48.1 -> 45.1 ms, 53.2 -> 49.8 MiB
//   the media controls open the session bus at the first recitation:
//     44.5 -> 43.0 ms, 49.5 -> 47.7 MiB (no bus thread)
//   a caption not yet laid out set at its wanted size, not its floor size
//     (19 -> 14 fonts made): 42.0 -> 40.2 ms, 47.5 -> 47.6 MiB
//   the page beside the one in view made when first shown (14 -> 11 fonts):
//     40.7 -> 39.7 ms, memory the same
//   the captions kept as a short list per key, not a hash each:
//     47.1 -> 46.7 MiB
//   the captions read while the book is parsed: 41.8 -> 41.1 ms
//   the window's QML read on the loader thread while the app is made, once
//     the book is read: 42.0 -> 41.2 ms, 46.5 -> 46.7 MiB (median of 5 runs);
//     then from the first moment, the book parsed by the main thread
//     meanwhile instead of a third: 37.7 -> 36.5 ms, 46.5 -> 46.7 MiB (5 runs;
//     the loader still stops at the first plugin until start() answers it)
//   the memoriser's words and the reciters' shares of the whole book worked
//     out at their first use: within the noise (about 1 ms of the main
//     thread in a profile)
//   no QML plugin opened at start (QtQuick.Window, which adds nothing to
//     QtQuick, not imported; QtQml.WorkerScript's library linked, so its
//     types need no plugin): the loader thread no longer stops for the main
//     thread and is done before the window is made: 42.3 -> 37.7 ms,
//     46.8 -> 46.5 MiB (medians of 3 runs)
//   no regular expression compiled at start (the stale save temporaries and
//     the fonts told by a plain check of their names): libpcre2-16 572 -> 160
//     kB resident, 46.8 -> 46.0 MiB; the time within the noise (3 runs)
//   the views the start screen does not show (the page beside, the notices,
//     the key list, the credits, the rating dialog) loaded by file when first
//     active, and no file name resolved at start: 17 -> 8 QML files compiled,
//     the loader thread's instructions 42.0 -> 31.7 M, the main thread's
//     240.2 -> 238.6 M (callgrind); 46.1 -> 45.6 MiB, the time within the
//     noise (30.8 -> 30.7 ms, 3 runs)
//   the app's code laid out with what the start uses first (lld and a list:
//     the functions it runs, every resource file's tree, the 17 of 55 QML
//     documents it loads), against the same objects linked with no list,
//     both dropped from the page cache: the binary's pages at the first
//     frame 4.9 -> 3.3 MB (code 1.8 -> 0.6 MB), 45.6, 45.8, 45.6 -> 44.2,
//     44.2, 44.2 MiB; 27.7 -> 27.1, 26.0 -> 25.7, 27.8 -> 27.5 ms (3 runs)
//     then the list written anew over the work landed since (8 QML
//     documents at start), the documents neither the start nor a pass loads
//     laid out after the others, away from the type tables the start reads;
//     against the same objects with no list: 43.6 -> 41.9, 43.6 -> 41.9,
//     43.6 -> 42.1 MiB; 23.4 -> 22.8, 23.2 -> 23.0, 22.9 -> 23.0 ms; CPU
//     36.1 -> 35.7 ms and page faults 3022 -> 3000 (medians of 20 runs)
//     The optimised build (the release preset) inlines and clones other
//     functions, so the list holds the names of both builds: its peak at the
//     first frame 43.6 MiB with no list, 42.2 with the dev build's names,
//     41.8 with both (medians of 10 runs, the three in turn)
//     Written anew at the round's end, over the window made from a
//     component: the binary's pages at the first frame 4.1-4.4 -> 2.5-2.6 MB
//     (2.8 with the list before); 42.5, 42.5, 42.6 -> 41.0, 41.0, 41.0 MiB;
//     26.9 -> 26.8, 22.6 -> 22.4, 22.8 -> 22.4 ms (three runs against no
//     list); the optimised build 42.9 -> 41.1 MiB (medians of 10 runs)
//   the book read in place from a binary form of it stored uncompressed,
//     not unpacked and parsed from JSON (the main thread's part of reading
//     the pack 36.7 -> 4.6 million instructions under callgrind): 37.4 ->
//     35.1, 38.0 -> 34.7, 38.2 -> 34.5 ms (three runs), 46.7 -> 46.3 MiB
//   a caption set in its font alone where that font has every letter of its
//     text, no list of fonts to fall back on built for it (fontconfig's sort
//     of every system font: 6 -> 1 of them, 10 -> 7 fonts made; 290 -> 251
//     million instructions under callgrind): 39.1 -> 37.3, 39.3 -> 38.9,
//     42.9 -> 39.5 ms (3 runs), 46.8 -> 46.4 MiB
//   the decoders, resampler and speed change (opusfile, libsndfile with its
//     FLAC, Vorbis, Opus, MP3 libraries, mpg123, soxr, SoundTouch) in a
//     plugin loaded at the first recording opened, not linked (three runs
//     against the build before): 37.6 -> 36.3, 36.3 -> 34.6, 36.1 -> 34.5
//     ms, 46.7 -> 45.3 MiB; then Qt Sql too, in a plugin loaded at the
//     first SQLite timing table: 38.4 -> 37.1, 38.9 -> 37.5, 37.6 -> 36.2
//     ms, 46.7 -> 45.3 MiB (13 fewer libraries mapped; resident at the
//     first frame 45.9 -> 44.7 MB)
//   the captions read in place from a binary form of them too, a caption
//     with no lone mark to show kept as it lies (Captions::load 6.6 -> 1.1
//     million instructions under callgrind, about half a millisecond); with
//     the QML loader's and the code layout's levers, against the session's
//     start on a busy machine: 44.7 -> 38.3, 49.7 -> 41.0, 48.5 -> 39.5 ms, 46.7 -> 44.7
//     MiB (three runs)
//   the small files the start reads (cue table, manifest, text sizes, tajweed
//     rules and papers) stored uncompressed, so nothing is unpacked before
//     the first frame (libzstd 284 -> 92 kB resident): 42.7 -> 42.2, 42.6 ->
//     42.2, 42.7 -> 42.3 MiB; 23.5 -> 23.3, 24.1 -> 24.1, 23.7 -> 23.8 ms
//     (three runs against the build before)
//   no Repeater at start (the language buttons one inline component used
//     three times, the touch blobs' Repeater made at the first press): Qt's
//     delegate model unused, libQt6QmlModels 640 -> 372 kB resident; 43.9 ->
//     43.5 MiB, the time the same (25.9 -> 25.7 ms, 3 runs)
//   the Tarvelo module depending on the app's modules instead of importing
//     them all (its files import what they use): 6 of 14 modules' types
//     registered at start, the loader thread's instructions 31.9 -> 28.5 M
//     (callgrind); 42.0 -> 41.9 MiB, the time within the noise (29.9 ->
//     26.5, 24.0 -> 24.3, 27.0 -> 27.8 ms on a busy machine)
//   the cue table's rows and frames read as views into each line, not
//     copies: parseCues 2.6 -> 1.7 million instructions under callgrind
//     (under a tenth of a millisecond; kept, as it changes nothing else)
//   each shipped face's pages let go once it is registered (fontconfig's
//     query reads most of it in; a face that is drawn reads back what it is
//     drawn from): the fonts' pages at the first frame 1376 -> 836 kB (the
//     two bold faces 384 -> 36 kB); 41.9 -> 41.4, 41.9 -> 41.4, 41.8 -> 41.2
//     MiB, the time within the noise (24.8 -> 25.5, 35.4 -> 33.7, 36.1 ->
//     38.3 ms on a loaded machine; 3 runs against the build before)
//   the window made from a component of Main.qml, not by the engine's
//     load(), which first looks for translations of the QML (the app has
//     none: its texts are captions) under a dozen names in every resource
//     tree: the main thread's instructions 153.5 -> 150.8 M (callgrind); the
//     time within the noise (23.2 -> 23.5, 23.6 -> 23.5, 22.8 -> 22.6 ms),
//     41.6 -> 41.7 MiB (the binary's resident pages vary by 0.9 MB from run
//     to run, before as after)
// Measured and dropped:
//   the bold faces registered when first needed (not built): a face
//     registered once the font database is read makes Qt drop it whole:
//     every system font listed again, every shipped face queried again and
//     every font made anew (more than 22 million instructions under
//     callgrind), against 1.5 million and 384 kB (36 kB with the pages let
//     go) at start
//   the text sizes and the tajweed papers in binary forms as well: their
//     JSON costs 0.3 million instructions each at start (callgrind), no
//     figure a format of their own would move
//   madvise(MADV_RANDOM) over the binary's read-only mappings: the kernel
//     still maps the 64 kB around a fault (the fonts' pages 1.17 to 1.49 MB
//     either way, as from run to run without it)
//   the QML read ahead from the very start, with the book's thread still at
//     work: 39.9 -> 37.9 ms, but 46.8 -> 48.1 MiB (a second heap arena)
//   mallopt(M_ARENA_MAX, 2): 1.3 MiB less with the read-ahead, but 3.6 to 4.6
//     ms more (the threads wait for the shared arena); nothing without it
//   malloc_trim() after the book is parsed: no change
//   the language buttons as three buttons, not a Repeater: 38.5 -> 38.5 ms
//     (kept later for the memory, above)
//   every hidden overlay of the window left out altogether (the most that
//     loading their QML later could give): 0.7 ms, 0.3 MiB
// Where the rest goes, against the floor: the start screen's four scripts
// (seven fonts, each with fontconfig's match, and six faces registered), the
// QML modules' types on the loader thread (about 9 ms against 5), the book's
// parse on its thread (about 5 ms, 2 to 3 of them waited for), thirteen more
// libraries (the sound, database and network ones: about 1 ms, 2.8 MiB), and
// the app's own pages (2.6 MB at the first frame: the fonts read in place
// about 1.0 of it, for the kernel maps the 64 kB around each table read, and
// shaping the Urdu captions reads nearly all of the Nastaliq's 216 kB GSUB;
// the book, captions and other resources where they lie 0.4, the code 0.6,
// its relocations 0.16, QML documents 0.1).
// Times in a profile, which slows both sides.
#include "../childrun.h"
#include "../pagecache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 15;

struct Run
{
    double ms = 0;
    double peakMiB = 0;
};

// Runs argv to its end; the time is from the fork to the moment the child
// prints as "presented <steady-clock ns>".
Run runChild(const std::vector<std::string> &argv)
{
    const auto started = std::chrono::steady_clock::now();
    const ChildRun child = runToEnd(argv, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_QUICK_BACKEND", "software"}});
    if (!child.succeeded)
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    const std::string &printed = child.printed;
    const std::size_t at = printed.find("presented ");
    if (at == std::string::npos) {
        std::fprintf(stderr, "%s reported no presented frame\n", argv[0].c_str());
        return {};
    }
    // The first frame is the one timed; a second report would be a later frame.
    if (printed.find("presented ", at + 1) != std::string::npos)
        std::fprintf(stderr, "%s reported more than one first frame\n", argv[0].c_str());
    const long long presentedNs = std::atoll(printed.c_str() + at + 10);
    const long long startedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    return {double(presentedNs - startedNs) / 1e6, double(child.usage.ru_maxrss) / 1024.0};
}

std::vector<std::string> appCommand(const std::string &app, const std::string &settingsDir)
{
    static const std::string script = [] {
        const std::string path = std::filesystem::temp_directory_path() / "tarvelo-startup-bench.txt";
        std::ofstream(path) << "presented screen \"play\"\n";
        return path;
    }();
    return {app, "--settings-dir", settingsDir, "--script", script};
}

struct Spread
{
    double min = 0, median = 0, max = 0;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// One program's runs.
struct Runs
{
    std::vector<double> ms, miB;
    void add(const Run &run)
    {
        ms.push_back(run.ms);
        miB.push_back(run.peakMiB);
    }
};

void BM_StartScreenAgainstFloor(benchmark::State &state)
{
    const char *before = std::getenv("TARVELO_BENCH_BEFORE");
    // The programs of a round: the floor first, then the app builds.
    std::vector<std::string> programs = {TARVELO_FLOOR_WINDOW, TARVELO_APP};
    if (before && *before)
        programs.push_back(before);
    for (const std::string &program : programs)
        dropFromPageCache(program.c_str());
    for (auto _ : state) {
        std::vector<Runs> runs(programs.size());
        for (int round = 0; round < kPairs; ++round) {
            // Each program goes first in turn, so none always runs warm.
            for (std::size_t k = 0; k < programs.size(); ++k) {
                const std::size_t p = (k + std::size_t(round)) % programs.size();
                if (p == 0) {
                    runs[p].add(runChild({programs[p]}));
                    continue;
                }
                char folder[] = "/tmp/tarvelo-startup-XXXXXX";
                if (!mkdtemp(folder))
                    std::abort();
                runs[p].add(runChild(appCommand(programs[p], folder)));
                std::filesystem::remove_all(folder);
            }
        }
        const Spread f = spread(runs[0].ms), fm = spread(runs[0].miB);
        const Spread a = spread(runs[1].ms), am = spread(runs[1].miB);
        state.SetIterationTime(a.median / 1000.0);
        state.counters["floor_ms"] = f.median;
        state.counters["app_ms"] = a.median;
        state.counters["wall_ratio"] = a.median / f.median;
        state.counters["memory_ratio"] = am.median / fm.median;
        std::printf("%d interleaved rounds, fresh settings folder each run (min / median / max)\n"
                    "  floor window  %7.1f / %7.1f / %7.1f ms   %6.1f / %6.1f / %6.1f MiB\n",
                    kPairs, f.min, f.median, f.max, fm.min, fm.median, fm.max);
        for (std::size_t p = 1; p < programs.size(); ++p) {
            const Spread t = spread(runs[p].ms), m = spread(runs[p].miB);
            std::printf("  %-12s  %7.1f / %7.1f / %7.1f ms   %6.1f / %6.1f / %6.1f MiB\n"
                        "    ratio of medians: wall %.2f (goal 1.3), peak memory %.2f (goal 1.15)\n",
                        p == 1 ? "start screen" : "before", t.min, t.median, t.max, m.min, m.median, m.max,
                        t.median / f.median, m.median / fm.median);
        }
    }
}
BENCHMARK(BM_StartScreenAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
