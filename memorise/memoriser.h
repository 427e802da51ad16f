#pragma once

#include "memorise/hiddenpage.h"
#include "memorise/reviewbook.h"
#include "memorise/versewords.h"
#include "reader/pagecover.h"

#include <QDate>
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
    // The page beside the one in view in a spread, hidden as it is (0 without
    // one), and its hidden words and verse-end marks as above.
    Q_PROPERTY(int besidePage READ besidePage NOTIFY hiddenChanged)
    Q_PROPERTY(QVariantList besideHiddenWords READ besideHiddenWords NOTIFY hiddenChanged)
    Q_PROPERTY(QVariantList besideVerseEnds READ besideVerseEnds NOTIFY hiddenChanged)
    // Verses revealed since the last mark, which the marks grade.
    Q_PROPERTY(bool canMark READ canMark NOTIFY hiddenChanged)
    Q_PROPERTY(int dueCount READ dueCount NOTIFY reviewsChanged)
    // The due list `mcDueList`: its rows [{name, surah, from, to, overdue}].
    Q_PROPERTY(bool dueListOpen READ dueListOpen NOTIFY dueListOpenChanged)
    Q_PROPERTY(QVariantList dueItems READ dueItems NOTIFY reviewsChanged)
    // The share of each chapter's verses known, in whole per cent, by the
    // chapter's contents button ("btnK"); chapters with none known are left out.
    Q_PROPERTY(QVariantMap knownShares READ knownShares NOTIFY reviewsChanged)
    Q_PROPERTY(bool testing READ isTesting NOTIFY testingChanged)
    // The interface language when the due list was opened.
    Q_PROPERTY(QString lang READ lang NOTIFY dueListOpenChanged)

public:
    // openStore opens the store the level and the reviews are kept in;
    // today gives the date marks are made on.
    Memoriser(const ContentPack &pack, AppState &appState, std::function<SettingsStore *()> openStore,
              std::function<QDate()> today, QObject *parent = nullptr);
    ~Memoriser() override;

    // Each new page book of the reader.
    void attach(PageBook &book);

    bool isOn() const { return m_on; }
    HideLevel level() const { return m_level; }
    QString levelName() const { return nameOf(m_level); }
    bool isTextPage() const;
    QVariantList hiddenWords() const;
    QVariantList verseEnds() const;
    const HiddenPage &hiddenPage() const { return m_inView.hidden; }
    // The page beside the one in view while it is hidden (0: none).
    int besidePage() const { return m_beside.page; }
    const HiddenPage &besideHiddenPage() const { return m_beside.hidden; }
    QVariantList besideHiddenWords() const;
    QVariantList besideVerseEnds() const;
    const VerseWords &verseWords() const { return m_words; }
    // The revealed words, in the order they were revealed.
    const QList<WordRef> &revealed() const { return m_revealed; }

    void setOn(bool on);
    // The page shown beside the one in view (0: none), hidden as that one is:
    // the same level and the same words revealed.
    void setBesidePage(int page);
    void setLevel(HideLevel level);
    // Reveals a word, or every hidden word of a verse.
    void reveal(const WordRef &word);
    void revealVerse(int surah, int ayah);
    // The page's first hidden word in reading order, or its whole verse, and
    // in a spread then those of the page beside when it follows; false when
    // none is left.
    bool revealNext();
    bool revealNextVerse();
    // Hides the word revealed last again.
    bool hideLast();
    // The page's recited segments that hold hidden words, in order, and the
    // reveal of all the words of one.
    QList<int> hiddenSegments() const;
    void revealSegment(int k);
    // A test of the reciting runs ("Test me").
    void setTesting(bool testing);
    bool isTesting() const { return m_testing; }

    // Grades the verses revealed since the last mark; false when there were
    // none.
    bool markRevealed(Fsrs::Grade grade);
    bool canMark() const { return !m_toMark.isEmpty(); }
    const ReviewBook &reviews() const { return m_reviews; }
    int dueCount() const;
    bool dueListOpen() const { return m_dueListOpen; }
    QVariantList dueItems() const;
    QVariantMap knownShares() const;
    QString lang() const { return m_lang; }
    // Closes the due list (Escape).
    void closeDueList();
    // Reads the level and the reviews from the store again (after a backup
    // was taken in).
    void reload();

    // A control of the mode by instance name: btnMemorise, btnHideLevel, a
    // hidden word ("hw67_1_3") or a verse-end mark ("hv67_1"), the marks
    // btnKnew, btnHesitated and btnForgot, btnDue and the due list's rows
    // ("dueItem0"…) and btnDueClose.
    Q_INVOKABLE void tap(const QString &control);

    // The instance names of a hidden word and of a verse-end mark.
    static QString nameOfWord(const WordRef &word);
    static QString nameOfVerseEnd(int surah, int ayah);

    bool covers(int page) const override;
    void paint(QPainter &painter, int page, GlyphSprites &sprites, const PageInks &inks) const override;

    // {on, level, revealed, testing, due}
    QJsonObject report() const;

signals:
    void onChanged();
    void levelChanged();
    void pageChanged();
    void hiddenChanged();
    void reviewsChanged();
    void testingChanged();
    void dueListOpenChanged();

private:
    void refresh();
    void restore();
    void noteRevealed(const WordRef &word);
    const HiddenPage::Spot *nextHidden() const;
    void openDueItem(int index);
    void setDueListOpen(bool open);

    const ContentPack &m_pack;
    AppState &m_appState;
    std::function<SettingsStore *()> m_openStore;
    VerseWords m_words;
    QPointer<PageBook> m_book;
    bool m_on = false;
    HideLevel m_level = HideLevel::All;
    QList<WordRef> m_revealed;
    QSet<QString> m_revealedNames;
    std::function<QDate()> m_today;
    ReviewBook m_reviews;
    QList<ReviewBook::Verse> m_toMark;
    bool m_dueListOpen = false;
    bool m_testing = false;
    QString m_lang = QStringLiteral("en");
    // A page as hide mode draws it, and its layout.
    struct Drawn
    {
        int page = 0;
        std::shared_ptr<const PageLayout> layout;
        HiddenPage hidden;
    };
    void draw(Drawn &drawn, int page, bool text);
    const Drawn *drawnOf(int page) const;
    // The page in view, and the one beside it in a spread.
    Drawn m_inView;
    Drawn m_beside;
    int m_besidePage = 0;
};

} // namespace tarvelo
