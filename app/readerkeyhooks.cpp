#include "readerkeyhooks.h"

#include "about/creditsscreen.h"
#include "about/donationpopup.h"
#include "about/outreach.h"
#include "app/appshell.h"
#include "app/keys/keylist.h"
#include "bookmarks/booklistwindow.h"
#include "bookmarks/bookmarkcomponent.h"
#include "memorise/memoriser.h"
#include "memorise/recitaltest.h"
#include "platform/desktop/desktopratingservice.h"
#include "reader/aids/tajweedlegend.h"
#include "reader/pagebook.h"
#include "notes/noteslist.h"
#include "search/searchwindow.h"
#include "versesheet/versesheet.h"
#include "reader/pagedialog.h"
#include "reader/readernavigation.h"
#include "recitation/listeningcontroller.h"
#include "recitation/recitationtrack.h"
#include "recitation/versehotspotlayer.h"

namespace tarvelo {

namespace {

template<typename T>
T *bookElement(AppShell &shell, const QString &name)
{
    PageBook *book = shell.pageBook();
    return book && book->pageElements().contains(name) ? qobject_cast<T *>(book->element(name)) : nullptr;
}

// The listening panel goes with the loop switch, on every page of the book.
ListeningController *listeningOf(AppShell &shell)
{
    PageBook *book = shell.pageBook();
    return book ? qobject_cast<ListeningController *>(book->element(QStringLiteral("mcListening"))) : nullptr;
}

Memoriser *memoriserOf(AppShell &shell)
{
    PageBook *book = shell.pageBook();
    return book ? qobject_cast<Memoriser *>(book->element(QStringLiteral("mcMemorise"))) : nullptr;
}

RecitalTest *testOf(AppShell &shell)
{
    PageBook *book = shell.pageBook();
    return book ? qobject_cast<RecitalTest *>(book->element(QStringLiteral("mcTestMe"))) : nullptr;
}

} // namespace

ReaderKeyHooks readerKeyHooks(AppShell &shell, Outreach &outreach)
{
    ReaderKeyHooks hooks;
    AppShell *s = &shell;
    hooks.overlays = {
        {QStringLiteral("mcKeyList"), true, [s] { return s->keyList()->isVisible(); }, [s] { s->keyList()->close(); }},
        {QStringLiteral("ratingDialog"), true,
         [&outreach] { return outreach.ratingPrompt() && outreach.ratingPrompt()->promptVisible(); },
         [&outreach] { outreach.ratingPrompt()->remindLater(); }},
        {QStringLiteral("CreditsScreen"), true,
         [s] { return s->creditsScreen() && s->creditsScreen()->state() != QLatin1String("closing"); },
         [s] { s->creditsScreen()->tap(QStringLiteral("mcBg")); }},
        {QStringLiteral("mcPopup"), true,
         [s] {
             auto *popup = bookElement<DonationPopup>(*s, QStringLiteral("mcPopup"));
             return s->screen() == QLatin1String("main") && popup && popup->isVisible();
         },
         [s] { bookElement<DonationPopup>(*s, QStringLiteral("mcPopup"))->tap(QStringLiteral("btnClose")); }},
        {QStringLiteral("mcPageDialog"), true,
         [s] { return s->screen() == QLatin1String("main") && s->navigation().pageDialog() && s->navigation().pageDialog()->isVisible(); },
         [s] { s->navigation().pageDialog()->tap(QStringLiteral("mcPopBg")); }},
        {VerseSheet::NAME, true,
         [s] {
             auto *sheet = s->pageBook() ? qobject_cast<VerseSheet *>(s->pageBook()->element(VerseSheet::NAME)) : nullptr;
             return s->screen() == QLatin1String("main") && sheet && sheet->isVisible();
         },
         [s] { qobject_cast<VerseSheet *>(s->pageBook()->element(VerseSheet::NAME))->tap(QStringLiteral("btnSheetClose")); }},
        {QStringLiteral("mcTestMe"), true,
         [s] {
             RecitalTest *test = testOf(*s);
             return s->screen() == QLatin1String("main") && test && test->panelOpen();
         },
         [s] { testOf(*s)->tap(QStringLiteral("testClose")); }},
        {NotesList::NAME, true,
         [s] {
             auto *list = s->pageBook() ? qobject_cast<NotesList *>(s->pageBook()->element(NotesList::NAME)) : nullptr;
             return s->screen() == QLatin1String("main") && list && list->isVisible();
         },
         [s] { qobject_cast<NotesList *>(s->pageBook()->element(NotesList::NAME))->tap(QStringLiteral("btnCloseNotes")); }},
        {QStringLiteral("mcDueList"), true,
         [s] {
             Memoriser *memoriser = memoriserOf(*s);
             return s->screen() == QLatin1String("main") && memoriser && memoriser->dueListOpen();
         },
         [s] { memoriserOf(*s)->closeDueList(); }},
        {SearchWindow::NAME, true,
         [s] {
             auto *search = s->pageBook() ? qobject_cast<SearchWindow *>(s->pageBook()->element(SearchWindow::NAME)) : nullptr;
             return s->screen() == QLatin1String("main") && search && search->isVisible();
         },
         [s] { qobject_cast<SearchWindow *>(s->pageBook()->element(SearchWindow::NAME))->tap(QStringLiteral("btnCloseSearch")); }},
        {QStringLiteral("mcListening"), true,
         [s] {
             ListeningController *listening = listeningOf(*s);
             return s->screen() == QLatin1String("main") && listening && listening->panelOpen();
         },
         [s] { listeningOf(*s)->tap(QStringLiteral("listeningClose")); }},
        {TajweedLegend::NAME, false,
         [s] {
             auto *legend = bookElement<TajweedLegend>(*s, TajweedLegend::NAME);
             return s->screen() == QLatin1String("main") && legend && legend->isVisible();
         },
         [s] { bookElement<TajweedLegend>(*s, TajweedLegend::NAME)->tap(QStringLiteral("btnClose")); }},
        {QStringLiteral("mcWinBookList"), false,
         [s] {
             auto *bookMe = bookElement<BookmarkComponent>(*s, BookmarkComponent::NAME);
             return s->screen() == QLatin1String("main") && bookMe && bookMe->mcWinBookList()->isVisible();
         },
         [s] { bookElement<BookmarkComponent>(*s, BookmarkComponent::NAME)->tap(QStringLiteral("btnCloseBookMarkWin")); }},
    };
    hooks.reciting = [s] {
        if (PageBook *book = s->pageBook())
            for (PageParts *part : book->currentParts())
                if (auto *layer = qobject_cast<VerseHotspotLayer *>(part); layer && layer->track())
                    return layer->track()->isRunning();
        return false;
    };
    hooks.pausable = [s] {
        ListeningController *listening = listeningOf(*s);
        return listening && (listening->isReciting() || listening->isPaused());
    };
    hooks.pauseOrResume = [s] { listeningOf(*s)->pauseHandler(); };
    hooks.search = [s] {
        if (auto *search = qobject_cast<SearchWindow *>(s->pageBook()->element(SearchWindow::NAME)); search && !search->isVisible())
            search->tap(QStringLiteral("btnSearch"));
    };
    hooks.hiding = [s] {
        Memoriser *memoriser = memoriserOf(*s);
        return memoriser && memoriser->isOn() && memoriser->isTextPage();
    };
    hooks.hide = [s](KeyCommand command) {
        Memoriser *memoriser = memoriserOf(*s);
        if (!memoriser)
            return;
        switch (command) {
        case KeyCommand::ToggleHide:
            memoriser->tap(QStringLiteral("btnMemorise"));
            break;
        case KeyCommand::RevealWord:
            memoriser->revealNext();
            break;
        case KeyCommand::RevealVerse:
            memoriser->revealNextVerse();
            break;
        case KeyCommand::HideWord:
            memoriser->hideLast();
            break;
        default:
            break;
        }
    };
    return hooks;
}

} // namespace tarvelo
