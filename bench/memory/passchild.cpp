// The app in a window, paging through the whole book for the memory
// benchmark (memory_bench.cpp), which runs this program fresh for each
// figure. TARVELO_MEMORY_BENCH_CHILD: how many passes; TARVELO_MEMORY_BENCH_SIZE:
// the window's size as WIDTHxHEIGHT (1080x1920 unless told).
#include "app/application.h"
#include "reader/pagebook.h"
#include "shellharness.h"

#include "residentsize.h"
#include "../offscreenwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(TarveloPlugin)

using namespace tarvelo;

namespace {

const QString kContent = QStringLiteral(TARVELO_TEST_DATA_DIR "/../../content");
constexpr int kPhoneWidth = 1080;
constexpr int kPhoneHeight = 1920;
constexpr char kChildVariable[] = "TARVELO_MEMORY_BENCH_CHILD";
constexpr char kSizeVariable[] = "TARVELO_MEMORY_BENCH_SIZE";

// One run: the reader from its first page to its last, as many times as
// asked; prints the resident size at the first page and after each pass.
int runChild(int passes)
{
    ShellHarness h(ShellHarness::Setup{QStringLiteral("Android"), kContent});
    if (!h.app().start())
        return 1;
    QQuickWindow *window = h.app().window();
    const QStringList size = qEnvironmentVariable(kSizeVariable).split(QLatin1Char('x'));
    window->resize(size.size() == 2 ? size[0].toInt() : kPhoneWidth, size.size() == 2 ? size[1].toInt() : kPhoneHeight);
    bool presented = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&presented] { presented = true; });
    const auto showAndSettle = [&] {
        presented = false;
        window->update();
        QElapsedTimer limit;
        limit.start();
        while (!presented && limit.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        // What the app does between the reader's taps (the neighbours made ready).
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    h.toReader();
    showAndSettle();
    const auto pass = [&] {
        h.book()->showPage(1);
        showAndSettle();
        while (h.book()->page() < h.book()->pageCount()) {
            h.tap(QStringLiteral("btnNext"));
            h.advance(0);
            showAndSettle();
        }
    };
    std::printf("%f", residentMb());
    for (int i = 0; i < passes; ++i) {
        pass();
        std::printf(" %f", residentMb());
    }
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenSoftwareWindow();
    QGuiApplication app(argc, argv);
    return runChild(qEnvironmentVariableIsSet(kChildVariable) ? qEnvironmentVariableIntValue(kChildVariable) : 1);
}
