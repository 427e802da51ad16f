#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class DebugTrace;
class SettingsStore;

// The listener's choices for recitation: how often the loop target is heard,
// a range of verses of one chapter, a pause before each repeat and the speed.
// They are kept in the settings store under one key and written and flushed
// at every change; a stored value this build cannot use is kept aside with
// the file and its default stands.
class ListeningSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(int repeat READ repeat NOTIFY changed)
    Q_PROPERTY(int gapMs READ gapMs NOTIFY changed)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(bool rangeOn READ rangeOn NOTIFY changed)
    Q_PROPERTY(int rangeSurah READ rangeSurah NOTIFY changed)
    Q_PROPERTY(int rangeFrom READ rangeFrom NOTIFY changed)
    Q_PROPERTY(int rangeTo READ rangeTo NOTIFY changed)
    Q_PROPERTY(QList<int> repeatChoices READ repeatChoices CONSTANT)
    Q_PROPERTY(QList<int> gapChoices READ gapChoices CONSTANT)
    Q_PROPERTY(QList<double> speedChoices READ speedChoices CONSTANT)

public:
    struct Range
    {
        int surah = 0;
        int from = 0; // verses of the chapter, from ≤ to
        int to = 0;
        bool operator==(const Range &) const = default;
    };

    // openStore gives the store or nullptr; trace takes one line per value
    // that had to be set aside.
    ListeningSettings(std::function<SettingsStore *()> openStore, DebugTrace *trace, QObject *parent = nullptr);

    // Reads the stored choices (the defaults where none are stored).
    void load();

    // 0 is endless: the loop switch's own behaviour.
    int repeat() const { return m_repeat; }
    int gapMs() const { return m_gapMs; }
    double speed() const { return m_speed; }
    bool rangeOn() const { return m_range.surah > 0; }
    const Range &range() const { return m_range; }
    int rangeSurah() const { return m_range.surah; }
    int rangeFrom() const { return m_range.from; }
    int rangeTo() const { return m_range.to; }

    // Values outside the choices are refused (false) and change nothing.
    bool setRepeat(int count);
    bool setGapMs(int ms);
    bool setSpeed(double speed);
    // The range is checked against the chapter by the caller; here only its
    // shape (from ≤ to, all positive). A zero surah turns it off.
    bool setRange(Range range);
    void clearRange() { setRange({}); }

    static QList<int> repeatChoices() { return {1, 2, 3, 5, 10, 0}; }
    static QList<int> gapChoices() { return {0, 1000, 2000, 3000, 5000}; }
    static QList<double> speedChoices() { return {0.5, 0.75, 1.0, 1.25, 1.5}; }

    // {"repeat", "range": null | {"from": "S:A", "to": "S:B"}, "gapMs", "speed"}
    QJsonObject toJson() const;

signals:
    void changed();

private:
    void save();
    QJsonObject stored() const;

    std::function<SettingsStore *()> m_openStore;
    DebugTrace *m_trace;
    int m_repeat = 0;
    int m_gapMs = 0;
    double m_speed = 1.0;
    Range m_range;
    // A stored value could not be used and could not be kept aside either:
    // this run saves nothing over it.
    bool m_keepStored = false;
};

} // namespace tarvelo
