#pragma once

#include <QSize>

#include <optional>

namespace tarvelo {

class SettingsStore;

// The size of the app's window. The first window fills most of the screen's
// height in the stage's shape; a size the user gives it is kept for the next
// start; and no window is smaller than the one at which the smallest text a
// screen may show (kSmallestText stage units) still stands kSmallestPixels
// high.
class WindowSize
{
public:
    static constexpr int kStageWidth = 750;
    static constexpr int kStageHeight = 1334;
    // No caption of any screen is set smaller than this, in stage units.
    static constexpr int kSmallestText = 14;
    static constexpr int kSmallestPixels = 9;
    // How much of the screen's height the first window takes.
    static constexpr double kScreenShare = 0.9;

    // The stage's scale in the smallest window, and that window.
    static double minimumScale() { return double(kSmallestPixels) / kSmallestText; }
    static QSize minimum();
    // The size to open at on a screen with `available` room: the stored one
    // where it is no smaller than the minimum and fits the screen, else most
    // of the screen's height in the stage's shape (and no smaller than the
    // minimum where the screen has room for it).
    static QSize initial(const QSize &available, const std::optional<QSize> &stored);

    // The size kept in the store, if a usable one is there.
    static std::optional<QSize> read(const SettingsStore &store);
    static void write(SettingsStore &store, const QSize &size);
};

} // namespace tarvelo
