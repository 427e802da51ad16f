#pragma once

// A run of the real app on a settings folder of a test's own, in real time,
// its log kept: the tests of one run per folder and of kills during saves.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace tarvelo::testing {

inline const QString kStore = QStringLiteral("lumqen_android_free");

inline QString writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text.toUtf8());
    return path;
}

// A run of the app in real time on a given folder, its log kept.
struct Run
{
    Run(const QString &settings, const QString &script, const QStringList &more = {},
        const QProcessEnvironment &extra = {})
    {
        process.setProgram(QStringLiteral(TARVELO_APP));
        process.setArguments(QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                         QStringLiteral("--settings-dir"), settings, QStringLiteral("--no-open"),
                                         QStringLiteral("--script"), script}
                             + more);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarvelo.store.debug=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        for (const QString &name : extra.keys())
            env.insert(name, extra.value(name));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start();
    }
    // Reads the log until it holds text `times` times or the run ends.
    bool waitForLog(const QByteArray &text, int ms, int times = 1)
    {
        QElapsedTimer spent;
        spent.start();
        while (log.count(text) < times && spent.elapsed() < ms) {
            if (process.state() == QProcess::NotRunning && !process.bytesAvailable())
                break;
            process.waitForReadyRead(20);
            log += process.readAll();
        }
        return log.count(text) >= times;
    }
    bool finish(int ms)
    {
        const bool ended = process.waitForFinished(ms);
        log += process.readAll();
        return ended && process.exitStatus() == QProcess::NormalExit;
    }

    QProcess process;
    QByteArray log;
};

inline QJsonObject storeIn(const QString &settings)
{
    QFile file(QDir(settings).filePath(kStore + QStringLiteral(".json")));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

} // namespace tarvelo::testing
