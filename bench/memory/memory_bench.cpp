// How much the app grows while the reader turns through the whole book in a
// phone-sized window (1080 × 1920), and how much each later pass adds; and what
// it holds after one pass against a plain Qt Quick pager that shows the same
// pages' texts in Amiri (bench_plainpager), in interleaved rounds, at a
// phone's size and a small one. Each run is a fresh process on a fresh store;
// the figures are the medians over the runs. Both programs' files are dropped
// from the page cache first, so that one just linked maps its pages as one
// read from the disk does.
//
// What the app held after one pass, in MB (the pager: 45.0 at 1080 × 1920,
// 37.7 at 450 × 800; the ratio in brackets). The first and last rows are
// BM_AgainstPlainPager (medians of five pairs), the two builds run in turn
// twice in one sitting; the rows between are medians of three fresh runs at
// 1080 × 1920, each with the steps above it:
//   before                                                   121.6 (2.70)  88.5 (2.35)
//   the page painted into an image that the texture takes
//     over (one copy of its pixels, not two); the page beside
//     it idle while no spread shows                           98.7
//   glyph sprites kept for the page in view and the pages
//     made ready for it only; the layout cache for the 16
//     pages last asked for                                    94.2
//   malloc_trim once a turn settles, room for the next
//     page's image kept                                       89.5
//   search, the verse sheet, the backup and reciter dialogs
//     made when first shown (no Qt Quick Controls or Dialogs
//     at reader entry)                                        81.7
//   the search index made when the search window first opens 76.2
//   the bookmark list and the tajweed legend made when first
//     opened                                                  70.8
//   after, with the other work landed meanwhile               70.2 (1.56)  63.0 (1.67)
// The layout cache's bound shows only with the heap handed back (3.2 MB).
// Measured and dropped: malloc_trim to nothing (4.9 MB less at 1080 × 1920,
// but the next turn faults its page image back in: the warm Next median
// 3.8 → 5.5-6.0 ms); room kept for both pages' images in a spread (no
// difference in the spread's turn); a JavaScript collection after each turn
// (0.5 MB); the more-apps strip let go off its pages (3.6 MB, but the
// contents page and the last page show it, so a pass ends holding it).
// Turns, the two builds in turn three times: Next to the first frame with
// the neighbours ready (bench_reader, median over the book) 4.6 ms before,
// 5.0 after (max 7.9, 11.8); two pages side by side (bench_comfort) 4.9
// before, 6.3 after (max 8.0, 16.2), still below the single page's turn.
// Later levers, BM_AgainstPlainPager's medians of five pairs, the build
// before and after each in turn in one sitting (1080 × 1920, 450 × 800):
//   the listening panel, the reciters' panel, the hide mode's
//     test panel and due list and the notes list made when
//     they first open (about 280 objects fewer on the reader)  70.1 → 66.7   63.3 → 59.2
//   the app's code laid out with what the start and a pass
//     use first (lld and a list), against the same objects
//     linked with no list, both dropped from the page cache
//     (twice)                                         70.1, 70.4 → 69.4, 69.4   58.4, 59.0 → 57.3, 58.0
//     Next to the first frame with the neighbours ready
//     (bench_reader, two sittings): 5.1, 5.5 ms before, 4.3, 5.2 after
//     then the list written anew over the work landed since,
//     the documents neither loads after the others    64.1, 64.1 → 63.2, 62.9   56.6, 56.7 → 56.0, 55.7
//     the reader then, against no list (bench_reader, two sittings): Next
//     with the neighbours ready 4.2, 4.2 → 4.2, 4.3 ms, the first text page
//     cold 89.1 → 90.7 ms (medians of five), within the noise
//     written anew at the round's end, against no list 63.3 → 62.1 (1.38)   55.9 → 54.7 (1.45)
//   the book read in place from a binary form of it, not parsed
//     from JSON (against the session's start, in turn twice)
//                              69.8, 70.0 -> 70.0, 69.9       63.1, 63.3 -> 62.6, 62.8
//   the decoders, resampler, SoundTouch and Qt Sql in plugins loaded at
//     their first use, not linked (against the session's start, in turn
//     three times)          70.3, 70.3, 70.1 -> 68.9, 69.1, 68.7 (1.53)
//                           63.4, 62.7, 63.2 -> 62.0, 61.4, 62.2 (1.65)
//   each page painted into the same image (the old texture
//     let go first, so that its pixels are painted over, not
//     copied); the heap then handed back to nothing once a
//     turn settles, room for the next image no longer kept    66.2 → 66.3   58.8 → 58.9
//   the fonts' levers, the build before and after each in turn
//     twice: captions set in their own font alone where it has
//     every letter, no fallback lists (against the session's
//     start; 450 × 800 only)                       63.3, 63.4 -> 63.0, 63.2
//     a one-line size below the wrapped one's gain not tried
//     and the play mark asked of the font that has it
//                            70.2, 70.0 -> 69.8, 69.9   57.9, 58.1 -> 58.4, 58.3
//     (within the noise); each shipped face's pages let go once
//     it is registered       63.5, 63.5 -> 63.2, 63.1   55.9, 55.9 -> 55.6, 55.6
//   Qt's global thread pool, where the raster painter splits
//     large fills and blends, kept to two threads (it grew to
//     eight, each with its stack and heap arena), in turn
//     twice                         63.0, 62.9 → 62.5, 62.5 (1.39)   55.6, 55.6 → 55.2, 55.3 (1.46)
//     Next to the first frame with the neighbours ready (bench_reader,
//     three sittings): 4.3, 4.3, 3.7 ms with the pool as Qt grows it, 4.5,
//     4.1, 3.2 with two threads, 4.3, 3.8, 3.7 with one; two pages side by
//     side (bench_comfort, twice) 4.4, 6.3 ms as Qt grows it, 4.9, 5.5 with
//     one thread; the start screen's first frame (bench_startup) the same,
//     41.6 → 41.7 MiB, 26.2 → 26.8 ms
//   the more-apps icons and the promotions' logos read through an image
//     provider of the app's, each by its own name, as the Image is made:
//     no image reader thread (its arena, the network module's types) and
//     no image format plugins (jpeg, gif, ico and libjpeg), in turn twice
//                          62.1, 62.1 → 61.7, 61.9   54.8, 54.8 → 54.5, 54.6
//     for 0.7 ms of decoding on the main thread at reader entry (15 icons
//     of 1 kB at 120 px; 3.2 ms where Hindi and Urdu ask 108 and 88);
//     measured and dropped: the same provider on the reader thread (plugins
//     gone, the thread kept)   62.0, 62.1 → 62.0, 62.0   54.7, 54.7 → 54.7, 54.6
//   the bookmark ribbon painted by an item of the app's, its strokes filled
//     as outlines, not a Canvas (no script context; no sine, cosine and arc
//     tangent of the painter's round joins, whose tables in the maths
//     library the pass paged in), at the size it shows in device pixels
//     (at 1080 × 1920 larger than the canvas's 80 × 120), in turn twice
//                          61.9, 61.7 → 61.8, 61.6   54.5, 54.5 → 54.0, 54.2
//   the search glass's handle turned by its matrix, not by a rotation (the
//     same pixels; the last sine and cosine of a pass), in turn twice
//                          61.8, 61.6 → 61.6, 61.7   54.1, 54.1 → 54.0, 54.0
//   the bench's own mending, not the app's: the child a program of its own
//     that links what the app links, no benchmark library (the same app,
//     the old bench and the new in turn twice)
//                          61.5, 61.7 → 61.1, 61.0   53.9, 53.9 → 53.6, 53.5 (1.43)
// At 1080 × 1920 a run now and then ends with the last page's image still
// held (about 5 MB more, before as after): one sitting in three gave 71.0.
// The pass ends on the last page, which has no text image, so the
// same-image lever shows at rest on a text page instead: page 60, turned to from the
// contents, 75.7 → 71.1 MB at 1080 × 1920 and 60.3 → 59.7 at 450 × 800
// (medians of three runs). Turns with it, against the build at the
// session's start, in turn three times: Next to the first frame with the
// neighbours ready (bench_reader) 4.6, 6.6, 5.3 → 3.0, 4.3, 3.9 ms; two
// pages side by side (bench_comfort, twice) 5.5, 5.6 → 3.9, 5.3 ms.
// The child runs the app in a program of its own (bench_memory_child, on the
// platform doubles), which links what the app links; until the measure
// below, it ran inside this executable, with the benchmark library mapped
// and its pages resident (about 0.3 MB the app as users run it never has).
// Checked against the real app paging through the book by a --script
// (real time, its resident size read from outside at the end, fresh
// settings folder): 63.7 against this bench's 63.3 before the panels were
// made when first opened, 58.6 against 59.2 after, at 450 × 800; the bench
// stays as it is, within half a megabyte of the app as users run it.
// Measured with these and dropped: the more-apps icons and the promotions'
// logos decoded at the size they are drawn in device pixels (450 × 800:
// 55.9 → 55.7; 1080 × 1920: 63.5 → 63.9, though the strip's icons are
// decoded as before there); the memorise bar made when hide mode is first
// on, the start screen let go while the reader shows, the memorise dialogs
// loaded by file, and the caption fit's trial sizes (its font engines:
// 0.6 MB at most, taking them all away) — each within 0.3 MB, the runs'
// spread, apart from the last; the strip's icons decoded on the main
// thread, not the image reader's (54.9 → 54.7 at 450 × 800, 62.2 → 62.0 at
// 1080 × 1920, for the decoding moved onto reader entry).
// The font engines and the heap after a pass, at 450 × 800 (child runs,
// medians of three, 54.7 MB as it is; the pass itself adds 1.2 MB to the
// 53.5 held on the first page): 39 engines alive at the end, 32 of them
// since reader entry (27 of Noto Sans, 12 to 44 px, from the caption fit's
// trial sizes and the captions' coverage checks; Amiri Quran at the pages'
// four text sizes, three caption sizes and a coverage check; one each of
// Devanagari, Nastaliq and DejaVu Sans), but every engine dropped at the end
// of the pass (Qt's whole font cache cleared, the heap handed back) gives
// 0.1 MB: engines that only measured or checked letters hold no glyph
// images, and the glyph images of those that draw come to 0.4 MB. Measured
// and dropped: the QML component cache trimmed and a JavaScript collection
// after the pass (no change); glibc's mmap threshold at 64 kB, one or two
// heap arenas, a trim threshold of 0 (each within 0.1 MB). After the turn's
// malloc_trim the heaps keep 1.3 MB free of 14.8 (the main one 0.9 of 10.3,
// the QML loader thread's 0.1 of 3.1): what they hold is in use. Of the
// 13.7 MB in use (heaptrack at the end of the pass) images are 3.1 (the
// window's backing store 1.4, as in the pager; 1.0 of images converted for
// their textures; 77 rounded rectangles' pixmaps of the software renderer
// 0.4), and the faces' first engines hold what HarfBuzz and FreeType keep
// of each face (about 0.8 MB of tables copied for HarfBuzz, 0.4 of its
// own, 0.4 of FreeType's), shared by all sizes of that face. Fewer sizes would not
// pay either: ten more sizes of a face, each with a line shaped and kept,
// add 0.08 MB in Noto Sans and Devanagari, 0.1 in Amiri Quran and 0.1 to
// 0.2 in Nastaliq (after the pass, the heap handed back, twice each), so
// the 20-odd sizes the captions and pages are set at hold about 0.2 MB
// beyond their faces' first engines.
#include "../pagecache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>


namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
// The app paging through the book, in a program of its own (passchild.cpp):
// it links what the app links, not the benchmark library.
const QString kPassChild = QStringLiteral(TARVELO_PASS_CHILD);
// Told to a child run: how many passes, and the window's size as WIDTHxHEIGHT.
constexpr char kChildVariable[] = "TARVELO_MEMORY_BENCH_CHILD";
constexpr char kSizeVariable[] = "TARVELO_MEMORY_BENCH_SIZE";

// The figures a fresh process of program printed, or none if it failed.
QList<QByteArray> runFresh(const QString &program, const QStringList &arguments, const QString &passes,
                           const QString &size)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), passes);
    env.insert(QString::fromLatin1(kSizeVariable), size);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    child.waitForFinished(600000);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput().trimmed().split(' ');
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PageTurnsGrowth(benchmark::State &state)
{
    std::vector<double> first, later, last, start;
    for (auto _ : state) {
        const QList<QByteArray> figures =
            runFresh(kPassChild, {}, QStringLiteral("3"), QString());
        if (figures.size() != 4) {
            state.SkipWithError("a run failed");
            return;
        }
        start.push_back(figures[0].toDouble());
        first.push_back(figures[1].toDouble() - figures[0].toDouble());
        later.push_back(figures[2].toDouble() - figures[1].toDouble());
        last.push_back(figures[3].toDouble() - figures[2].toDouble());
    }
    state.counters["resident_at_start_MB"] = median(start);
    state.counters["first_pass_growth_MB"] = median(first);
    state.counters["second_pass_growth_MB"] = median(later);
    state.counters["third_pass_growth_MB"] = median(last);
    state.counters["first_pass_max_MB"] = *std::max_element(first.begin(), first.end());
    state.counters["second_pass_max_MB"] = *std::max_element(later.begin(), later.end());
}
BENCHMARK(BM_PageTurnsGrowth)->Iterations(5)->Unit(benchmark::kSecond);

// What the process holds after one pass through the book, against the plain
// pager showing every page once in a window of the same size.
void BM_AgainstPlainPager(benchmark::State &state)
{
    const QString size = QStringLiteral("%1x%2").arg(state.range(0)).arg(state.range(1));
    const QStringList pagerArguments = {kContent + QStringLiteral("/pack/book.json"), QString::number(state.range(0)),
                                        QString::number(state.range(1))};
    std::vector<double> app, pager, ratios;
    // Both read from the disk alike, whichever was linked last.
    dropFromPageCache(TARVELO_PASS_CHILD);
    dropFromPageCache(TARVELO_PLAIN_PAGER);
    for (auto _ : state) {
        const QList<QByteArray> reader = runFresh(kPassChild, {}, QStringLiteral("1"), size);
        const QList<QByteArray> plain = runFresh(QStringLiteral(TARVELO_PLAIN_PAGER), pagerArguments, {}, {});
        // The pager fails unless it showed every page, each in a frame of its own.
        if (reader.size() != 2 || plain.size() != 2) {
            state.SkipWithError("a run failed, or the pager did not show every page");
            return;
        }
        app.push_back(reader[1].toDouble());
        pager.push_back(plain[1].toDouble());
        ratios.push_back(app.back() / pager.back());
    }
    state.counters["app_MB"] = median(app);
    state.counters["plain_pager_MB"] = median(pager);
    state.counters["ratio"] = median(ratios);
    std::printf("after every page at %s: app %.1f MB, plain pager %.1f MB: ratio %.2f (goal at most 1.4)\n",
                qPrintable(size), median(app), median(pager), median(ratios));
}
BENCHMARK(BM_AgainstPlainPager)->Args({1080, 1920})->Args({450, 800})->Iterations(5)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // Both programs run offscreen, drawn by the software renderer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
