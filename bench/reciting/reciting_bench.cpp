// The processor time and the context switches of reciting: the app reciting a
// page through a sound device for a minute, against a plain pipeline playing
// the same recording for as long (`opusdec FILE - | pacat` told the format, and
// at 0.75× with `sox tempo` between them), in interleaved pairs of fresh
// processes (a fresh settings folder for each app run), both on a private
// sound server. Both sides must still be playing that recording when the
// window ends, or the pair does not count and the run fails.
// TARVELO_BENCH_BEFORE=/path/to/other/tarvelo adds a second build of the app to
// every round (pipeline, this build, that build), so that a change is measured
// against what came before it under the same load.
#include "processcost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace reciting;

// absa-1, the recitation of page 121, the longest recording of the book.
constexpr int kPage = 121;
const std::string kGroup = "absa";
constexpr int kNumber = 1;
const std::string kRecording = TARVELO_CONTENT_DIR "/recitation/audio/absa-1.opus";
constexpr auto kListen = 60s;
// Each side plays this long before its window opens (the app from its first
// verse's tap, the pipeline from its start), and the app's script looks again
// this long after the window opened: a driver wait is a coarse timer, 5 % off
// either way, so the second look comes after the window has closed.
constexpr auto kLead = 1s;
constexpr auto kSecondLook = 64s;

std::string beforePath()
{
    const char *before = std::getenv("TARVELO_BENCH_BEFORE");
    return before && *before ? before : std::string();
}

// The recording's length in seconds at 1×, from the cue table's frame count.
double recordingSeconds()
{
    std::ifstream cues(TARVELO_CONTENT_DIR "/recitation/cues.tsv");
    std::string line;
    while (std::getline(cues, line)) {
        std::istringstream fields(line);
        std::string group;
        int number = 0, page = 0, k = 0, frames = 0;
        if (fields >> group >> number >> page >> k >> frames && group == kGroup && number == kNumber && page == kPage)
            return frames / 24.0;
    }
    return 0;
}

const std::vector<std::string> kRawFormat = {"--rate=48000", "--channels=1", "--format=s16le"};

Window pipelineWindow(double speed, pid_t server)
{
    std::vector<std::vector<std::string>> stages = {{"opusdec", "--quiet", kRecording, "-"}};
    if (speed != 1.0)
        stages.push_back({"sox", "-t", "raw", "-r", "48000", "-e", "signed", "-b", "16", "-c", "1", "-", "-t", "raw",
                          "-", "tempo", std::to_string(speed)});
    std::vector<std::string> player = {"pacat", "--playback"};
    player.insert(player.end(), kRawFormat.begin(), kRawFormat.end());
    stages.push_back(player);
    return reciting::pipelineWindow(stages, server, kLead, kListen);
}

Window appWindow(const std::string &program, double speed, pid_t server)
{
    const fs::path dir = fs::temp_directory_path() / ("tarvelo-reciting-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream script;
    script << "waitfor screen \"play\"\nwait 700\ntap btnPlay\n"
              "waitfor visible contains \"btnNext\"\nwait 600\n"
              "tap btnPage\ntype "
           << kPage << "\ntap btnGo\nwait 700\n";
    if (speed != 1.0)
        script << "tap btnListening\ntap speed" << int(speed * 100 + 0.5) << "\ntap listeningClose\nwait 300\n";
    script << "tap btn1\nstate " << (dir / "first.json").string() << "\nwait "
           << std::chrono::duration_cast<std::chrono::milliseconds>(kSecondLook).count() << "\nstate "
           << (dir / "second.json").string() << "\nwait 3600000\n";
    const Window window = reciting::appWindow(program, dir, script.str(), server, kLead, kListen,
                                              [](const std::string &report) {
                                                  return trackSounding(report, kGroup, kNumber);
                                              });
    fs::remove_all(dir);
    return window;
}

void BM_RecitingCpu(benchmark::State &state)
{
    const double speed = double(state.range(0)) / 100;
    // What must still be playing when the window ends, at the speed heard.
    const double needed = (std::chrono::duration<double>(kSecondLook + kSecondLook / 20 + kLead).count() + 2) * speed;
    if (recordingSeconds() < needed) {
        state.SkipWithError("the recording is shorter than the measured window");
        return;
    }
    const SoundServer server("tarvelo-reciting-sound");
    if (server.pid() <= 0) {
        state.SkipWithError("the sound server did not start");
        return;
    }
    const pid_t serverProcess = server.pid();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 1);
    const std::string before = beforePath();
    RoundFigures rounds;
    std::vector<double> beforeCpu, beforeSwitches, againstBefore;
    for (auto _ : state) {
        const Window pipeline = pipelineWindow(speed, serverProcess);
        const Window app = pipeline.fault.empty() ? appWindow(TARVELO_APP, speed, serverProcess) : Window{};
        Window earlier;
        if (!before.empty() && app.fault.empty())
            earlier = appWindow(before, speed, serverProcess);
        std::string fault = pipeline.fault.empty() ? app.fault : pipeline.fault;
        if (fault.empty() && !earlier.fault.empty())
            fault = "the build before: " + earlier.fault;
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            break;
        }
        rounds.add(app, pipeline, kListen.count());
        std::printf("  round %zu: app %.3f s, %.0f switches/s (server %.3f s); pipeline %.3f s, %.0f switches/s "
                    "(server %.3f s)",
                    rounds.appCpu.size(), rounds.appCpu.back(), rounds.appSwitches.back(), rounds.appServer.back(),
                    rounds.pipeCpu.back(), rounds.pipeSwitches.back(), rounds.pipeServer.back());
        if (!before.empty()) {
            beforeCpu.push_back(earlier.cost.cpuSeconds);
            beforeSwitches.push_back(earlier.cost.switches() / kListen.count());
            againstBefore.push_back(app.cost.cpuSeconds / earlier.cost.cpuSeconds);
            std::printf("; before %.3f s, %.0f switches/s (server %.3f s)", beforeCpu.back(), beforeSwitches.back(),
                        earlier.server.cpuSeconds);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    if (rounds.cpuRatios.empty())
        return;
    rounds.setCounters(state);
    state.counters["server_cpu_s_app"] = median(rounds.appServer);
    state.counters["server_cpu_s_pipeline"] = median(rounds.pipeServer);
    std::printf("reciting page %d at %.2fx for %lld s, medians of %zu rounds: app %.3f s of processor time, "
                "pipeline %.3f s: ratio %.2f (goal at most %.1f); context switches %.0f/s against %.0f/s: "
                "ratio %.2f (goal at most 1.0)\n",
                kPage, speed, static_cast<long long>(kListen.count()), rounds.cpuRatios.size(), median(rounds.appCpu),
                median(rounds.pipeCpu), median(rounds.cpuRatios), speed == 1.0 ? 1.1 : 1.0,
                median(rounds.appSwitches), median(rounds.pipeSwitches), median(rounds.switchRatios));
    if (!againstBefore.empty()) {
        state.counters["before_cpu_s"] = median(beforeCpu);
        state.counters["before_switches_per_s"] = median(beforeSwitches);
        state.counters["against_before"] = median(againstBefore);
        std::printf("  the build before: %.3f s, %.0f switches/s; this build against it: %.2f\n", median(beforeCpu),
                    median(beforeSwitches), median(againstBefore));
    }
}
// Speeds in hundredths: as recorded, and the slowest the listening panel offers.
BENCHMARK(BM_RecitingCpu)->Arg(100)->Arg(75)->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
