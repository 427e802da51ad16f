#include "recitercommand.h"

#include "content/contentpack.h"
#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/recitersurahs.h"

#include <cstdio>

namespace tarvelo {

namespace {
void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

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
