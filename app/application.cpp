#include "application.h"

#include "about/creditsscreen.h"
#include "about/outreach.h"
#include "app/appshell.h"
#include "app/readerkeyhooks.h"
#include "core/captions.h"
#include "core/clock.h"
#include "core/constants.h"
#include "core/interfacetext.h"
#include "core/savenotice.h"
#include "recitation/soundnotice.h"
#include "core/settingsstore.h"
#include "core/stagefit.h"
#include "app/shellreport.h"
#include "comfort/comfortreport.h"
#include "comfort/paperthemes.h"
#include "comfort/readingcomfort.h"
#include "comfort/spread.h"
#include "comfort/verseview.h"
#include "core/themecolours.h"
#include "driver/statereport.h"
#include "bookmarks/bookmarkcomponent.h"
#include "bookmarks/bookmarkreport.h"
#include "content/contentpack.h"
#include "content/versemeanings.h"
#include "memorise/memoriser.h"
#include "memorise/recitaltest.h"
#include "platform/desktop/desktopplatform.h"
#include "platform/desktop/desktopratingservice.h"
#include "platform/desktop/desktopshareservice.h"
#include "platform/trace.h"
#include "reader/pagebook.h"
#include "reader/aids/legendreport.h"
#include "reader/aids/tajweedlegend.h"
#include "reader/chapters.h"
#include "reader/pagedialog.h"
#include "reader/contentsmenu.h"
#include "app/keys/keyboardinput.h"
#include "app/windowsize.h"
#include "app/keys/readerkeys.h"
#include "reader/pagelayoutcache.h"
#include "reader/readernavigation.h"
#include "backup/backupforqml.h"
#include "backup/backupkeeper.h"
#include "bookmarks/bookmarkflags.h"
#include "core/settingskeys.h"
#include "notes/notebook.h"
#include "notes/noteslist.h"
#include "notes/notesreport.h"
#include "search/searchindex.h"
#include "search/searchreport.h"
#include "search/searchwindow.h"
#include "versesheet/sheetreport.h"
#include "versesheet/versesheet.h"
#include "reader/place/pageheader.h"
#include "reader/place/placereport.h"
#include "reader/place/readingresume.h"
#include "reader/readerstate.h"
#include "reader/touchtool.h"
#include "recitation/listeningcontroller.h"
#include "recitation/listeningsettings.h"
#include "recitation/loopswitch.h"
#include "recitation/mediacontrols.h"
#include "platform/desktop/mprissession.h"
#include "recitation/audio/appplugins.h"
#include "recitation/audio/audioengine.h"
#include "recitation/audio/audiooutput.h"
#include "recitation/audio/audiooutputfactory.h"
#include "recitation/audio/deferredaudiooutput.h"
#include "recitation/recitationaudio.h"
#include "recitation/recitationparts.h"
#include "recitation/recitationreport.h"
#include "recitation/reciters/reciterlibrary.h"
#include "recitation/reciters/reciterpanel.h"
#include "recitation/reciters/reciterreport.h"
#include "recitation/reciters/recitersurahs.h"
#include "recitation/reciters/recitervoices.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QScreen>
#include <QResource>
#include <QThreadPool>

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace tarvelo {

namespace {
QUrl mainQml()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Tarvelo/qml/Main.qml"));
}

// Registering a face reads its names and every letter it has (fontconfig's
// query), and each read brings the pages around it into memory: most of the
// face. The pages are let go again once it is registered; a face that is
// drawn reads back only those it is drawn from (from the page cache, the
// resources being unchanged in the mapped binary).
void letGoOfPages(const uchar *data, qint64 size)
{
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = (quintptr(data) + page - 1) & ~(page - 1);
    const quintptr to = (quintptr(data) + quintptr(size)) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
}

// The fonts the app ships. A run without a window (a test's) has no font
// database and needs none.
void registerFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // The licences lie beside the fonts. Told by their ending, not by a name
    // filter, which would compile a regular expression at start.
    for (QDirIterator fonts(QStringLiteral(":/fonts")); fonts.hasNext();) {
        const QString path = fonts.next();
        if (!path.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive))
            continue;
        // Stored uncompressed, a font is used where it lies in the resources:
        // only the parts of it that are read come into memory, and no copy.
        const QResource font(path);
        if (font.compressionAlgorithm() == QResource::NoCompression) {
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size()));
            letGoOfPages(font.data(), font.size());
        } else
            QFontDatabase::addApplicationFont(font.fileName());
    }
}

// The papers of the content pack; none when it has none.
QJsonArray readThemes(const QString &contentRoot)
{
    QFile file(contentRoot + QStringLiteral("/tajweed/themes.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
}

// The names a reader may call each chapter by: the interface's three, the
// heading's Arabic one and the book's label.
QList<ChapterNames> searchChapterNames(const Captions &captions)
{
    QList<ChapterNames> names;
    for (const Chapter &chapter : chapters()) {
        ChapterNames one{chapter.surah, {chapter.arabicName, chapter.label}};
        for (const char *lang : {"en", "hi", "ur"})
            one.names << captions.text(chapter.captionKey(), QLatin1String(lang));
        names << one;
    }
    return names;
}

} // namespace

PlatformServices::PlatformServices() = default;
PlatformServices::PlatformServices(PlatformServices &&) noexcept = default;
PlatformServices::~PlatformServices() = default;

PlatformServices PlatformServices::desktop(const Options &options)
{
    PlatformServices services;
    services.core = std::make_unique<DesktopCoreServices>(options.platformName);
    services.device = std::make_unique<DesktopDeviceServices>();
    if (options.noOpen)
        services.urls = std::make_unique<UnopenedUrlOpener>();
    else
        services.urls = std::make_unique<DesktopUrlOpener>();
    services.store = std::make_unique<FileStoreBackend>(options.settingsDir);
    services.share = std::make_unique<DesktopShareService>(*services.urls);
    services.rating = std::make_unique<DesktopRatingService>(
        options.settingsDir + QStringLiteral("/rating-prompt.json"), *services.urls,
        [] { return QUrl(Constants::strApplicationURL); });
    services.mediaSession = [](DebugTrace &trace) { return std::make_unique<MprisSession>(trace); };
    return services;
}

Application::Application(const Options &options, PlatformServices platform)
    : m_options(options)
    , m_trace(std::make_unique<DebugTrace>())
    , m_platform(std::move(platform))
    , m_captions(std::make_unique<Captions>())
    , m_pack(std::make_unique<ContentPack>())
    , m_colours(std::make_unique<ThemeColours>())
    , m_stage(std::make_unique<StageFit>())
{
    // Qt's raster painter splits large fills and blends across the global
    // thread pool, which grows to a thread a core, each with its stack and
    // heap arena; two of them draw the pages as fast (bench/reader).
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(2, QThreadPool::globalInstance()->maxThreadCount()));
    m_stores = std::make_unique<SettingsStores>(*m_platform.store, *m_trace);
    // The window's QML is read and compiled on the engine's own thread while
    // the rest is made; the window is made from it in start(). The book is
    // then read here, after the fonts and the captions: a third thread at
    // work at once would take a heap arena of its own (a megabyte and a half
    // more at start-up). Otherwise the fonts are registered and the captions
    // read while the book is read on a thread of its own.
    if (options.windowAhead) {
        makeEngine();
        m_windowAhead = std::make_unique<QQmlComponent>(m_engine.get(), mainQml(), QQmlComponent::Asynchronous);
    }
    m_pack->startLoading(options.contentRoot, options.windowAhead ? ContentPack::BookReading::InFinish
                                                                  : ContentPack::BookReading::OwnThread);
    registerFonts();
    QString why;
    const QString captionsFile = Captions::fileIn(options.contentRoot);
    const bool captionsRead = m_captions->load(options.contentRoot + QLatin1Char('/') + captionsFile, &why);
    m_packLoaded = m_pack->finishLoading(m_trace.get());
    // Without its captions the app would show its controls' inner names.
    if (m_packLoaded && !captionsRead) {
        m_contentError = QStringLiteral("captions (%1) %2").arg(captionsFile, why);
        m_trace->write(QStringLiteral("content: ") + m_contentError);
        m_packLoaded = false;
    }
    m_clock = std::make_unique<AppClock>(options.virtualTime ? AppClock::Mode::Virtual : AppClock::Mode::Real,
                                         m_pack->frameRate());
    // The sound device (or the null output) paces the frame ticks while a recording sounds.
    // The device is found and opened, and the audio device plugin with the sound
    // libraries loaded, at the first recitation, not at start-up.
    const auto currentLang = [this] { return m_shell ? m_shell->state().lang : AppState().lang; };
    m_soundNotice = std::make_unique<SoundNotice>(*m_clock, currentLang);
    std::unique_ptr<AudioOutput> output;
    if (m_platform.audioOutput) {
        output = m_platform.audioOutput(*m_clock);
    } else {
        auto deferred = std::make_unique<DeferredAudioOutput>(
            *m_clock, [clock = m_clock.get()] { return openAudioOutput(*clock, appPluginFolders()); });
        connect(deferred.get(), &DeferredAudioOutput::soundOutputChanged, m_soundNotice.get(),
                [notice = m_soundNotice.get()](bool available) { notice->report(available); });
        output = std::move(deferred);
    }
    m_recitation = std::make_unique<RecitationAudio>(*m_clock, std::move(output));

    // Every state file that fails to save tells the user once.
    m_saveNotice = std::make_unique<SaveNotice>(*m_clock, currentLang);
    m_stores->setSaveListener([notice = m_saveNotice.get()](const QString &name, const StoreFile::SaveOutcome &outcome) {
        notice->report(name, outcome);
    });
    if (auto *rating = qobject_cast<DesktopRatingService *>(m_platform.rating.get()))
        rating->setSaveListener([notice = m_saveNotice.get()](const StoreFile::SaveOutcome &outcome) {
            notice->report(QStringLiteral("rating-prompt"), outcome);
        });

    const auto openStore = [this](const QString &name) { return m_stores->open(name); };
    m_listeningSettings = std::make_unique<ListeningSettings>(
        [this] { return m_stores->open(Constants::SHARED_OBJ_NAME); }, m_trace.get());
    m_outreach = std::make_unique<Outreach>(Outreach::Setup{
        m_clock.get(), m_trace.get(), m_platform.core.get(), m_platform.urls.get(), m_platform.share.get(),
        m_platform.rating.get(), options.contentRoot, [this] { return window(); },
        [this]() -> const AppState & { return m_shell->state(); }});

    const auto openShared = [this] { return m_stores->open(Constants::SHARED_OBJ_NAME); };
    m_themes = std::make_unique<PaperThemes>(
        PaperThemes::Setup{m_colours.get(), openShared, [this] { return m_platform.device->prefersDarkColours(); },
                           m_trace.get()},
        readThemes(options.contentRoot));

    m_meanings = std::make_unique<VerseMeanings>(options.contentRoot);
    m_notes = std::make_unique<NoteBook>([this] { return m_stores->open(NoteBook::STORE); },
                                         [] { return QDateTime::currentDateTimeUtc(); });
    // Nothing of search is made before the start screen shows.
    if (m_packLoaded)
        m_searchIndex = std::make_shared<SearchIndexSource>(*m_pack, options.contentRoot,
                                                            [this] { return searchChapterNames(*m_captions); });
    m_resume = std::make_unique<ReadingResume>(
        [this] { return m_stores->open(Constants::SHARED_OBJ_NAME); },
        [pack = m_pack.get()](int page) {
            return page >= 1 && page <= pack->pageCount() && pack->page(page).kind == QLatin1String("text");
        });

    ShellServices services;
    services.clock = m_clock.get();
    services.trace = m_trace.get();
    services.core = m_platform.core.get();
    services.device = m_platform.device.get();
    services.urls = &m_outreach->urls();
    services.captions = m_captions.get();
    services.stage = m_stage.get();
    services.openStore = openStore;
    services.stopAllAudio = [this] { m_recitation->stopAll(); };
    services.attachPointerSource = [this](TouchTool &tool) {
        tool.InitTouchMode(window(), [this](QPointF p) { return m_stage->toStage(p); });
    };
    services.makePageDialog = [this](AppShell &shell) {
        return std::make_unique<PageDialog>(shell.navigation(), shell.state(), *m_clock, false);
    };
    services.resume = m_resume.get();
    services.setUpRating = [this] { m_outreach->setUpRating(); };
    services.makeCreditsScreen = [this](AppShell &shell, std::function<void()> gone) {
        return m_outreach->makeCreditsScreen(&shell, std::move(gone));
    };
    services.makePageBook = [this, openStore, layouts = std::make_shared<PageLayoutCache>(*m_pack, PageGeometry{}, m_trace.get())](AppShell &shell) {
        PageBookParts parts;
        parts.pack = m_pack.get();
        parts.clock = m_clock.get();
        parts.state = &shell.state();
        parts.trace = m_trace.get();
        parts.captions = m_captions.get();
        parts.openStore = openStore;
        parts.stopAllSound = [&shell] { shell.stopAllSound(); };
        parts.layouts = layouts;
        parts.makeParts.push_back(&ContentsMenu::make);
        parts.placeShared.push_back(&LoopSwitch::place);
        parts.placeShared.push_back(&TajweedLegend::place);
        parts.placeShared.push_back(&BookmarkComponent::place);
        parts.placeShared.push_back(&PageHeader::place);
        parts.placeShared.push_back(VerseSheet::placer(*m_meanings, m_colours.get(), m_notes.get()));
        parts.placeShared.push_back(NotesList::placer(*m_notes));
        // The bookmark list leads on to the notes list.
        parts.placeShared.push_back([](PageBook &book) {
            auto *bookmarks = qobject_cast<BookmarkComponent *>(book.element(BookmarkComponent::NAME));
            auto *notes = qobject_cast<NotesList *>(book.element(NotesList::NAME));
            if (bookmarks && notes)
                bookmarks->setNotesOpener([notes] { notes->open(); });
            if (notes)
                notes->offerBackup();
        });
        parts.placeShared.push_back(SearchWindow::placer(m_searchIndex));
        parts.placeShared.push_back([this](PageBook &book) { m_resume->follow(book); });
        parts.placeShared.push_back([this](PageBook &book) { m_listening->attach(book); });
        parts.placeShared.push_back(
            [this](PageBook &book) { book.registerElement(QStringLiteral("mcReciters"), m_reciterPanel.get()); });
        parts.placeShared.push_back([this](PageBook &book) { m_memoriser->attach(book); });
        parts.placeShared.push_back([this](PageBook &book) { m_recitalTest->attach(book); });
        parts.makeParts.push_back(recitationParts(*m_recitation, m_listening.get(), m_voices.get()));
        m_outreach->placeShared(parts);
        return std::make_unique<PageBook>(shell.navigation(), std::move(parts));
    };
    // The reciters beside the built-in voice, in the data folder; the one
    // chosen recites every page.
    m_reciters = std::make_unique<ReciterLibrary>(options.settingsDir + QStringLiteral("/reciters"),
                                                  [this] { return m_stores->open(Constants::SHARED_OBJ_NAME); });
    m_reciters->setSurahs(bookSurahs(*m_pack));
    m_voices = std::make_unique<ReciterVoices>(*m_reciters, *m_recitation, *m_pack, *m_clock, [this](const QString &key) {
        return m_captions->text(key, m_shell ? m_shell->state().lang : AppState().lang);
    });
    m_shell = std::make_unique<AppShell>(std::move(services));
    m_listening = std::make_unique<ListeningController>(*m_listeningSettings, *m_pack, *m_clock, m_shell->state());
    m_reciterPanel = std::make_unique<ReciterPanel>(
        *m_reciters, *m_voices, m_listening->verses(), *m_clock,
        [this](const QString &key, const QString &lang) { return m_captions->text(key, lang); },
        [this] { return m_shell->state().lang; });
    m_memoriser = std::make_unique<Memoriser>(
        *m_pack, m_shell->state(), [this] { return m_stores->open(QStringLiteral("memorise")); },
        [today = options.today] { return today.isValid() ? today : QDate::currentDate(); });
    m_recitalTest = std::make_unique<RecitalTest>(
        *m_memoriser, *m_listening, m_pack->frameRate(), [this] { return m_listeningSettings->speed(); },
        [this] { return m_stores->open(QStringLiteral("memorise")); }, [this] { return m_shell->state().lang; });
    m_backup = std::make_unique<BackupKeeper>(BackupKeeper::Setup{
        openShared, [this] { return m_stores->open(QStringLiteral("memorise")); }, m_notes.get(), m_pack->pageCount(),
        m_captions.get(), [this] { return m_shell->state().lang; }, [] { return QDateTime::currentDateTimeUtc(); },
        [this, openShared] {
            // The bookmarks and listening choices in use follow what was taken in.
            if (SettingsStore *shared = openShared(); shared && m_shell->state().arrBookMe) {
                QList<bool> flags = BookmarkFlags::fromStored(shared->read(SettingsKeys::arrBookMe)).flags;
                BookmarkFlags::fitToLength(flags, m_shell->state().arrBookMe->size());
                m_shell->state().arrBookMe = flags;
            }
            m_listeningSettings->load();
            m_memoriser->reload();
        }});
    connect(m_clock.get(), &AppClock::frameTick, m_shell.get(), &AppShell::onFrameTick);
    m_verseView = std::make_unique<VerseView>(VerseView::Setup{
        m_pack.get(), m_meanings.get(), m_captions.get(), m_colours.get(), &m_shell->state(), openShared,
        [this](int page) {
            if (PageBook *book = m_shell->pageBook()) {
                book->showPage(page);
                m_shell->navigation().manageNP();
            }
        }});
    m_spread = std::make_unique<Spread>(Spread::Setup{m_pack.get(), m_stage.get(), m_captions.get(), &m_shell->state(),
                                                      [this](int page) {
                                                          m_shell->pageBook()->showPage(page);
                                                          m_shell->navigation().manageNP();
                                                      }});
    m_shell->navigation().setTurnStep([this](int page, int direction) { return m_spread->step(page, direction); });
    // Hide mode hides the page beside the one in view as it hides that one.
    connect(m_spread.get(), &Spread::changed, m_memoriser.get(), [this] { m_memoriser->setBesidePage(m_spread->other()); });
    connect(m_verseView.get(), &VerseView::onChanged, this, [this] { m_spread->setSuspended(m_verseView->on()); });
    connect(m_shell.get(), &AppShell::pageBookChanged, this, [this] {
        // Also while the shell goes, at the end of the run.
        PageBook *book = m_shell ? m_shell->pageBook() : nullptr;
        m_verseView->setBook(book);
        m_spread->setBook(book);
    });
    m_comfort = std::make_unique<ReadingComfort>(*m_themes, *m_verseView, *m_spread, openShared);
    ReaderKeyHooks keyHooks = readerKeyHooks(*m_shell, *m_outreach);
    keyHooks.comfort = [this](KeyCommand command) {
        VerseView &verses = *m_verseView;
        switch (command) {
        case KeyCommand::CycleTheme: m_comfort->tap(QStringLiteral("btnTheme")); return true;
        case KeyCommand::ToggleFullScreen: m_comfort->tap(QStringLiteral("btnFullScreen")); return true;
        case KeyCommand::ToggleVerseView: verses.tap(QStringLiteral("btnVerseView")); return true;
        // The text size is the verse view's: the pages keep theirs.
        case KeyCommand::TextLarger: if (verses.on()) verses.zoom(1); return verses.on();
        case KeyCommand::TextSmaller: if (verses.on()) verses.zoom(-1); return verses.on();
        case KeyCommand::TextSizeReset: if (verses.on()) verses.resetSize(); return verses.on();
        default: return false;
        }
    };
    keyHooks.verseView = [this] { return m_verseView->on(); };
    keyHooks.fullScreen = [this] { return m_comfort->fullScreen(); };
    m_keys = std::make_unique<ReaderKeys>(*m_shell, std::move(keyHooks));
    // After the shell, which settles the store's name for the platform.
    m_comfort->load();
    connect(m_listeningSettings.get(), &ListeningSettings::changed, this,
            [this] { m_recitation->engine().setSpeed(m_listeningSettings->speed()); });
    m_listeningSettings->load();
    m_reciters->loadChoice();
    if (m_platform.mediaSession) {
        m_mediaSession = m_platform.mediaSession(*m_trace);
        m_mediaControls = std::make_unique<MediaControls>(*m_mediaSession, *m_listening, *m_pack, [this](int surah) {
            return m_captions->text(QStringLiteral("surah%1").arg(surah), m_shell->state().lang);
        });
        m_mediaControls->setVoiceName([this] { return m_voices->voiceName(); });
        connect(m_voices.get(), &PageVoices::changed, m_mediaControls.get(), &MediaControls::refresh);
    }

    m_stateReporters.push_back([this](QJsonObject &state) { reportShell(*m_shell, *m_trace, state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportReader(m_shell->navigation(), state); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { reportRecitation(m_shell->pageBook(), *m_recitation, state); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { state.insert(QStringLiteral("listening"), m_listening->report()); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { state.insert(QStringLiteral("memorise"), m_memoriser->report()); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { state.insert(QStringLiteral("review"), m_memoriser->reviews().report()); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { m_outreach->report(m_shell->creditsScreen(), m_shell->pageBook(), state); });
    m_stateReporters.push_back(
        [this](QJsonObject &state) { reportBookmarks(m_shell->state(), m_shell->pageBook(), state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportLegend(m_shell->pageBook(), state); });
    m_stateReporters.push_back([this](QJsonObject &state) {
        reportReciters(*m_reciters, *m_voices, m_listening->verses(), state);
        state.insert(QStringLiteral("download"), m_reciterPanel->downloadReport());
    });
    m_stateReporters.push_back([this](QJsonObject &state) { reportPlace(m_shell->pageBook(), *m_resume, state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportVerseSheet(m_shell->pageBook(), state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportComfort(*m_comfort, state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportSearch(m_shell->pageBook(), state); });
    m_stateReporters.push_back([this](QJsonObject &state) { reportNotes(*m_notes, m_shell->pageBook(), state); });
    m_stateReporters.push_back([this](QJsonObject &state) {
        // What each notice says at the moment, in its language; null while hidden.
        const auto said = [this](const CaptionNotice &notice) {
            return notice.isVisible() ? QJsonValue(m_captions->text(notice.captionKey(), notice.lang()))
                                      : QJsonValue(QJsonValue::Null);
        };
        state.insert(QStringLiteral("saveNotice"), said(*m_saveNotice));
        state.insert(QStringLiteral("soundNotice"), said(*m_soundNotice));
    });
}

Application::~Application()
{
    m_keyboard.reset();
    m_windowAhead.reset();
    m_root.reset();
    m_engine.reset();
    m_mediaControls.reset();
    m_shell.reset();
}

bool Application::start()
{
    // A book without pages or a pack without captions cannot be read; only
    // --content can point at one.
    if (!m_packLoaded)
        return false;
    useInterfaceText();
    if (!m_engine)
        makeEngine();
    m_shell->setUpEngine(*m_engine);
    m_captions->setUpEngine(*m_engine);
    m_colours->setUpEngine(*m_engine);
    m_stage->setUpEngine(*m_engine);
    lendBackupKeeper(*m_engine, *m_backup);
    m_comfort->setUpEngine(*m_engine);
    m_outreach->setUpEngine(*m_engine);
    // Finishes what was read ahead, if anything: a component of the same file
    // waits for the loader thread. The engine's own load() would first look
    // for translations of the QML under a dozen names in every resource tree;
    // the app's texts are its captions.
    QQmlComponent component(m_engine.get(), mainQml());
    m_windowAhead.reset();
    m_root.reset(component.create());
    if (!m_root) {
        for (const QQmlError &error : component.errors())
            qWarning().noquote() << error.toString();
        return false;
    }
    placeWindow();
    m_keyboard = std::make_unique<KeyboardInput>(*window(), *m_keys,
                                                 [this] { return Captions::isRightToLeft(m_shell->state().lang); },
                                                 [this](bool inUse) { m_shell->setKeyboardInUse(inUse); });
    m_clock->start();
    return true;
}

void Application::makeEngine()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The app's QML modules live in the resources under /qt/qml.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

void Application::placeWindow()
{
    QQuickWindow *win = window();
    SettingsStore *store = m_stores->open(Constants::SHARED_OBJ_NAME);
    const QSize available = win->screen() ? win->screen()->availableGeometry().size() : QSize();
    const QSize size = WindowSize::initial(available, store ? WindowSize::read(*store) : std::nullopt);
    // A screen too small for the smallest window gets what it holds.
    win->setMinimumSize(WindowSize::minimum().boundedTo(size));
    win->resize(size);
    // A size the user gives the window is kept once it settles, as every
    // setting is kept when it changes (nothing is saved at exit); full screen
    // and a maximised window are the screen's size, not the user's. The
    // platform reports the size the app itself asked for later, and that one
    // is no choice of the user's unless it undoes one kept.
    const auto resized = [this, placed = size] {
        const int change = ++m_windowResizes;
        m_clock->singleShot(kWindowSettleMs, this, [this, change, placed] {
            QQuickWindow *shown = window();
            SettingsStore *kept = m_stores->open(Constants::SHARED_OBJ_NAME);
            if (change != m_windowResizes || !shown || !kept || shown->visibility() != QWindow::Windowed)
                return;
            if (shown->size() != placed || WindowSize::read(*kept))
                WindowSize::write(*kept, shown->size());
        });
    };
    connect(win, &QWindow::widthChanged, this, resized);
    connect(win, &QWindow::heightChanged, this, resized);
}

QString Application::contentError() const
{
    if (m_packLoaded)
        return {};
    return m_contentError.isEmpty() ? m_pack->error() : m_contentError;
}

QQuickWindow *Application::window() const
{
    return qobject_cast<QQuickWindow *>(m_root.get());
}

void Application::bringToFront()
{
    m_trace->write(QStringLiteral("a later launch on this settings folder: the window is brought to the front"));
    if (QQuickWindow *win = window()) {
        win->show();
        win->raise();
        win->requestActivate();
    }
}

QJsonObject Application::stateReport() const
{
    QJsonObject state;
    for (const auto &report : m_stateReporters)
        report(state);
    if (QQuickWindow *win = window()) {
        state.insert(QStringLiteral("visible"), visibleElements(win));
        state.insert(QStringLiteral("chosen"), chosenElements(win));
        state.insert(QStringLiteral("windowSize"), QStringLiteral("%1x%2").arg(win->width()).arg(win->height()));
    }
    return state;
}

} // namespace tarvelo
