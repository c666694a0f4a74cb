#include "features/settings/company_privilege_dialog.h"

#include "core/helpers/module_paths.h"
#include "core/helpers/windows.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/login_cookie.h"
#include "uikit/draw/draw_helper.h"
#include "web/calls/page_call.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct PageOfType
{
    const char* path;
    const char* flag;
    QSize size;
};

PageOfType pageOf(int type)
{
    switch (static_cast<KCompanySyncPrivilegeDlg::PageType>(type)) {
    case KCompanySyncPrivilegeDlg::PageType::UpgradePrivilege:
        return {"/fab/upgrade_privilege/", "companyprivilege", {480, 270}};
    case KCompanySyncPrivilegeDlg::PageType::SpaceLimit:
        return {"/fab/space_limit/", "companyspacefull", {480, 254}};
    case KCompanySyncPrivilegeDlg::PageType::None:
        break;
    }
    return {"", "", {480, 210}};
}

/// The company's sites beside the one of its pages, which the page host gives the cookie already.
const QStringList kFurtherCookieDomains{"plussvr", "work"};

constexpr int kCornerRadius = 4;

} // namespace

KCompanySyncPrivilegeDlgJsApi::KCompanySyncPrivilegeDlgJsApi(KxWebViewJsApiRunner* runner,
                                                             KCompanySyncPrivilegeDlg* dialog)
    : KCommonNoBase64CallJsApi(runner)
    , m_dialog(dialog)
{
}

void KCompanySyncPrivilegeDlgJsApi::notifyWebPageInitialed(KxWebViewJSContext&)
{
    emit signalWebPageInitialed();
}

void KCompanySyncPrivilegeDlgJsApi::adjustDialogSize(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        emit signalAdjustDialogSize(call->number("width"), call->number("height"));
}

void KCompanySyncPrivilegeDlgJsApi::moveToScreenCenter(KxWebViewJSContext&)
{
    emit signalMoveToScreenCenter();
}

void KCompanySyncPrivilegeDlgJsApi::closeWindow(KxWebViewJSContext&)
{
    emit signalCloseWindow();
}

KCompanySyncPrivilegeDlg::KCompanySyncPrivilegeDlg(QWidget* parent)
    : KxCommonWebWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("NARV - Sync Folder"));
    setWindowIcon(QIcon(":/icons/cloud_logo.ico"));
}

void KCompanySyncPrivilegeDlg::showFor(QPointer<KCompanySyncPrivilegeDlg>& kept, const QString& params)
{
    if (kept)
        kept->deleteLater();
    kept = new KCompanySyncPrivilegeDlg;
    if (!kept->initParams(params))
        return;
    kept->showDlg();
    narvbox::NarvBoxHelper::forceForegroundWindow(kept);
}

bool KCompanySyncPrivilegeDlg::initParams(const QString& params)
{
    if (params.isEmpty())
        return false;
    const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromBase64(params.toUtf8())).object();
    const int type = request.value("type").toInt();
    const QJsonObject values = request.value("params").toObject();
    if (type == 0 || values.isEmpty())
        return false;
    QStringList pairs;
    for (auto value = values.begin(); value != values.end(); ++value) {
        // Encoded, so that no value can add a parameter of its own or end the query.
        const QString text = value->isString() ? value->toString() : value->toVariant().toString();
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(value.key()) + '=' + QUrl::toPercentEncoding(text));
    }
    m_query = pairs.join('&');
    m_type = type;
    return true;
}

QString KCompanySyncPrivilegeDlg::buildUrl() const
{
    const QString base = narvbox::NarvBoxHelper::domainUrl("plus");
    const QString path = QString::fromLatin1(pageOf(m_type).path);
    if (base.isEmpty() || path.isEmpty())
        return {};
    return base + path + '?' + m_query;
}

void KCompanySyncPrivilegeDlg::showDlg()
{
    const PageOfType page = pageOf(m_type);
    setPageFlag(QString::fromLatin1(page.flag));
    if (const QString address = buildUrl(); address.isEmpty())
        showNoSite();
    else
        init(address, "companyprivilege");
    setFixedSize(KLiteStyle::dpiScaledSize(page.size));
    moveToScreenCenter();
    show();
    activateWindow();
}

void KCompanySyncPrivilegeDlg::moveToScreenCenter()
{
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void KCompanySyncPrivilegeDlg::adjustDialogSize(int width, int height)
{
    const QSize wanted(width > 0 ? px(width) : this->width(), height > 0 ? px(height) : this->height());
    if (wanted != size())
        setFixedSize(wanted);
}

zoreroz::KxCommonJsApi* KCompanySyncPrivilegeDlg::createJsApi()
{
    auto* api = new KCompanySyncPrivilegeDlgJsApi(container(), this);
    connect(api, &KCompanySyncPrivilegeDlgJsApi::signalCloseWindow, this, &QWidget::close);
    connect(api, &KCompanySyncPrivilegeDlgJsApi::signalWebPageInitialed, this, &KxCommonWebWidget::showWebWidget);
    connect(api, &KCompanySyncPrivilegeDlgJsApi::signalAdjustDialogSize, this,
            &KCompanySyncPrivilegeDlg::adjustDialogSize);
    connect(api, &KCompanySyncPrivilegeDlgJsApi::signalMoveToScreenCenter, this,
            &KCompanySyncPrivilegeDlg::moveToScreenCenter);
    return api;
}

void KCompanySyncPrivilegeDlg::initWebView()
{
    zoreroz::updateLoginCookie(container(), kFurtherCookieDomains);
    // A page that keeps crashing after the host's reloads leaves nothing worth a window.
    connect(pageHost(), &PageHost::gaveUp, this, &QWidget::close);
}

void KCompanySyncPrivilegeDlg::showNoSite()
{
    // Nothing went wrong that trying again would mend: there is no page to load.
    auto* title = new QLabel(tr("The company's pages are not set up on this computer"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(KLiteStyle::font(15, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(tr("There is nothing to show here. Ask the company's administrator about the privileges "
                               "of its sync folders."),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    auto* close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(24, 24, 24, 24));
    layout->setSpacing(px(8));
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addSpacing(px(8));
    layout->addWidget(close, 0, Qt::AlignCenter);
    layout->addStretch();
    close->setFocus();
}

void KCompanySyncPrivilegeDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PyraLiteUi::KDrawHelper::getColorFromTheme(metaObject()->className(), "background", Qt::white));
    painter.drawRoundedRect(rect(), px(kCornerRadius), px(kCornerRadius));
}
