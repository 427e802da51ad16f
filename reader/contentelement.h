#pragma once

#include <QObject>

namespace tarvelo {

// A content element whose code-side state is at least whether it is shown.
class ContentElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
public:
    explicit ContentElement(bool visible = true, QObject *parent = nullptr)
        : QObject(parent), m_visible(visible) {}

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible)
    {
        if (m_visible == visible)
            return;
        m_visible = visible;
        emit visibleChanged();
    }
    void toggleVisible() { setVisible(!m_visible); }

signals:
    void visibleChanged();

private:
    bool m_visible;
};

} // namespace tarvelo
