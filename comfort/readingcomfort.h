#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <functional>

Q_MOC_INCLUDE("comfort/paperthemes.h")
Q_MOC_INCLUDE("comfort/verseview.h")
Q_MOC_INCLUDE("comfort/spread.h")

class QQmlEngine;
class QJSEngine;

namespace tarvelo {

class PaperThemes;
class VerseView;
class Spread;
class SettingsStore;

// What the reader sets for reading comfort: the paper, full screen and the
// verse view, and the two pages a wide window shows. QML's
// `Comfort` singleton (lent to the engine by the composition root); its
// controls sit in the reader's bottom bar between Previous and Next, and the
// keys T, F11 and V do what they do. Full screen is kept in the settings store.
class ReadingComfort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(tarvelo::PaperThemes *themes READ themes CONSTANT)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY fullScreenChanged)
    Q_PROPERTY(tarvelo::VerseView *verseView READ verseView CONSTANT)
    Q_PROPERTY(tarvelo::Spread *spread READ spread CONSTANT)

public:
    ReadingComfort(PaperThemes &themes, VerseView &verseView, Spread &spread,
                   std::function<SettingsStore *()> openStore, QObject *parent = nullptr);

    void setUpEngine(QQmlEngine &engine);
    // Reads the stored choices.
    void load();

    PaperThemes *themes() const { return &m_themes; }
    VerseView *verseView() const { return &m_verseView; }
    Spread *spread() const { return &m_spread; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);

    // btnTheme (the next paper), btnFullScreen, or one of the verse view's.
    Q_INVOKABLE void tap(const QString &control);

signals:
    void fullScreenChanged();

private:
    PaperThemes &m_themes;
    VerseView &m_verseView;
    Spread &m_spread;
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
