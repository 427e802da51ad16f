#pragma once

#include "memorise/hiddenpage.h"
#include "memorise/versewords.h"
#include "reader/pagecover.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace tarvelo {

class ContentPack;
class PageBook;
class PageLayout;
class SettingsStore;
struct AppState;

// Hide mode: every text page drawn with its words hidden, word by word as
// the page sets them, and revealed one at a time, a verse at a time, or hidden
// again in the order they were revealed. The revealed words are verse words,
// so they stay revealed over page turns until the mode is switched off.
class Memoriser : public PageCover
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one for the app")
    Q_PROPERTY(bool on READ isOn NOTIFY onChanged)
    // "all", "firstWord" or "firstLetter".
    Q_PROPERTY(QString level READ levelName NOTIFY levelChanged)
    // The page in view is a text page, which hide mode can hide.
    Q_PROPERTY(bool textPage READ isTextPage NOTIFY pageChanged)
    // The hidden words of the page in view, [{name, x, y, width, height,
    // verse, word}], in reading order; empty while the mode is off.
    Q_PROPERTY(QVariantList hiddenWords READ hiddenWords NOTIFY hiddenChanged)
    // The page's verse-end marks, [{name, x, y, width, height, verse}].
    Q_PROPERTY(QVariantList verseEnds READ verseEnds NOTIFY hiddenChanged)

public:
    // openStore opens the store the level is kept in.
    Memoriser(const ContentPack &pack, AppState &appState, std::function<SettingsStore *()> openStore,
              QObject *parent = nullptr);
    ~Memoriser() override;

    // Each new page book of the reader.
    void attach(PageBook &book);

    bool isOn() const { return m_on; }
    HideLevel level() const { return m_level; }
    QString levelName() const { return nameOf(m_level); }
    bool isTextPage() const;
    QVariantList hiddenWords() const;
    QVariantList verseEnds() const;
    const HiddenPage &hiddenPage() const { return m_hidden; }
    const VerseWords &verseWords() const { return m_words; }
    // The revealed words, in the order they were revealed.
    const QList<WordRef> &revealed() const { return m_revealed; }

    void setOn(bool on);
    void setLevel(HideLevel level);
    // Reveals a word, or every hidden word of a verse.
    void reveal(const WordRef &word);
    void revealVerse(int surah, int ayah);
    // The page's first hidden word in reading order, or its whole verse;
    // false when none is left.
    bool revealNext();
    bool revealNextVerse();
    // Hides the word revealed last again.
    bool hideLast();

    // A control of the mode by instance name: btnMemorise, btnHideLevel, a
    // hidden word ("hw67_1_3") or a verse-end mark ("hv67_1").
    Q_INVOKABLE void tap(const QString &control);

    // The instance names of a hidden word and of a verse-end mark.
    static QString nameOfWord(const WordRef &word);
    static QString nameOfVerseEnd(int surah, int ayah);

    bool covers(int page) const override;
    void paint(QPainter &painter, int page, GlyphSprites &sprites, const PageInks &inks) const override;

    // {on, level, revealed}
    QJsonObject report() const;

signals:
    void onChanged();
    void levelChanged();
    void pageChanged();
    void hiddenChanged();

private:
    void refresh();
    void restoreLevel();

    const ContentPack &m_pack;
    AppState &m_appState;
    std::function<SettingsStore *()> m_openStore;
    VerseWords m_words;
    QPointer<PageBook> m_book;
    bool m_on = false;
    HideLevel m_level = HideLevel::All;
    QList<WordRef> m_revealed;
    QSet<QString> m_revealedNames;
    // The page in view as hide mode draws it, and its layout.
    std::shared_ptr<const PageLayout> m_layout;
    int m_hiddenOf = 0;
    HiddenPage m_hidden;
};

} // namespace tarvelo
