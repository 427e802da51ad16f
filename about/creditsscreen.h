#pragma once

#include "app/tween.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvelo {

class AppShell;

// The about screen, laid over the reader by Help. It fades in, and a tap on
// its background, heading or pictures fades it out and removes it.
class CreditsScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
public:
    explicit CreditsScreen(AppShell &shell, QObject *parent = nullptr);

    double opacity() const { return m_fade.value(); }
    void showHandler();
    void closeHandler();
    Q_INVOKABLE void tap(const QString &control);

signals:
    void opacityChanged();

private:
    AppShell &m_shell;
    Tween m_fade;
    bool m_closing = false;
};

} // namespace tarvelo
