#include "interfacetext.h"

#include <QFont>
#include <QGuiApplication>

namespace tarvelo {

void useInterfaceText()
{
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    QGuiApplication::setFont(font);
    const QString quran = QStringLiteral("Amiri Quran");
    for (const QString &family : {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Devanagari"),
                                  QStringLiteral("Tarvelo Nastaliq")})
        QFont::insertSubstitution(family, quran);
}

QString withLoneMarksShown(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lone = c.isMark() && (i == 0 || text.at(i - 1).isSpace() || text.at(i - 1).isPunct());
        if (lone)
            shown += QChar(0x25CC);
        shown += c;
    }
    return shown;
}

QString isolated(const QString &text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}

QLocale interfaceLocale(const QString &lang)
{
    if (lang == QLatin1String("hi"))
        return QLocale(QLocale::Hindi, QLocale::India);
    if (lang == QLatin1String("ur"))
        return QLocale(QLocale::Urdu, QLocale::Pakistan);
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

} // namespace tarvelo
