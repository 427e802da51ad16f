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
    const auto lone = [&text](qsizetype i) {
        return text.at(i).isMark() && (i == 0 || text.at(i - 1).isSpace() || text.at(i - 1).isPunct());
    };
    // Most texts have none: they are kept as they are, in place where they
    // were read in place.
    qsizetype first = 0;
    while (first < text.size() && !lone(first))
        ++first;
    if (first == text.size())
        return text;
    QString shown;
    shown.reserve(text.size());
    shown += QStringView(text).first(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        if (lone(i))
            shown += QChar(0x25CC);
        shown += text.at(i);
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
