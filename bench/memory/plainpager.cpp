// The floor for the reader's memory: a plain Qt Quick pager that shows the
// book's pages one after another, each page's text in Amiri Quran in one text
// item, in a window of the given size, a presented frame for each page. It
// prints how many pages it showed and its resident size after the last one,
// in MB, and exits; it fails if a page did not show.
//
//   bench_plainpager BOOK.json WIDTH HEIGHT
#include "residentsize.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Each page as one text: a text page's segments, or any other page's label.
QStringList pageTexts(const QString &bookPath)
{
    QFile file(bookPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    for (const QJsonValue &page : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("pages")).toArray()) {
        QStringList parts;
        for (const QJsonValue &segment : page.toObject().value(QStringLiteral("segments")).toArray())
            parts.append(segment.toObject().value(QStringLiteral("text")).toString());
        if (parts.isEmpty())
            parts.append(page.toObject().value(QStringLiteral("label")).toString());
        texts.append(parts.join(QLatin1Char(' ')));
    }
    return texts;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QStringList texts = pageTexts(QString::fromLocal8Bit(argv[1]));
    if (texts.isEmpty())
        return 1;
    QFontDatabase::addApplicationFont(QStringLiteral(TARVELO_AMIRI_FONT));
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("pageWidth"), QString::fromLatin1(argv[2]).toInt());
    engine.rootContext()->setContextProperty(QStringLiteral("pageHeight"), QString::fromLatin1(argv[3]).toInt());
    engine.loadData(R"(
import QtQuick
Window {
    width: pageWidth; height: pageHeight; visible: true
    color: "#f7f1e3"
    property string pageText
    Text {
        anchors.fill: parent; anchors.margins: width / 20
        font.family: "Amiri Quran"; font.pixelSize: width / 22
        wrapMode: Text.WordWrap; horizontalAlignment: Text.AlignRight
        text: pageText
    }
}
)");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    bool presented = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&presented] { presented = true; });
    int shown = 0;
    for (const QString &text : texts) {
        presented = false;
        window->setProperty("pageText", text);
        window->update();
        QElapsedTimer limit;
        limit.start();
        while (!presented && limit.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (presented)
            ++shown;
    }
    std::printf("%d %f\n", shown, residentMb());
    return shown == texts.size() ? 0 : 3;
}
