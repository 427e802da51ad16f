// Wake-ups at rest: the context switches a second of all the app's threads
// while it shows a screen and nothing moves, on every screen a reader can
// leave open (a field being typed in among them), against the budget of one a second and against a window that
// shows one paragraph of text and waits for nothing. Each round is a still
// window, then one fresh app process (a fresh settings folder) that its script
// walks from screen to screen, stopping on each for the bench to count; the
// medians over the rounds are reported.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kCount = 5s;
constexpr double kBudget = 1.0;

// A screen, and the script lines that go there from the one before; each
// ends by checking that the screen is in view, so a script that lost its way
// fails rather than measures another screen.
struct Screen
{
    const char *name;
    const char *lines;
    // From the screen's showing to the count: what moves as it opens has
    // stopped (and a text field's caret, 10 s after it opened or the last key).
    std::chrono::milliseconds settle = 1500ms;
};

// How long the script stays on a screen after saying it is there: the
// driver's long waits are coarse timers, 5 % early at worst.
long stayMs(const Screen &screen)
{
    return long((screen.settle + kCount).count() * 1.1) + 500;
}

const std::vector<Screen> kScreens = {
    {"start", "waitfor screen \"play\"\nwait 700\n"},
    {"contents", "tap btnPlay\nwaitfor visible contains \"btnNext\"\nwait 600\nexpect page 1\n"},
    {"text page", "tap btnNext\nwait 300\ntap btnNext\nwait 600\nexpect page 3\n"},
    {"go-to-page dialog", "tap btnPage\nwait 600\nexpect visible contains \"mcPageDialog\"\n", 11s},
    {"writing a note", "key 16777216\nwait 600\nexpect visible lacks \"mcPageDialog\"\nhold btn1 600\nwait 300\n"
                       "tap mcVerseSheet/btnNote\nwait 600\nexpect visible contains \"txtNote\"\n",
     11s},
    {"verse view", "tap btnSheetClose\nwait 600\nexpect visible lacks \"mcVerseSheet\"\ntap btnVerseView\nwait 600\n"
                   "expect visible contains \"mcVerseView\"\n"},
    {"search", "tap btnVerseView\nwait 600\nexpect page 3\ntap btnSearch\nwait 600\ntype mulk\nwait 600\n"
               "expect visible contains \"mcSearch\"\n",
     11s},
    {"bookmark list", "tap btnCloseSearch\nwait 600\ntap btnBookmarks\nwait 600\n"
                      "expect visible contains \"mcWinBookList\"\n"},
    {"notes list", "tap btnNotes\nwait 600\nexpect visible contains \"mcNotesList\"\n"},
    {"listening panel", "tap btnCloseNotes\nwait 600\nexpect visible lacks \"mcWinBookList\"\n"
                        "tap btnListening\nwait 600\nexpect visible contains \"mcListening\"\n"},
    {"memorise bar", "tap listeningClose\nwait 300\ntap btnMemorise\nwait 600\nexpect memorise.on true\n"},
    {"test me panel", "tap btnTestMe\nwait 600\nexpect visible contains \"mcTestMe\"\n"},
    {"key list", "tap testClose\nwait 300\ntap btnMemorise\nwait 300\nexpect memorise.on false\nkey 16777264\n"
                 "wait 600\nexpect visible contains \"mcKeyList\"\n"},
    {"two-page spread", "tap btnKeysClose\nwait 300\nwindow 1920 1080\nwait 900\n"
                        "expect visible contains \"mcSpreadPage\"\n"},
    {"about", "tap btnHelp\nwait 1200\nexpect creditWindow.state \"open\"\n"},
};

// The app measured: this build's, or another build given in TARVELO_BENCH_APP
// (to compare two builds on the same machine).
std::string appPath()
{
    const char *other = std::getenv("TARVELO_BENCH_APP");
    return other && *other ? other : TARVELO_APP;
}

pid_t spawn(const std::vector<std::string> &argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_QUICK_BACKEND", "software", 1);
        freopen("/dev/null", "w", stdout);
        if (!std::getenv("TARVELO_BENCH_APP_LOG"))
            freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Voluntary and involuntary switches of every thread of the process.
long switchesOf(pid_t pid)
{
    long total = 0;
    std::error_code error;
    for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::atol(line.substr(line.find(':') + 1).c_str());
    }
    return total;
}

double switchesPerSecond(pid_t pid)
{
    const long before = switchesOf(pid);
    std::this_thread::sleep_for(kCount);
    const long after = switchesOf(pid);
    return double(after - before) / std::chrono::duration<double>(kCount).count();
}

bool stillRunning(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

void end(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

double stillWindow()
{
    const pid_t pid = spawn({TARVELO_STILL_WINDOW});
    std::this_thread::sleep_for(2s);
    const double rate = switchesPerSecond(pid);
    end(pid);
    return rate;
}

// One app run through every screen: the rate on each, or an empty list and
// the screen it did not reach.
std::vector<double> appThroughTheScreens(std::string *fault)
{
    const fs::path dir = fs::temp_directory_path() / ("tarvelo-idle-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream script(dir / "script.txt");
    for (size_t i = 0; i < kScreens.size(); ++i)
        script << kScreens[i].lines << "state " << (dir / ("at-" + std::to_string(i) + ".json")).string()
               << "\nwait " << stayMs(kScreens[i]) << "\n";
    script << "wait 3600000\n";
    script.close();
    const pid_t pid = spawn({appPath(), "--settings-dir", (dir / "settings").string(), "--script",
                             (dir / "script.txt").string()});
    std::vector<double> rates;
    for (size_t i = 0; i < kScreens.size(); ++i) {
        const fs::path there = dir / ("at-" + std::to_string(i) + ".json");
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!fs::exists(there) && stillRunning(pid) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(20ms);
        if (!fs::exists(there)) {
            *fault = std::string("the app did not reach the ") + kScreens[i].name + " screen";
            rates.clear();
            break;
        }
        std::this_thread::sleep_for(kScreens[i].settle);
        rates.push_back(switchesPerSecond(pid));
    }
    end(pid);
    fs::remove_all(dir);
    return rates;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_IdleWakeUps(benchmark::State &state)
{
    std::vector<std::vector<double>> byScreen(kScreens.size());
    std::vector<double> window;
    for (auto _ : state) {
        window.push_back(stillWindow());
        std::string fault;
        const std::vector<double> rates = appThroughTheScreens(&fault);
        if (rates.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        for (size_t i = 0; i < rates.size(); ++i)
            byScreen[i].push_back(rates[i]);
    }
    std::printf("wake-ups a second at rest, medians of %zu rounds (goal at most %.0f on every screen; "
                "a still text window: %.1f)\n",
                window.size(), kBudget, median(window));
    int over = 0;
    for (size_t i = 0; i < kScreens.size(); ++i) {
        const double rate = median(byScreen[i]);
        over += rate > kBudget ? 1 : 0;
        std::printf("  %-18s %6.1f%s\n", kScreens[i].name, rate, rate > kBudget ? "  over" : "");
        std::string key = kScreens[i].name;
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key + "_per_s"] = rate;
    }
    state.counters["window_per_s"] = median(window);
    state.counters["screens_over_budget"] = over;
}
BENCHMARK(BM_IdleWakeUps)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
