#include "platform/web/error_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

KxWebErrorView::KxWebErrorView(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(defaultTitle(), this))
{
    m_title->setTextFormat(Qt::PlainText);
    auto* retry = new QPushButton(tr("Try again"), this);
    connect(retry, &QPushButton::clicked, this, &KxWebErrorView::retryRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString KxWebErrorView::defaultTitle()
{
    return tr("This page could not be loaded");
}

void KxWebErrorView::setTitle(const QString& title)
{
    m_title->setText(title);
}
