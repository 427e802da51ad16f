#include "scriptdriver.h"

#include "driver/drivenapp.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace tarvelo {

ScriptDriver::ScriptDriver(DrivenApp &app, QStringList lines, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_lines(std::move(lines))
    , m_input(app)
{
}

ScriptDriver *ScriptDriver::fromFile(DrivenApp &app, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read script %1").arg(path);
        return nullptr;
    }
    return new ScriptDriver(app, QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
}

void ScriptDriver::start()
{
    const QStringList first = m_lines.value(0).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (first.size() >= 3 && first[0] == QLatin1String("presented")) {
        watchPresentedFrames(first);
        return;
    }
    QTimer::singleShot(0, this, &ScriptDriver::runAll);
}

void ScriptDriver::watchPresentedFrames(const QStringList &expectation)
{
    QQuickWindow *window = m_app.window();
    if (!window) {
        std::fprintf(stderr, "presented: the app has no window\n");
        QTimer::singleShot(0, this, [] { QCoreApplication::exit(1); });
        return;
    }
    QStringList asExpect = expectation;
    asExpect[0] = QStringLiteral("expect");
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(window, &QQuickWindow::frameSwapped, this, [this, asExpect, watch] {
        // The moment first: the check after it costs what a report costs.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        if (!expect(asExpect).isEmpty())
            return;
        // Once: a frame presented before the loop ends is not the first.
        disconnect(*watch);
        std::printf("presented %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

void ScriptDriver::runAll()
{
    // Let the window show its first frame before the first command.
    m_input.settle();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString failure = runLine(m_lines[i]);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "script line %lld: %s: %s\n", static_cast<long long>(i + 1),
                         qPrintable(m_lines[i].trimmed()), qPrintable(failure));
            QCoreApplication::exit(1);
            return;
        }
    }
    QCoreApplication::exit(0);
}

QString ScriptDriver::runLine(const QString &text)
{
    QString line = text;
    if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0 && !line.startsWith(QLatin1String("type ")))
        line.truncate(hash);
    const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString failure = run(words);
    if (failure.isEmpty())
        m_input.settle();
    return failure;
}

QString ScriptDriver::run(const QStringList &words)
{
    const QString &command = words.first();
    const auto number = [&words](int i, bool *ok) { return words.value(i).toDouble(ok); };
    bool ok1 = true, ok2 = true, ok3 = true, ok4 = true;

    if (command == QLatin1String("tap") && words.size() == 2)
        return m_input.tapElement(words[1]);
    if (command == QLatin1String("hold") && words.size() == 3) {
        const double ms = number(2, &ok1);
        if (!ok1 || ms < 0)
            return QStringLiteral("bad duration");
        return m_input.holdElement(words[1], ms);
    }
    if (command == QLatin1String("tap") && words.size() == 3) {
        const QPointF at(number(1, &ok1), number(2, &ok2));
        if (!ok1 || !ok2)
            return QStringLiteral("bad coordinates");
        m_input.tap(at);
        return {};
    }
    if ((command == QLatin1String("press") || command == QLatin1String("move") || command == QLatin1String("release"))
        && words.size() == 3) {
        const QPointF at(number(1, &ok1), number(2, &ok2));
        if (!ok1 || !ok2)
            return QStringLiteral("bad coordinates");
        const QEvent::Type type = command == QLatin1String("press") ? QEvent::MouseButtonPress
                                  : command == QLatin1String("move") ? QEvent::MouseMove
                                                                       : QEvent::MouseButtonRelease;
        m_input.pointer(type, at);
        return {};
    }
    if (command == QLatin1String("swipe") && words.size() == 5) {
        const QPointF from(number(1, &ok1), number(2, &ok2));
        const QPointF to(number(3, &ok3), number(4, &ok4));
        if (!ok1 || !ok2 || !ok3 || !ok4)
            return QStringLiteral("bad coordinates");
        m_input.swipe(from, to);
        return {};
    }
    if (command == QLatin1String("type") && words.size() >= 2) {
        m_input.typeText(words.mid(1).join(QLatin1Char(' ')));
        return {};
    }
    if (command == QLatin1String("key") && words.size() == 2) {
        const int code = words[1].toInt(&ok1);
        if (!ok1)
            return QStringLiteral("bad key code");
        m_input.pressKey(code);
        return {};
    }
    if (command == QLatin1String("wait") && words.size() == 2) {
        const double ms = number(1, &ok1);
        if (!ok1 || ms < 0)
            return QStringLiteral("bad duration");
        m_input.waitMs(ms);
        return {};
    }
    if (command == QLatin1String("window") && words.size() == 3) {
        const int width = words[1].toInt(&ok1);
        bool ok2 = false;
        const int height = words[2].toInt(&ok2);
        QQuickWindow *window = m_app.window();
        if (!ok1 || !ok2 || width <= 0 || height <= 0 || !window)
            return QStringLiteral("bad window size");
        window->resize(width, height);
        QCoreApplication::processEvents();
        return {};
    }
    if (command == QLatin1String("grab") && words.size() == 2) {
        QQuickWindow *window = m_app.window();
        if (!window || !window->grabWindow().save(words[1]))
            return QStringLiteral("cannot save %1").arg(words[1]);
        return {};
    }
    if (command == QLatin1String("state") && words.size() == 2) {
        QFile file(words[1]);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write %1").arg(words[1]);
        file.write(QJsonDocument(m_app.stateReport()).toJson(QJsonDocument::Indented));
        return {};
    }
    if (command == QLatin1String("expect") && words.size() >= 3)
        return expect(words);
    if (command == QLatin1String("waitfor") && words.size() >= 3) {
        // Lets app time pass until the expectation holds, for at most 10 s.
        QStringList asExpect = words;
        asExpect[0] = QStringLiteral("expect");
        for (int step = 0; step < 1000; ++step) {
            if (expect(asExpect).isEmpty())
                return {};
            m_input.waitMs(10);
        }
        return expect(asExpect);
    }
    return QStringLiteral("unknown command or wrong arguments");
}

QString ScriptDriver::expect(const QStringList &words)
{
    // expect PATH VALUE | expect PATH contains|lacks|mentions VALUE, PATH a
    // dotted key of the state report, VALUE a JSON value; "mentions" looks for
    // a text within the strings of a list (trace lines).
    QJsonValue actual = m_app.stateReport();
    for (const QString &key : words[1].split(QLatin1Char('.')))
        actual = actual.toObject().value(key);
    QString mode = QStringLiteral("equals");
    qsizetype valueFrom = 2;
    if (words.size() >= 4 && (words[2] == QLatin1String("contains") || words[2] == QLatin1String("lacks")
                             || words[2] == QLatin1String("mentions"))) {
        mode = words[2];
        valueFrom = 3;
    }
    const QByteArray valueText = words.mid(valueFrom).join(QLatin1Char(' ')).toUtf8();
    QJsonParseError error{};
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + valueText + "]", &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("expected value is not JSON");
    const QJsonValue expected = wrapped.array().first();
    const auto shown = [](const QJsonValue &v) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    };
    if (mode == QLatin1String("equals"))
        return actual == expected ? QString() : QStringLiteral("%1 is %2").arg(words[1], shown(actual));
    if (mode == QLatin1String("mentions")) {
        for (const QJsonValue &item : actual.toArray())
            if (item.toString().contains(expected.toString()))
                return {};
        return QStringLiteral("no line of %1 mentions %2").arg(words[1], expected.toString());
    }
    const bool has = actual.toArray().contains(expected);
    if (has == (mode == QLatin1String("contains")))
        return {};
    return QStringLiteral("%1 is %2").arg(words[1], shown(actual));
}

} // namespace tarvelo
