#pragma once

#include "platform/platform.h"

#include <QList>
#include <QPair>

namespace tarvelo {

class FakeCoreServices : public CoreServices
{
public:
    explicit FakeCoreServices(QString name = QStringLiteral("Android")) : name(std::move(name)) {}
    QString platformName() const override { return name; }
    bool isSupported() const override { return supported; }
    void initialise() override
    {
        ++initialised;
        if (failInitialise)
            throw PlatformError("core service failed");
    }

    QString name;
    bool supported = true;
    bool failInitialise = false;
    int initialised = 0;
};

class FakeDeviceServices : public DeviceServices
{
public:
    void keepAwake() override { ++keptAwake; }
    void useSingleTouchPoints() override { ++singleTouch; }
    void exitApplication() override { ++exited; }
    bool prefersDarkColours() const override { return prefersDark; }

    int keptAwake = 0;
    int singleTouch = 0;
    int exited = 0;
    bool prefersDark = false;
};

class FakeUrlOpener : public UrlOpener
{
public:
    void open(const QUrl &url, const QString &target) override
    {
        if (fail)
            throw PlatformError("cannot open");
        opened.append({url, target});
    }

    QList<QPair<QUrl, QString>> opened;
    bool fail = false;
};

} // namespace tarvelo
