#pragma once

#include "core/appstate.h"
#include "reader/readernavigation.h"

#include "app/application.h"
#include "fakeoutreach.h"
#include "fakeplatform.h"
#include "memorystorebackend.h"

#include <QDate>
#include <QString>

#include <memory>

namespace tarvelo {

class AppShell;
class PageBook;

// The whole app without a window, on virtual time and platform doubles.
// The store backend outlives a harness so that a "restart" is a second
// harness on the same backend.
class ShellHarness
{
public:
    struct Setup
    {
        QString platformName = QStringLiteral("Android");
        QString contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/pack");
        // Where the desktop's own rating prompt keeps its counts; empty for
        // the rating double (rating() is then that double).
        QString ratingStateFile;
        // The date the review schedule takes for today; invalid for the real one.
        QDate today;
        // The device asks apps for dark colours.
        bool prefersDark = false;
    };

    explicit ShellHarness(std::shared_ptr<MemoryStoreBackend> store = std::make_shared<MemoryStoreBackend>());
    ShellHarness(Setup setup, std::shared_ptr<MemoryStoreBackend> store = std::make_shared<MemoryStoreBackend>());
    ~ShellHarness();

    Application &app() { return *m_app; }
    AppShell &shell();
    // The app-wide state the shell holds.
    AppState &state();
    PageBook *book();
    FakeCoreServices &core() { return *m_core; }
    FakeDeviceServices &device() { return *m_device; }
    FakeUrlOpener &urls() { return *m_urls; }
    FakeShareService &share() { return *m_share; }
    FakeRatingService &rating() { return *m_rating; }
    MemoryStoreBackend &store() { return *m_store; }
    std::shared_ptr<MemoryStoreBackend> sharedStore() { return m_store; }

    // Lets ms of app time pass, running every tick and timer in order.
    void advance(double ms);
    // From launch to the start screen with its wiring done.
    void toStartScreen();
    // From launch into the reader with its wiring done.
    void toReader();
    void tap(const QString &control);

private:
    std::shared_ptr<MemoryStoreBackend> m_store;
    FakeCoreServices *m_core = nullptr;
    FakeDeviceServices *m_device = nullptr;
    FakeUrlOpener *m_urls = nullptr;
    FakeShareService *m_share = nullptr;
    FakeRatingService *m_rating = nullptr;
    std::unique_ptr<Application> m_app;
};

} // namespace tarvelo
