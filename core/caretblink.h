#pragma once

#include <QObject>

namespace tarvelo {

class AppClock;

// The caret of a text field: it blinks while the reader types and for a
// little while after, then stays shown, so a field left open wakes nothing
// (a blink is a redraw twice a second). Runs on the app clock.
class CaretBlink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static constexpr int kHalfPeriodMs = 500;
    // How long after the last change the caret goes on blinking.
    static constexpr int kBlinkForMs = 10000;

    explicit CaretBlink(AppClock &clock, QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    // The field took the focus or its text changed: blinks again from now.
    void restart();
    // The field is gone: shown and still, with nothing left to run.
    void stop();

signals:
    void shownChanged();

private:
    void setShown(bool shown);
    void scheduleStep();

    AppClock &m_clock;
    bool m_shown = true;
    bool m_stepArmed = false;
    double m_untilMs = 0;
};

} // namespace tarvelo
