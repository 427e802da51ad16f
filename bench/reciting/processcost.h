// What the reciting benchmarks share: starting the processes of each side,
// what a process has cost between two looks (processor time, and the context
// switches of each of its threads), and a private sound server for both.
#pragma once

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

namespace reciting {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

inline pid_t spawn(const std::vector<std::string> &argv, int in = -1, int out = -1)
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

inline std::map<std::string, double> switchesOf(pid_t pid)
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

inline Cost costOf(pid_t pid)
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

inline bool stillRunning(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

inline void end(pid_t pid)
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


inline std::string readAll(const fs::path &path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

inline bool waitForFile(const fs::path &path, std::chrono::seconds within)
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


inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What each round of the app's window against the pipeline's gives, and the
// medians both reciting benches report of them.
struct RoundFigures
{
    std::vector<double> appCpu, pipeCpu, cpuRatios, appSwitches, pipeSwitches, switchRatios, appServer, pipeServer;

    void add(const Window &app, const Window &pipeline, double seconds)
    {
        appCpu.push_back(app.cost.cpuSeconds);
        pipeCpu.push_back(pipeline.cost.cpuSeconds);
        cpuRatios.push_back(app.cost.cpuSeconds / pipeline.cost.cpuSeconds);
        appSwitches.push_back(app.cost.switches() / seconds);
        pipeSwitches.push_back(pipeline.cost.switches() / seconds);
        switchRatios.push_back(app.cost.switches() / pipeline.cost.switches());
        appServer.push_back(app.server.cpuSeconds);
        pipeServer.push_back(pipeline.server.cpuSeconds);
    }

    void setCounters(benchmark::State &state) const
    {
        state.counters["app_cpu_s"] = median(appCpu);
        state.counters["pipeline_cpu_s"] = median(pipeCpu);
        state.counters["cpu_ratio"] = median(cpuRatios);
        state.counters["app_switches_per_s"] = median(appSwitches);
        state.counters["pipeline_switches_per_s"] = median(pipeSwitches);
        state.counters["switch_ratio"] = median(switchRatios);
    }
};

inline pid_t serverPid(const fs::path &server)
{
    std::ifstream file(server / "pulse" / "pid");
    pid_t pid = 0;
    file >> pid;
    return pid;
}

// A pipeline's window: its stages started, each one's output into the next,
// the last one's standard output thrown away; after `lead` their cost (and
// the server's) over `listen`; every stage must still be running at its end.
inline Window pipelineWindow(const std::vector<std::vector<std::string>> &stages, pid_t server,
                             std::chrono::seconds lead, std::chrono::seconds listen)
{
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
    std::this_thread::sleep_for(lead);
    const Cost before = sum();
    const Cost serverBefore = costOf(server);
    std::this_thread::sleep_for(listen);
    window.cost = sum() - before;
    window.server = costOf(server) - serverBefore;
    for (size_t i = 0; i < pids.size(); ++i)
        if (!stillRunning(pids[i]))
            window.fault = "the pipeline's " + stages[i][0] + " had ended before the window did";
    for (pid_t pid : pids)
        end(pid);
    return window;
}

// The app's window: `program` runs `script` in `dir` (with the settings folder
// dir/settings), whose lines write the state report to dir/first.json once it
// recites and to dir/second.json after the window; `reciting` says whether a
// report shows the recitation still sounding. After `lead` from the first
// report, the app's cost (and the server's) over `listen`.
template <typename StillReciting>
Window appWindow(const std::string &program, const fs::path &dir, const std::string &script, pid_t server,
                 std::chrono::seconds lead, std::chrono::seconds listen, StillReciting reciting)
{
    std::ofstream(dir / "script.txt") << script;
    const pid_t app = spawn({program, "--settings-dir", (dir / "settings").string(), "--script",
                             (dir / "script.txt").string()});
    Window window;
    if (!waitForFile(dir / "first.json", 30s)) {
        window.fault = "the app did not start reciting";
    } else if (!reciting(readAll(dir / "first.json"))) {
        window.fault = "the app's first verse did not sound";
    } else {
        std::this_thread::sleep_for(lead);
        const Cost before = costOf(app);
        const Cost serverBefore = costOf(server);
        std::this_thread::sleep_for(listen);
        window.cost = costOf(app) - before;
        window.server = costOf(server) - serverBefore;
        if (!stillRunning(app))
            window.fault = "the app ended before the window did";
        else if (!waitForFile(dir / "second.json", 15s) || !reciting(readAll(dir / "second.json")))
            window.fault = "the app was no longer reciting the page when the window ended";
    }
    end(app);
    return window;
}

// Whether a state report shows its track running, sounding and not paused.
// The report is indented JSON; the track's keys are looked for as written.
inline bool trackSounding(const std::string &report, const std::string &group, int number)
{
    const size_t track = report.find("\"track\": {");
    if (track == std::string::npos)
        return false;
    const std::string body = report.substr(track, report.find('}', track) - track);
    return body.find("\"group\": \"" + group + "\"") != std::string::npos
        && body.find("\"number\": " + std::to_string(number)) != std::string::npos
        && body.find("\"running\": true") != std::string::npos && body.find("\"sounding\": true") != std::string::npos
        && body.find("\"paused\": false") != std::string::npos;
}

// A private sound server for one benchmark, in a folder of its own, ended by
// its process id; PULSE_SERVER names it to every process started after it.
class SoundServer
{
public:
    explicit SoundServer(const std::string &name)
        : m_dir(fs::temp_directory_path() / (name + "-" + std::to_string(getpid())))
    {
        if (std::system(("sh " TARVELO_SOURCE_DIR "/tools/sound-server.sh start " + m_dir.string() + " >/dev/null").c_str())
            != 0)
            return;
        m_pid = serverPid(m_dir);
        setenv("PULSE_SERVER", ("unix:" + (m_dir / "native").string()).c_str(), 1);
    }
    ~SoundServer()
    {
        if (m_pid > 0)
            std::system(("sh " TARVELO_SOURCE_DIR "/tools/sound-server.sh stop " + m_dir.string()).c_str());
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // 0 when it did not start.
    pid_t pid() const { return m_pid; }

private:
    fs::path m_dir;
    pid_t m_pid = 0;
};

} // namespace reciting
