#include "features/history/restore_dialog.h"

#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "core/request.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "platform/ui/widgets/toast_widget.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>

namespace {

QFont fontOfSize(int pixels)
{
    QFont font("Microsoft YaHei UI");
    font.setPixelSize(px(pixels));
    return font;
}

} // namespace

NarvBoxFlatButton* historyDialogButton(QWidget* parent, const QString& text, HistoryButtonLook look, QSize size)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setText(text);
    button->setFixedSize(size);
    button->setFont(fontOfSize(14));
    button->setBorderRadius(px(4));
    button->setCursor(Qt::PointingHandCursor);
    if (look == HistoryButtonLook::Accent) {
        // The restore dialog's Restore is the one button of this look.
        const auto colour = [](const char* property, const char* fallback) {
            return PyraLiteUi::KDrawHelper::getColorFromTheme("KRecoverHistoryVersionDlg", property, QColor(fallback));
        };
        button->setBackgroundColors(colour("restoreBtn-background", "#417FF9"),
                                    colour("restoreBtn-background-hover", "#608DFA"),
                                    colour("restoreBtn-background-down", "#1F72F1"));
        button->setTextColors(Qt::white, Qt::white, Qt::white);
    } else if (look == HistoryButtonLook::Membership) {
        button->setBackgroundColors(QColor("#FF980F"), QColor("#FFC271"), QColor("#FF7C14"));
        button->setTextColors(Qt::white, Qt::white, Qt::white);
    } else {
        button->setBackgroundColors(Qt::white, QColor(127, 133, 165, 10), QColor(127, 133, 165, 20));
        button->setTextColors(Qt::black, Qt::black, Qt::black);
        button->setBorderWidth(1);
        button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
        button->setBorderColors(QColor("#D7D9DE"), QColor("#D7D9DE"), QColor("#D7D9DE"));
    }
    return button;
}

NarvBoxFlatButton* historyCloseButton(QWidget* parent)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setFixedSize(px(16, 16));
    button->setIconSize(px(16, 16));
    button->setIcon(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"));
    button->setBackgroundColors(Qt::transparent, QColor(127, 133, 165, 10), QColor(127, 133, 165, 20));
    button->setToolTip(QObject::tr("Close"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

KHistoryVersionRestoreTask::KHistoryVersionRestoreTask(const QString& fileName, const QString& fileId,
                                                       const QString& groupId, const QString& historyId)
    : m_fileName(fileName)
    , m_fileId(fileId)
    , m_groupId(groupId)
    , m_historyId(historyId)
{
}

void KHistoryVersionRestoreTask::start()
{
    callObjRequest("historyVersionRecover",
                   {{"fileId", m_fileId}, {"groupId", m_groupId}, {"fileName", m_fileName}, {"historyId", m_historyId}})
        .send(this, &KHistoryVersionRestoreTask::onHistoryVersionRecoverFinished);
}

void KHistoryVersionRestoreTask::onHistoryVersionRecoverFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    emit finished(succeeded(ok, result));
    deleteLater();
}

KProgressBar::KProgressBar(QWidget* parent)
    : QWidget(parent)
{
}

void KProgressBar::setValue(int value)
{
    m_value = std::clamp(value, 0, 100);
    repaint();
}

void KProgressBar::paintEvent(QPaintEvent*)
{
    if (width() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = height() / 2.0;
    painter.setBrush(m_trackColor);
    painter.drawRoundedRect(rect(), radius, radius);
    if (m_value != 0) {
        painter.setBrush(PyraLiteUi::KDrawHelper::getColorFromTheme(metaObject()->className(), "bar", m_barColor));
        painter.drawRoundedRect(QRect(0, 0, width() * m_value / 100, height()), radius, radius);
    }
}

KRecoverHistoryVersionDlg::KRecoverHistoryVersionDlg(int callFrom, QWidget* parent, const QVariantMap& arguments)
    : KSharedWindowsDlgBase(callFrom, parent, arguments)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(px(420, 180));
}

void KRecoverHistoryVersionDlg::initByArguments(const QMap<QString, QString>& arguments)
{
    m_fileName = arguments.value("fileName");
    m_fileId = arguments.value("fileId");
    m_groupId = arguments.value("groupId");
    m_historyId = arguments.value("historyId");
    m_userName = arguments.value("userName");
    m_modifyTime = arguments.value("modifyTime");
    refreshTexts();
}

int KRecoverHistoryVersionDlg::currentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

QString KRecoverHistoryVersionDlg::versionPhrase() const
{
    if (!m_userName.isEmpty() && !m_modifyTime.isEmpty())
        return tr("the version that %1 saved on %2").arg(m_userName, m_modifyTime);
    if (!m_userName.isEmpty())
        return tr("the version that %1 saved").arg(m_userName);
    if (!m_modifyTime.isEmpty())
        return tr("the version saved on %1").arg(m_modifyTime);
    return tr("this version");
}

QString KRecoverHistoryVersionDlg::pageText(Page page) const
{
    // Who saved the version and when are sent apart, and either may be missing: the sentence is made of what came.
    switch (page) {
    case Confirmation:
        return tr("Restore the file to %1?").arg(versionPhrase());
    case Failure:
        return tr("Failed to restore");
    case Progress:
        return tr("Restoring %1…").arg(versionPhrase());
    }
    return {};
}

void KRecoverHistoryVersionDlg::refreshTexts()
{
    for (auto text = m_texts.begin(); text != m_texts.end(); ++text)
        text.value()->setText(pageText(text.key()));
}

void KRecoverHistoryVersionDlg::initUi()
{
    narvbox::NarvBoxHelper::setPaletteColor(this, QPalette::Window, Qt::white);
    new KLiteShadowBorder(this, false, 10);
    setAttribute(Qt::WA_ShowModal, parentWidget() != nullptr);
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages = new QStackedLayout(this);
    for (const Page page : {Confirmation, Failure, Progress})
        m_pages->addWidget(makePage(page));
    m_pages->setCurrentIndex(Confirmation);
    setWindowTitle(tr("Restoring historical versions"));
    refreshTexts();
}

QWidget* KRecoverHistoryVersionDlg::makePage(Page page)
{
    static const QMap<Page, const char*> titles{
        {Confirmation, QT_TR_NOOP("Restoring historical versions")},
        {Failure, QT_TR_NOOP("Failed to restore the historical version")},
        {Progress, QT_TR_NOOP("Restoring historical version...")},
    };
    auto* widget = new QWidget(this);
    auto* title = new QLabel(tr(titles.value(page)), widget);
    title->setFont(fontOfSize(20));
    auto* close = historyCloseButton(widget);
    connect(close, &NarvBoxFlatButton::clicked, this, &KRecoverHistoryVersionDlg::onBtnCloseClicked);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(px(24, 18, 24, 0));
    titleRow->setSpacing(0);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(close);

    auto* text = new QLabel(widget);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(fontOfSize(14));
    narvbox::NarvBoxHelper::setPaletteColor(text, QPalette::WindowText, QColor("#444E63"));
    m_texts.insert(page, text);
    auto* textBlock = new QVBoxLayout;
    textBlock->setContentsMargins(px(24, 0, 24, 0));
    textBlock->addWidget(text);
    if (page == Progress) {
        m_progressBar = new KProgressBar(widget);
        m_progressBar->setFixedSize(px(372, 8));
        textBlock->addSpacing(px(12));
        textBlock->addWidget(m_progressBar);
    }
    textBlock->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(px(24, 0, 24, 24));
    buttons->setSpacing(0);
    buttons->addStretch();
    if (page == Confirmation) {
        auto* restore = historyDialogButton(widget, tr("Restore"), HistoryButtonLook::Accent, px(102, 30));
        connect(restore, &NarvBoxFlatButton::clicked, this, &KRecoverHistoryVersionDlg::onBtnRestoreClicked);
        // The keyboard confirms where the pointer would.
        restore->setFocus();
        buttons->addWidget(restore);
        buttons->addSpacing(px(12));
    }
    auto* cancel = historyDialogButton(widget, tr("Cancel"), HistoryButtonLook::Plain, px(102, 30));
    connect(cancel, &NarvBoxFlatButton::clicked, this, &KRecoverHistoryVersionDlg::onBtnCancelClicked);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addSpacing(px(12));
    layout->addLayout(textBlock);
    layout->addStretch();
    layout->addLayout(buttons);
    return widget;
}

/// The progress page comes first, so that an answer that fails at once is not hidden behind it.
void KRecoverHistoryVersionDlg::onBtnRestoreClicked()
{
    m_pages->setCurrentIndex(Progress);
    auto* task = new KHistoryVersionRestoreTask(m_fileName, m_fileId, m_groupId, m_historyId);
    connect(task, &KHistoryVersionRestoreTask::finished, this,
            &KRecoverHistoryVersionDlg::onHistoryVersionRestoreFinish);
    task->start();
}

void KRecoverHistoryVersionDlg::onHistoryVersionRestoreFinish(bool ok)
{
    if (ok) {
        // The restore adds a version rather than taking the newer ones away, and the person is told so.
        KLiteToastWidget::showTip(parentWidget(),
                                  tr("Restored as a new version. The version it replaced stays in the history."));
        close();
        return;
    }
    m_progressBar->setValue(100);
    m_pages->setCurrentIndex(Failure);
}
