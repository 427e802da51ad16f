// Replays every case of the fuzz corpus (tests/fuzz/corpus/<target>/)
// through the same entry the fuzzer feeds, so a fault it once found stays
// fixed. The entries abort on a broken promise, which fails the test.
#include "fuzzentries.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace tarvelo;

class TestFuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { fuzz::quietLogs(); }
    void replays_data();
    void replays();
};

void TestFuzzCorpus::replays_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    int cases = 0;
    for (int t = 0; t < int(fuzz::targets().size()); ++t) {
        const QString folder = QStringLiteral(TARVELO_FUZZ_CORPUS "/") + fuzz::targets()[t].name;
        int inFolder = 0;
        for (QDirIterator it(folder, QDir::Files); it.hasNext(); ++inFolder) {
            const QString path = it.next();
            QTest::addRow("%s/%s", qPrintable(fuzz::targets()[t].name), qPrintable(it.fileName())) << t << path;
        }
        QVERIFY2(inFolder > 0, qPrintable(QStringLiteral("no corpus in %1").arg(folder)));
        cases += inFolder;
    }
}

void TestFuzzCorpus::replays()
{
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    fuzz::targets()[target].entry(file.readAll());
}

QTEST_MAIN(TestFuzzCorpus)
#include "test_fuzzcorpus.moc"
