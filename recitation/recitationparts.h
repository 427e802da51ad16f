#pragma once

#include <functional>

namespace tarvelo {

class ListeningController;
class PageBook;
class PageParts;
class PageVoices;
class RecitationAudio;
struct PageContent;

// Makes the recitation parts of a page as it is entered: its verse layer with
// the page's track, sounding on the audio engine. Pages with neither a track
// nor a layer get none. The listening settings, where given, act on every
// track and tap; the voices, where given, say which voice each track is
// heard in.
std::function<PageParts *(PageBook &, const PageContent &)> recitationParts(RecitationAudio &audio,
                                                                            ListeningController *listening = nullptr,
                                                                            PageVoices *voices = nullptr);

} // namespace tarvelo
