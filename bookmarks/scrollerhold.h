#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarvelo {

// The hold of a kinetic list: how far, in the list's own units, the pointer
// must move from where it went down before the list follows it. Flickable
// reads it from the application's start-drag distance, which it compares with
// moves in its own coordinates (stage units here, whatever the window's
// scale), so the hold sets that while it is placed and puts the previous
// value back when it goes.
class ScrollerHold : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int distance READ distance WRITE setDistance NOTIFY distanceChanged)

public:
    explicit ScrollerHold(QObject *parent = nullptr);
    ~ScrollerHold() override;

    int distance() const { return m_distance; }
    void setDistance(int distance);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void distanceChanged();

private:
    void apply();

    int m_distance = 10;
    bool m_complete = false;
    std::optional<int> m_replaced;
};

} // namespace tarvelo
