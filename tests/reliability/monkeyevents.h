#pragma once

#include <QList>
#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace tarvelo {

class StageInput;

// One random input of the monkey, kept so that a failing run can be written
// out as a driver script.
struct MonkeyEvent
{
    enum class Kind { TapElement, TapPoint, Swipe, Drag, Type, Key, Wait };

    Kind kind = Kind::Wait;
    QString name;          // TapElement
    QList<QPointF> points; // TapPoint: one; Swipe: from, to; Drag: press, moves…, release
    QString text;          // Type
    int key = 0;           // Key
    double ms = 0;         // Wait

    void run(StageInput &input) const;
    // The same input as lines of an automation script.
    QStringList scriptLines() const;
};

// Makes random events from a seed: taps anywhere and on the elements that
// are on screen, swipes of every length, drags on the lists, typed digits and
// Enter, waits short and long.
class Monkey
{
public:
    struct Screen
    {
        QStringList visible; // named elements on screen now
        // Where a named element lies on the stage, or an empty rectangle.
        std::function<QRectF(const QString &)> areaOf;
    };

    explicit Monkey(quint32 seed) : m_random(seed) {}
    MonkeyEvent next(const Screen &screen);

private:
    QPointF anywhere();
    QPointF within(const QRectF &area);
    double swipeLength();
    MonkeyEvent swipe();
    MonkeyEvent drag(const Screen &screen);
    MonkeyEvent wait();

    QRandomGenerator m_random;
};

} // namespace tarvelo
