#pragma once

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace tarvelo {

// What a platform service throws when a call fails; callers catch it where
// the app carries on regardless.
struct PlatformError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// The platform's core native services.
class CoreServices
{
public:
    virtual ~CoreServices() = default;
    // "Android", "iOS" or another name.
    virtual QString platformName() const = 0;
    virtual bool isSupported() const = 0;
    // May throw PlatformError.
    virtual void initialise() = 0;
};

class DeviceServices
{
public:
    virtual ~DeviceServices() = default;
    // The screen does not dim or lock from idleness while the app runs.
    virtual void keepAwake() = 0;
    // Taps and single touch points only, no gesture recognition.
    virtual void useSingleTouchPoints() = 0;
    // Ends the application at once.
    virtual void exitApplication() = 0;
    // The desktop or phone asks apps for dark colours; false where it cannot tell.
    virtual bool prefersDarkColours() const = 0;
};

// Opens an address in the system's browser, store app or mail program.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // target is the browser window name ("_blank", "_top"); throws PlatformError
    // when nothing can open the address.
    virtual void open(const QUrl &url, const QString &target) = 0;
};

} // namespace tarvelo
