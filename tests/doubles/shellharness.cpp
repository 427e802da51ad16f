#include "shellharness.h"

#include "app/appshell.h"
#include "core/clock.h"
#include "platform/desktop/desktopratingservice.h"
#include "reader/pagebook.h"

#include <QCoreApplication>

namespace tarvelo {

namespace {

// Hands the harness's backend to the app without giving up its ownership.
class SharedStoreBackend : public StoreBackend
{
public:
    explicit SharedStoreBackend(std::shared_ptr<MemoryStoreBackend> store) : m_store(std::move(store)) {}
    ReadResult read(const QString &name, QByteArray *bytes) override { return m_store->read(name, bytes); }
    StoreFile::SaveOutcome write(const QString &name, const QByteArray &bytes) override
    {
        return m_store->write(name, bytes);
    }
    std::optional<QString> keepAside(const QString &name, const QString &reason) override
    {
        return m_store->keepAside(name, reason);
    }

private:
    std::shared_ptr<MemoryStoreBackend> m_store;
};

} // namespace

ShellHarness::ShellHarness(std::shared_ptr<MemoryStoreBackend> store)
    : ShellHarness(Setup{}, std::move(store))
{
}

ShellHarness::ShellHarness(Setup setup, std::shared_ptr<MemoryStoreBackend> store)
    : m_store(std::move(store))
{
    Options options;
    options.virtualTime = true;
    options.contentRoot = setup.contentRoot;
    options.platformName = setup.platformName;
    options.today = setup.today;

    PlatformServices platform;
    auto core = std::make_unique<FakeCoreServices>(setup.platformName);
    auto device = std::make_unique<FakeDeviceServices>();
    auto urls = std::make_unique<FakeUrlOpener>();
    m_core = core.get();
    m_device = device.get();
    device->prefersDark = setup.prefersDark;
    m_urls = urls.get();
    platform.core = std::move(core);
    platform.device = std::move(device);
    platform.urls = std::move(urls);
    auto share = std::make_unique<FakeShareService>();
    m_share = share.get();
    platform.share = std::move(share);
    if (setup.ratingStateFile.isEmpty()) {
        auto rating = std::make_unique<FakeRatingService>();
        m_rating = rating.get();
        platform.rating = std::move(rating);
    } else {
        platform.rating = std::make_unique<DesktopRatingService>(setup.ratingStateFile, *m_urls, [] { return QUrl(); });
    }
    platform.store = std::make_unique<SharedStoreBackend>(m_store);
    m_app = std::make_unique<Application>(options, std::move(platform));
}

ShellHarness::~ShellHarness()
{
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AppShell &ShellHarness::shell()
{
    return m_app->shell();
}

AppState &ShellHarness::state()
{
    return m_app->shell().state();
}

PageBook *ShellHarness::book()
{
    return shell().pageBook();
}

void ShellHarness::advance(double ms)
{
    m_app->clock().advance(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellHarness::toStartScreen()
{
    advance(600);
}

void ShellHarness::toReader()
{
    toStartScreen();
    tap(QStringLiteral("btnPlay"));
    advance(600);
}

void ShellHarness::tap(const QString &control)
{
    shell().tap(control);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tarvelo
