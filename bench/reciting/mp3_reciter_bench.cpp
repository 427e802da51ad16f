// The processor time and the context switches of reciting in a reciter's
// voice from per-verse MP3 files: the app reciting page 121 through a sound
// device, against `mpg123 -q -s FILES | pacat` told the format, playing the
// same files one after another for as long, in interleaved pairs of fresh
// processes, both on a private sound server. The files are made here, as a
// reciter's downloads come: the page's twelve verses cut from the built-in
// recording at its cues, at 44.1 kHz stereo, 128 kbit/s (lame), and taken in
// with the app's own --import-reciter; each app run starts from a fresh copy
// of that settings folder. Both sides must still be playing those files when
// the window ends, or the pair does not count and the run fails.
#include "processcost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace reciting;

constexpr int kPage = 121;
const std::string kGroup = "absa";
constexpr int kNumber = 1;
constexpr int kChapter = 78; // the page holds 78:1-12, one verse a segment
const std::string kRecording = TARVELO_CONTENT_DIR "/recitation/audio/absa-1.opus";
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr auto kListen = 40s;
constexpr auto kLead = 1s;
// The script's second look comes after the window (a driver wait is a
// coarse timer, 5 % off either way).
constexpr auto kSecondLook = 44s;

struct Verses
{
    fs::path dir;
    std::vector<std::string> files;
    double seconds = 0;
    std::string fault;
};

// The page's segments as samples of its recording: from each start frame's
// first sample to its cue frame's last.
std::vector<std::pair<long, long>> segmentSamples()
{
    std::ifstream cues(TARVELO_CONTENT_DIR "/recitation/cues.tsv");
    std::string line;
    while (std::getline(cues, line)) {
        std::istringstream fields(line);
        std::string group, endKind;
        int number = 0, page = 0, k = 0, frames = 0;
        if (!(fields >> group >> number >> page >> k >> frames >> endKind) || group != kGroup || number != kNumber
            || page != kPage)
            continue;
        std::vector<long> starts(static_cast<size_t>(k)), ends(static_cast<size_t>(k));
        for (long &s : starts)
            fields >> s;
        for (long &e : ends)
            fields >> e;
        std::vector<std::pair<long, long>> out;
        for (size_t i = 0; i < size_t(k); ++i)
            out.push_back({(starts[i] - 1) * 2000, ends[i] * 2000});
        return out;
    }
    return {};
}

bool run(const std::string &command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Samples at 48 kHz as sox's seconds (its sample counts would be the
// output's, at the files' rate).
std::string seconds(long samples)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(6) << double(samples) / 48000;
    return text.str();
}

Verses makeVerses(const fs::path &dir)
{
    Verses verses;
    verses.dir = dir / "verses";
    fs::create_directories(verses.dir);
    const fs::path whole = dir / "page.wav";
    if (!run("opusdec --quiet --rate 48000 '" + kRecording + "' '" + whole.string() + "'")) {
        verses.fault = "opusdec could not decode the page's recording";
        return verses;
    }
    const auto segments = segmentSamples();
    for (size_t i = 0; i < segments.size(); ++i) {
        std::ostringstream name;
        name << std::setfill('0') << std::setw(3) << kChapter << std::setw(3) << i + 1 << ".mp3";
        const fs::path piece = dir / "piece.wav";
        const fs::path file = verses.dir / name.str();
        const auto [from, to] = segments[i];
        if (!run("sox '" + whole.string() + "' -r " + std::to_string(kRate) + " -c " + std::to_string(kChannels) + " '"
                 + piece.string() + "' trim " + seconds(from) + " " + seconds(to - from))
            || !run("lame --quiet -b 128 '" + piece.string() + "' '" + file.string() + "'")) {
            verses.fault = "sox or lame could not make " + name.str();
            return verses;
        }
        verses.files.push_back(file.string());
        verses.seconds += double(to - from) / 48000;
    }
    fs::remove(whole);
    fs::remove(dir / "piece.wav");
    if (verses.files.empty())
        verses.fault = "the page's cues were not found";
    return verses;
}

Window pipelineWindow(const Verses &verses, pid_t server)
{
    std::vector<std::string> decoder = {"mpg123", "-q", "-s"};
    decoder.insert(decoder.end(), verses.files.begin(), verses.files.end());
    const std::vector<std::string> player = {"pacat", "--playback", "--rate=" + std::to_string(kRate),
                                             "--channels=" + std::to_string(kChannels), "--format=s16le"};
    return reciting::pipelineWindow({decoder, player}, server, kLead, kListen);
}

Window appWindow(const fs::path &importedSettings, pid_t server)
{
    const fs::path dir = fs::temp_directory_path() / ("tarvelo-mp3-reciter-bench-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(importedSettings, dir / "settings", fs::copy_options::recursive);
    std::ostringstream script;
    script << "waitfor screen \"play\"\nwait 700\ntap btnPlay\n"
              "waitfor visible contains \"btnNext\"\nwait 600\n"
              "tap btnPage\ntype "
           << kPage
           << "\ntap btnGo\nwait 700\n"
              "tap btnListening\ntap btnReciters\ntap btnReciter2\nexpect reciter \"Bench Qari\"\n"
              "tap recitersClose\ntap listeningClose\nwait 300\n"
              "tap btn1\nstate "
           << (dir / "first.json").string() << "\nwait "
           << std::chrono::duration_cast<std::chrono::milliseconds>(kSecondLook).count() << "\nstate "
           << (dir / "second.json").string() << "\nwait 3600000\n";
    // Still the page, in the reciter's voice: one of its MP3 files sounds.
    const std::string reciterFiles = (dir / "settings" / "reciters").string() + "/";
    const Window window = reciting::appWindow(TARVELO_APP, dir, script.str(), server, kLead, kListen,
                                              [&reciterFiles](const std::string &report) {
                                                  const size_t file = report.find("\"soundFile\": \"" + reciterFiles);
                                                  return trackSounding(report, kGroup, kNumber)
                                                      && file != std::string::npos
                                                      && report.find(".mp3\"", file) != std::string::npos;
                                              });
    fs::remove_all(dir);
    return window;
}

void BM_Mp3ReciterCpu(benchmark::State &state)
{
    const fs::path work = fs::temp_directory_path() / ("tarvelo-mp3-verses-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const Verses verses = makeVerses(work);
    const double needed = std::chrono::duration<double>(kSecondLook + kSecondLook / 20 + kLead).count() + 2;
    const fs::path imported = work / "settings";
    std::string fault = verses.fault;
    if (fault.empty() && verses.seconds < needed)
        fault = "the page's verses are shorter than the measured window";
    if (fault.empty()
        && !run("QT_QPA_PLATFORM=offscreen " TARVELO_APP " --settings-dir '" + imported.string() + "' --import-reciter '"
                + verses.dir.string() + "' --reciter-name 'Bench Qari'"))
        fault = "the app did not take the reciter in";
    const SoundServer server("tarvelo-mp3-reciter-sound");
    if (fault.empty() && server.pid() <= 0)
        fault = "the sound server did not start";
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
        fs::remove_all(work);
        return;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_QUICK_BACKEND", "software", 1);
    RoundFigures rounds;
    for (auto _ : state) {
        const Window pipeline = pipelineWindow(verses, server.pid());
        const Window app = pipeline.fault.empty() ? appWindow(imported, server.pid()) : Window{};
        const std::string why = pipeline.fault.empty() ? app.fault : pipeline.fault;
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        rounds.add(app, pipeline, kListen.count());
        std::printf("  round %zu: app %.3f s, %.0f switches/s (server %.3f s); mpg123 | pacat %.3f s, %.0f "
                    "switches/s (server %.3f s)\n",
                    rounds.appCpu.size(), rounds.appCpu.back(), rounds.appSwitches.back(), app.server.cpuSeconds,
                    rounds.pipeCpu.back(), rounds.pipeSwitches.back(), pipeline.server.cpuSeconds);
        std::fflush(stdout);
    }
    fs::remove_all(work);
    if (rounds.cpuRatios.empty())
        return;
    rounds.setCounters(state);
    std::printf("reciting page %d from per-verse MP3 files for %lld s, medians of %zu rounds: app %.3f s of "
                "processor time, mpg123 | pacat %.3f s: ratio %.2f (goal at most 1.1); context switches %.0f/s "
                "against %.0f/s\n",
                kPage, static_cast<long long>(kListen.count()), rounds.cpuRatios.size(), median(rounds.appCpu),
                median(rounds.pipeCpu), median(rounds.cpuRatios), median(rounds.appSwitches),
                median(rounds.pipeSwitches));
}
BENCHMARK(BM_Mp3ReciterCpu)->Iterations(5)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
