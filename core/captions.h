#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "core/binarycaptions.h"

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
    // Reads a captions file: the binary form the content tools write (a path
    // ending in ".bin") or a JSON object, at most 4 MB; false, and why if
    // asked, when there is none to read.
    bool load(const QString &path, QString *why = nullptr);
    // The captions file of a content pack, below its root: its binary form
    // where it carries one ("captions/captions.bin"), else its JSON.
    static QString fileIn(const QString &contentRoot);

    // The caption in lang; the English one where lang lacks it; the key itself
    // when the key is unknown, so a missing caption is visible, not blank.
    Q_INVOKABLE QString text(const QString &key, const QString &lang) const;
    // Text direction of a language: Urdu is right to left.
    Q_INVOKABLE static bool isRightToLeft(const QString &lang) { return lang == QLatin1String("ur"); }
    // The interface font of a language.
    Q_INVOKABLE static QString fontFamily(const QString &lang);

    // Where a control the layout places at x (its left edge, read left to
    // right) stands in lang: mirrored within the span [left, right] when
    // lang reads right to left, so what comes first in reading comes first.
    // Every mirrored control of the bars and the tool band is placed here.
    Q_INVOKABLE static double placedX(const QString &lang, double x, double width, double left = 0,
                                      double right = 750)
    {
        return isRightToLeft(lang) ? left + right - x - width : x;
    }
    // The reader's tool band along the page's top edge: mirrored left of the
    // bookmark ribbon, which stays in the page's corner.
    static constexpr double kToolBandLeft = 16;
    static constexpr double kToolBandRight = 636;
    Q_INVOKABLE static double toolX(const QString &lang, double x, double width)
    {
        return placedX(lang, x, width, kToolBandLeft, kToolBandRight);
    }

private:
    // Each key's texts by language: a list, as a key has three (a hash for
    // each would set aside room for dozens, half a megabyte in all).
    CaptionTexts m_texts;
};

} // namespace tarvelo
