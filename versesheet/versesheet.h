#pragma once

#include "reader/contentelement.h"

#include <QHash>
#include <QPointF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

Q_MOC_INCLUDE("versesheet/sheetnote.h")

namespace tarvelo {

class PageBook;
class NoteBook;
class SheetNote;
class ThemeColours;
class VerseMeanings;
struct Segment;

// The verse sheet (mcVerseSheet): what one verse hotspot's segment says and
// means. A long press on the hotspot (or its context menu) opens it instead
// of starting the recitation: the verses, their Arabic text with its tajweed
// colours, the meaning in English or Urdu, a transliteration and the rules
// coloured in the segment. A tap on a hotspot still starts the recitation at
// once; only a press held long enough, without moving as far as a swipe,
// becomes a long press.
class VerseSheet : public ContentElement
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("placed on the page book")
    Q_PROPERTY(int segment READ segment NOTIFY contentChanged)
    Q_PROPERTY(QStringList refs READ refs NOTIFY contentChanged)
    Q_PROPERTY(QString refsText READ refsText NOTIFY contentChanged)
    Q_PROPERTY(QString arabicHtml READ arabicHtml NOTIFY contentChanged)
    Q_PROPERTY(QString lang READ lang NOTIFY contentChanged)
    Q_PROPERTY(bool hasMeanings READ hasMeanings NOTIFY contentChanged)
    Q_PROPERTY(QString meaningLang READ meaningLang NOTIFY meaningChanged)
    Q_PROPERTY(QString meaning READ meaning NOTIFY meaningChanged)
    Q_PROPERTY(QString meaningSource READ meaningSource NOTIFY meaningChanged)
    Q_PROPERTY(QString transliteration READ transliteration NOTIFY contentChanged)
    Q_PROPERTY(QVariantList rules READ rules NOTIFY contentChanged)
    Q_PROPERTY(tarvelo::SheetNote *note READ note CONSTANT)

public:
    static inline const QString NAME = QStringLiteral("mcVerseSheet");
    // How long a press must be held to open the sheet.
    static constexpr int kHoldMs = 500;

    // The factory that places a sheet on every book, reading meanings from
    // one shared source; the Arabic is coloured as the paper shown colours
    // its rules (none: as the pack does).
    static std::function<void(PageBook &)> placer(const VerseMeanings &meanings, const ThemeColours *colours = nullptr,
                                                  NoteBook *notes = nullptr);

    VerseSheet(PageBook &book, const VerseMeanings &meanings, const ThemeColours *colours = nullptr,
               NoteBook *notes = nullptr);

    int segment() const { return m_segment; }
    QStringList refs() const { return m_refs; }
    QString refsText() const { return m_refsText; }
    QString arabicHtml() const { return m_arabicHtml; }
    QString lang() const { return m_lang; }
    bool hasMeanings() const { return m_hasMeanings; }
    QString meaningLang() const { return m_meaningLang; }
    QString meaning() const;
    QString meaningSource() const;
    QString transliteration() const { return m_transliteration; }
    QVariantList rules() const { return m_rules; }
    SheetNote *note() const { return m_note; }

    // A press has come down on hotspot k: held long enough, it opens the sheet.
    Q_INVOKABLE void pressHotspot(int k);
    // The same on a verse of another page: held long enough, show() makes
    // that page the one in view before the sheet opens on it.
    void pressHotspot(int k, std::function<void()> show);
    // Whether the tap that ends the press must be left alone because the
    // press opened the sheet; asking clears it.
    Q_INVOKABLE bool takesTap();
    // Opens the sheet on segment k of the page in view (the context menu).
    Q_INVOKABLE void open(int k);
    void close();
    // A tap on one of the sheet's controls; false when it has none such.
    Q_INVOKABLE bool tap(const QString &control);

signals:
    void contentChanged();
    void meaningChanged();

private:
    void playHandler();
    void bookmarkHandler();
    void ruleHandler(int rule);
    void setMeaningLang(const QString &lang);
    void touchMoved(double x, double y);
    void heldFor(int press, int k, const std::function<void()> &show);

    PageBook &m_book;
    const VerseMeanings &m_meanings;
    const ThemeColours *m_colours;
    SheetNote *m_note;
    int m_segment = 0;
    QStringList m_refs;
    QString m_refsText;
    QString m_arabicHtml;
    QString m_lang = QStringLiteral("en");
    bool m_hasMeanings = false;
    QString m_meaningLang = QStringLiteral("en");
    // The meaning lines by language: "en", "ur".
    QHash<QString, QString> m_meaning;
    QHash<QString, QString> m_source;
    QString m_transliteration;
    QVariantList m_rules;

    // The press under way on a hotspot: its number, where it came down and
    // whether it still counts as held.
    int m_press = 0;
    bool m_holding = false;
    QPointF m_origin;
    QPointF m_lastDown;
    bool m_heldOpened = false;
};

// The whole text of a segment as rich text, each tajweed span in its rule's
// colour; colours: by rule number.
QString tajweedHtml(const Segment &segment, const QHash<int, QString> &colours);

} // namespace tarvelo
