#pragma once

#include "driver/stageinput.h"

#include <QObject>
#include <QStringList>

namespace tarvelo {

class DrivenApp;

// Runs an automation script against the real app: one command a line, input
// delivered through the window's normal event path as a finger's would be.
// The app quits after the last line with status 0, or with status 1 and the
// failing line on stderr. A script of the one line `presented PATH VALUE`
// instead watches the window from the start: at the first presented frame
// at which the expectation holds it prints "presented <steady-clock ns>"
// and quits (the start-up benchmark's finish line).
class ScriptDriver : public QObject
{
    Q_OBJECT
public:
    ScriptDriver(DrivenApp &app, QStringList lines, QObject *parent = nullptr);
    static ScriptDriver *fromFile(DrivenApp &app, const QString &path, QString *error);

    // Starts running once the event loop is up.
    void start();
    // Runs one script line (a comment or a blank line does nothing) and lets
    // the window render; empty when it ran, otherwise why it could not.
    QString runLine(const QString &line);

private:
    void runAll();
    void watchPresentedFrames(const QStringList &expectation);
    // Empty when the command ran; otherwise why it could not.
    QString run(const QStringList &words);
    QString expect(const QStringList &words);

    DrivenApp &m_app;
    QStringList m_lines;
    StageInput m_input;
};

} // namespace tarvelo
