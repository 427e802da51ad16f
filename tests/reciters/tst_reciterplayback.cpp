// A reciter recites as the built-in voice does: its per-verse files run one
// into the next with nothing between them, its verses' cues fall where its
// files meet (at 1× and at 0.75×), a verse it lacks is passed over with a
// notice, and a switch of reciter starts the same verse over in the new voice.
#include "content/contentpack.h"
#include "recitation/audio/codecs/soundfilerecording.h"
#include "recitation/audio/splicerecording.h"
#include "recitation/chapterverses.h"
#include "recitation/reciters/reciterimport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/reciterpageplan.h"
#include "recitation/reciters/recitersurahs.h"
#include "recitation/reciters/verseshares.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace tarvelo;

namespace {

// Both this path and TARVELO_APP come in as string macros from the build, so the test finds its
// files whatever directory it is run from.
const QString kFixtures = QStringLiteral(TARVELO_RECITER_FIXTURES);
// Listed in verse order, which the splice test relies on when it lays the files end to end. Each
// file has a different format, so every hand-over is also a change of decoder. The digits are
// three for the surah and three for the verse, matching keys such as 67001 in the reciter's maps.
const QStringList kVerseFiles{"067001.mp3", "067002.opus", "067003.ogg", "067004.flac", "067005.wav"};

// Used directly to measure a file and also handed to SpliceRecording as its opener, so expected
// lengths and spliced sound come through the same decoder.
std::unique_ptr<Recording> openFile(const QString &path)
{
    auto recording = std::make_unique<SoundFileRecording>();
    recording->openFile(path);
    return recording;
}

// Root mean square of n samples; n must be above zero because it is the divisor.
double rms(const qint16 *samples, qint64 n)
{
    // Summed in double because squares of 16-bit samples reach about 1.07e9, and two or three of
    // those already overflow an int.
    double sum = 0;
    for (qint64 i = 0; i < n; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(n));
}

} // namespace

// Qt Test runs initTestCase first, and the other slots depend on what it leaves in m_pack,
// m_verses and m_reciter. Tests that drive the app never run it on the imported settings folder
// itself: each copies it under a name of its own, so a deletion or a changed choice in one cannot
// reach another.
class TestReciterPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesFollowOneAnotherWithoutAGap();
    void cuesFallWhereTheFilesMeet();
    void aSplitVerseIsSharedByItsText();
    void chapterFilesAreCutAtTheirTimings();
    void recitesInTheApp_data();
    void recitesInTheApp();
    void switchingReciterStartsTheVerseOver();
    void repeatsTheVerseTheTimesAsked();
    void panelAddsAndDeletes();

private:
    // Runs the app on a script and returns its final state as JSON; an empty object means the run
    // failed, which is why callers check isEmpty first.
    QJsonObject runScript(const QString &name, const QString &script, const QString &settings);

    ContentPack m_pack;
    // Built from m_pack, so it can only be made once the pack has loaded; declared after it, it is
    // also destroyed before it.
    std::unique_ptr<ChapterVerses> m_verses;
    // Holds sources, settings copies, scripts and state files; the folder goes when the test
    // object does.
    QTemporaryDir m_dir;
    // The imported five-verse reciter, 67:1 to 67:5. Tests read its lengths in milliseconds and
    // its file names, both keyed by surah * 1000 + verse.
    Reciter m_reciter;
};

void TestReciterPlayback::initTestCase()
{
    QVERIFY(m_pack.load(QStringLiteral(":/content"), nullptr));
    m_verses = std::make_unique<ChapterVerses>(m_pack);
    const QString source = m_dir.filePath("source");
    QDir().mkpath(source);
    // The import works on a copy, so the fixtures stay as they are.
    for (const QString &file : kVerseFiles)
        QVERIFY(QFile::copy(kFixtures + "/verses/" + file, source + '/' + file));
    // The library sits in "reciters" under the settings folder because the app, started with
    // --settings-dir on a copy of that folder, looks for it there.
    ReciterLibrary library(m_dir.filePath("settings/reciters"), nullptr);
    // The name matters: the scripts expect the reciter shown as "Test Qari" and its files in a
    // folder called test-qari.
    const ReciterImport::Result result = ReciterImport(library, *m_verses, bookSurahs(m_pack)).run(source, "Test Qari");
    QVERIFY2(result.usable, qPrintable(result.error));
    m_reciter = result.reciter;
}

// Splices the five files whole, reads them through once and looks for a gap with 240-sample
// windows that overlap by half. A window lying half in silence still measures about 11500 / √2 =
// 8100, so the 4000 limit trips only when some 88% of it is silent. The overlap means a silent run
// of 360 samples fills a whole window wherever it begins.
void TestReciterPlayback::filesFollowOneAnotherWithoutAGap()
{
    QList<SpliceRecording::Stretch> stretches;
    QList<qint64> boundaries;
    qint64 at = 0;
    for (const QString &file : kVerseFiles) {
        const qint64 length = openFile(kFixtures + "/verses/" + file)->lengthSamples();
        stretches.append({kFixtures + "/verses/" + file, 0, length});
        at += length;
        // The running total after file i is the first sample of file i + 1. Files of 1000 and 500
        // samples would give 1000 and 1500.
        boundaries.append(at);
    }
    SpliceRecording splice(QStringLiteral("verses"), stretches, &openFile);
    QCOMPARE(splice.lengthSamples(), at);
    // Read as an output reads, in device periods of 10 ms.
    std::vector<qint16> all(static_cast<size_t>(at));
    // Advances by what was really read, so a short read is allowed, for instance at the end of a
    // file. The min keeps the last request inside the buffer.
    for (qint64 done = 0; done < at;)
        done += splice.read(all.data() + done, std::min<qint64>(480, at - done));
    QVERIFY(splice.errorString().isEmpty());
    // No stretch of 5 ms is silent anywhere, across each hand-over least of all
    // (the tones are at half scale: about 11500 RMS).
    for (qint64 from = 0; from + 240 <= at; from += 120)
        QVERIFY2(rms(all.data() + from, 240) > 4000, qPrintable(QStringLiteral("silent at sample %1").arg(from)));
    // Each file's sound is where the splice says it is.
    for (qsizetype i = 0; i + 1 < boundaries.size(); ++i) {
        // The boundary belongs to the later file: the sample just before it is still the earlier
        // one's.
        QCOMPARE(splice.fileAt(boundaries[i] - 1), stretches[i].path);
        QCOMPARE(splice.fileAt(boundaries[i]), stretches[i + 1].path);
    }
    // A seek into the middle gives what the straight run gave there.
    std::vector<qint16> again(4800);
    // Lands 1000 samples into the third file, so the seek must both choose the right file and
    // offset within it. Taking 4800 samples in one call also shows that the sound does not depend
    // on the size of the reads.
    QVERIFY(splice.seek(boundaries[1] + 1000));
    QCOMPARE(splice.read(again.data(), 4800), qint64(4800));
    QVERIFY(std::equal(again.begin(), again.end(), all.begin() + boundaries[1] + 1000));
}

void TestReciterPlayback::cuesFallWhereTheFilesMeet()
{
    // Page 19 holds 67:1, 67:2 and 67:3, one segment each.
    const PageContent &page = m_pack.page(19);
    const TrackCues *builtIn = m_pack.cuesOf(*page.track);
    QVERIFY(builtIn);
    const VerseShares shares(m_pack);
    // The folder is only put in front of the reciter's file names here, as the path check below
    // shows.
    const auto plan = ReciterPagePlan::make(m_reciter, QStringLiteral("/r"), page, *builtIn, shares);
    QVERIFY(plan);
    QVERIFY(ContentPack::checkOrder(plan->cues).isEmpty());
    qint64 at = 2000; // the rest frame
    for (int k = 1; k <= 3; ++k) {
        const qint64 start = at;
        // Sound is at 48 samples per millisecond. The exact total is carried on, not the rounded
        // frame, so the half-frame tolerance below holds for every verse and rounding errors may
        // not add up.
        at += m_reciter.lengthsMs.value(67000 + k) * 48;
        // Each verse starts on the frame boundary nearest its first sample
        // and its last frame ends on the one nearest its last.
        QVERIFY(std::abs((plan->cues.starts[k - 1] - 1) * 2000 - start) <= 1000);
        // Frames count from 1 and last 2000 samples, so frame f covers (f - 1) * 2000 to f * 2000.
        // A first verse of 2000 ms runs from sample 2000 to 98000: it starts on frame 2 and its
        // cue, the last frame, is 49.
        QVERIFY(std::abs(plan->cues.cues[k - 1] * 2000 - at) <= 1000);
        QCOMPARE(plan->stretches[k].path, QStringLiteral("/r/%1").arg(m_reciter.files.value(67000 + k)));
    }
    QVERIFY(plan->missing.isEmpty());
    QCOMPARE(plan->cues.endKind, builtIn->endKind);
}

void TestReciterPlayback::aSplitVerseIsSharedByItsText()
{
    // Page 20: 67:4 whole, then 67:5 in two segments (start, end), then 67:6.
    const PageContent &page = m_pack.page(20);
    const VerseShares shares(m_pack);
    // Page and segment are counted from 1 here, while page.segments counts from 0: segment 2 is
    // segments[1].
    const QList<VerseShares::Part> start = shares.partsOf(20, 2);
    const QList<VerseShares::Part> end = shares.partsOf(20, 3);
    QCOMPARE(start.size(), 1);
    QCOMPARE(start[0].ayah, 5);
    QCOMPARE(start[0].from, 0.0);
    QCOMPARE(end[0].to, 1.0);
    // The parts are fractions of the verse from 0 to 1. The shared edge must be the same number in
    // both, or sound would be lost or heard twice.
    QCOMPARE(start[0].to, end[0].from);
    const int first = VerseShares::pieceLengths(page.segments[1]).first();
    const int second = VerseShares::pieceLengths(page.segments[2]).first();
    // The cut is in proportion to text length: pieces of 30 and 20 would put it at 30 / 50 = 0.6.
    QVERIFY(std::abs(start[0].to - double(first) / (first + second)) < 1e-9);

    const auto plan = ReciterPagePlan::make(m_reciter, QStringLiteral("/r"), page, *m_pack.cuesOf(*page.track), shares);
    QVERIFY(plan);
    // 067005.wav is cut where the text is: the two stretches meet and cover it.
    QCOMPARE(plan->stretches[2].path, QStringLiteral("/r/067005.wav"));
    QCOMPARE(plan->stretches[3].path, QStringLiteral("/r/067005.wav"));
    // Compared in whole samples with no tolerance, so rounding the fraction may not leave a gap or
    // an overlap at the cut.
    QCOMPARE(plan->stretches[2].from + plan->stretches[2].length, plan->stretches[3].from);
    QCOMPARE(plan->stretches[3].from + plan->stretches[3].length, m_reciter.lengthsMs.value(67005) * 48);
    // 67:6 and beyond are not in the reciter: passed over.
    QCOMPARE(plan->missing.first(), 4);
    // Missing entries are segment numbers from 1. The first three segments, 67:4 and both halves
    // of 67:5, are covered, so all from the fourth on are listed.
    QCOMPARE(plan->missing.size(), page.segments.size() - 3);
}

void TestReciterPlayback::chapterFilesAreCutAtTheirTimings()
{
    const QString source = m_dir.filePath("chapter-source");
    QDir().mkpath(source);
    QVERIFY(QFile::copy(kFixtures + "/chapter/067.flac", source + "/067.flac"));
    QFile table(source + "/timings.csv");
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Each row gives a verse's start in milliseconds, and a verse ends where the next starts: 67:3
    // runs from 4000 to 6000.
    table.write("sura,ayah,time\n67,1,0\n67,2,2000\n67,3,4000\n67,4,6000\n67,5,8000\n");
    // Closed before the import so that the rows are flushed to disk when it reads them.
    table.close();
    // A library of its own, so this reciter does not turn up in the settings the app tests copy.
    ReciterLibrary library(m_dir.filePath("chapter-settings/reciters"), nullptr);
    const ReciterImport::Result result = ReciterImport(library, *m_verses, bookSurahs(m_pack)).run(source, "Chapter Qari");
    QVERIFY2(result.usable, qPrintable(result.error));
    const PageContent &page = m_pack.page(19);
    const auto plan = ReciterPagePlan::make(result.reciter, QStringLiteral("/c"), page, *m_pack.cuesOf(*page.track),
                                            VerseShares(m_pack));
    QVERIFY(plan);
    // Verses 1-3 of the chapter's file, 2 s each, one after another.
    for (int k = 1; k <= 3; ++k) {
        QCOMPARE(plan->stretches[k].path, QStringLiteral("/c/067.flac"));
        // The stretch is an offset into the one file: verse 2 starts at 2000 ms * 48 = 96000.
        QCOMPARE(plan->stretches[k].from, qint64(k - 1) * 96000);
        QCOMPARE(plan->stretches[k].length, qint64(96000));
        // Two seconds are exactly 48 frames, so no rounding is allowed for. Verse 2 has frames 50
        // to 97, right after verse 1's 2 to 49.
        QCOMPARE(plan->cues.starts[k - 1], 2 + (k - 1) * 48);
        QCOMPARE(plan->cues.cues[k - 1], 1 + k * 48);
    }
}

// Writes the script, runs the app on it without a display and in virtual time, and reads back the
// state the app saved. The name serves for both the script and the state file, so it must differ
// between runs.
QJsonObject TestReciterPlayback::runScript(const QString &name, const QString &script, const QString &settings)
{
    const QString path = m_dir.filePath(name + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The state command goes last, so the saved state is the one after all the script's steps.
    file.write(script.toUtf8() + "\nstate " + m_dir.filePath(name + ".json").toUtf8() + "\n");
    file.close();
    QProcess app;
    app.start(QStringLiteral(TARVELO_APP), {"-platform", "offscreen", "--virtual-time", "--no-open", "--settings-dir",
                                             settings, "--script", path});
    // A run that hangs for a minute counts as failed, just like a non-zero exit.
    if (!app.waitForFinished(60000) || app.exitCode() != 0) {
        // The driver names the failing line; the rest is the app's log.
        for (const QByteArray &line : app.readAllStandardError().split('\n')) {
            if (line.startsWith("script line") || line.startsWith("cannot"))
                qWarning().noquote() << line;
        }
        qWarning() << "exit" << app.exitCode();
        return {};
    }
    QFile state(m_dir.filePath(name + ".json"));
    state.open(QIODevice::ReadOnly);
    // A state file that is absent or not JSON also gives an empty object, so callers see it as a
    // failed run.
    return QJsonDocument::fromJson(state.readAll()).object();
}

namespace {
// Into the reader, on page 19, with the test reciter chosen in the panel.
const QString kToPage19 = QStringLiteral(R"(wait 700
tap btnPlay
wait 600
tap btnPage
type 019
tap btnGo
expect page 19
tap btnListening
tap btnReciters
tap btnReciter2
expect reciter "Test Qari"
)");
} // namespace

void TestReciterPlayback::recitesInTheApp_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<double>("factor");
    // The speed is a piece of script with its own line end; at normal speed it is empty and adds
    // no step.
    QTest::newRow("1x") << "" << 1.0;
    QTest::newRow("0.75x") << "tap speed75\n" << 0.75;
}

void TestReciterPlayback::recitesInTheApp()
{
    QFETCH(QString, speed);
    QFETCH(double, factor);
    // Verse 2 (67:2, the Opus file) starts where the MP3 of 67:1 ends.
    const qint64 mp3Ms = m_reciter.lengthsMs.value(67001);
    // Turns a length in the file into playing time: 2000 ms at 0.75 takes 2667 ms.
    const auto at = [factor](qint64 ms) { return QString::number(qint64(std::llround(double(ms) / factor))); };
    // The speed is tapped after the reciters panel closes but before the listening panel does.
    QString script = kToPage19 + QStringLiteral("tap recitersClose\n") + speed
        + QStringLiteral("tap listeningClose\n"
                         "tap btn1\n"
                         "expect soundFile \"%3/067001.mp3\"\n"
                         "wait %1\n"
                         "expect track.verse 1\n"
                         "expect soundFile \"%3/067001.mp3\"\n"
                         "wait %2\n"
                         "expect track.verse 2\n"
                         "expect soundFile \"%3/067002.opus\"\n"
                         "expect highlightedSegment 2\n");
    const QString settings = m_dir.filePath("settings-" + QString::number(factor));
    // The checks fall 80 ms of recitation before the files meet and, 160 later, 80 ms after.
    // Scaled by the speed, they close in on the same point of the sound in both rows.
    script = script.arg(at(mp3Ms - 80), at(160), settings + "/reciters/test-qari");
    // The target must not exist yet: cp -r would then put the copy inside it, and the app would
    // not find the reciter.
    QVERIFY(QProcess::execute("cp", {"-r", m_dir.filePath("settings"), settings}) == 0);
    const QJsonObject state = runScript("recites" + QString::number(factor), script, settings);
    QVERIFY(!state.isEmpty());
}

void TestReciterPlayback::repeatsTheVerseTheTimesAsked()
{
    // With the loop on and two hearings asked for, 67:1 (the MP3) sounds
    // twice from its start, then 67:2 follows.
    const qint64 mp3Ms = m_reciter.lengthsMs.value(67001);
    const QString settings = m_dir.filePath("settings-repeat");
    QVERIFY(QProcess::execute("cp", {"-r", m_dir.filePath("settings"), settings}) == 0);
    // The first check comes 300 ms into the second hearing, when one has been completed and the
    // verse is still 67:1. Waiting one more length of the MP3 leads 300 ms into 67:2. The path is
    // filled in last, so nothing in it can be taken for a placeholder.
    const QString script = kToPage19 + QStringLiteral(R"(tap recitersClose
tap repeat2
tap listeningClose
tap mcLoop
expect LOOPING true
tap btn1
wait %1
expect track.verse 1
expect listening.heard 1
expect soundFile "%3/067001.mp3"
wait %2
expect track.verse 2
expect soundFile "%3/067002.opus"
)")
                               .arg(mp3Ms + 300)
                               .arg(mp3Ms)
                               .arg(settings + "/reciters/test-qari");
    const QJsonObject state = runScript("repeat", script, settings);
    QVERIFY(!state.isEmpty());
    // The second hearing started where the first did.
    QList<int> starts;
    // The state's audio log lists output events in order; only the frames of the starts matter
    // here.
    for (const QJsonValue &event : state.value("audio").toArray()) {
        if (event.toObject().value("kind").toString() == "start")
            starts.append(event.toObject().value("frame").toInt());
    }
    QVERIFY(starts.size() >= 2);
    // The last two starts must be the two hearings. If moving on to 67:2 logged a start from
    // another frame, that would come last and the comparison would fail.
    QCOMPARE(starts.at(starts.size() - 2), starts.last());
}

void TestReciterPlayback::switchingReciterStartsTheVerseOver()
{
    const QString settings = m_dir.filePath("settings-switch");
    QVERIFY(QProcess::execute("cp", {"-r", m_dir.filePath("settings"), settings}) == 0);
    // The first half switches voice while 67:2 is sounding and expects the same verse, still
    // running, from the built-in file. The second half goes to page 20 with the test reciter and
    // taps segment 4, the first one it lacks. The notice must move on from 67:6 to 67:7 and, once
    // paused, be gone after 3200 ms.
    const QJsonObject state = runScript("switch", kToPage19 + QStringLiteral(R"(tap recitersClose
tap listeningClose
tap btn2
wait 300
expect track.verse 2
expect soundFile "%1/reciters/test-qari/067002.opus"
tap btnListening
tap btnReciters
tap btnReciter1
expect reciter "Built-in voice"
expect track.verse 2
expect track.running true
expect soundFile ":/content/recitation/audio/mulk-1.opus"
tap recitersClose
tap listeningClose
tap btnNext
wait 600
expect page 20
tap btnListening
tap btnReciters
tap btnReciter2
tap recitersClose
tap listeningClose
tap btn4
expect reciterNotice "This reciter lacks 67:6: skipped"
waitfor reciterNotice "This reciter lacks 67:7: skipped"
tap btnPause
wait 3200
expect reciterNotice ""
)").arg(settings), settings);
    QVERIFY(!state.isEmpty());
    const QJsonArray audio = state.value("audio").toArray();
    // The switch was a stop and a start of the same verse, naming the new file.
    bool startedOver = false;
    // One event anywhere in the log is enough; only the end of the path is compared.
    for (const QJsonValue &event : audio)
        startedOver = startedOver || event.toObject().value("file").toString().endsWith("mulk-1.opus");
    QVERIFY(startedOver);
}

void TestReciterPlayback::panelAddsAndDeletes()
{
    const QString settings = m_dir.filePath("settings-delete");
    QVERIFY(QProcess::execute("cp", {"-r", m_dir.filePath("settings"), settings}) == 0);
    // Answering no must leave the reciter in place and chosen. Answering yes removes the one in
    // use, so the choice has to fall back to the built-in voice.
    const QJsonObject state = runScript("delete", kToPage19 + QStringLiteral(R"(expect visible lacks "mcReciterDelete"
tap btnReciter2Delete
expect visible contains "mcReciterDelete"
tap reciterDeleteNo
expect visible lacks "mcReciterDelete"
expect reciter "Test Qari"
tap btnReciter2Delete
tap reciterDeleteYes
expect reciter "Built-in voice"
expect visible lacks "btnReciter2"
)"), settings);
    QVERIFY(!state.isEmpty());
    // Only the built-in voice is left in the list; the next check makes sure the files went from
    // disk too, not just the entry.
    QCOMPARE(state.value("reciters").toArray().size(), 1);
    QVERIFY(!QFileInfo::exists(settings + "/reciters/test-qari"));
}

// This process needs no GUI application, since the interface runs in the separate app process.
QTEST_GUILESS_MAIN(TestReciterPlayback)
#include "tst_reciterplayback.moc"
