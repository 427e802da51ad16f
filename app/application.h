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
class DesktopCoreServices;
class DesktopDeviceServices;
class DesktopUrlOpener;
class FileStoreBackend;
class SettingsStores;
class StageFit;

// The composition root: builds the services, the shell and the window, and
// connects them. main() only parses the options and runs it.
class Application : public QObject
{
    Q_OBJECT
public:
    explicit Application(const Options &options);
    ~Application() override;

    // Loads the window; false when the QML cannot be loaded.
    bool start();

    QQuickWindow *window() const;
    AppShell &shell() const { return *m_shell; }
    AppClock &clock() const { return *m_clock; }
    DebugTrace &trace() const { return *m_trace; }
    StageFit &stage() const { return *m_stage; }
    const Options &options() const { return m_options; }

    // The app's state as the automation driver reports it.
    QJsonObject stateReport() const;

private:
    Options m_options;
    std::unique_ptr<AppClock> m_clock;
    std::unique_ptr<DebugTrace> m_trace;
    std::unique_ptr<FileStoreBackend> m_storeBackend;
    std::unique_ptr<SettingsStores> m_stores;
    std::unique_ptr<DesktopCoreServices> m_core;
    std::unique_ptr<DesktopDeviceServices> m_device;
    std::unique_ptr<DesktopUrlOpener> m_urls;
    std::unique_ptr<Captions> m_captions;
    std::unique_ptr<ContentPack> m_pack;
    std::unique_ptr<StageFit> m_stage;
    std::unique_ptr<AppShell> m_shell;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Each subsystem adds its keys to the driver's state report.
    std::vector<std::function<void(QJsonObject &)>> m_stateReporters;
};

} // namespace tarvelo
