#include "readerkeys.h"

#include "app/appshell.h"
#include "app/keys/keylist.h"
#include "reader/pagebook.h"
#include "reader/pagedialog.h"
#include "reader/readernavigation.h"

namespace tarvelo {

namespace {
const QString kReader = QStringLiteral("main");
const QString kLoop = QStringLiteral("mcLoop");
} // namespace

ReaderKeys::ReaderKeys(AppShell &shell, ReaderKeyHooks hooks, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
    , m_hooks(std::move(hooks))
{
}

const KeyOverlay *ReaderKeys::openOverlay() const
{
    for (const KeyOverlay &overlay : m_hooks.overlays)
        if (overlay.isOpen && overlay.isOpen())
            return &overlay;
    return nullptr;
}

QString ReaderKeys::topOverlay() const
{
    const KeyOverlay *overlay = openOverlay();
    return overlay ? overlay->view : QString();
}

ReaderKeys::Outcome ReaderKeys::press(int key, Qt::KeyboardModifiers modifiers, Focus focus)
{
    const KeyBinding *binding = bindingFor(key, modifiers);
    const KeyCommand command = binding ? binding->command : KeyCommand::None;
    if (command == KeyCommand::FocusNext)
        return Outcome::FocusNext;
    if (command == KeyCommand::FocusPrevious)
        return Outcome::FocusPrevious;
    if (command == KeyCommand::Close && m_hooks.fullScreen && m_hooks.fullScreen()) {
        m_hooks.comfort(KeyCommand::ToggleFullScreen);
        return Outcome::Handled;
    }
    if (command == KeyCommand::Close)
        return closeTopmost() ? Outcome::Handled : Outcome::Ignored;
    // F1 on any screen; `?` unless a field takes it as a letter.
    if (command == KeyCommand::ShowKeys && (focus != Focus::Field || key == Qt::Key_F1)) {
        m_shell.keyList()->toggle();
        return Outcome::Handled;
    }
    // Full screen is the window's, on every screen and over every overlay.
    if (command == KeyCommand::ToggleFullScreen && m_hooks.comfort) {
        m_hooks.comfort(command);
        return Outcome::Handled;
    }
    // A field keeps its own keys: digits, arrows, Enter.
    if (focus == Focus::Field)
        return Outcome::Ignored;
    if (focus == Focus::Control && (command == KeyCommand::Press || (key == Qt::Key_Space && command == KeyCommand::NextPage)))
        return Outcome::PressFocused;
    const bool hidingToo = binding && binding->whileHiding != KeyCommand::None;
    if ((command == KeyCommand::None || command == KeyCommand::Press) && !hidingToo)
        return Outcome::Ignored;
    return runOnReader(*binding, key) ? Outcome::Handled : Outcome::Ignored;
}

bool ReaderKeys::runOnReader(const KeyBinding &binding, int key)
{
    KeyCommand command = binding.command;
    if (m_shell.screen() != kReader || !m_shell.pageBook())
        return false;
    // Under a modal overlay nothing of the reader can be pressed.
    if (const KeyOverlay *overlay = openOverlay(); overlay && overlay->modal) {
        if (command == KeyCommand::Digit && overlay->view == QLatin1String("mcPageDialog"))
            typeDigit(key - Qt::Key_0);
        return true;
    }
    if (binding.whileReciting != KeyCommand::None && m_hooks.pausable && m_hooks.pausable())
        command = binding.whileReciting;
    else if (binding.whileHiding != KeyCommand::None && m_hooks.hiding && m_hooks.hiding())
        command = binding.whileHiding;
    PageBook &book = *m_shell.pageBook();
    switch (command) {
    case KeyCommand::NextPage:
        m_shell.tap(QStringLiteral("btnNext"));
        break;
    case KeyCommand::PreviousPage:
        m_shell.tap(QStringLiteral("btnPrev"));
        break;
    case KeyCommand::FirstPage:
        // Back leads to the contents from any other page.
        if (book.page() > 1)
            m_shell.tap(QStringLiteral("btnBack"));
        break;
    case KeyCommand::LastPage:
        lastPage();
        break;
    case KeyCommand::GoToPage:
        m_shell.tap(QStringLiteral("btnPage"));
        break;
    case KeyCommand::Digit:
        typeDigit(key - Qt::Key_0);
        break;
    case KeyCommand::PlayOrStop:
        playOrStop();
        break;
    case KeyCommand::PauseOrResume:
        m_hooks.pauseOrResume();
        break;
    case KeyCommand::Search:
        if (m_hooks.search)
            m_hooks.search();
        break;
    case KeyCommand::CycleTheme:
    case KeyCommand::ToggleVerseView:
    case KeyCommand::TextLarger:
    case KeyCommand::TextSmaller:
    case KeyCommand::TextSizeReset:
        return m_hooks.comfort && m_hooks.comfort(command);
    case KeyCommand::ToggleLoop:
        if (book.pageElements().contains(kLoop))
            book.tap(kLoop);
        break;
    case KeyCommand::ToggleHide:
    case KeyCommand::RevealWord:
    case KeyCommand::RevealVerse:
    case KeyCommand::HideWord:
        if (!m_hooks.hide)
            return false;
        m_hooks.hide(command);
        break;
    default:
        return false;
    }
    return true;
}

void ReaderKeys::lastPage()
{
    PageBook &book = *m_shell.pageBook();
    // The way to the last page is Next's way, and opens with it.
    if (!m_shell.isWired(QStringLiteral("btnNext")) || book.page() == book.pageCount())
        return;
    book.showPage(book.pageCount());
    m_shell.navigation().manageNP();
}

void ReaderKeys::typeDigit(int digit)
{
    PageDialog *dialog = m_shell.navigation().pageDialog();
    if (!dialog)
        return;
    // A digit that opens the dialog starts a new number; the field keeps the
    // last one only to be seen.
    const bool opening = !dialog->isVisible();
    if (opening)
        m_shell.tap(QStringLiteral("btnPage"));
    if (dialog->isVisible())
        dialog->setText((opening ? QString() : dialog->text()) + QString::number(digit));
}

void ReaderKeys::playOrStop()
{
    if (m_hooks.reciting && m_hooks.reciting()) {
        m_shell.tap(QStringLiteral("btnPause"));
        return;
    }
    PageBook &book = *m_shell.pageBook();
    const PageContent &page = book.content();
    // Chapter buttons of the contents page are numbered like verses.
    if (page.kind != QLatin1String("text") || page.variant == 0 || page.segments.isEmpty())
        return;
    book.tap(QStringLiteral("btn%1").arg(page.segments.first().k));
}

bool ReaderKeys::closeTopmost()
{
    if (const KeyOverlay *overlay = openOverlay()) {
        overlay->close();
        return true;
    }
    if (m_shell.screen() == kReader && m_shell.pageBook()) {
        m_shell.tap(QStringLiteral("btnBack"));
        return true;
    }
    return false;
}

bool ReaderKeys::wheel(int angleY, int pixelY)
{
    if (m_shell.screen() != kReader || !m_shell.pageBook() || openOverlay() || (m_hooks.verseView && m_hooks.verseView()))
        return false;
    // Whole notches turn pages; what is left of a high-resolution wheel's or
    // a touchpad's travel waits for more in the same direction.
    const auto steps = [](int &sum, int delta, int per) {
        if ((sum > 0 && delta < 0) || (sum < 0 && delta > 0))
            sum = 0;
        sum += delta;
        const int whole = sum / per;
        sum -= whole * per;
        return whole;
    };
    const int turns = pixelY != 0 ? steps(m_pixels, pixelY, kPixelsPerTurn) : steps(m_angle, angleY, kNotch);
    turn(-turns);
    return true;
}

void ReaderKeys::turn(int steps)
{
    for (; steps > 0; --steps)
        m_shell.tap(QStringLiteral("btnNext"));
    for (; steps < 0; ++steps)
        m_shell.tap(QStringLiteral("btnPrev"));
}

} // namespace tarvelo
