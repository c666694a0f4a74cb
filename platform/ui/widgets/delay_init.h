#pragma once

#include <QVariant>
#include <QWidget>

/// A widget of the class \a Widget that builds its content just before it is first shown.
template <typename Widget>
class KLiteUiDelayInit : public Widget
{
public:
    using Widget::Widget;

    void setVisible(bool visible) override
    {
        if (visible)
            ensureInitialized();
        Widget::setVisible(visible);
    }

    /// Builds the content now, unless that has begun.
    void ensureInitialized()
    {
        if (m_initialized)
            return;
        m_initialized = true;
        this->setProperty("_initializing_", true);
        delayInit();
        this->setProperty("_initializing_", false);
    }

    bool isInitialized() const { return m_initialized; }

protected:
    virtual void delayInit() = 0;

private:
    bool m_initialized = false;
};
