/*
 * Runs a reciter download or a folder import from the command line and turns the outcome into an
 * exit code. run() checks the name, loads the content pack and sets up the library, then hands
 * over to download() when a pattern is given, or else imports the folder. Progress and summaries
 * go to standard output, reasons for failure to standard error.
 */
#include "recitercommand.h"

#include "content/contentpack.h"
#include "recitation/chapterverses.h"
#include "core/clock.h"
#include "recitation/reciters/reciterdownload.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitersurahs.h"

#include <QEventLoop>

#include <cstdio>

namespace tarvelo {

namespace {
void say(const QString &line)
{
    // Flushed at each line, so progress shows at once even when the output goes to a pipe or a
    // file.
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

int ReciterCommand::download(ReciterLibrary &library, const ChapterVerses &verses) const
{
    if (const QString why = ReciterDownload::checkPattern(downloadPattern, timingsAddress); !why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 2;
    }
    // The download keeps a reference to the clock and times its retries by it, so the clock is
    // declared first and outlives it.
    AppClock clock(AppClock::Mode::Real, 24);
    clock.start();
    ReciterDownload download(library, verses, clock, downloadPattern, timingsAddress, name);
    int shown = -1;
    QObject::connect(&download, &ReciterDownload::progress, [&] {
        // progress() also comes with each piece of data and each change of state; a line is
        // printed only when the count of verses has moved.
        if (download.done() == shown)
            return;
        shown = download.done();
        say(QStringLiteral("%1 of %2 verses, %3 MB")
                .arg(download.done())
                .arg(download.total())
                .arg(double(download.bytes()) / (1024.0 * 1024.0), 0, 'f', 2));
    });
    QEventLoop loop;
    QObject::connect(&download, &ReciterDownload::finished, &loop, &QEventLoop::quit);
    download.start();
    // start() can finish or stop before it returns, for example when nothing is left to fetch.
    // quit() would then have come before exec(), and the loop would wait for ever.
    if (download.state() == ReciterDownload::State::Running)
        loop.exec();
    for (const QString &line : ReciterImport::summarise(download.reciter(), verses, library.surahs(), 0))
        say(line);
    if (!download.problem().isEmpty())
        say(QStringLiteral("stopped: %1").arg(download.problem()));
    // A download that stopped early still succeeds if it holds at least one verse.
    if (download.reciter().versesHeld() == 0) {
        std::fprintf(stderr, "the reciter cannot be used: no verse came in whole\n");
        return 1;
    }
    say(QStringLiteral("ready: %1 is in %2").arg(download.reciter().name, library.folderOf(download.reciter().id)));
    return 0;
}

int ReciterCommand::run() const
{
    if (name.trimmed().isEmpty()) {
        std::fprintf(stderr, "--reciter-name NAME is needed with --import-reciter and --download-reciter\n");
        return 2;
    }
    ContentPack pack;
    if (!pack.load(contentRoot, nullptr)) {
        std::fprintf(stderr, "content pack %s: %s\n", qPrintable(contentRoot), qPrintable(pack.error()));
        return 1;
    }
    const ChapterVerses verses(pack);
    ReciterLibrary library(settingsDir + QStringLiteral("/reciters"), {});
    library.setSurahs(bookSurahs(pack));
    // A pattern wins over a folder when both are given.
    if (!downloadPattern.isEmpty())
        return download(library, verses);
    ReciterImport import(library, verses, bookSurahs(pack));
    const ReciterImport::Result result = import.run(importFolder, name, say);
    for (const QString &line : result.summary)
        say(line);
    if (!result.usable) {
        std::fprintf(stderr, "the reciter cannot be used: %s\n", qPrintable(result.error));
        return 1;
    }
    say(QStringLiteral("ready: %1 is in %2").arg(result.reciter.name, library.folderOf(result.reciter.id)));
    return 0;
}

} // namespace tarvelo
