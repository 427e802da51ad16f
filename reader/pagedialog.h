#pragma once

#include "core/localisedvisual.h"
#include "core/caretblink.h"
#include "core/tapwiring.h"
#include "reader/contentelement.h"

#include <QtQml/qqmlregistration.h>

namespace tarvelo {

class AppClock;
class ReaderNavigation;
struct AppState;

// The go-to-page dialog of the reader screen.
class PageDialog : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString maxText READ maxText NOTIFY maxTextChanged)
    Q_PROPERTY(bool digitsOnly READ digitsOnly NOTIFY wiredChanged)
    Q_PROPERTY(tarvelo::LocalisedVisual *btnGo READ btnGo CONSTANT)
    Q_PROPERTY(tarvelo::LocalisedVisual *mcEnter READ mcEnter CONSTANT)
    // Whether the field's caret is drawn now (it blinks only a while).
    Q_PROPERTY(bool caretShown READ caretShown NOTIFY caretShownChanged)
public:
    // Placed on the reader screen; its wiring follows 100 ms later.
    PageDialog(ReaderNavigation &navigation, const AppState &appState, AppClock &clock, bool initiallyVisible,
               QObject *parent = nullptr);

    QString text() const { return m_text; }
    // What the field takes: only digits once the dialog is wired.
    void setText(const QString &text);
    QString maxText() const { return m_maxText; }
    bool digitsOnly() const { return m_digitsOnly; }
    LocalisedVisual *btnGo() { return &m_btnGo; }
    LocalisedVisual *mcEnter() { return &m_mcEnter; }
    bool caretShown() const { return m_caret.shown(); }

    // The page button inverts the dialog's visibility.
    void toggle() { toggleVisible(); }

    Q_INVOKABLE void tap(const QString &control);
    // A key pressed in the field, by character code.
    Q_INVOKABLE void keyHandler(int charCode);

    void dilayCall1();
    void goHandler();
    void closeHandler();

signals:
    void textChanged();
    void maxTextChanged();
    void wiredChanged();
    void caretShownChanged();

private:
    ReaderNavigation &m_navigation;
    const AppState &m_appState;
    QString m_text;
    QString m_maxText;
    bool m_digitsOnly = false;
    bool m_keysWired = false;
    TapWiring m_wiring;
    LocalisedVisual m_btnGo;
    LocalisedVisual m_mcEnter;
    CaretBlink m_caret;
};

} // namespace tarvelo
