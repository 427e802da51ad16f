#include "memorise/fsrs.h"

#include <QList>
#include <QTest>

using namespace tarvelo;

namespace {

// The weights the model's reference implementations test with.
const Fsrs::Weights kReferenceWeights{0.4197, 1.1869, 3.0412, 15.2441, 7.1434, 0.6477, 1.0007,
                                      0.0674, 1.6597, 0.1712, 1.1178,  2.0225, 0.0904, 0.3025,
                                      2.1214, 0.2498, 2.9466, 0.4891,  0.6468};

Fsrs::Grade gradeOf(QChar c)
{
    switch (c.toLatin1()) {
    case 'A': return Fsrs::Grade::Again;
    case 'H': return Fsrs::Grade::Hard;
    case 'E': return Fsrs::Grade::Easy;
    default: return Fsrs::Grade::Good;
    }
}

} // namespace

// The schedule against the values the model's authors publish with their
// reference implementations: a run of reviews, each so many days after the
// one before, and the stability, difficulty and interval after each.
class TestFsrs : public QObject
{
    Q_OBJECT

private slots:
    void reviewsGiveThePublishedMemory_data();
    void reviewsGiveThePublishedMemory();
    void intervalsFollowTheRetention();
};

void TestFsrs::reviewsGiveThePublishedMemory_data()
{
    QTest::addColumn<QString>("grades");
    // Days since the review before, one for each review after the first.
    QTest::addColumn<QList<int>>("elapsed");
    // The memory after each review.
    QTest::addColumn<QList<double>>("stability");
    QTest::addColumn<QList<double>>("difficulty");
    // The interval after each review, 0 where the reference keeps the verse
    // in its learning steps (minutes) rather than days.
    QTest::addColumn<QList<int>>("intervals");

    // Six times right, twice wrong, five times right, each when it was due
    // (the second and the ninth on the same day).
    QTest::newRow("knew, forgot, knew again")
        << QStringLiteral("GGGGGGAAGGGGG") << QList<int>{0, 4, 17, 62, 198, 563, 0, 0, 9, 27, 74, 190}
        << QList<double>{3.0412, 4.17286168, 17.33942096, 62.45493874, 198.13330729, 562.55192571, 12.93582447,
                         6.67353986, 9.15683242, 26.68561863, 73.74465412, 189.50269733, 457.25808366}
        << QList<double>{4.49094334, 4.26664289, 4.05746029, 3.86237659, 3.68044154, 3.51076891, 5.21903785,
                         6.81216947, 6.43141837, 6.0763299, 5.74517439, 5.43633876, 5.14831865}
        << QList<int>{0, 4, 17, 62, 198, 563, 0, 0, 9, 27, 74, 190, 457};
}

void TestFsrs::reviewsGiveThePublishedMemory()
{
    QFETCH(QString, grades);
    QFETCH(QList<int>, elapsed);
    QFETCH(QList<double>, stability);
    QFETCH(QList<double>, difficulty);
    QFETCH(QList<int>, intervals);
    QCOMPARE(elapsed.size(), grades.size() - 1);

    const Fsrs fsrs(kReferenceWeights);
    std::optional<Fsrs::Memory> memory;
    QList<Fsrs::Memory> after;
    for (qsizetype i = 0; i < grades.size(); ++i) {
        // Still being learnt after the first review and after a lapse.
        const bool learning = i == 1 || (i > 0 && grades[i - 1] == QLatin1Char('A'));
        memory = fsrs.review(memory, i == 0 ? 0 : elapsed[i - 1], gradeOf(grades[i]), learning);
        after.append(*memory);
    }
    QCOMPARE(stability.size(), after.size());
    for (qsizetype i = 0; i < after.size(); ++i) {
        const Fsrs::Memory &m = after[i];
        QVERIFY2(std::abs(m.stability - stability[i]) < 5e-4,
                 qPrintable(QStringLiteral("review %1: stability %2, expected %3").arg(i + 1).arg(m.stability).arg(stability[i])));
        QVERIFY2(std::abs(m.difficulty - difficulty[i]) < 5e-4,
                 qPrintable(QStringLiteral("review %1: difficulty %2, expected %3").arg(i + 1).arg(m.difficulty).arg(difficulty[i])));
        if (intervals[i] > 0)
            QCOMPARE(fsrs.intervalDays(m.stability), intervals[i]);
    }
}

void TestFsrs::intervalsFollowTheRetention()
{
    // At 90 % the interval is the stability; asking for more recall reviews
    // sooner; a stability of hours still waits a day, and none waits a century.
    const Fsrs fsrs;
    QCOMPARE(fsrs.intervalDays(10.0), 10);
    QVERIFY(Fsrs(Fsrs::defaultWeights(), 0.95).intervalDays(10.0) < 10);
    QCOMPARE(fsrs.intervalDays(0.2), 1);
    QCOMPARE(fsrs.intervalDays(1e9), 36500);
    QVERIFY(std::abs(fsrs.retrievability(10, 10) - 0.9) < 1e-12);
    // Each grade above forgot keeps the verse longer, from the first review on.
    const auto first = [&fsrs](Fsrs::Grade g) { return fsrs.review(std::nullopt, 0, g).stability; };
    QVERIFY(first(Fsrs::Grade::Again) < first(Fsrs::Grade::Hard));
    QVERIFY(first(Fsrs::Grade::Hard) < first(Fsrs::Grade::Good));
    const Fsrs::Memory known = fsrs.review(fsrs.review(std::nullopt, 0, Fsrs::Grade::Good), 3, Fsrs::Grade::Good);
    const auto next = [&](Fsrs::Grade g) { return fsrs.review(known, 3, g); };
    QVERIFY(next(Fsrs::Grade::Again).stability < next(Fsrs::Grade::Hard).stability);
    QVERIFY(next(Fsrs::Grade::Hard).stability < next(Fsrs::Grade::Good).stability);
    QVERIFY(next(Fsrs::Grade::Again).difficulty > next(Fsrs::Grade::Good).difficulty);
    // Once learnt, knowing it again the same day, however often, changes
    // nothing; while learning, the short-term rule lifts it once a review.
    Fsrs::Memory again = known;
    for (int i = 0; i < 20; ++i)
        again = fsrs.review(again, 0, Fsrs::Grade::Good);
    QCOMPARE(again.stability, known.stability);
    QVERIFY(fsrs.review(known, 0, Fsrs::Grade::Good, true).stability > known.stability);
    QVERIFY(fsrs.review(known, 0, Fsrs::Grade::Again).stability < known.stability);
}

QTEST_APPLESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"
