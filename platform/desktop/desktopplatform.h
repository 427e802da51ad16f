#pragma once

#include "platform/platform.h"

#include <QObject>

namespace tarvelo {

class DesktopCoreServices : public CoreServices
{
public:
    // An empty override reports the operating system's own name.
    explicit DesktopCoreServices(const QString &platformNameOverride = {});
    QString platformName() const override { return m_name; }
    bool isSupported() const override { return true; }
    void initialise() override {}

private:
    QString m_name;
};

class DesktopDeviceServices : public DeviceServices
{
public:
    ~DesktopDeviceServices() override;
    void keepAwake() override;
    void useSingleTouchPoints() override;
    void exitApplication() override;
    bool prefersDarkColours() const override;

private:
    uint m_inhibitCookie = 0;
};

class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &url, const QString &target) override;
};

// Takes every address and opens none: scripted runs must not start browsers.
class UnopenedUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &, const QString &) override {}
};

} // namespace tarvelo
