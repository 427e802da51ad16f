#pragma once

#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarvelo {

class DebugTrace;
class SettingsStore;
class ThemeColours;

// The papers the reader can choose (day, sepia, night, as the content pack
// gives them) and the one chosen, which the screens' colours follow. The
// choice is kept in the settings store; until the reader makes one, the
// paper follows the device: night where it asks for dark colours, else day.
class PaperThemes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    struct Setup
    {
        ThemeColours *colours = nullptr;
        // The shared settings store, or nullptr.
        std::function<SettingsStore *()> openStore;
        std::function<bool()> prefersDark;
        DebugTrace *trace = nullptr;
    };

    // themes: the pack's papers; without them only the day paper is offered.
    PaperThemes(Setup setup, const QJsonArray &themes, QObject *parent = nullptr);

    // Takes the stored paper, or the device's preference.
    void load();

    QString current() const { return m_current; }
    QStringList names() const { return m_names; }
    // Shows a paper and keeps it; an unknown name changes nothing.
    void choose(const QString &name);
    // The next paper after the one shown, the first after the last.
    void cycle();

signals:
    void currentChanged();

private:
    void show(const QString &name);

    Setup m_setup;
    QJsonArray m_themes;
    QStringList m_names;
    QString m_current;
};

} // namespace tarvelo
