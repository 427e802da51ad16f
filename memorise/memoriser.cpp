#include "memoriser.h"

#include "content/contentpack.h"
#include "core/appstate.h"
#include "core/settingsstore.h"
#include "reader/chapters.h"
#include "reader/glyphsprites.h"
#include "reader/pagebook.h"
#include "reader/pagelayout.h"
#include "reader/pagelayoutcache.h"
#include "reader/readernavigation.h"

#include <QJsonArray>
#include <QPainter>
#include <QQmlEngine>

namespace tarvelo {

namespace {

const QString kName = QStringLiteral("mcMemorise");
const QString kLevelKey = QStringLiteral("level");
const QString kWordPrefix = QStringLiteral("hw");
const QString kVersePrefix = QStringLiteral("hv");
const QString kDueItemPrefix = QStringLiteral("dueItem");
const QList<std::pair<QString, Fsrs::Grade>> kMarks{
    {QStringLiteral("btnKnew"), Fsrs::Grade::Good},
    {QStringLiteral("btnHesitated"), Fsrs::Grade::Hard},
    {QStringLiteral("btnForgot"), Fsrs::Grade::Again},
};
// A soft stand-in for a hidden word, on the paper's cream.
const QColor kPlaceholder(0xe4, 0xda, 0xc0);

// The numbers of a name such as "hw67_1_3" after its prefix, or nothing.
std::optional<QList<int>> numbersOf(const QString &name, const QString &prefix, int count)
{
    if (!name.startsWith(prefix))
        return std::nullopt;
    const QStringList parts = name.mid(prefix.size()).split(QLatin1Char('_'));
    if (parts.size() != count)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (!ok || number < 0)
            return std::nullopt;
        numbers.append(number);
    }
    return numbers;
}

QVariantMap spotMap(const QString &name, const QRectF &box)
{
    return {{QStringLiteral("name"), name},
            {QStringLiteral("x"), box.x()},
            {QStringLiteral("y"), box.y()},
            {QStringLiteral("width"), box.width()},
            {QStringLiteral("height"), box.height()}};
}

QVariantList wordSpots(const HiddenPage &page)
{
    QVariantList spots;
    for (const HiddenPage::Spot &spot : page.hidden) {
        QVariantMap map = spotMap(Memoriser::nameOfWord(spot.ref), spot.box);
        map.insert(QStringLiteral("verse"), spot.ref.ayah);
        map.insert(QStringLiteral("word"), spot.ref.word);
        spots.append(map);
    }
    return spots;
}

QVariantList verseEndSpots(const HiddenPage &page)
{
    QVariantList spots;
    for (const HiddenPage::Spot &spot : page.verseEnds) {
        QVariantMap map = spotMap(Memoriser::nameOfVerseEnd(spot.ref.surah, spot.ref.ayah), spot.box);
        map.insert(QStringLiteral("verse"), spot.ref.ayah);
        spots.append(map);
    }
    return spots;
}

} // namespace

Memoriser::Memoriser(const ContentPack &pack, AppState &appState, std::function<SettingsStore *()> openStore,
                     std::function<QDate()> today, QObject *parent)
    : PageCover(parent)
    , m_pack(pack)
    , m_appState(appState)
    , m_openStore(openStore)
    , m_words(pack)
    , m_today(std::move(today))
    , m_reviews(m_words, std::move(openStore))
{
    // Handed to QML by the page book, never to be collected there.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

Memoriser::~Memoriser() = default;

void Memoriser::attach(PageBook &book)
{
    m_book = &book;
    book.registerElement(kName, this);
    // A page turn closes the due list, as it closes the bookmark list.
    connect(&book, &PageBook::pageChanged, this, [this] {
        setDueListOpen(false);
        refresh();
        emit pageChanged();
    });
    restore();
    refresh();
    emit pageChanged();
}

void Memoriser::restore()
{
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr)
        if (const auto level = hideLevelNamed(store->read(kLevelKey).toString()))
            m_level = *level;
    m_reviews.load();
    setDueListOpen(false);
    emit levelChanged();
    emit reviewsChanged();
}

bool Memoriser::isTextPage() const
{
    return m_book && m_book->content().kind == QLatin1String("text") && !m_book->content().segments.isEmpty();
}

void Memoriser::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    if (!m_on) {
        m_revealed.clear();
        m_revealedNames.clear();
        m_toMark.clear();
    }
    refresh();
    emit onChanged();
}

void Memoriser::setBesidePage(int page)
{
    if (m_besidePage == page)
        return;
    m_besidePage = page;
    refresh();
}

void Memoriser::setLevel(HideLevel level)
{
    if (m_level == level)
        return;
    m_level = level;
    if (SettingsStore *store = m_openStore ? m_openStore() : nullptr) {
        store->write(kLevelKey, nameOf(level));
        store->flush();
    }
    refresh();
    emit levelChanged();
}

void Memoriser::reveal(const WordRef &word)
{
    if (word.isVerseEnd() || word.word > m_words.wordCount(word.surah, word.ayah))
        return;
    if (m_revealedNames.contains(word.text()))
        return;
    m_revealed.append(word);
    m_revealedNames.insert(word.text());
    noteRevealed(word);
    refresh();
}

void Memoriser::noteRevealed(const WordRef &word)
{
    const ReviewBook::Verse verse{word.surah, word.ayah};
    if (!m_toMark.contains(verse))
        m_toMark.append(verse);
}

void Memoriser::revealVerse(int surah, int ayah)
{
    const int count = m_words.wordCount(surah, ayah);
    bool any = false;
    for (int n = 1; n <= count; ++n) {
        const WordRef word{surah, ayah, n};
        if (m_revealedNames.contains(word.text()))
            continue;
        m_revealed.append(word);
        m_revealedNames.insert(word.text());
        noteRevealed(word);
        any = true;
    }
    if (any)
        refresh();
}

const HiddenPage::Spot *Memoriser::nextHidden() const
{
    if (!m_on)
        return nullptr;
    if (!m_inView.hidden.hidden.isEmpty())
        return &m_inView.hidden.hidden.first();
    // In a spread the reading goes on from the right-hand page to the left.
    if (m_beside.page == m_inView.page + 1 && !m_beside.hidden.hidden.isEmpty())
        return &m_beside.hidden.hidden.first();
    return nullptr;
}

bool Memoriser::revealNext()
{
    const HiddenPage::Spot *next = nextHidden();
    if (!next)
        return false;
    reveal(WordRef(next->ref));
    return true;
}

bool Memoriser::revealNextVerse()
{
    const HiddenPage::Spot *next = nextHidden();
    if (!next)
        return false;
    revealVerse(next->ref.surah, next->ref.ayah);
    return true;
}

bool Memoriser::hideLast()
{
    if (!m_on || m_revealed.isEmpty())
        return false;
    const WordRef word = m_revealed.takeLast();
    m_revealedNames.remove(word.text());
    // A verse with nothing revealed any more has nothing to grade.
    if (std::none_of(m_revealed.cbegin(), m_revealed.cend(),
                     [&word](const WordRef &w) { return w.surah == word.surah && w.ayah == word.ayah; }))
        m_toMark.removeOne(ReviewBook::Verse{word.surah, word.ayah});
    refresh();
    return true;
}

QList<int> Memoriser::hiddenSegments() const
{
    QList<int> segments;
    for (const HiddenPage::Spot &spot : m_inView.hidden.hidden)
        if (!segments.contains(spot.k))
            segments.append(spot.k);
    return segments;
}

void Memoriser::revealSegment(int k)
{
    bool any = false;
    for (const HiddenPage::Spot &spot : m_inView.hidden.hidden) {
        if (spot.k != k || m_revealedNames.contains(spot.ref.text()))
            continue;
        m_revealed.append(spot.ref);
        m_revealedNames.insert(spot.ref.text());
        noteRevealed(spot.ref);
        any = true;
    }
    if (any)
        refresh();
}

void Memoriser::setTesting(bool testing)
{
    if (m_testing == testing)
        return;
    m_testing = testing;
    emit testingChanged();
}

bool Memoriser::markRevealed(Fsrs::Grade grade)
{
    if (m_toMark.isEmpty())
        return false;
    m_reviews.mark(m_toMark, grade, m_today());
    m_toMark.clear();
    emit hiddenChanged();
    emit reviewsChanged();
    return true;
}

int Memoriser::dueCount() const
{
    return m_reviews.dueCount(m_today());
}

QVariantList Memoriser::dueItems() const
{
    QVariantList items;
    const QList<ReviewBook::DueRange> ranges = m_reviews.dueBy(m_today());
    for (qsizetype i = 0; i < ranges.size(); ++i)
        items.append(QVariantMap{{QStringLiteral("name"), kDueItemPrefix + QString::number(i)},
                                 {QStringLiteral("surah"), ranges[i].surah},
                                 {QStringLiteral("from"), ranges[i].from},
                                 {QStringLiteral("to"), ranges[i].to},
                                 {QStringLiteral("overdue"), ranges[i].overdue}});
    return items;
}

QVariantMap Memoriser::knownShares() const
{
    QVariantMap shares;
    for (const Chapter &chapter : chapters()) {
        const int verses = m_words.verseCount(chapter.surah);
        const int known = m_reviews.knownIn(chapter.surah);
        if (verses > 0 && known > 0)
            shares.insert(QStringLiteral("btn%1").arg(chapter.button), int(std::lround(100.0 * known / verses)));
    }
    return shares;
}

void Memoriser::setDueListOpen(bool open)
{
    if (open)
        m_lang = m_appState.lang;
    if (m_dueListOpen == open)
        return;
    m_dueListOpen = open;
    emit dueListOpenChanged();
}

void Memoriser::reload()
{
    restore();
    refresh();
}

void Memoriser::closeDueList()
{
    setDueListOpen(false);
}

void Memoriser::openDueItem(int index)
{
    const QList<ReviewBook::DueRange> ranges = m_reviews.dueBy(m_today());
    if (!m_book || index < 0 || index >= ranges.size())
        return;
    const ReviewBook::DueRange &range = ranges[index];
    const int page = m_words.pageOf(range.surah, range.from);
    if (page == 0)
        return;
    setDueListOpen(false);
    // The verses to review are hidden again, whatever was revealed of them.
    const auto inRange = [&range](const WordRef &w) {
        return w.surah == range.surah && w.ayah >= range.from && w.ayah <= range.to;
    };
    m_revealed.removeIf(inRange);
    m_toMark.removeIf([&range](const ReviewBook::Verse &v) {
        return v.surah == range.surah && v.ayah >= range.from && v.ayah <= range.to;
    });
    m_revealedNames.clear();
    for (const WordRef &word : m_revealed)
        m_revealedNames.insert(word.text());
    if (m_book->page() != page) {
        m_book->showPage(page);
        m_book->navigation().manageNP();
    }
    if (!m_on)
        setOn(true);
    else
        refresh();
}

void Memoriser::tap(const QString &control)
{
    if (control == QLatin1String("btnMemorise")) {
        if (isTextPage() || m_on)
            setOn(!m_on);
        return;
    }
    if (control == QLatin1String("btnDue")) {
        setDueListOpen(!m_dueListOpen);
        return;
    }
    if (control == QLatin1String("btnDueClose")) {
        setDueListOpen(false);
        return;
    }
    if (m_dueListOpen) {
        if (control.startsWith(kDueItemPrefix))
            openDueItem(control.mid(kDueItemPrefix.size()).toInt());
        return;
    }
    if (!m_on)
        return;
    for (const auto &[name, grade] : kMarks)
        if (control == name) {
            markRevealed(grade);
            return;
        }
    if (control == QLatin1String("btnHideLevel")) {
        setLevel(HideLevel((int(m_level) + 1) % 3));
    } else if (const auto word = numbersOf(control, kWordPrefix, 3)) {
        reveal({(*word)[0], (*word)[1], (*word)[2]});
    } else if (const auto verse = numbersOf(control, kVersePrefix, 2)) {
        revealVerse((*verse)[0], (*verse)[1]);
    }
}

QString Memoriser::nameOfWord(const WordRef &word)
{
    return kWordPrefix + QStringLiteral("%1_%2_%3").arg(word.surah).arg(word.ayah).arg(word.word);
}

QString Memoriser::nameOfVerseEnd(int surah, int ayah)
{
    return kVersePrefix + QStringLiteral("%1_%2").arg(surah).arg(ayah);
}

void Memoriser::refresh()
{
    const int page = m_book ? m_book->page() : 0;
    // Within a pair the two pages change places: their layouts go with them.
    if (page != 0 && m_beside.page == page)
        std::swap(m_inView, m_beside);
    draw(m_inView, page, isTextPage());
    const bool besideText = m_besidePage >= 1 && m_besidePage <= m_pack.pageCount()
        && m_pack.page(m_besidePage).kind == QLatin1String("text") && !m_pack.page(m_besidePage).segments.isEmpty();
    // The page beside is told once the page in view has changed; until then
    // the page in view may still be the one named beside it.
    if (m_besidePage != page || !m_on)
        draw(m_beside, m_besidePage, besideText);
    emit hiddenChanged();
    emit changed();
}

void Memoriser::draw(Drawn &drawn, int page, bool text)
{
    if (!m_on || !text || !m_book) {
        drawn = {};
        return;
    }
    if (!drawn.layout || drawn.page != page)
        drawn.layout = m_book->layouts().layoutWithWords(page);
    drawn.page = page;
    drawn.hidden = hidePage(*drawn.layout, page, m_words, m_level,
                            [this](const WordRef &word) { return m_revealedNames.contains(word.text()); });
}

const Memoriser::Drawn *Memoriser::drawnOf(int page) const
{
    if (!m_on || page == 0)
        return nullptr;
    for (const Drawn *drawn : {&m_inView, &m_beside})
        if (drawn->layout && drawn->page == page)
            return drawn;
    return nullptr;
}

QVariantList Memoriser::hiddenWords() const
{
    return wordSpots(m_inView.hidden);
}

QVariantList Memoriser::verseEnds() const
{
    return verseEndSpots(m_inView.hidden);
}

QVariantList Memoriser::besideHiddenWords() const
{
    return wordSpots(m_beside.hidden);
}

QVariantList Memoriser::besideVerseEnds() const
{
    return verseEndSpots(m_beside.hidden);
}

bool Memoriser::covers(int page) const
{
    return drawnOf(page) != nullptr;
}

void Memoriser::paint(QPainter &painter, int page, GlyphSprites &sprites, const PageInks &inks) const
{
    const Drawn *drawn = drawnOf(page);
    if (!drawn)
        return;
    drawn->layout->drawFrame(painter, inks);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.veil.isValid() ? inks.veil : kPlaceholder);
    for (const HiddenPage::Spot &spot : drawn->hidden.hidden) {
        // Within its row, about the height of the letters.
        const double inset = spot.box.height() * 0.2;
        const QRectF box = spot.box.adjusted(2, inset, -2, -inset);
        painter.drawRoundedRect(box, box.height() / 3, box.height() / 3);
    }
    for (const PageLayout::Piece &piece : drawn->hidden.pieces)
        sprites.draw(painter, piece.glyphs, inkOf(piece, inks));
}

QJsonObject Memoriser::report() const
{
    QJsonArray revealed;
    for (const WordRef &word : m_revealed)
        revealed.append(word.text());
    return {{QStringLiteral("on"), m_on},
            {QStringLiteral("level"), nameOf(m_level)},
            {QStringLiteral("revealed"), revealed},
            {QStringLiteral("testing"), m_testing},
            {QStringLiteral("due"), dueCount()}};
}

} // namespace tarvelo
