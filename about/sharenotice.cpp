#include "sharenotice.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelo {

ShareNotice::ShareNotice(AppClock &clock, QObject *parent)
    : TimedNotice(clock, parent)
{
}

void ShareNotice::showFor(const QString &picturePath)
{
    m_folder = QDir::toNativeSeparators(QFileInfo(picturePath).absolutePath());
    m_captionKey = kKept;
    show();
}

void ShareNotice::showNotKept(const QString &folder)
{
    m_folder = folder;
    m_captionKey = kNotKept;
    show();
}

} // namespace tarvelo
