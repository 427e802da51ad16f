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
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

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

pid_t spawn(const std::vector<std::string> &argv, int in = -1, int out = -1)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        if (out >= 0)
            dup2(out, STDOUT_FILENO);
        else
            freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        for (int fd = 3; fd < 256; ++fd)
            close(fd);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// What a process has cost so far: user and system time of all its threads,
// and the context switches of each thread it still has. Between two looks,
// a thread's switches count from the first look, or from its start if it
// began after it; a thread that ended in between is not counted (its count
// went with it), rather than taken off the others'.
struct Cost
{
    double cpuSeconds = 0;
    std::map<std::string, double> switchesByThread; // "pid/tid"

    double switches() const
    {
        double total = 0;
        for (const auto &[thread, count] : switchesByThread)
            total += count;
        return total;
    }
    Cost operator-(const Cost &earlier) const
    {
        Cost since{cpuSeconds - earlier.cpuSeconds, {}};
        for (const auto &[thread, count] : switchesByThread) {
            const auto before = earlier.switchesByThread.find(thread);
            since.switchesByThread[thread] = count - (before == earlier.switchesByThread.end() ? 0 : before->second);
        }
        return since;
    }
    Cost operator+(const Cost &other) const
    {
        Cost both = *this;
        both.cpuSeconds += other.cpuSeconds;
        both.switchesByThread.insert(other.switchesByThread.begin(), other.switchesByThread.end());
        return both;
    }
};

std::map<std::string, double> switchesOf(pid_t pid)
{
    std::map<std::string, double> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return threads;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string key;
        double value = 0;
        double &count = threads[std::to_string(pid) + "/" + entry->d_name];
        while (status >> key) {
            if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
                status >> value;
                count += value;
            }
        }
    }
    closedir(dir);
    return threads;
}

Cost costOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t afterName = text.rfind(')');
    if (afterName == std::string::npos)
        return {};
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15)
            ticks += std::stod(field);
        if (i == 15)
            break;
    }
    return {ticks / double(sysconf(_SC_CLK_TCK)), switchesOf(pid)};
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

// One side's window: what it cost, and the server with it; or why it does
// not count.
struct Window
{
    Cost cost;
    Cost server;
    std::string fault;
};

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

    std::vector<pid_t> pids;
    int in = -1;
    for (size_t i = 0; i < stages.size(); ++i) {
        int ends[2] = {-1, -1};
        const bool last = i + 1 == stages.size();
        if (!last && pipe(ends) != 0)
            break;
        pids.push_back(spawn(stages[i], in, last ? -1 : ends[1]));
        if (in >= 0)
            close(in);
        if (!last)
            close(ends[1]);
        in = ends[0];
    }
    const auto sum = [&pids] {
        Cost all;
        for (pid_t pid : pids)
            all = all + costOf(pid);
        return all;
    };
    Window window;
    std::this_thread::sleep_for(kLead);
    const Cost before = sum();
    const Cost serverBefore = costOf(server);
    std::this_thread::sleep_for(kListen);
    window.cost = sum() - before;
    window.server = costOf(server) - serverBefore;
    for (size_t i = 0; i < pids.size(); ++i)
        if (!stillRunning(pids[i]))
            window.fault = "the pipeline's " + stages[i][0] + " had ended before the window did";
    for (pid_t pid : pids)
        end(pid);
    return window;
}

std::string readAll(const fs::path &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool waitForFile(const fs::path &path, std::chrono::seconds within)
{
    const auto limit = std::chrono::steady_clock::now() + within;
    // The report is written at once; a file still empty is being written.
    while (std::chrono::steady_clock::now() < limit) {
        std::error_code error;
        if (fs::exists(path) && fs::file_size(path, error) > 0) {
            std::this_thread::sleep_for(50ms);
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Whether a state report shows the page's recording still sounding. The
// report is indented JSON; the track's keys are looked for as written.
bool stillReciting(const std::string &report)
{
    const size_t track = report.find("\"track\": {");
    if (track == std::string::npos)
        return false;
    const std::string body = report.substr(track, report.find('}', track) - track);
    return body.find("\"group\": \"" + kGroup + "\"") != std::string::npos
        && body.find("\"number\": " + std::to_string(kNumber)) != std::string::npos
        && body.find("\"running\": true") != std::string::npos && body.find("\"sounding\": true") != std::string::npos
        && body.find("\"paused\": false") != std::string::npos;
}

Window appWindow(const std::string &program, double speed, pid_t server)
{
    const fs::path dir = fs::temp_directory_path() / ("tarvelo-reciting-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path first = dir / "first.json";
    const fs::path second = dir / "second.json";
    std::ofstream script(dir / "script.txt");
    script << "waitfor screen \"play\"\nwait 700\ntap btnPlay\n"
              "waitfor visible contains \"btnNext\"\nwait 600\n"
              "tap btnPage\ntype "
           << kPage << "\ntap btnGo\nwait 700\n";
    if (speed != 1.0)
        script << "tap btnListening\ntap speed" << int(speed * 100 + 0.5) << "\ntap listeningClose\nwait 300\n";
    script << "tap btn1\nstate " << first.string() << "\nwait "
           << std::chrono::duration_cast<std::chrono::milliseconds>(kSecondLook).count() << "\nstate "
           << second.string() << "\nwait 3600000\n";
    script.close();
    const pid_t app = spawn({program, "--settings-dir", (dir / "settings").string(), "--script",
                             (dir / "script.txt").string()});
    Window window;
    if (!waitForFile(first, 30s)) {
        window.fault = "the app did not start reciting";
    } else if (!stillReciting(readAll(first))) {
        window.fault = "the app's first verse did not sound";
    } else {
        std::this_thread::sleep_for(kLead);
        const Cost before = costOf(app);
        const Cost serverBefore = costOf(server);
        std::this_thread::sleep_for(kListen);
        window.cost = costOf(app) - before;
        window.server = costOf(server) - serverBefore;
        if (!stillRunning(app))
            window.fault = "the app ended before the window did";
        else if (!waitForFile(second, 15s) || !stillReciting(readAll(second)))
            window.fault = "the app was no longer reciting the page when the window ended";
    }
    end(app);
    fs::remove_all(dir);
    return window;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

pid_t serverPid(const fs::path &server)
{
    std::ifstream file(server / "pulse" / "pid");
    pid_t pid = 0;
    file >> pid;
    return pid;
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
    const fs::path server = fs::temp_directory_path() / ("tarvelo-reciting-sound-" + std::to_string(getpid()));
    if (std::system(("sh " TARVELO_SOURCE_DIR "/tools/sound-server.sh start " + server.string() + " >/dev/null").c_str())
        != 0) {
        state.SkipWithError("the sound server did not start");
        return;
    }
    const pid_t serverProcess = serverPid(server);
    setenv("PULSE_SERVER", ("unix:" + (server / "native").string()).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 1);
    const std::string before = beforePath();
    std::vector<double> appCpu, pipeCpu, cpuRatios, appSwitches, pipeSwitches, switchRatios, appServer, pipeServer;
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
        appCpu.push_back(app.cost.cpuSeconds);
        pipeCpu.push_back(pipeline.cost.cpuSeconds);
        cpuRatios.push_back(app.cost.cpuSeconds / pipeline.cost.cpuSeconds);
        appSwitches.push_back(app.cost.switches() / kListen.count());
        pipeSwitches.push_back(pipeline.cost.switches() / kListen.count());
        switchRatios.push_back(app.cost.switches() / pipeline.cost.switches());
        appServer.push_back(app.server.cpuSeconds);
        pipeServer.push_back(pipeline.server.cpuSeconds);
        std::printf("  round %zu: app %.3f s, %.0f switches/s (server %.3f s); pipeline %.3f s, %.0f switches/s "
                    "(server %.3f s)",
                    appCpu.size(), appCpu.back(), appSwitches.back(), appServer.back(), pipeCpu.back(),
                    pipeSwitches.back(), pipeServer.back());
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
    std::system(("sh " TARVELO_SOURCE_DIR "/tools/sound-server.sh stop " + server.string()).c_str());
    if (cpuRatios.empty())
        return;
    state.counters["app_cpu_s"] = median(appCpu);
    state.counters["pipeline_cpu_s"] = median(pipeCpu);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["app_switches_per_s"] = median(appSwitches);
    state.counters["pipeline_switches_per_s"] = median(pipeSwitches);
    state.counters["switch_ratio"] = median(switchRatios);
    state.counters["server_cpu_s_app"] = median(appServer);
    state.counters["server_cpu_s_pipeline"] = median(pipeServer);
    std::printf("reciting page %d at %.2fx for %lld s, medians of %zu rounds: app %.3f s of processor time, "
                "pipeline %.3f s: ratio %.2f (goal at most %.1f); context switches %.0f/s against %.0f/s: "
                "ratio %.2f (goal at most 1.0)\n",
                kPage, speed, static_cast<long long>(kListen.count()), cpuRatios.size(), median(appCpu),
                median(pipeCpu), median(cpuRatios), speed == 1.0 ? 1.1 : 1.0, median(appSwitches),
                median(pipeSwitches), median(switchRatios));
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
