#pragma once

namespace tarvelo {

class AppClock;
class CoreServices;
class DebugTrace;
class OpenFailureNotice;
class RatingService;
class ShareService;
class UrlOpener;

// The platform services the about screen and its links talk to. A missing
// share or rating service is one the platform does not offer.
struct OutreachServices
{
    AppClock *clock = nullptr;
    DebugTrace *trace = nullptr;
    CoreServices *core = nullptr;
    UrlOpener *urls = nullptr;
    ShareService *share = nullptr;
    RatingService *rating = nullptr;
    // Tells the user what could not be opened.
    OpenFailureNotice *openFailure = nullptr;
};

} // namespace tarvelo
