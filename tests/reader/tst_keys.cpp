#include "readertesting.h"

#include "about/creditsscreen.h"
#include "app/appshell.h"
#include "bookmarks/booklistwindow.h"
#include "bookmarks/bookmarkcomponent.h"
#include "reader/aids/tajweedlegend.h"
#include "search/searchwindow.h"
#include "versesheet/versesheet.h"
#include "recitation/listeningcontroller.h"
#include "recitation/listeningsettings.h"
#include "app/keys/keylist.h"
#include "app/keys/keymap.h"
#include "core/captions.h"
#include "app/keys/readerkeys.h"
#include "reader/pagebook.h"
#include "reader/pagedialog.h"
#include "reader/readernavigation.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"

#include <QTest>

using namespace tarvelo;

namespace {

using Focus = ReaderKeys::Focus;
using Outcome = ReaderKeys::Outcome;

// Where a key is pressed: the screen, the page and what lies open on it.
enum class Place { StartScreen, ReaderEarly, Reader, DialogOpen, LegendOpen, BookListOpen, CreditsOpen, SheetOpen, ListeningOpen, SearchOpen };

void goTo(ShellHarness &h, Place place, int page)
{
    h.toStartScreen();
    if (place == Place::StartScreen)
        return;
    h.tap(QStringLiteral("btnPlay"));
    if (place == Place::ReaderEarly) {
        h.advance(300); // the reader's controls are not wired yet
        return;
    }
    h.advance(600);
    h.book()->showPage(page);
    h.shell().navigation().manageNP();
    switch (place) {
    case Place::DialogOpen:
        h.tap(QStringLiteral("btnPage"));
        h.advance(200);
        break;
    case Place::LegendOpen:
        h.book()->tap(QStringLiteral("mcColors"));
        break;
    case Place::BookListOpen:
        qobject_cast<BookmarkComponent *>(h.book()->element(BookmarkComponent::NAME))->tap(QStringLiteral("btnBookmarks"));
        break;
    case Place::SheetOpen:
        qobject_cast<VerseSheet *>(h.book()->element(VerseSheet::NAME))->open(h.book()->content().segments.first().k);
        break;
    case Place::ListeningOpen:
        qobject_cast<ListeningController *>(h.book()->element(QStringLiteral("mcListening")))->tap(QStringLiteral("btnListening"));
        break;
    case Place::SearchOpen:
        qobject_cast<SearchWindow *>(h.book()->element(SearchWindow::NAME))->tap(QStringLiteral("btnSearch"));
        break;
    case Place::CreditsOpen:
        h.tap(QStringLiteral("btnHelp"));
        h.advance(800);
        break;
    default:
        break;
    }
}

VerseHotspotLayer *layerOf(PageBook *book)
{
    for (PageParts *part : book->currentParts())
        if (auto *layer = qobject_cast<VerseHotspotLayer *>(part))
            return layer;
    return nullptr;
}

ListeningController *listeningOf(PageBook *book)
{
    return qobject_cast<ListeningController *>(book->element(QStringLiteral("mcListening")));
}

// Where the recitation of the page stands when a key comes.
enum class Hearing { Stopped, Reciting, Paused, Waiting };

Hearing hearingOf(PageBook *book)
{
    const ListeningController *listening = listeningOf(book);
    if (listening->isPaused())
        return Hearing::Paused;
    if (!listening->isReciting())
        return Hearing::Stopped;
    return listening->currentTrack()->isRunning() ? Hearing::Reciting : Hearing::Waiting;
}

// Page 4 of the reader with its recitation as asked: started by the play
// key, held by the panel's pause control, or in the pause before a repeat.
bool hearOnPageFour(ShellHarness &h, Hearing hearing)
{
    goTo(h, Place::Reader, 4);
    if (hearing == Hearing::Stopped)
        return true;
    ListeningController &listening = *listeningOf(h.book());
    if (hearing == Hearing::Waiting) {
        if (!h.shell().state().LOOPING)
            h.app().keys().press(Qt::Key_L, Qt::NoModifier);
        listening.settings()->setGapMs(3000);
    }
    h.app().keys().press(Qt::Key_P, Qt::NoModifier);
    h.advance(300);
    if (hearing == Hearing::Paused)
        listening.pauseHandler();
    for (int step = 0; hearing == Hearing::Waiting && listening.heard() == 0 && step < 3000; ++step)
        h.advance(40);
    return hearingOf(h.book()) == hearing;
}

} // namespace

Q_DECLARE_METATYPE(Hearing)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Focus)
Q_DECLARE_METATYPE(Outcome)

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyOnScreen_data();
    void keyOnScreen();
    void focusDecidesSpaceAndEnter_data();
    void focusDecidesSpaceAndEnter();
    void digitsOpenTheDialogWithTheDigit();
    void playKeyStartsFromTheFirstVerseOrStops();
    void pauseKeysHoldTheRecitation_data();
    void pauseKeysHoldTheRecitation();
    void loopKeyTogglesTheSwitch();
    void escapeFadesTheCreditsOut();
    void wheelTurnsOnePagePerNotch_data();
    void wheelTurnsOnePagePerNotch();
    void everyKeyHasOneMeaning();
    void keyListOpensOnEveryScreen_data();
    void keyListOpensOnEveryScreen();
    void keyListTellsEveryKey();
};

void TestKeys::keyOnScreen_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QString>("openAfter");

    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const QString main = QStringLiteral("main");
    const QString dialog = QStringLiteral("mcPageDialog");
    const QString legend = TajweedLegend::NAME;
    const QString credits = QStringLiteral("CreditsScreen");
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };

    row("page down") << Place::Reader << 5 << int(Qt::Key_PageDown) << none << main << 6 << QString();
    row("right") << Place::Reader << 5 << int(Qt::Key_Right) << none << main << 6 << QString();
    row("space") << Place::Reader << 5 << int(Qt::Key_Space) << none << main << 6 << QString();
    row("keypad page down") << Place::Reader << 5 << int(Qt::Key_PageDown) << int(Qt::KeypadModifier) << main << 6 << QString();
    row("page up") << Place::Reader << 5 << int(Qt::Key_PageUp) << none << main << 4 << QString();
    row("left") << Place::Reader << 5 << int(Qt::Key_Left) << none << main << 4 << QString();
    row("shift space") << Place::Reader << 5 << int(Qt::Key_Space) << shift << main << 4 << QString();
    row("home") << Place::Reader << 5 << int(Qt::Key_Home) << none << main << 1 << QString();
    row("end") << Place::Reader << 5 << int(Qt::Key_End) << none << main << 126 << QString();
    row("ctrl g") << Place::Reader << 5 << int(Qt::Key_G) << int(Qt::ControlModifier) << main << 5 << dialog;
    row("ctrl f") << Place::Reader << 5 << int(Qt::Key_F) << int(Qt::ControlModifier) << main << 5 << QString(SearchWindow::NAME);
    row("slash") << Place::Reader << 5 << int(Qt::Key_Slash) << none << main << 5 << QString(SearchWindow::NAME);
    row("f alone") << Place::Reader << 5 << int(Qt::Key_F) << none << main << 5 << QString();
    row("g alone") << Place::Reader << 5 << int(Qt::Key_G) << none << main << 5 << QString();
    row("escape is back") << Place::Reader << 5 << int(Qt::Key_Escape) << none << main << 1 << QString();
    row("escape on contents") << Place::Reader << 1 << int(Qt::Key_Escape) << none << QStringLiteral("play") << 0 << QString();
    row("page up on contents") << Place::Reader << 1 << int(Qt::Key_PageUp) << none << main << 1 << QString();
    row("home on contents") << Place::Reader << 1 << int(Qt::Key_Home) << none << main << 1 << QString();
    row("page down on last") << Place::Reader << 126 << int(Qt::Key_PageDown) << none << main << 126 << QString();
    row("end on last") << Place::Reader << 126 << int(Qt::Key_End) << none << main << 126 << QString();

    // The reader's controls are wired 500 ms after it opens; keys wait as they do.
    row("early page down") << Place::ReaderEarly << 1 << int(Qt::Key_PageDown) << none << main << 1 << QString();
    row("early end") << Place::ReaderEarly << 1 << int(Qt::Key_End) << none << main << 1 << QString();
    row("early ctrl g") << Place::ReaderEarly << 1 << int(Qt::Key_G) << int(Qt::ControlModifier) << main << 1 << QString();
    row("early slash") << Place::ReaderEarly << 1 << int(Qt::Key_Slash) << none << main << 1 << QString();
    row("early escape") << Place::ReaderEarly << 1 << int(Qt::Key_Escape) << none << main << 1 << QString();

    row("start page down") << Place::StartScreen << 0 << int(Qt::Key_PageDown) << none << QStringLiteral("play") << 0 << QString();
    row("start escape") << Place::StartScreen << 0 << int(Qt::Key_Escape) << none << QStringLiteral("play") << 0 << QString();

    // The dialog covers the reader; the legend and the list leave the bars live.
    row("dialog page down") << Place::DialogOpen << 5 << int(Qt::Key_PageDown) << none << main << 5 << dialog;
    row("dialog escape") << Place::DialogOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("dialog ctrl g") << Place::DialogOpen << 5 << int(Qt::Key_G) << int(Qt::ControlModifier) << main << 5 << dialog;
    row("legend escape") << Place::LegendOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("legend page down") << Place::LegendOpen << 5 << int(Qt::Key_PageDown) << none << main << 6 << legend;
    row("list escape") << Place::BookListOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("list page down closes it") << Place::BookListOpen << 5 << int(Qt::Key_PageDown) << none << main << 6 << QString();
    row("verse sheet escape") << Place::SheetOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("verse sheet page down") << Place::SheetOpen << 5 << int(Qt::Key_PageDown) << none << main << 5 << QString(VerseSheet::NAME);
    row("search escape") << Place::SearchOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("search page down") << Place::SearchOpen << 5 << int(Qt::Key_PageDown) << none << main << 5 << QString(SearchWindow::NAME);
    row("search slash") << Place::SearchOpen << 5 << int(Qt::Key_Slash) << none << main << 5 << QString(SearchWindow::NAME);
    row("listening escape") << Place::ListeningOpen << 5 << int(Qt::Key_Escape) << none << main << 5 << QString();
    row("listening page down") << Place::ListeningOpen << 5 << int(Qt::Key_PageDown) << none << main << 5 << QStringLiteral("mcListening");
    row("credits page down") << Place::CreditsOpen << 5 << int(Qt::Key_PageDown) << none << main << 5 << credits;
    row("credits end") << Place::CreditsOpen << 5 << int(Qt::Key_End) << none << main << 5 << credits;
}

void TestKeys::keyOnScreen()
{
    QFETCH(Place, place);
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, screen);
    QFETCH(int, pageAfter);
    QFETCH(QString, openAfter);

    ShellHarness h(shippedPack());
    goTo(h, place, page);
    h.app().keys().press(key, Qt::KeyboardModifiers(modifiers));
    h.advance(0);
    QCOMPARE(h.shell().screen(), screen);
    if (pageAfter > 0)
        QCOMPARE(h.book()->page(), pageAfter);
    // The credits screen is still there while it fades out.
    h.advance(600);
    QCOMPARE(h.app().keys().topOverlay(), openAfter);
    if (pageAfter > 1 && pageAfter == page) {
        QCOMPARE(h.shell().navigation().btnPrevVisible(), pageAfter > 1);
        QCOMPARE(h.shell().navigation().btnNextVisible(), pageAfter < 126);
    }
}

void TestKeys::focusDecidesSpaceAndEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("pageAfter");

    QTest::newRow("space on a control") << int(Qt::Key_Space) << 0 << Focus::Control << Outcome::PressFocused << 5;
    QTest::newRow("enter on a control") << int(Qt::Key_Return) << 0 << Focus::Control << Outcome::PressFocused << 5;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Focus::Control << Outcome::PressFocused << 5;
    QTest::newRow("enter on nothing") << int(Qt::Key_Return) << 0 << Focus::None << Outcome::Ignored << 5;
    QTest::newRow("page down on a control") << int(Qt::Key_PageDown) << 0 << Focus::Control << Outcome::Handled << 6;
    QTest::newRow("right in a field") << int(Qt::Key_Right) << 0 << Focus::Field << Outcome::Ignored << 5;
    QTest::newRow("digit in a field") << int(Qt::Key_4) << 0 << Focus::Field << Outcome::Ignored << 5;
    QTest::newRow("space in a field") << int(Qt::Key_Space) << 0 << Focus::Field << Outcome::Ignored << 5;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << Focus::None << Outcome::FocusNext << 5;
    QTest::newRow("tab in a field") << int(Qt::Key_Tab) << 0 << Focus::Field << Outcome::FocusNext << 5;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << Focus::Control << Outcome::FocusPrevious << 5;
    QTest::newRow("unknown key") << int(Qt::Key_F7) << 0 << Focus::None << Outcome::Ignored << 5;
}

void TestKeys::focusDecidesSpaceAndEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Focus, focus);
    QFETCH(Outcome, outcome);
    QFETCH(int, pageAfter);

    ShellHarness h(shippedPack());
    goTo(h, Place::Reader, 5);
    QCOMPARE(h.app().keys().press(key, Qt::KeyboardModifiers(modifiers), focus), outcome);
    QCOMPARE(h.book()->page(), pageAfter);
}

void TestKeys::digitsOpenTheDialogWithTheDigit()
{
    ShellHarness h(shippedPack());
    goTo(h, Place::Reader, 5);
    ReaderKeys &keys = h.app().keys();
    keys.press(Qt::Key_4, Qt::NoModifier);
    PageDialog *dialog = h.shell().navigation().pageDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->text(), QStringLiteral("4"));
    // Past the dialog's own wiring, more digits join the first.
    h.advance(200);
    keys.press(Qt::Key_2, Qt::KeypadModifier);
    QCOMPARE(dialog->text(), QStringLiteral("42"));
    dialog->goHandler();
    QCOMPARE(h.book()->page(), 42);
    QCOMPARE(h.shell().navigation().pageText(), QStringLiteral("42"));
    // The field keeps 42, but the next digit that opens the dialog starts anew.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->text(), QStringLiteral("42"));
    keys.press(Qt::Key_3, Qt::NoModifier);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->text(), QStringLiteral("3"));
}

void TestKeys::playKeyStartsFromTheFirstVerseOrStops()
{
    ShellHarness h(shippedPack());
    goTo(h, Place::Reader, 1);
    ReaderKeys &keys = h.app().keys();
    // The contents page's chapter buttons are no verses.
    keys.press(Qt::Key_P, Qt::NoModifier);
    QCOMPARE(h.book()->page(), 1);

    h.book()->showPage(4);
    h.shell().navigation().manageNP();
    h.shell().state().FRAME_STR = QStringLiteral("_5");
    keys.press(Qt::Key_P, Qt::NoModifier);
    RecitationTrack *track = layerOf(h.book())->track();
    QVERIFY(track->isRunning());
    QCOMPARE(h.shell().state().FRAME_STR, QStringLiteral("_1"));
    QVERIFY(h.shell().navigation().pauseVisible());
    h.advance(500);
    QVERIFY(track->isRunning());

    keys.press(Qt::Key_P, Qt::NoModifier);
    QVERIFY(!track->isRunning());
    QCOMPARE(track->frame(), 1);
    // The stop control's handler leaves it shown.
    QVERIFY(h.shell().navigation().pauseVisible());
    QCOMPARE(h.book()->page(), 4);
}

void TestKeys::pauseKeysHoldTheRecitation_data()
{
    QTest::addColumn<Hearing>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Hearing>("after");
    QTest::addColumn<int>("pageAfter");

    const int none = Qt::NoModifier;
    const int space = Qt::Key_Space;
    const int playPause = Qt::Key_MediaTogglePlayPause;
    const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    using H = Hearing;

    row("space reciting") << H::Reciting << space << none << Focus::None << Outcome::Handled << H::Paused << 4;
    row("space paused") << H::Paused << space << none << Focus::None << Outcome::Handled << H::Reciting << 4;
    row("space before a repeat") << H::Waiting << space << none << Focus::None << Outcome::Handled << H::Paused << 4;
    row("space stopped") << H::Stopped << space << none << Focus::None << Outcome::Handled << H::Stopped << 5;
    row("space on a control") << H::Reciting << space << none << Focus::Control << Outcome::PressFocused << H::Reciting << 4;
    row("space in a field") << H::Paused << space << none << Focus::Field << Outcome::Ignored << H::Paused << 4;
    row("shift space reciting") << H::Reciting << space << int(Qt::ShiftModifier) << Focus::None << Outcome::Handled
                                << H::Stopped << 3;
    row("play/pause reciting") << H::Reciting << playPause << none << Focus::None << Outcome::Handled << H::Paused << 4;
    row("play/pause paused") << H::Paused << playPause << none << Focus::None << Outcome::Handled << H::Reciting << 4;
    row("play/pause on a control") << H::Reciting << playPause << none << Focus::Control << Outcome::Handled
                                   << H::Paused << 4;
    row("play/pause stopped") << H::Stopped << playPause << none << Focus::None << Outcome::Handled << H::Reciting << 4;
    row("play key paused") << H::Paused << int(Qt::Key_MediaPlay) << none << Focus::None << Outcome::Handled
                           << H::Reciting << 4;
    // P stays start and stop.
    row("p reciting") << H::Reciting << int(Qt::Key_P) << none << Focus::None << Outcome::Handled << H::Stopped << 4;
    row("p paused") << H::Paused << int(Qt::Key_P) << none << Focus::None << Outcome::Handled << H::Stopped << 4;
}

void TestKeys::pauseKeysHoldTheRecitation()
{
    QFETCH(Hearing, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Focus, focus);
    QFETCH(Outcome, outcome);
    QFETCH(Hearing, after);
    QFETCH(int, pageAfter);

    ShellHarness h(shippedPack());
    QVERIFY(hearOnPageFour(h, before));
    QCOMPARE(h.app().keys().press(key, Qt::KeyboardModifiers(modifiers), focus), outcome);
    QCOMPARE(h.book()->page(), pageAfter);
    QCOMPARE(hearingOf(h.book()), after);
    // A held recitation shows on its highlight.
    QCOMPARE(h.book()->highlightHeld(), after == Hearing::Paused);
    // Held on its frame, and on from there when resumed.
    RecitationTrack *track = layerOf(h.book())->track();
    const int held = track->frame();
    h.advance(500);
    if (after == Hearing::Paused)
        QCOMPARE(track->frame(), held);
    if (after == Hearing::Reciting)
        QVERIFY(track->frame() > held);
}

void TestKeys::loopKeyTogglesTheSwitch()
{
    ShellHarness h(shippedPack());
    goTo(h, Place::Reader, 5);
    const bool before = h.shell().state().LOOPING;
    h.app().keys().press(Qt::Key_L, Qt::NoModifier);
    QCOMPARE(h.shell().state().LOOPING, !before);
    h.app().keys().press(Qt::Key_L, Qt::NoModifier);
    QCOMPARE(h.shell().state().LOOPING, before);
}

void TestKeys::escapeFadesTheCreditsOut()
{
    ShellHarness h(shippedPack());
    goTo(h, Place::CreditsOpen, 5);
    QVERIFY(h.shell().creditsScreen());
    QCOMPARE(h.app().keys().press(Qt::Key_Escape, Qt::NoModifier), Outcome::Handled);
    QCOMPARE(h.shell().creditsScreen()->state(), QStringLiteral("closing"));
    h.advance(700);
    QVERIFY(!h.shell().creditsScreen());
    // Nothing open any more: Escape is Back again.
    h.app().keys().press(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(h.book()->page(), 1);
}

void TestKeys::wheelTurnsOnePagePerNotch_data()
{
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<QList<int>>("pixels");
    QTest::addColumn<int>("pageAfter");

    QTest::newRow("one notch down") << QList<int>{-120} << QList<int>{0} << 11;
    QTest::newRow("three notches up") << QList<int>{120, 120, 120} << QList<int>{0, 0, 0} << 7;
    QTest::newRow("fine wheel: eight eighths") << QList<int>(8, -15) << QList<int>(8, 0) << 11;
    QTest::newRow("fine wheel: not yet a notch") << QList<int>(7, -15) << QList<int>(7, 0) << 10;
    QTest::newRow("turning back forgets") << QList<int>{-90, 60, -90} << QList<int>{0, 0, 0} << 10;
    QTest::newRow("touchpad: many small moves") << QList<int>(30, -12) << QList<int>(30, -4) << 11;
    QTest::newRow("touchpad: long scroll") << QList<int>(25, -40) << QList<int>(25, -12) << 13;
}

void TestKeys::wheelTurnsOnePagePerNotch()
{
    QFETCH(QList<int>, angles);
    QFETCH(QList<int>, pixels);
    QFETCH(int, pageAfter);

    ShellHarness h(shippedPack());
    goTo(h, Place::Reader, 10);
    for (qsizetype i = 0; i < angles.size(); ++i)
        QVERIFY(h.app().keys().wheel(angles[i], pixels[i]));
    QCOMPARE(h.book()->page(), pageAfter);
}

void TestKeys::everyKeyHasOneMeaning()
{
    const QList<KeyBinding> &table = keyBindings();
    for (qsizetype i = 0; i < table.size(); ++i)
        for (qsizetype j = i + 1; j < table.size(); ++j)
            QVERIFY2(table[i].key != table[j].key || table[i].modifiers != table[j].modifiers,
                     qPrintable(QStringLiteral("key %1 twice").arg(table[i].key, 0, 16)));
}

void TestKeys::keyListOpensOnEveryScreen_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<bool>("opens");
    const int none = Qt::NoModifier;
    QTest::newRow("F1, start screen") << Place::StartScreen << int(Qt::Key_F1) << none << Focus::None << true;
    QTest::newRow("?, start screen") << Place::StartScreen << int(Qt::Key_Question) << int(Qt::ShiftModifier)
                                     << Focus::None << true;
    QTest::newRow("F1, reader") << Place::Reader << int(Qt::Key_F1) << none << Focus::None << true;
    QTest::newRow("?, reader, a control focused") << Place::Reader << int(Qt::Key_Question) << none << Focus::Control
                                                  << true;
    QTest::newRow("F1 over the go-to-page dialog") << Place::DialogOpen << int(Qt::Key_F1) << none << Focus::Field
                                                   << true;
    QTest::newRow("? typed in a field") << Place::DialogOpen << int(Qt::Key_Question) << none << Focus::Field << false;
}

void TestKeys::keyListOpensOnEveryScreen()
{
    QFETCH(Place, place);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Focus, focus);
    QFETCH(bool, opens);

    ShellHarness h(shippedPack());
    goTo(h, place, 5);
    h.shell().state().lang = QStringLiteral("hi");
    KeyList &list = *h.shell().keyList();
    ReaderKeys &keys = h.app().keys();
    const int page = h.book() ? h.book()->page() : 0;
    QCOMPARE(keys.press(key, Qt::KeyboardModifiers(modifiers), focus), opens ? Outcome::Handled : Outcome::Ignored);
    QCOMPARE(list.isVisible(), opens);
    if (!opens)
        return;
    QCOMPARE(list.lang(), QStringLiteral("hi"));
    QCOMPARE(keys.topOverlay(), QStringLiteral("mcKeyList"));
    // Nothing under it moves; Escape closes it, and only it.
    keys.press(Qt::Key_PageDown, Qt::NoModifier);
    QCOMPARE(h.book() ? h.book()->page() : 0, page);
    QCOMPARE(keys.press(Qt::Key_Escape, Qt::NoModifier), Outcome::Handled);
    QVERIFY(!list.isVisible());
    QCOMPARE(h.shell().screen(), QString::fromLatin1(place == Place::StartScreen ? "play" : "main"));
    // The key that opens it closes it too, and so does its close control.
    keys.press(Qt::Key_F1, Qt::NoModifier);
    keys.press(Qt::Key_F1, Qt::NoModifier);
    QVERIFY(!list.isVisible());
    keys.press(Qt::Key_F1, Qt::NoModifier);
    list.tap(QStringLiteral("btnKeysClose"));
    QVERIFY(!list.isVisible());
}

void TestKeys::keyListTellsEveryKey()
{
    // Every command of the key table has its row, with every key that does it.
    const QList<KeyList::Row> rows = KeyList::rowsOf(keyBindings());
    const auto rowOf = [&rows](KeyCommand command) {
        return std::find_if(rows.begin(), rows.end(), [command](const KeyList::Row &row) { return row.command == command; });
    };
    for (const KeyBinding &binding : keyBindings()) {
        for (KeyCommand command : {binding.command, binding.whileReciting, binding.whileHiding}) {
            if (command == KeyCommand::None)
                continue;
            const auto row = rowOf(command);
            QVERIFY2(row != rows.end(), qPrintable(QStringLiteral("no row for the command of key %1").arg(binding.key, 0, 16)));
            QVERIFY(!row->captionKey.isEmpty());
        }
    }
    const auto keysOf = [&rowOf](KeyCommand command) { return rowOf(command)->keys; };
    QCOMPARE(keysOf(KeyCommand::NextPage), QStringLiteral("Page Down, Right, Space"));
    QCOMPARE(keysOf(KeyCommand::PauseOrResume), QStringLiteral("Space, Play, Play/Pause"));
    QCOMPARE(keysOf(KeyCommand::Digit), QStringLiteral("0–9"));
    QCOMPARE(keysOf(KeyCommand::FocusPrevious), QStringLiteral("Shift+Tab"));
    QCOMPARE(keysOf(KeyCommand::ShowKeys), QStringLiteral("F1, ?"));
    QCOMPARE(keysOf(KeyCommand::TextLarger), QStringLiteral("Ctrl++"));
    // Each row's text is in the captions of the three languages.
    Captions captions;
    QVERIFY(captions.load(QStringLiteral(":/content/captions/captions.bin")));
    for (const KeyList::Row &row : rows)
        for (const char *lang : {"en", "hi", "ur"})
            QVERIFY2(captions.text(row.captionKey, QString::fromLatin1(lang)) != row.captionKey, qPrintable(row.captionKey));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
