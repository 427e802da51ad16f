#pragma once

namespace tarvelo {

class AppClock;
class CoreServices;
class DebugTrace;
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
};

} // namespace tarvelo
