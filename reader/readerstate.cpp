#include "readerstate.h"

#include "app/appshell.h"
#include "reader/pagebook.h"
#include "reader/pagedialog.h"

namespace tarvelo {

void reportReader(const AppShell &shell, QJsonObject &state)
{
    const PageBook *book = shell.pageBook();
    state.insert(QStringLiteral("page"), book ? QJsonValue(book->page()) : QJsonValue());
    state.insert(QStringLiteral("pageCount"), book ? QJsonValue(book->pageCount()) : QJsonValue());
    state.insert(QStringLiteral("txtPage"), shell.pageText());
    state.insert(QStringLiteral("highlightedSegment"), book ? QJsonValue(book->highlightedSegment()) : QJsonValue());
    const PageDialog *dialog = shell.pageDialog();
    state.insert(QStringLiteral("pageDialog"),
                 dialog ? QJsonValue(QJsonObject{{QStringLiteral("visible"), dialog->isVisible()},
                                                 {QStringLiteral("text"), dialog->text()}})
                        : QJsonValue());
}

} // namespace tarvelo
