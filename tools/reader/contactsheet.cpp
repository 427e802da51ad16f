// Lays page grabs side by side in one picture: contactsheet OUT COLUMNS WIDTH IMAGE...
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: contactsheet OUT COLUMNS WIDTH IMAGE...\n");
        return 2;
    }
    const int columns = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    QList<QImage> pages;
    for (int i = 4; i < argc; ++i)
        pages.append(QImage(QString::fromLocal8Bit(argv[i])).scaledToWidth(width, Qt::SmoothTransformation));
    if (columns < 1 || width < 1 || pages.first().isNull())
        return 2;
    constexpr int gap = 12;
    const int rows = int((pages.size() + columns - 1) / columns);
    const int height = pages.first().height();
    QImage sheet(gap + columns * (width + gap), gap + rows * (height + gap), QImage::Format_RGB32);
    sheet.fill(QColor(0x3a, 0x3a, 0x3a));
    QPainter painter(&sheet);
    for (qsizetype i = 0; i < pages.size(); ++i)
        painter.drawImage(gap + int(i % columns) * (width + gap), gap + int(i / columns) * (height + gap), pages[i]);
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
