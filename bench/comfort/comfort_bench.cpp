// Reading comfort against a page turn in the same run: from a tap on the
// paper control, and from Next with two pages side by side, to the first
// presented frame, each paired with today's single-page Next on a phone
// screen (1080 × 1920) and the pairs interleaved; and a fling of the verse
// view through Al-Kahf at 1080 × 1920 on the software renderer, its frames
// against the same number of frames repainting the still screen. Each run
// starts on a fresh settings store (the test doubles' memory store).
#include "app/appshell.h"
#include "app/application.h"
#include "comfort/paperthemes.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "comfort/verseview.h"
#include "content/contentpack.h"
#include "core/stagefit.h"
#include "reader/chapters.h"
#include "reader/pagebook.h"
#include "reader/pagelayoutcache.h"
#include "reader/readernavigation.h"
#include "shellharness.h"
#include "../offscreenwindow.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <vector>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
const QSize kPhone(1080, 1920);
const QSize kDesktop(1920, 1080);
constexpr int kPairs = 24;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The app in its window, with a way to time an action to its first frame.
struct Running
{
    ShellHarness h{ShellHarness::Setup{QStringLiteral("Android"), kContent}};
    QQuickWindow *window = nullptr;
    bool presented = false;

    bool start()
    {
        if (!h.app().start())
            return false;
        window = h.app().window();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { presented = true; });
        return true;
    }
    void waitForFrame()
    {
        QElapsedTimer limit;
        limit.start();
        while (!presented && limit.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // A frame of what is on screen, and what the app does between taps.
    void settle()
    {
        presented = false;
        window->update();
        waitForFrame();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void shape(QSize size)
    {
        window->resize(size);
        settle();
        settle();
    }
    // Milliseconds from the action to the frame that shows it; -1 when no
    // frame came.
    template<typename Action>
    double timeToFrame(Action action)
    {
        presented = false;
        QElapsedTimer timer;
        timer.start();
        action();
        waitForFrame();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        return presented ? ms : -1;
    }
};

// The pages the measured turns go through, laid out and shown once so that
// the turns are warm, as a reader's second pass through a chapter.
void warm(Running &run, int from, int to)
{
    for (int page = from; page <= to; ++page) {
        run.h.book()->layouts().layout(page);
        run.h.book()->showPage(page);
        run.settle();
    }
}

void BM_ThemeChangeAgainstPageTurn(benchmark::State &state)
{
    Running run;
    if (!run.start()) {
        state.SkipWithError("the window could not be loaded");
        return;
    }
    run.shape(kPhone);
    run.h.toReader();
    std::vector<double> themes, turns;
    for (auto _ : state) {
        warm(run, 3, 3 + kPairs);
        // Every paper shown once: a theme change is warm too.
        for (int i = 0; i < 3; ++i) {
            run.h.app().comfort().tap(QStringLiteral("btnTheme"));
            run.settle();
        }
        run.h.book()->showPage(3);
        run.h.shell().navigation().manageNP();
        run.settle();
        for (int pair = 0; pair < kPairs; ++pair) {
            const int page = run.h.book()->page();
            const double turn = run.timeToFrame([&] { run.h.tap(QStringLiteral("btnNext")); });
            if (turn < 0 || run.h.book()->page() != page + 1) {
                state.SkipWithError("a page turn drew no new page");
                return;
            }
            run.settle();
            const QString paper = run.h.app().comfort().themes()->current();
            const double theme = run.timeToFrame([&] { run.h.app().comfort().tap(QStringLiteral("btnTheme")); });
            if (theme < 0 || run.h.app().comfort().themes()->current() == paper) {
                state.SkipWithError("a theme change drew no new paper");
                return;
            }
            run.settle();
            turns.push_back(turn);
            themes.push_back(theme);
        }
    }
    state.counters["theme_median_ms"] = median(themes);
    state.counters["theme_max_ms"] = *std::max_element(themes.begin(), themes.end());
    state.counters["turn_median_ms"] = median(turns);
    state.counters["theme_over_turn"] = median(themes) / median(turns);
}
BENCHMARK(BM_ThemeChangeAgainstPageTurn)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SpreadTurnAgainstPageTurn(benchmark::State &state)
{
    Running run;
    if (!run.start()) {
        state.SkipWithError("the window could not be loaded");
        return;
    }
    run.shape(kPhone);
    run.h.toReader();
    std::vector<double> spreads, turns;
    for (auto _ : state) {
        // Warm on both shapes: the stage's scale differs.
        warm(run, 3, 3 + 2 * kPairs + 2);
        run.shape(kDesktop);
        warm(run, 3, 3 + 2 * kPairs + 2);
        int single = 3;
        int paired = 3;
        for (int pair = 0; pair < kPairs; ++pair) {
            run.shape(kPhone);
            run.h.book()->showPage(single);
            run.h.shell().navigation().manageNP();
            run.settle();
            const double turn = run.timeToFrame([&] { run.h.tap(QStringLiteral("btnNext")); });
            if (turn < 0 || run.h.book()->page() != single + 1 || run.h.app().stage().pages() != 1) {
                state.SkipWithError("a single-page turn drew no new page");
                return;
            }
            single += 1;
            run.shape(kDesktop);
            run.h.book()->showPage(paired);
            run.h.shell().navigation().manageNP();
            run.settle();
            const double spread = run.timeToFrame([&] { run.h.tap(QStringLiteral("btnNext")); });
            if (spread < 0 || run.h.book()->page() != paired + 2 || !run.h.app().comfort().spread()->active()) {
                state.SkipWithError("a turn of two pages drew no new pair");
                return;
            }
            paired += 2;
            turns.push_back(turn);
            spreads.push_back(spread);
        }
    }
    state.counters["spread_median_ms"] = median(spreads);
    state.counters["spread_max_ms"] = *std::max_element(spreads.begin(), spreads.end());
    state.counters["turn_median_ms"] = median(turns);
    state.counters["spread_over_turn"] = median(spreads) / median(turns);
}
BENCHMARK(BM_SpreadTurnAgainstPageTurn)->Unit(benchmark::kMillisecond)->Iterations(1);

QQuickItem *itemNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}

// Frames of a fling through Al-Kahf in the verse view at 1080 × 1920, and
// as many frames of the same window repainted in full with nothing moving,
// interleaved: each frame's cost from synchronisation to swap.
void BM_VerseViewFlingThroughAlKahf(benchmark::State &state)
{
    Running run;
    if (!run.start()) {
        state.SkipWithError("the window could not be loaded");
        return;
    }
    run.shape(kPhone);
    run.h.toReader();
    VerseView &verses = *run.h.app().comfort().verseView();
    const ContentPack &pack = run.h.app().pack();
    const auto surahOf = [&](int row) {
        return pack.page(verses.data(verses.index(row), VerseView::PageRole).toInt()).surah;
    };
    run.h.book()->showPage(pack.pageOfLabel(chapterOfSurah(18)->label));
    verses.setOn(true);
    run.settle();
    QQuickItem *list = itemNamed(run.window->contentItem(), QStringLiteral("mcVerseView"));
    if (!list || surahOf(verses.first()) != 18) {
        state.SkipWithError("the verse view did not open at Al-Kahf");
        return;
    }
    const int start = verses.first();
    // Each frame's cost: from the scene's synchronisation to its swap.
    std::vector<double> flingFrames, stillFrames;
    QElapsedTimer frame;
    double lastCost = -1;
    QObject::connect(run.window, &QQuickWindow::beforeSynchronizing, run.window, [&] { frame.start(); },
                     Qt::DirectConnection);
    QObject::connect(run.window, &QQuickWindow::frameSwapped, run.window,
                     [&] { lastCost = frame.isValid() ? double(frame.nsecsElapsed()) / 1e6 : -1; });
    for (auto _ : state) {
        // ListView.Beginning
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, start), Q_ARG(int, 0));
        run.settle();
        while (surahOf(verses.first()) == 18 && flingFrames.size() < 20000) {
            if (!list->property("flicking").toBool())
                QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -6000));
            run.presented = false;
            run.waitForFrame();
            if (!run.presented)
                break;
            flingFrames.push_back(lastCost);
            // The reference, interleaved: the same screen drawn again in
            // full with nothing moving (a change of opacity repaints it all).
            const double contentY = list->property("contentY").toDouble();
            QMetaObject::invokeMethod(list, "cancelFlick");
            list->setOpacity(list->opacity() < 1 ? 1.0 : 0.999);
            run.presented = false;
            run.waitForFrame();
            stillFrames.push_back(lastCost);
            list->setProperty("contentY", contentY);
        }
    }
    std::vector<double> sorted = flingFrames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = double(flingFrames.size());
    state.counters["fling_frame_median_ms"] = median(flingFrames);
    state.counters["fling_frame_p95_ms"] = sorted[sorted.size() * 95 / 100];
    state.counters["still_frame_median_ms"] = median(stillFrames);
    // Frames the fling could show a second, each at its own cost.
    state.counters["fling_fps_bound"] = 1000.0 / sorted[sorted.size() * 95 / 100];
    state.counters["fling_frames_over_16_7ms"] =
        double(std::count_if(flingFrames.begin(), flingFrames.end(), [](double ms) { return ms > 1000.0 / 60; }));
    state.counters["fling_over_still"] = median(flingFrames) / median(stillFrames);
}
BENCHMARK(BM_VerseViewFlingThroughAlKahf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenSoftwareWindow();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
