#pragma once

#include "shellharness.h"

namespace tarvelo {

// The reader's model tests run on the pack the app ships: 126 pages with
// the ten chapter labels.
inline ShellHarness::Setup shippedPack()
{
    ShellHarness::Setup setup;
    setup.contentRoot = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
    return setup;
}

} // namespace tarvelo
