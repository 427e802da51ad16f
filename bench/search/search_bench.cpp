// Search as the reader types: every query typed a letter at a time through
// the search window (index lookup and the rows it shows), against the floor
// of a search: one plain case-blind substring test of each of every verse's
// four texts, with no folding and no rows. Pairs interleave, each in a freshly
// started app on its own empty settings; the figures are medians over the
// pairs of the slowest keystroke, and the goal is 50 ms for a keystroke.
#include "app/appshell.h"
#include "app/application.h"
#include "reader/pagebook.h"
#include "search/searchindex.h"
#include "search/searchwindow.h"
#include "shellharness.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <vector>

using namespace tarvelo;

namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");

// What readers type: Arabic with and without marks, a transliteration,
// meanings in English and Urdu, chapter names and references.
const QStringList &queries()
{
    static const QStringList typed = {
        QStringLiteral("الذي انزل على عبده الكتاب"),
        QStringLiteral("ٱلۡحَمۡدُ لِلَّهِ"),
        QStringLiteral("alhamdu lillahi allathee"),
        QStringLiteral("and they ask you about"),
        QStringLiteral("اور اے محمدؐ، یہ لوگ"),
        QStringLiteral("Surah Al-Kahf 10-20"),
        QStringLiteral("सूरह यासीन"),
    };
    return typed;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Typing
{
    double slowestMs = 0;
    double totalMs = 0;
    // What was looked at: results found, or texts tested.
    qint64 work = 0;
};

// Every query typed a letter at a time into the search window.
Typing typeIntoTheWindow()
{
    ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), kContent, {}});
    h.toReader();
    auto *window = qobject_cast<SearchWindow *>(h.book()->element(SearchWindow::NAME));
    window->tap(QStringLiteral("btnSearch"));
    // The index is made as the window opens; this first keystroke, outside
    // the measure, waits for what is left of it.
    window->setQuery(QStringLiteral("x"));
    Typing typing;
    for (const QString &query : queries()) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            QElapsedTimer timer;
            timer.start();
            window->setQuery(query.left(n));
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            typing.slowestMs = std::max(typing.slowestMs, ms);
            typing.totalMs += ms;
            typing.work += window->resultCount();
        }
        window->setQuery(QString());
    }
    return typing;
}

// The same keystrokes, each a plain substring test of every text.
Typing typeIntoAPlainScan(const SearchIndex &index)
{
    Typing typing;
    for (const QString &query : queries()) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            const QString typed = query.left(n);
            QElapsedTimer timer;
            timer.start();
            qint64 found = 0;
            for (const SearchVerse &verse : index.verses())
                for (const QString &text : verse.texts) {
                    found += text.contains(typed, Qt::CaseInsensitive) ? 1 : 0;
                    ++typing.work;
                }
            benchmark::DoNotOptimize(found);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            typing.slowestMs = std::max(typing.slowestMs, ms);
            typing.totalMs += ms;
        }
    }
    return typing;
}

void BM_SearchAsYouType(benchmark::State &state)
{
    ContentPack pack;
    pack.load(kContent);
    const SearchIndex index(pack, kContent, {});
    qint64 keystrokes = 0;
    for (const QString &query : queries())
        keystrokes += query.size();
    for (auto _ : state) {
        std::vector<double> slowest, floorSlowest, perKey, floorPerKey;
        for (int pair = 0; pair < 7; ++pair) {
            // Interleaved, and the order swapped every other pair.
            Typing app, plain;
            if (pair % 2) {
                plain = typeIntoAPlainScan(index);
                app = typeIntoTheWindow();
            } else {
                app = typeIntoTheWindow();
                plain = typeIntoAPlainScan(index);
            }
            // The floor must have tested every text at every keystroke.
            if (plain.work != keystrokes * qint64(index.verses().size()) * kVerseTexts || app.work == 0) {
                state.SkipWithError("a side did not do the whole work");
                return;
            }
            slowest.push_back(app.slowestMs);
            floorSlowest.push_back(plain.slowestMs);
            perKey.push_back(app.totalMs / double(keystrokes));
            floorPerKey.push_back(plain.totalMs / double(keystrokes));
        }
        state.counters["slowest_keystroke_ms"] = median(slowest);
        state.counters["mean_keystroke_ms"] = median(perKey);
        state.counters["floor_slowest_keystroke_ms"] = median(floorSlowest);
        state.counters["floor_mean_keystroke_ms"] = median(floorPerKey);
        state.counters["goal_50ms_met"] = median(slowest) <= 50 ? 1 : 0;
        state.counters["verses"] = double(index.verses().size());
    }
}
BENCHMARK(BM_SearchAsYouType)->Iterations(1)->Unit(benchmark::kMillisecond);

// Making the index from the loaded pack, as start-up does on its own thread.
void BM_BuildTheIndex(benchmark::State &state)
{
    ContentPack pack;
    pack.load(kContent);
    for (auto _ : state) {
        const SearchIndex index(pack, kContent, {});
        benchmark::DoNotOptimize(index.verses().size());
    }
}
BENCHMARK(BM_BuildTheIndex)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tarvelo.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
