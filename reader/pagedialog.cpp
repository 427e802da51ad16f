#include "pagedialog.h"

#include "core/appstate.h"
#include "core/clock.h"
#include "reader/pagebook.h"
#include "reader/readernavigation.h"

namespace tarvelo {

namespace {
constexpr int kDialogWiringDelayMs = 100;
constexpr int kEnter = 13;
} // namespace

PageDialog::PageDialog(ReaderNavigation &navigation, const AppState &appState, AppClock &clock,
                       bool initiallyVisible, QObject *parent)
    : ContentElement(initiallyVisible, parent)
    , m_navigation(navigation)
    , m_appState(appState)
    , m_caret(clock)
{
    clock.singleShot(kDialogWiringDelayMs, this, [this] { dilayCall1(); });
    connect(&m_caret, &CaretBlink::shownChanged, this, &PageDialog::caretShownChanged);
    connect(this, &ContentElement::visibleChanged, this, [this] {
        if (isVisible())
            m_caret.restart();
        else
            m_caret.stop();
    });
}

void PageDialog::setText(const QString &text)
{
    QString accepted = text;
    if (m_digitsOnly)
        accepted.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    if (accepted == m_text)
        return;
    m_text = accepted;
    if (isVisible())
        m_caret.restart();
    emit textChanged();
}

void PageDialog::dilayCall1()
{
    m_digitsOnly = true;
    setText(m_text);
    emit wiredChanged();
    if (PageBook *book = m_navigation.pageBook()) {
        m_maxText = QString::number(book->pageCount());
        emit maxTextChanged();
    }
    m_btnGo.show(m_appState.lang);
    m_mcEnter.show(m_appState.lang);
    m_wiring.wire(QStringLiteral("mcPopBg"), [this] { closeHandler(); });
    m_wiring.wire(QStringLiteral("btnGo"), [this] { goHandler(); });
    m_keysWired = true;
}

void PageDialog::tap(const QString &control)
{
    m_wiring.tap(control);
}

void PageDialog::keyHandler(int charCode)
{
    if (m_keysWired && charCode == kEnter)
        goHandler();
}

void PageDialog::goHandler()
{
    PageBook *book = m_navigation.pageBook();
    if (!book)
        return;
    // Leading zeros are allowed; an empty field reads as 0. A number too long
    // to convert is certainly past the last page.
    bool ok = false;
    const qlonglong number = m_text.isEmpty() ? 0 : m_text.toLongLong(&ok, 10);
    if (!m_text.isEmpty() && !ok)
        return;
    if (number < 1 || number > book->pageCount())
        return;
    setVisible(false);
    book->showPage(int(number));
    m_navigation.manageNP();
}

void PageDialog::closeHandler()
{
    setVisible(false);
}

} // namespace tarvelo
