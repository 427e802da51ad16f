#pragma once

#include "app/options.h"

#include <QJsonObject>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QQmlApplicationEngine;
class QQuickWindow;

namespace tarvelo {

class AppClock;
class AppShell;
class Captions;
class ContentPack;
class DebugTrace;
class CoreServices;
class DeviceServices;
class SettingsStores;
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

    static PlatformServices desktop(const Options &options);
    PlatformServices();
    PlatformServices(PlatformServices &&) noexcept;
    ~PlatformServices();
};

// The composition root: builds the shell and the window on the platform's
// services and connects them. main() only parses the options and runs it;
// tests build it on doubles and never open the window.
class Application : public QObject
{
    Q_OBJECT
public:
    Application(const Options &options, PlatformServices platform);
    ~Application() override;

    // Loads the window; false when the QML cannot be loaded.
    bool start();

    QQuickWindow *window() const;
    AppShell &shell() const { return *m_shell; }
    AppClock &clock() const { return *m_clock; }
    DebugTrace &trace() const { return *m_trace; }
    StageFit &stage() const { return *m_stage; }
    const Options &options() const { return m_options; }
    const PlatformServices &platform() const { return m_platform; }
    SettingsStores &stores() const { return *m_stores; }
    const ContentPack &pack() const { return *m_pack; }

    // The app's state as the automation driver reports it.
    QJsonObject stateReport() const;

private:
    Options m_options;
    std::unique_ptr<AppClock> m_clock;
    std::unique_ptr<DebugTrace> m_trace;
    PlatformServices m_platform;
    std::unique_ptr<SettingsStores> m_stores;
    std::unique_ptr<Captions> m_captions;
    std::unique_ptr<ContentPack> m_pack;
    std::unique_ptr<StageFit> m_stage;
    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Each subsystem adds its keys to the driver's state report.
    std::vector<std::function<void(QJsonObject &)>> m_stateReporters;
};

} // namespace tarvelo
