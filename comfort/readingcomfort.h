#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <functional>

Q_MOC_INCLUDE("comfort/paperthemes.h")

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

class PaperThemes;
class SettingsStore;

// What the reader sets for reading comfort: the paper and full screen. QML's
// `Comfort` singleton (lent to the engine by the composition root); its
// controls sit in the reader's bottom bar between Previous and Next, and the
// keys T and F11 do what they do. Full screen is kept in the settings store.
class ReadingComfort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tarvelo::PaperThemes *themes READ themes CONSTANT)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)

public:
    ReadingComfort(PaperThemes &themes, std::function<SettingsStore *()> openStore, QObject *parent = nullptr);

    void setUpEngine(QQmlEngine &engine);
    // Reads the stored choices.
    void load();

    PaperThemes *themes() const { return &m_themes; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);

    // btnTheme (the next paper) or btnFullScreen.
    Q_INVOKABLE void tap(const QString &control);

signals:
    void fullScreenChanged();

private:
    PaperThemes &m_themes;
    std::function<SettingsStore *()> m_openStore;
    bool m_fullScreen = false;
};

struct ReadingComfortForQml
{
    Q_GADGET
    QML_FOREIGN(tarvelo::ReadingComfort)
    QML_NAMED_ELEMENT(Comfort)
    QML_SINGLETON
public:
    static ReadingComfort *create(QQmlEngine *engine, QJSEngine *);
};

} // namespace tarvelo
