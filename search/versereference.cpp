#include "versereference.h"

#include "search/searchfold.h"

#include <QRegularExpression>

namespace tarvelo {

namespace {

// The word "Surah" as it is written before a name, folded.
const QStringList &surahWords()
{
    static const QStringList words = [] {
        QStringList folded;
        for (const char *word : {"surah", "sura", "surat", "soorah", "chapter", "सूरह", "सूरा", "سورة", "سورۃ"})
            folded << foldForSearch(QString::fromUtf8(word));
        return folded;
    }();
    return words;
}

// The articles a Latin or Devanagari name opens with ("Al-Kahf", "अल-कहफ़").
bool isArticle(const QString &folded)
{
    static const QStringList articles = [] {
        QStringList folded;
        for (const char *word : {"al", "an", "ar", "as", "ad", "at", "az", "ash", "अल", "अन", "अर", "अस", "अद", "अत"})
            folded << foldForSearch(QString::fromUtf8(word));
        return folded;
    }();
    return articles.contains(folded);
}

// A name as the words of it that count, without the word "Surah".
QStringList nameWords(QStringView name)
{
    QStringList words = foldForSearch(name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() > 1 && surahWords().contains(words.first()))
        words.removeFirst();
    return words;
}

// The forms a name is known by: its words run together, and without its
// article (the Arabic article is its lam once alif is folded away).
QStringList nameForms(const QString &name)
{
    QStringList words = nameWords(name);
    if (words.isEmpty())
        return {};
    QStringList forms{words.join(QString())};
    if (words.size() > 1 && isArticle(words.first()))
        forms << words.mid(1).join(QString());
    const QString &one = forms.first();
    if (words.size() == 1 && one.size() > 3 && one.front() == QChar(0x0644))
        forms << one.mid(1);
    return forms;
}

int numberOf(const QString &digits)
{
    int value = 0;
    for (const QChar c : digits) {
        value = value * 10 + c.digitValue();
        if (value > 100000)
            return -1;
    }
    return value;
}

// The chapter a typed name names, or 0.
int chapterNamed(const QString &typed, const QList<ChapterNames> &chapters)
{
    for (const ChapterNames &chapter : chapters)
        for (const QString &name : chapter.names)
            for (const QString &form : nameForms(name))
                if (typed == form || (typed.size() >= 3 && form.startsWith(typed)))
                    return chapter.surah;
    return 0;
}

} // namespace

std::optional<VerseRange> parseVerseReference(QStringView text, const QList<ChapterNames> &chapters)
{
    // \d matches every script's decimal digits; digitValue() reads them.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(?:(\d+)|([^\d:]+?))\s*(?:[:.\s]\s*(\d+)(?:\s*[-–]\s*(\d+))?)?\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = shape.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    VerseRange range;
    if (match.hasCaptured(1)) {
        range.surah = numberOf(match.captured(1));
    } else {
        range.surah = chapterNamed(nameWords(match.captured(2)).join(QString()), chapters);
        if (!range.surah)
            return std::nullopt;
    }
    if (range.surah <= 0)
        return std::nullopt;
    if (match.hasCaptured(3)) {
        range.first = numberOf(match.captured(3));
        range.last = match.hasCaptured(4) ? numberOf(match.captured(4)) : range.first;
        if (range.first <= 0 || range.last < range.first)
            return std::nullopt;
    }
    return range;
}

} // namespace tarvelo
