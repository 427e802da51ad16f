#include "recitation/audio/codecs/opusrecording.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

using namespace tarvelo;

namespace {

const QString kFixtures = QStringLiteral(TARVELO_AUDIO_FIXTURES);
constexpr qint64 kToneLength = 480777;
// Where the seek cases read before seeking.
constexpr qint64 kWarmUpStart = 240000;
constexpr qint64 kWarmUpEnd = 240777;

QString fixture(const char *name)
{
    return kFixtures + u'/' + QLatin1String(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<qint16> decodeAll(OpusRecording &recording)
{
    std::vector<qint16> out(static_cast<size_t>(recording.lengthSamples()));
    const qint64 got = recording.read(out.data(), recording.lengthSamples());
    out.resize(static_cast<size_t>(got));
    return out;
}

int maxDifference(const qint16 *a, const qint16 *b, qint64 count)
{
    int worst = 0;
    for (qint64 i = 0; i < count; ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// The shift of decoded against original that lines them up best, within +-range.
int bestLag(const std::vector<qint16> &original, const std::vector<qint16> &decoded, qint64 at, int range)
{
    constexpr qint64 kWindow = 4800;
    double best = -1e300;
    int bestShift = 0;
    for (int shift = -range; shift <= range; ++shift) {
        double sum = 0;
        for (qint64 i = 0; i < kWindow; ++i)
            sum += double(original[at + i]) * decoded[at + i + shift];
        if (sum > best) {
            best = sum;
            bestShift = shift;
        }
    }
    return bestShift;
}

} // namespace

class TestOpusRecording : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesWholeRecordingInPlace();
    void seekLandsOnTheSample_data();
    void seekLandsOnTheSample();
    void readsFloatLikeInt();
    void foldsStereoToMono();
    void opensFromEverySource_data();
    void opensFromEverySource();
    void refusesBrokenInput_data();
    void refusesBrokenInput();
    void truncatedRecordingPlaysWhatItHas_data();
    void truncatedRecordingPlaysWhatItHas();
    void seekOutsideTheRecordingIsRefused();

private:
    std::vector<qint16> m_original;
    std::vector<qint16> m_decoded;
    QByteArray m_encoded;
};

void TestOpusRecording::initTestCase()
{
    const QByteArray raw = readAll(fixture("tones.raw"));
    QCOMPARE(raw.size(), kToneLength * 2);
    m_original.resize(kToneLength);
    std::memcpy(m_original.data(), raw.constData(), static_cast<size_t>(raw.size()));
    m_encoded = readAll(fixture("tones.opus"));
    QVERIFY(!m_encoded.isEmpty());

    OpusRecording recording;
    QVERIFY2(recording.openFile(fixture("tones.opus")), qPrintable(recording.errorString()));
    m_decoded = decodeAll(recording);
}

void TestOpusRecording::decodesWholeRecordingInPlace()
{
    OpusRecording recording;
    QVERIFY(recording.openFile(fixture("tones.opus")));
    QCOMPARE(recording.id(), QStringLiteral("tones"));
    // The encoder's delay is trimmed off: exactly the samples that went in come out,
    // each where it was.
    QCOMPARE(recording.lengthSamples(), kToneLength);
    QCOMPARE(qint64(m_decoded.size()), kToneLength);
    for (qint64 at : {qint64(4800), qint64(200000), kToneLength - 9600})
        QCOMPARE(bestLag(m_original, m_decoded, at, 48), 0);
    QCOMPARE(recording.position(), qint64(0));
    qint16 more[16];
    recording.seek(kToneLength);
    QCOMPARE(recording.read(more, 16), qint64(0));
    QVERIFY(recording.errorString().isEmpty());
}

void TestOpusRecording::seekLandsOnTheSample_data()
{
    QTest::addColumn<qint64>("sample");
    QTest::newRow("start") << qint64(0);
    QTest::newRow("second sample") << qint64(1);
    QTest::newRow("end of frame 1") << qint64(1999);
    QTest::newRow("frame 2") << qint64(2000);
    QTest::newRow("mid packet") << qint64(123457);
    QTest::newRow("frame 200") << qint64(199 * 2000);
    QTest::newRow("a hop behind") << kWarmUpEnd - 1500;
    QTest::newRow("a hop ahead") << kWarmUpEnd + 1000;
    QTest::newRow("half a second ahead") << kWarmUpEnd + 24000;
    QTest::newRow("just over half a second ahead") << kWarmUpEnd + 24100;
    QTest::newRow("near the end") << kToneLength - 1000;
    QTest::newRow("last sample") << kToneLength - 1;
}

void TestOpusRecording::seekLandsOnTheSample()
{
    QFETCH(qint64, sample);
    OpusRecording recording;
    QVERIFY(recording.openData(m_encoded));
    // Read somewhere else first, so that the decoder arrives with state (and a
    // part-used packet) from elsewhere.
    QVERIFY(recording.seek(kWarmUpStart));
    std::vector<qint16> scratch(kWarmUpEnd - kWarmUpStart);
    QCOMPARE(recording.read(scratch.data(), kWarmUpEnd - kWarmUpStart), kWarmUpEnd - kWarmUpStart);

    QVERIFY(recording.seek(sample));
    QCOMPARE(recording.position(), sample);
    const qint64 count = std::min<qint64>(4096, kToneLength - sample);
    std::vector<qint16> out(4096);
    QCOMPARE(recording.read(out.data(), 4096), count);
    QCOMPARE(recording.position(), sample + count);
    // The very samples of a straight run: a shift by one sample would differ by
    // thousands.
    const int difference = maxDifference(out.data(), m_decoded.data() + sample, count);
    QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
}

void TestOpusRecording::readsFloatLikeInt()
{
    OpusRecording recording;
    QVERIFY(recording.openData(m_encoded));
    QVERIFY(recording.seek(300000));
    std::vector<float> out(2000);
    QCOMPARE(recording.read(out.data(), 2000), qint64(2000));
    double worst = 0;
    for (int i = 0; i < 2000; ++i)
        worst = std::max(worst, std::abs(out[i] * 32768.0 - m_decoded[300000 + i]));
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

void TestOpusRecording::foldsStereoToMono()
{
    OpusRecording recording;
    QVERIFY2(recording.openFile(fixture("stereo.opus")), qPrintable(recording.errorString()));
    QCOMPARE(recording.lengthSamples(), kToneLength);
    const std::vector<qint16> mono = decodeAll(recording);
    QCOMPARE(qint64(mono.size()), kToneLength);
    // Both channels carry the same sound, so their mix is that sound, in place.
    QCOMPARE(bestLag(m_original, mono, 100000, 48), 0);
    double error = 0;
    double signal = 0;
    for (qint64 i = 100000; i < 110000; ++i) {
        error += std::pow(mono[i] - m_original[i], 2);
        signal += std::pow(m_original[i], 2);
    }
    QVERIFY2(error < signal / 100, "the folded stereo is not the mono sound");
}

void TestOpusRecording::opensFromEverySource_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("file") << "file";
    QTest::newRow("memory") << "memory";
    QTest::newRow("device") << "device";
    QTest::newRow("resource") << "resource";
    QTest::newRow("qrc url") << "qrc";
}

void TestOpusRecording::opensFromEverySource()
{
    QFETCH(QString, how);
    OpusRecording recording;
    QBuffer buffer(&m_encoded);
    bool opened = false;
    if (how == "file") {
        opened = recording.openFile(fixture("tones.opus"));
    } else if (how == "memory") {
        opened = recording.openData(m_encoded);
    } else if (how == "device") {
        buffer.open(QIODevice::ReadOnly);
        opened = recording.openDevice(&buffer);
    } else if (how == "resource") {
        opened = recording.openFile(QStringLiteral(":/fixtures/tones.opus"));
    } else {
        opened = recording.openFile(QStringLiteral("qrc:/fixtures/tones.opus"));
    }
    QVERIFY2(opened, qPrintable(recording.errorString()));
    QCOMPARE(recording.lengthSamples(), kToneLength);
    QVERIFY(recording.seek(250000));
    std::vector<qint16> out(3000);
    QCOMPARE(recording.read(out.data(), 3000), qint64(3000));
    QCOMPARE(maxDifference(out.data(), m_decoded.data() + 250000, 3000), 0);
}

void TestOpusRecording::refusesBrokenInput_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << kFixtures + "/absent.opus" << QByteArray() << "no such file";
    QTest::newRow("missing resource") << ":/fixtures/absent.opus" << QByteArray() << "absent.opus";
    QTest::newRow("empty") << QString() << QByteArray() << "Ogg Opus";
    QTest::newRow("raw samples") << QString() << readAll(fixture("tones.raw")).left(100000) << "Ogg Opus";
    QTest::newRow("text") << QString() << QByteArray("OggS is not enough to be a stream\n") << "Opus";
    QTest::newRow("first page only") << QString() << readAll(fixture("tones.opus")).left(60) << "Opus";
    QTest::newRow("headers cut") << QString() << readAll(fixture("tones.opus")).left(300) << "";
}

void TestOpusRecording::refusesBrokenInput()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    OpusRecording recording;
    const bool opened = path.isEmpty() ? recording.openData(data) : recording.openFile(path);
    QVERIFY(!opened);
    QVERIFY(!recording.isOpen());
    QVERIFY2(recording.errorString().contains(reason), qPrintable(recording.errorString()));
    QCOMPARE(recording.lengthSamples(), qint64(0));
    qint16 out[100];
    QCOMPARE(recording.read(out, 100), qint64(0));
    QVERIFY(!recording.seek(0));
}

void TestOpusRecording::truncatedRecordingPlaysWhatItHas_data()
{
    QTest::addColumn<double>("kept");
    QTest::newRow("a quarter") << 0.25;
    QTest::newRow("half") << 0.5;
    QTest::newRow("all but a few bytes") << 0.999;
}

void TestOpusRecording::truncatedRecordingPlaysWhatItHas()
{
    QFETCH(double, kept);
    OpusRecording recording;
    QVERIFY2(recording.openData(m_encoded.left(int(m_encoded.size() * kept))), qPrintable(recording.errorString()));
    const qint64 length = recording.lengthSamples();
    QVERIFY(length > 0 && length < kToneLength);
    const std::vector<qint16> out = decodeAll(recording);
    QCOMPARE(qint64(out.size()), length);
    QCOMPARE(maxDifference(out.data(), m_decoded.data(), length), 0);
    QVERIFY(recording.seek(length / 2));
    qint16 more[100];
    QCOMPARE(recording.read(more, 100), qint64(100));
}

void TestOpusRecording::seekOutsideTheRecordingIsRefused()
{
    OpusRecording recording;
    QVERIFY(recording.openData(m_encoded));
    QVERIFY(recording.seek(1000));
    QVERIFY(!recording.seek(-1));
    QVERIFY(!recording.seek(kToneLength + 1));
    QCOMPARE(recording.position(), qint64(1000));
}

QTEST_GUILESS_MAIN(TestOpusRecording)
#include "tst_opusrecording.moc"
