// One libFuzzer binary per reader: TARVELO_FUZZ_TARGET names which entry of
// fuzzentries.h this build feeds.
#include "fuzzentries.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void (*g_entry)(const QByteArray &) = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Text shaping for the page layout, without a screen.
    static int argc = 3;
    static char name[] = "tarvelo-fuzz", platform[] = "-platform", offscreen[] = "offscreen";
    static char *argv[] = {name, platform, offscreen, nullptr};
    new QGuiApplication(argc, argv);
    tarvelo::fuzz::quietLogs();
    for (const auto &target : tarvelo::fuzz::targets())
        if (target.name == QLatin1String(TARVELO_FUZZ_TARGET))
            g_entry = target.entry;
    if (!g_entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", TARVELO_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    g_entry(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
