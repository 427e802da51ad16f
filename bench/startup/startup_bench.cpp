// Start-up of the app to the start screen's first frame, and its peak memory,
// against an empty Qt Quick window measured in the same run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Run
{
    double seconds = 0;
    long maxRssKb = 0;
};

Run runChild(const std::vector<std::string> &argv)
{
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_QUICK_BACKEND", "software", 1);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ended = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed with status %d\n", argv[0].c_str(), status);
    return {std::chrono::duration<double>(ended - started).count(), usage.ru_maxrss};
}

std::vector<std::string> appCommand()
{
    static const std::string script = [] {
        const std::string path = "/tmp/tarvelo-startup-bench.txt";
        std::ofstream(path) << "waitfor screen \"play\"\n";
        return path;
    }();
    return {TARVELO_APP, "--settings-dir", "/tmp/tarvelo-startup-bench", "--script", script};
}

void report(benchmark::State &state, const std::vector<std::string> &command)
{
    long peak = 0;
    for (auto _ : state) {
        const Run run = runChild(command);
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.maxRssKb);
    }
    state.counters["peak_rss_MiB"] = double(peak) / 1024.0;
}

void BM_EmptyQuickWindow(benchmark::State &state)
{
    report(state, {TARVELO_EMPTY_WINDOW});
}
BENCHMARK(BM_EmptyQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TarveloToStartScreen(benchmark::State &state)
{
    report(state, appCommand());
}
BENCHMARK(BM_TarveloToStartScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Prints the two ratios the goals are stated in (time 1.5×, memory 1.3×).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.benchmark_name().find("Empty") != std::string::npos) {
                m_emptyTime = run.GetAdjustedRealTime();
                m_emptyMem = run.counters.at("peak_rss_MiB");
            } else if (m_emptyTime > 0) {
                std::printf("start-up ratio (tarvelo / empty window): time %.2f, peak memory %.2f\n",
                            run.GetAdjustedRealTime() / m_emptyTime, run.counters.at("peak_rss_MiB") / m_emptyMem);
            }
        }
    }

private:
    using Run = benchmark::BenchmarkReporter::Run;
    double m_emptyTime = 0;
    double m_emptyMem = 0;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
