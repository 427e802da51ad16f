#pragma once

#include <QJsonObject>

namespace tarvelo {

class ReadingComfort;

// The driver's report of the reading comfort: `theme` and `fullScreen`.
void reportComfort(const ReadingComfort &comfort, QJsonObject &state);

} // namespace tarvelo
