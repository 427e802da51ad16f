#include "scriptdriver.h"

#include "app/application.h"
#include "app/clock.h"
#include "app/stagefit.h"
#include "app/statereport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdio>

namespace tarvelo {

namespace {
constexpr int kSwipeSteps = 6;

void sendKey(QQuickWindow *window, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(window, &release);
}
} // namespace

ScriptDriver::ScriptDriver(Application &app, QStringList lines, QObject *parent)
    : QObject(parent)
    , m_app(app)
    , m_lines(std::move(lines))
{
}

ScriptDriver *ScriptDriver::fromFile(Application &app, const QString &path, QString *error)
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
    QTimer::singleShot(0, this, &ScriptDriver::runAll);
}

void ScriptDriver::runAll()
{
    // Let the window show its first frame before the first command.
    settle();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString line = m_lines[i];
        if (const qsizetype hash = line.indexOf(QLatin1Char('#')); hash >= 0 && !line.startsWith(QLatin1String("type ")))
            line.truncate(hash);
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString failure = run(words);
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "script line %lld: %s: %s\n", static_cast<long long>(i + 1),
                         qPrintable(m_lines[i].trimmed()), qPrintable(failure));
            QCoreApplication::exit(1);
            return;
        }
        settle();
    }
    QCoreApplication::exit(0);
}

QString ScriptDriver::run(const QStringList &words)
{
    const QString &command = words.first();
    const auto number = [&words](int i, bool *ok) { return words.value(i).toDouble(ok); };
    bool ok1 = true, ok2 = true, ok3 = true, ok4 = true;

    if (command == QLatin1String("tap") && words.size() == 2)
        return tapElement(words[1]);
    if (command == QLatin1String("tap") && words.size() == 3) {
        const QPointF at(number(1, &ok1), number(2, &ok2));
        if (!ok1 || !ok2)
            return QStringLiteral("bad coordinates");
        pointer(QEvent::MouseButtonPress, at);
        pointer(QEvent::MouseButtonRelease, at);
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
        pointer(type, at);
        return {};
    }
    if (command == QLatin1String("swipe") && words.size() == 5) {
        const QPointF from(number(1, &ok1), number(2, &ok2));
        const QPointF to(number(3, &ok3), number(4, &ok4));
        if (!ok1 || !ok2 || !ok3 || !ok4)
            return QStringLiteral("bad coordinates");
        pointer(QEvent::MouseButtonPress, from);
        for (int step = 1; step <= kSwipeSteps; ++step) {
            pointer(QEvent::MouseMove, from + (to - from) * step / kSwipeSteps);
            waitMs(16);
        }
        pointer(QEvent::MouseButtonRelease, to);
        return {};
    }
    if (command == QLatin1String("type") && words.size() >= 2) {
        typeText(words.mid(1).join(QLatin1Char(' ')));
        return {};
    }
    if (command == QLatin1String("key") && words.size() == 2) {
        const int code = words[1].toInt(&ok1);
        if (!ok1)
            return QStringLiteral("bad key code");
        pressKey(code);
        return {};
    }
    if (command == QLatin1String("wait") && words.size() == 2) {
        const double ms = number(1, &ok1);
        if (!ok1 || ms < 0)
            return QStringLiteral("bad duration");
        waitMs(ms);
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
            waitMs(10);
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

QString ScriptDriver::tapElement(const QString &path)
{
    QQuickWindow *window = m_app.window();
    QQuickItem *item = window ? findVisibleElement(window, path) : nullptr;
    if (!item)
        return QStringLiteral("no visible element named %1").arg(path);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF stagePos = m_app.stage().toStage(centre);
    pointer(QEvent::MouseButtonPress, stagePos);
    pointer(QEvent::MouseButtonRelease, stagePos);
    return {};
}

void ScriptDriver::pointer(QEvent::Type type, QPointF stagePos)
{
    QQuickWindow *window = m_app.window();
    if (!window)
        return;
    const QPointF local = m_app.stage().toWindow(stagePos);
    const QPointF global = window->mapToGlobal(local);
    if (type == QEvent::MouseButtonPress)
        m_pressed = true;
    else if (type == QEvent::MouseButtonRelease)
        m_pressed = false;
    const Qt::MouseButtons buttons = m_pressed ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, local, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
}

void ScriptDriver::typeText(const QString &text)
{
    QQuickWindow *window = m_app.window();
    if (!window)
        return;
    for (const QChar c : text) {
        sendKey(window, c.isDigit() ? Qt::Key_0 + c.digitValue() : 0, QString(c));
    }
    QCoreApplication::processEvents();
}

void ScriptDriver::pressKey(int charCode)
{
    QQuickWindow *window = m_app.window();
    if (!window)
        return;
    const QString text = QString(QChar(charCode));
    int key = charCode;
    if (charCode == 13)
        key = Qt::Key_Return;
    else if (charCode == 8)
        key = Qt::Key_Backspace;
    else if (charCode == 27)
        key = Qt::Key_Escape;
    sendKey(window, key, text);
    QCoreApplication::processEvents();
}

void ScriptDriver::waitMs(double ms)
{
    AppClock &clock = m_app.clock();
    if (clock.mode() == AppClock::Mode::Virtual) {
        // Step by frames so the window's bindings see every intermediate state.
        const double frameMs = 1000.0 / clock.frameRate();
        for (double left = ms; left > 0; left -= frameMs) {
            clock.advance(std::min(left, frameMs));
            QCoreApplication::processEvents();
        }
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}

void ScriptDriver::settle()
{
    // Deliver posted events (deferred deletes included) and let the scene
    // graph render what the models changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (QQuickWindow *window = m_app.window()) {
        QElapsedTimer spent;
        spent.start();
        bool rendered = false;
        const auto conn = connect(window, &QQuickWindow::frameSwapped, this, [&rendered] { rendered = true; });
        window->update();
        while (!rendered && spent.elapsed() < 200)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        disconnect(conn);
    }
}

} // namespace tarvelo
