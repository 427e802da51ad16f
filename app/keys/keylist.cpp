/*
 * Turns the key table into captioned rows and holds whether the list is shown. The rows are made
 * once, in the constructor: for each command to be shown, the names of the keys that lead to it
 * are gathered. Every change of visibility goes through toggle, which also picks up the language
 * on opening and then signals changed.
 */
#include "keylist.h"

#include <QKeySequence>

namespace tarvelo {

namespace {

struct Shown
{
    KeyCommand command;
    // Points to a string literal, so nothing has to free it; rowsOf copies it into a QString.
    const char *captionKey;
};

// What the list tells, in its order; a command of the key table missing here
// is not shown.
const QList<Shown> &shownCommands()
{
    using C = KeyCommand;
    static const QList<Shown> order = {
        {C::NextPage, "keyNextPage"},       {C::PreviousPage, "keyPreviousPage"},
        {C::FirstPage, "keyFirstPage"},     {C::LastPage, "keyLastPage"},
        {C::GoToPage, "keyGoToPage"},       {C::Digit, "keyDigit"},
        {C::Search, "keySearch"},           {C::PlayOrStop, "keyPlayOrStop"},
        {C::PauseOrResume, "keyPauseOrResume"}, {C::ToggleLoop, "keyToggleLoop"},
        {C::ToggleHide, "keyToggleHide"},   {C::RevealWord, "keyRevealWord"},
        {C::RevealVerse, "keyRevealVerse"}, {C::HideWord, "keyHideWord"},
        {C::CycleTheme, "keyCycleTheme"},   {C::ToggleVerseView, "keyToggleVerseView"},
        {C::TextLarger, "keyTextLarger"},   {C::TextSmaller, "keyTextSmaller"},
        {C::TextSizeReset, "keyTextSizeReset"}, {C::ToggleFullScreen, "keyToggleFullScreen"},
        {C::FocusNext, "keyFocusNext"},     {C::FocusPrevious, "keyFocusPrevious"},
        {C::Press, "keyPress"},             {C::Close, "keyClose"},
        {C::ShowKeys, "keyShowKeys"},
    };
    return order;
}

// A key as its keyboard names it.
QString keyName(const KeyBinding &binding)
{
    // The names returned in these cases leave out the binding's modifiers. Page Down bound with
    // Ctrl as well would read just like plain Page Down, so such a binding needs a case of its
    // own.
    switch (binding.key) {
    case Qt::Key_PageDown: return QStringLiteral("Page Down");
    case Qt::Key_PageUp: return QStringLiteral("Page Up");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_MediaPlay: return QStringLiteral("Play");
    case Qt::Key_MediaTogglePlayPause: return QStringLiteral("Play/Pause");
    case Qt::Key_Question: return QStringLiteral("?");
    // Ctrl with the plus key however it is reached.
    case Qt::Key_Plus:
    // The table reaches this by three rows, plus with and without Shift and the equals key; the
    // same name for each lets rowsOf fold them into one.
    case Qt::Key_Equal: return QStringLiteral("Ctrl++");
    default: break;
    }
    // NativeText writes the modifiers in the platform's own way.
    return QKeySequence(QKeyCombination(binding.modifiers, Qt::Key(binding.key))).toString(QKeySequence::NativeText);
}

// A key counts for a command in whichever state it does it, so Space is listed under next page,
// pause and reveal word. Not meant for None, which would match each row with an unused column.
bool does(const KeyBinding &binding, KeyCommand command)
{
    return binding.command == command || binding.whileReciting == command || binding.whileHiding == command;
}

} // namespace

KeyList::KeyList(std::function<QString()> lang, QObject *parent)
    : QObject(parent)
    , m_langNow(std::move(lang))
    , m_rows(rowsOf(keyBindings()))
{
}

QList<KeyList::Row> KeyList::rowsOf(const QList<KeyBinding> &table)
{
    QList<Row> rows;
    for (const Shown &shown : shownCommands()) {
        QStringList keys;
        // Keys come out in table order: for NextPage that is Page Down, Right, Space.
        for (const KeyBinding &binding : table) {
            // Back-tab is how some keyboards send Shift+Tab; ? may come with Shift.
            if (!does(binding, shown.command) || binding.key == Qt::Key_Backtab
                || (binding.key == Qt::Key_Question && binding.modifiers != Qt::NoModifier))
                continue;
            // The digits are one entry.
            if (binding.command == KeyCommand::Digit) {
                // The first digit row adds the entry and the other nine find it there.
                if (!keys.contains(QStringLiteral("0–9")))
                    keys << QStringLiteral("0–9");
                continue;
            }
            const QString name = keyName(binding);
            if (!keys.contains(name))
                keys << name;
        }
        // A command that no key does gets no row.
        if (!keys.isEmpty())
            rows.append({shown.command, keys.join(QStringLiteral(", ")), QString::fromLatin1(shown.captionKey)});
    }
    return rows;
}

void KeyList::toggle()
{
    // Read on opening only, so the language stays the same while the list is shown and while it
    // closes.
    if (!m_visible && m_langNow)
        m_lang = m_langNow();
    m_visible = !m_visible;
    emit changed();
}

void KeyList::close()
{
    // Without this test, closing a closed list would open it.
    if (m_visible)
        toggle();
}

void KeyList::tap(const QString &control)
{
    if (control == QLatin1String("btnKeysClose") || control == QLatin1String("keysOutside"))
        close();
}

QVariantList KeyList::rowList() const
{
    QVariantList list;
    // The map's names are what QML reads from each row; the command is left out.
    for (const Row &row : m_rows)
        list.append(QVariantMap{{QStringLiteral("keys"), row.keys}, {QStringLiteral("captionKey"), row.captionKey}});
    return list;
}

} // namespace tarvelo
