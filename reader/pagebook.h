#pragma once

#include "core/clock.h"
#include "content/contentpack.h"
#include "reader/contentelement.h"
#include "reader/pageparts.h"
#include "core/localisedvisual.h"
#include "core/tapwiring.h"

#include <QHash>
#include <QObject>
#include <QQmlListProperty>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace tarvelo {

class AppClock;
class Captions;
class DebugTrace;
class PageLayout;
class PageLayoutCache;
class ReaderNavigation;
class SettingsStore;
struct AppState;

// What a page book is built from.
struct PageBookParts
{
    const ContentPack *pack = nullptr;
    AppClock *clock = nullptr;
    // The app-wide state.
    AppState *state = nullptr;
    DebugTrace *trace = nullptr;
    const Captions *captions = nullptr;
    std::function<SettingsStore *(const QString &name)> openStore;
    // The audio layer's global stop.
    std::function<void()> stopAllSound;
    // Elements shared by every page of the book, placed when the book is made;
    // each factory registers what it makes with registerElement().
    std::vector<std::function<void(class PageBook &)>> placeShared;
    // Per-page elements, made on every entry of a page (may return nullptr).
    std::vector<std::function<PageParts *(class PageBook &, const PageContent &)>> makeParts;
    // The pages' layouts, kept across entries of the reader; a book without
    // one lays its pages out for itself.
    std::shared_ptr<PageLayoutCache> layouts;
};

// The reader's book of pages: one page in view, the page-entry action that
// runs whenever a page comes into view, and playing on to the next page.
class PageBook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QQmlListProperty<tarvelo::PageParts> parts READ partsList NOTIFY pageChanged)
    Q_PROPERTY(QStringList pageElements READ pageElements NOTIFY pageChanged)
    // "contents", "guide", "text" or "end".
    Q_PROPERTY(QString pageKind READ pageKind NOTIFY pageChanged)
    Q_PROPERTY(bool paypalVisible READ paypalVisible NOTIFY lastPageChanged)
    Q_PROPERTY(bool bankVisible READ bankVisible NOTIFY lastPageChanged)
    // The page's own texts (contents, guide, last page) in the language of
    // the moment the page was entered.
    Q_PROPERTY(tarvelo::LocalisedVisual *pageTexts READ pageTexts CONSTANT)
    // The segment shown as sounding (a soft background behind its words), or
    // 0; every change of page clears it.
    Q_PROPERTY(int highlightedSegment READ highlightedSegment WRITE setHighlightedSegment NOTIFY highlightedSegmentChanged)
    // The last segment of the highlight: a verse that runs over several
    // segments is highlighted in all of them; the same as highlightedSegment
    // for a single one.
    Q_PROPERTY(int highlightedThrough READ highlightedThrough NOTIFY highlightedSegmentChanged)
    // The recitation of the highlighted segment is held: the highlight shows it.
    Q_PROPERTY(bool highlightHeld READ highlightHeld NOTIFY highlightedSegmentChanged)
    // The verse hotspots of the page: [{name: "btnK", k, rects: [rect…]}].
    Q_PROPERTY(QVariantList hotspots READ hotspots NOTIFY pageChanged)
    Q_PROPERTY(QSizeF textArea READ textArea CONSTANT)

public:
    PageBook(ReaderNavigation &navigation, PageBookParts parts, QObject *parent = nullptr);
    ~PageBook() override;

    // Made at page 1: its entry action runs.
    void start();

    int page() const { return m_page; }
    int pageCount() const { return m_parts.pack->pageCount(); }
    const PageContent &content() const { return m_parts.pack->page(m_page); }
    const ContentPack &pack() const { return *m_parts.pack; }
    ReaderNavigation &navigation() const { return m_navigation; }
    AppState &state() const { return *m_parts.state; }
    AppClock &clock() const { return *m_parts.clock; }
    DebugTrace *trace() const { return m_parts.trace; }
    const Captions *captions() const { return m_parts.captions; }
    SettingsStore *openStore(const QString &name) const { return m_parts.openStore(name); }
    // Cuts off all audio sounding now; no recitation track moves.
    void stopAllSound() const;
    QStringList pageElements() const { return content().elements; }
    QString pageKind() const { return content().kind; }

    // Switches to page n (1…pageCount) and runs its entry action at once.
    void showPage(int n);
    // Shows the page that carries a chapter label; false when none does.
    bool showLabel(const QString &label);
    // Leaves for the next page (from the last, page 1) on the next frame tick.
    void playOn();

    LocalisedVisual *pageTexts() { return &m_pageTexts; }
    int highlightedSegment() const { return m_highlightedSegment; }
    void setHighlightedSegment(int k) { setHighlightedSegments(k, k); }
    int highlightedThrough() const { return m_highlightedThrough; }
    // Highlights segments first to last (0, 0 for none).
    void setHighlightedSegments(int first, int last);
    bool highlightHeld() const { return m_highlightHeld; }
    void setHighlightHeld(bool held);

    // The current page laid out (heading, bismillah, text, hotspots).
    std::shared_ptr<const PageLayout> layout() const;
    PageLayoutCache &layouts() const { return *m_parts.layouts; }
    QSizeF textArea() const;
    QVariantList hotspots() const;
    // The hotspots of page n, laid out as when it is shown.
    Q_INVOKABLE QVariantList hotspotsOf(int page) const;
    // The areas of segment k on the current page, in text-area units.
    Q_INVOKABLE QVariantList segmentRects(int k) const;
    // The areas of the highlighted segments, for the highlight behind them.
    Q_INVOKABLE QVariantList highlightRects() const;

    // Shared elements of the book, by instance name.
    void registerElement(const QString &name, QObject *element);
    Q_INVOKABLE QObject *element(const QString &name) const { return m_elements.value(name); }
    // The current page's parts.
    const std::vector<PageParts *> &currentParts() const { return m_current; }
    // True during the navigation refresh of a page's own entry. Only that one
    // hides the stop control: the refresh a page turn runs again after the
    // entry must not hide what a recitation going on by itself has just shown.
    bool refreshingForEntry() const { return m_refreshingForEntry; }

    // The bookmark list window, which every navigation refresh closes.
    void setBookListCloser(std::function<void()> closer) { m_closeBookList = std::move(closer); }
    void hideBookList();

    // A tap on a control that lives on the book or on the current page.
    Q_INVOKABLE void tap(const QString &control);
    // Wires a control that lives on the book (wiring twice changes nothing).
    void wireBookControl(const QString &control, std::function<void()> handler);
    // The stop control of the shell: parks the page's tracks, then silence.
    void stopAllHandler();

    bool paypalVisible() const { return m_paypalVisible; }
    bool bankVisible() const { return m_bankVisible; }

    void colorHandler();
    void payPalHandler();

signals:
    void pageChanged();
    void lastPageChanged();
    void highlightedSegmentChanged();
    // After a page's whole entry (book and parts) has run.
    void pageEntered(int page);
    // The first page is being entered, before its own parts are made.
    void firstPageEntering();

private:
    void enterPage(int n);
    void enterFirstPage();
    void enterLastPage();
    void onFrameTick();
    QQmlListProperty<PageParts> partsList();

    ReaderNavigation &m_navigation;
    PageBookParts m_parts;
    int m_page = 1;
    bool m_started = false;
    // The frame tick at which play-on was asked for, or -1.
    qint64 m_playOnAskedAt = -1;
    ClockNeed m_playOnTicks;
    QHash<QString, QObject *> m_elements;
    std::vector<PageParts *> m_current;
    TapWiring m_bookWiring;
    std::function<void()> m_closeBookList;
    bool m_paypalVisible = true;
    bool m_bankVisible = true;
    bool m_refreshingForEntry = false;
    LocalisedVisual m_pageTexts;
    int m_highlightedSegment = 0;
    int m_highlightedThrough = 0;
    bool m_highlightHeld = false;
};

} // namespace tarvelo
