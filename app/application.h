#pragma once

#include "core/options.h"
#include "driver/drivenapp.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <vector>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

namespace tarvelo {

class AppClock;
class AudioOutput;
class AppShell;
class Captions;
class KeyboardInput;
class ReaderKeys;
class ContentPack;
class ListeningController;
class Memoriser;
class RecitalTest;
class ListeningSettings;
class MediaControls;
class MediaSession;
class RecitationAudio;
class ReciterLibrary;
class ReciterVoices;
class ReciterPanel;
class DebugTrace;
class CoreServices;
class DeviceServices;
class Outreach;
class PaperThemes;
class ReadingComfort;
class VerseView;
class Spread;
class ThemeColours;
class RatingService;
class ReadingResume;
class VerseMeanings;
class BackupKeeper;
class NoteBook;
class SaveNotice;
class SoundNotice;
class SearchIndexSource;
class SettingsStores;
class ShareService;
class StageFit;
class StoreBackend;
class UrlOpener;

// The platform's services as the app uses them: desktop forms in the app,
// doubles in tests.
struct PlatformServices
{
    std::unique_ptr<CoreServices> core;
    std::unique_ptr<DeviceServices> device;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<StoreBackend> store;
    // The sound output; unset, the device when there is one and the clock
    // runs in real time, else the null output.
    std::function<std::unique_ptr<AudioOutput>(AppClock &)> audioOutput;
    std::unique_ptr<ShareService> share;   // none: not offered
    std::unique_ptr<RatingService> rating; // none: not offered
    // The system's media controls; unset, none.
    std::function<std::unique_ptr<MediaSession>(DebugTrace &)> mediaSession;

    static PlatformServices desktop(const Options &options);
    PlatformServices();
    PlatformServices(PlatformServices &&) noexcept;
    ~PlatformServices();
};

// The composition root: builds the shell and the window on the platform's
// services and connects them. main() only parses the options and runs it;
// tests build it on doubles and never open the window.
class Application : public QObject, public DrivenApp
{
    Q_OBJECT
public:
    Application(const Options &options, PlatformServices platform);
    ~Application() override;

    // Loads the window; false when the content pack or the QML cannot be loaded.
    bool start();
    // Why the content pack could not be loaded, or empty.
    QString contentError() const;

    QQuickWindow *window() const override;
    // A later launch on the same settings folder asked for this run.
    void bringToFront();
    AppShell &shell() const { return *m_shell; }
    AppClock &clock() const override { return *m_clock; }
    DebugTrace &trace() const { return *m_trace; }
    StageFit &stage() const override { return *m_stage; }
    const Options &options() const { return m_options; }
    SettingsStores &stores() const { return *m_stores; }
    const ContentPack &pack() const { return *m_pack; }
    RecitationAudio &recitation() const { return *m_recitation; }
    Outreach &outreach() const { return *m_outreach; }
    ReaderKeys &keys() const { return *m_keys; }
    SaveNotice &saveNotice() const { return *m_saveNotice; }
    SoundNotice &soundNotice() const { return *m_soundNotice; }
    ListeningController &listening() const { return *m_listening; }
    NoteBook &notes() const { return *m_notes; }
    BackupKeeper &backup() const { return *m_backup; }
    ThemeColours &colours() const { return *m_colours; }
    ReadingComfort &comfort() const { return *m_comfort; }
    Memoriser &memoriser() const { return *m_memoriser; }
    RecitalTest &recitalTest() const { return *m_recitalTest; }

    // The app's state as the automation driver reports it.
    QJsonObject stateReport() const override;

private:
    // The engine, with the app's QML modules found.
    void makeEngine();
    // The window's first size, its smallest, and the size the user gives it.
    void placeWindow();
    // A drag of the window's edge resizes it many times; its size is kept
    // this long after the last change.
    static constexpr int kWindowSettleMs = 500;
    int m_windowResizes = 0;
    Options m_options;
    bool m_packLoaded = false;
    QString m_contentError; // what the pack lacks beyond what ContentPack says
    std::unique_ptr<AppClock> m_clock;
    std::unique_ptr<DebugTrace> m_trace;
    PlatformServices m_platform;
    std::unique_ptr<SettingsStores> m_stores;
    std::unique_ptr<Captions> m_captions;
    std::unique_ptr<ContentPack> m_pack;
    std::unique_ptr<ThemeColours> m_colours;
    std::unique_ptr<PaperThemes> m_themes;
    std::unique_ptr<StageFit> m_stage;
    std::unique_ptr<RecitationAudio> m_recitation;
    std::unique_ptr<Outreach> m_outreach;
    std::unique_ptr<SaveNotice> m_saveNotice;
    std::unique_ptr<SoundNotice> m_soundNotice;
    std::unique_ptr<ListeningSettings> m_listeningSettings;
    std::unique_ptr<ListeningController> m_listening;
    std::unique_ptr<ReciterLibrary> m_reciters;
    std::unique_ptr<ReciterVoices> m_voices;
    std::unique_ptr<ReciterPanel> m_reciterPanel;
    std::unique_ptr<Memoriser> m_memoriser;
    std::unique_ptr<RecitalTest> m_recitalTest;
    std::unique_ptr<BackupKeeper> m_backup;
    std::unique_ptr<MediaSession> m_mediaSession;
    std::unique_ptr<MediaControls> m_mediaControls;
    std::unique_ptr<ReadingResume> m_resume;
    std::unique_ptr<VerseMeanings> m_meanings;
    std::unique_ptr<NoteBook> m_notes;
    // Made from the loaded pack once the reader settles or a search asks for
    // it; declared after the pack, so it is gone (and its thread done) before
    // the pack goes.
    std::shared_ptr<SearchIndexSource> m_searchIndex;
    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<VerseView> m_verseView;
    std::unique_ptr<Spread> m_spread;
    std::unique_ptr<ReadingComfort> m_comfort;
    std::unique_ptr<ReaderKeys> m_keys;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // The window's QML being read on the engine's loader thread until the
    // window is made (Options::windowAhead).
    std::unique_ptr<QQmlComponent> m_windowAhead;
    // The window, made from Main.qml; gone before the engine.
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<KeyboardInput> m_keyboard;
    // Each subsystem adds its keys to the driver's state report.
    std::vector<std::function<void(QJsonObject &)>> m_stateReporters;
};

} // namespace tarvelo
