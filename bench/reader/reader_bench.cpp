// The reader's page turns: laying out each of the book's pages (the layout
// cache cold), entering and drawing each page with nothing ready and with
// everything ready, the time from a Next tap to the new page's first
// presented frame in a phone-sized window, and from a chapter button to its
// first page in a freshly started app. Each figure is given as the median and
// the maximum over the pages, with the slowest page named. The first text page
// cold and a chapter tap are also measured with the pack's carried text sizes
// against the trial search that chose them before (interleaved pairs, medians).
#include "app/appshell.h"
#include "app/application.h"
#include "content/contentpack.h"
#include "platform/trace.h"
#include "reader/chapters.h"
#include "reader/glyphsprites.h"
#include "reader/pagebook.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "shellharness.h"
#include "../offscreenwindow.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
// A phone of 1080 × 1920 pixels: the stage is shown 1.44 times its size.
constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;
constexpr double kPhoneScale = 1080.0 / 750.0;

// A window's presented frames, so a bench can wait (at most 2 s) for the next
// one after clearing `presented`.
struct FrameWatch
{
    explicit FrameWatch(QQuickWindow *window)
    {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { presented = true; });
    }
    bool wait()
    {
        QElapsedTimer limit;
        limit.start();
        while (!presented && limit.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return presented;
    }
    bool presented = false;
};

struct PageTimes
{
    std::vector<double> ms; // one per page, in page order
    std::vector<int> pages;

    void add(int page, double elapsedMs)
    {
        pages.push_back(page);
        ms.push_back(elapsedMs);
    }
    void report(benchmark::State &state) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto slowest = std::max_element(ms.begin(), ms.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["max_ms"] = *slowest;
        state.counters["slowest_page"] = pages[size_t(slowest - ms.begin())];
    }
};

const ContentPack &shippedPack()
{
    static const ContentPack pack = [] {
        ContentPack p;
        p.load(kContent);
        return p;
    }();
    return pack;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Draws a page's text area as the phone's screen shows it.
void drawAtPhoneScale(const PageLayout &layout, GlyphSprites &sprites, QImage &image)
{
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(kPhoneScale, kPhoneScale);
    layout.draw(painter, sprites);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The shipped pack without its text sizes, made of links to its files, as
// the reader had it before the pack carried them.
bool packWithoutTextSizes(const QTemporaryDir &dir)
{
    const QDir content(kContent);
    const QDir root(dir.path());
    if (!dir.isValid() || !root.mkdir(QStringLiteral("pack")))
        return false;
    for (const QFileInfo &entry : content.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry.fileName() != QLatin1String("pack") && !QFile::link(entry.absoluteFilePath(), root.filePath(entry.fileName())))
            return false;
    for (const QFileInfo &entry : QDir(content.filePath(QStringLiteral("pack"))).entryInfoList(QDir::Files))
        if (entry.fileName() != QLatin1String("textsizes.json")
            && !QFile::link(entry.absoluteFilePath(), root.filePath(QStringLiteral("pack/") + entry.fileName())))
            return false;
    return true;
}

// Laying out every page with an empty cache.
void BM_LayOutEachPageCold(benchmark::State &state)
{
    const ContentPack &pack = shippedPack();
    PageTimes times;
    for (auto _ : state) {
        times = {};
        PageLayoutCache cache(pack);
        for (int n = 1; n <= pack.pageCount(); ++n) {
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(cache.layout(n));
            times.add(n, msSince(timer));
        }
    }
    times.report(state);
}
BENCHMARK(BM_LayOutEachPageCold)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first text page cold, as the reader meets it: from the contents page the
// app lays out and renders the pages a reader may turn to (the next page and
// each chapter's first page), then the chapter tapped is drawn. The pack's
// carried text sizes against the same pack without them (each chapter sized
// by trial layouts, as before it carried any), in interleaved pairs, each run
// with an empty layout cache and glyph cache; medians of both and their ratio.
void BM_FirstTextPageCold(benchmark::State &state)
{
    const ContentPack &carried = shippedPack();
    QTemporaryDir dir;
    ContentPack trial;
    if (!packWithoutTextSizes(dir) || !trial.load(dir.path()) || !trial.textSizes().isEmpty()
        || carried.textSizes().isEmpty()) {
        state.SkipWithError("the pack without its text sizes could not be made");
        return;
    }
    QList<int> ready = {2};
    for (const Chapter &chapter : chapters())
        ready.append(carried.pageOfLabel(chapter.label));
    const int tapped = ready[1];
    QImage image(QSize(int(PageGeometry{}.area.width() * kPhoneScale), int(PageGeometry{}.area.height() * kPhoneScale)),
                 QImage::Format_ARGB32_Premultiplied);
    // One run: the milliseconds to the drawn page, and the text sizes it set
    // the pages in.
    const auto run = [&](const ContentPack &pack) {
        QElapsedTimer timer;
        timer.start();
        PageLayoutCache cache(pack);
        GlyphSprites sprites;
        QList<int> sizes;
        for (const int page : std::as_const(ready)) {
            const auto layout = cache.layout(page);
            layout->prepare(QTransform::fromScale(kPhoneScale, kPhoneScale), sprites);
            sizes.append(layout->fontPixelSize());
        }
        drawAtPhoneScale(*cache.layout(tapped), sprites, image);
        return std::pair{msSince(timer), sizes};
    };
    constexpr int kPairs = 15;
    std::vector<double> before;
    std::vector<double> after;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            // Each in turn first, so that neither always runs on the other's warm caches.
            const bool trialFirst = pair % 2 == 0;
            const auto first = run(trialFirst ? trial : carried);
            const auto second = run(trialFirst ? carried : trial);
            // Both did the same work: the same pages in the same sizes.
            if (first.second != second.second) {
                state.SkipWithError("the carried text sizes are not the trial search's");
                return;
            }
            before.push_back(trialFirst ? first.first : second.first);
            after.push_back(trialFirst ? second.first : first.first);
        }
    }
    state.counters["trial_ms"] = median(before);
    state.counters["carried_ms"] = median(after);
    state.counters["ratio"] = median(after) / median(before);
}
BENCHMARK(BM_FirstTextPageCold)->Unit(benchmark::kMillisecond)->Iterations(1);

// From a tap on a chapter button of the contents page, tapped as soon as the
// page shows in a freshly started app, to the frame that shows the chapter's
// first page: the pack's carried text sizes against the same pack without
// them (the chapter sized by trial layouts, as before the pack carried any).
// Each pair is two fresh apps, one on each pack, in turn first, each with
// settings of its own; a chapter a pair, every chapter four times; medians.
void BM_ChapterTapCarriedAgainstTrial(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!packWithoutTextSizes(dir)) {
        state.SkipWithError("the pack without its text sizes could not be made");
        return;
    }
    const QString trialRoot = dir.path();
    struct Shown
    {
        double ms = -1;
        int page = 0;
        int size = 0;
        bool triedSizes = false;
    };
    const auto run = [](const QString &root, int button) {
        Shown shown;
        ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), root});
        if (!h.app().start())
            return shown;
        QQuickWindow *window = h.app().window();
        window->resize(kPhoneWidth, kPhoneHeight);
        FrameWatch frames(window);
        h.toReader();
        window->update();
        if (!frames.wait())
            return shown;
        frames.presented = false;
        QElapsedTimer timer;
        timer.start();
        h.book()->tap(QStringLiteral("btn%1").arg(button));
        if (!frames.wait())
            return shown;
        shown.ms = msSince(timer);
        shown.page = h.book()->page();
        shown.size = h.book()->layout()->fontPixelSize();
        for (const QString &line : h.app().trace().lines())
            shown.triedSizes = shown.triedSizes || line.contains(QLatin1String("sized by trial layouts"));
        return shown;
    };
    std::vector<double> trial;
    std::vector<double> carried;
    for (auto _ : state) {
        for (int pair = 0; pair < 40; ++pair) {
            const int button = pair % 10 + 1;
            const bool trialFirst = pair % 4 < 2;
            const Shown first = run(trialFirst ? trialRoot : kContent, button);
            const Shown second = run(trialFirst ? kContent : trialRoot, button);
            const Shown &byTrial = trialFirst ? first : second;
            const Shown &byPack = trialFirst ? second : first;
            // The same page in the same size, the reference by trial layouts.
            if (byTrial.ms < 0 || byPack.ms < 0 || byTrial.page != byPack.page || byTrial.size != byPack.size
                || !byTrial.triedSizes || byPack.triedSizes) {
                state.SkipWithError("the two apps did not show the same page, or not the way measured");
                return;
            }
            trial.push_back(byTrial.ms);
            carried.push_back(byPack.ms);
        }
    }
    state.counters["trial_ms"] = median(trial);
    state.counters["carried_ms"] = median(carried);
    state.counters["ratio"] = median(carried) / median(trial);
}
BENCHMARK(BM_ChapterTapCarriedAgainstTrial)->Unit(benchmark::kMillisecond)->Iterations(1);

// Entering each page (the page book's entry with every element of the page)
// and drawing its artwork at the phone's scale. Cold: nothing of the page is
// ready (laid out then, every glyph rendered then); warm: the page was laid
// out and drawn before.
void BM_EnterAndDrawEachPage(benchmark::State &state)
{
    const bool warm = state.range(0) != 0;
    ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), kContent});
    h.toReader();
    PageBook &book = *h.book();
    const QSizeF area = book.textArea();
    QImage image(QSize(int(area.width() * kPhoneScale), int(area.height() * kPhoneScale)),
                 QImage::Format_ARGB32_Premultiplied);
    PageTimes times;
    PageTimes entering;
    GlyphSprites sprites;
    for (auto _ : state) {
        times = {};
        entering = {};
        book.layouts().clear();
        sprites = {};
        if (warm)
            for (int n = 1; n <= book.pageCount(); ++n)
                drawAtPhoneScale(*book.layouts().layout(n), sprites, image);
        for (int n = 1; n <= book.pageCount(); ++n) {
            if (!warm) {
                book.layouts().clear();
                sprites = {};
            }
            QElapsedTimer timer;
            timer.start();
            book.showPage(n);
            const double entered = msSince(timer);
            drawAtPhoneScale(*book.layout(), sprites, image);
            times.add(n, msSince(timer));
            entering.add(n, entered);
            h.advance(0); // the pages left are deleted between turns
        }
    }
    times.report(state);
    state.counters["sprite_MB"] = double(sprites.bytes()) / 1e6;
    std::vector<double> sorted = entering.ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["entry_median_ms"] = sorted[sorted.size() / 2];
    state.counters["entry_max_ms"] = sorted.back();
}
BENCHMARK(BM_EnterAndDrawEachPage)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// From a tap on Next to the frame that shows the new page, through the whole
// book, in the app's window at phone size. 0: the page was never shown and
// not laid out ahead (cache emptied before each tap); 1: the app as it runs,
// the neighbouring page laid out and its glyphs rendered after the previous
// frame; 2: every page shown before.
void BM_NextTapToFirstFrame(benchmark::State &state)
{
    const int mode = int(state.range(0));
    ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), kContent});
    if (!h.app().start()) {
        state.SkipWithError("the window could not be loaded");
        return;
    }
    QQuickWindow *window = h.app().window();
    window->resize(kPhoneWidth, kPhoneHeight);
    h.toReader();
    FrameWatch frames(window);
    const auto settle = [&] {
        frames.presented = false;
        window->update();
        frames.wait();
        // What the app does between the user's taps (the neighbours laid out).
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };

    PageTimes times;
    PageTimes tapping; // the tap's own handling, before the frame is drawn
    for (auto _ : state) {
        times = {};
        tapping = {};
        h.book()->showPage(1);
        if (mode == 2)
            for (int n = 1; n <= h.book()->pageCount(); ++n)
                h.book()->layouts().layout(n);
        settle();
        while (h.book()->page() < h.book()->pageCount()) {
            if (mode == 0)
                h.book()->layouts().clear();
            frames.presented = false;
            QElapsedTimer timer;
            timer.start();
            h.tap(QStringLiteral("btnNext"));
            tapping.add(h.book()->page(), msSince(timer));
            frames.wait();
            times.add(h.book()->page(), msSince(timer));
            settle();
        }
    }
    times.report(state);
    std::vector<double> sorted = tapping.ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["tap_median_ms"] = sorted[sorted.size() / 2];
    state.counters["tap_max_ms"] = sorted.back();
}
BENCHMARK(BM_NextTapToFirstFrame)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

// From a tap on a chapter button of the contents page to the frame that
// shows the chapter's first page, in a freshly started app (nothing of the
// book drawn yet). 0: tapped as soon as the contents page shows; 1: tapped
// after the app had a moment to make the chapters' first pages ready.
void BM_ChapterTapToFirstFrame(benchmark::State &state)
{
    const bool afterAMoment = state.range(0) != 0;
    PageTimes times;
    for (auto _ : state) {
        times = {};
        for (int button = 1; button <= 10; ++button) {
            ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), kContent});
            if (!h.app().start()) {
                state.SkipWithError("the window could not be loaded");
                return;
            }
            QQuickWindow *window = h.app().window();
            window->resize(kPhoneWidth, kPhoneHeight);
            FrameWatch frames(window);
            h.toReader();
            frames.presented = false;
            window->update();
            frames.wait();
            if (afterAMoment) {
                QElapsedTimer moment;
                moment.start();
                while (moment.elapsed() < 1000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            frames.presented = false;
            QElapsedTimer timer;
            timer.start();
            h.book()->tap(QStringLiteral("btn%1").arg(button));
            frames.wait();
            times.add(h.book()->page(), msSince(timer));
        }
    }
    times.report(state);
}
BENCHMARK(BM_ChapterTapToFirstFrame)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenSoftwareWindow();
    QGuiApplication app(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/AmiriQuran.ttf"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
