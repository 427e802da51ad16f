#include "memorise/fsrs.h"

#include <QList>
#include <QTest>

using namespace tarvelo;

namespace {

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

// The schedule with the default weights against the runs published with the
// model's reference implementation: reviews, each so many days after the one
// before, and the interval after each, or the memory after the last.
class TestFsrs : public QObject
{
    Q_OBJECT

private slots:
    void reviewsGiveThePublishedSchedule_data();
    void reviewsGiveThePublishedSchedule();
    void intervalsFollowTheRetention();
};

void TestFsrs::reviewsGiveThePublishedSchedule_data()
{
    QTest::addColumn<QString>("grades");
    // Days since the review before, one for each review after the first.
    QTest::addColumn<QList<int>>("elapsed");
    // The interval after each review, 0 where the reference keeps the verse
    // in its learning steps (minutes) rather than days; none where it
    // publishes the memory instead.
    QTest::addColumn<QList<int>>("intervals");
    // The memory after the last review, 0 where it is not published.
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");

    // Six times right, twice wrong, five times right, each when it was due
    // (the second and the ninth on the same day). The difficulty's steps
    // after the lapses show in the intervals after them.
    QTest::newRow("knew, forgot, knew again")
        << QStringLiteral("GGGGGGAAGGGGG") << QList<int>{0, 4, 14, 44, 125, 328, 0, 0, 7, 16, 34, 71}
        << QList<int>{0, 4, 14, 44, 125, 328, 0, 0, 7, 16, 34, 71, 142} << 0.0 << 0.0;
    // Forgotten at first, known twice the same day (the second changes
    // nothing: the verse is learnt), then known at growing gaps.
    QTest::newRow("forgot, then knew")
        << QStringLiteral("AGGGGGG") << QList<int>{0, 0, 1, 3, 8, 21} << QList<int>{} << 48.4848 << 7.0866;
}

void TestFsrs::reviewsGiveThePublishedSchedule()
{
    QFETCH(QString, grades);
    QFETCH(QList<int>, elapsed);
    QFETCH(QList<int>, intervals);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QCOMPARE(elapsed.size(), grades.size() - 1);

    const Fsrs fsrs;
    std::optional<Fsrs::Memory> memory;
    for (qsizetype i = 0; i < grades.size(); ++i) {
        // Still being learnt after the first review and after a lapse.
        const bool learning = i == 1 || (i > 0 && grades[i - 1] == QLatin1Char('A'));
        memory = fsrs.review(memory, i == 0 ? 0 : elapsed[i - 1], gradeOf(grades[i]), learning);
        if (i < intervals.size() && intervals[i] > 0)
            QVERIFY2(fsrs.intervalDays(memory->stability) == intervals[i],
                     qPrintable(QStringLiteral("review %1: %2 days, expected %3")
                                    .arg(i + 1).arg(fsrs.intervalDays(memory->stability)).arg(intervals[i])));
    }
    if (stability > 0) {
        QVERIFY2(std::abs(memory->stability - stability) < 5e-4, qPrintable(QString::number(memory->stability)));
        QVERIFY2(std::abs(memory->difficulty - difficulty) < 5e-4, qPrintable(QString::number(memory->difficulty)));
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
