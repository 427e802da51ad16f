#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QQmlEngine;

namespace tarvelo {

// Every caption of the interface in its three languages, read from the
// content pack's captions file.
class Captions : public QObject
{
    Q_OBJECT
public:
    explicit Captions(QObject *parent = nullptr);
    // Makes these the captions `engine`'s QML sees as its `Captions` singleton.
    void setUpEngine(QQmlEngine &engine);
    // Reads the captions file (a JSON object, at most 4 MB); false, and why
    // if asked, when there is none to read.
    bool load(const QString &path, QString *why = nullptr);

    // The caption in lang; the English one where lang lacks it; the key itself
    // when the key is unknown, so a missing caption is visible, not blank.
    Q_INVOKABLE QString text(const QString &key, const QString &lang) const;
    // Text direction of a language: Urdu is right to left.
    Q_INVOKABLE static bool isRightToLeft(const QString &lang) { return lang == QLatin1String("ur"); }
    // The interface font of a language.
    Q_INVOKABLE static QString fontFamily(const QString &lang);

private:
    QHash<QString, QHash<QString, QString>> m_texts;
};

} // namespace tarvelo
