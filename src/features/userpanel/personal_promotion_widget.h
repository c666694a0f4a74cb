#pragma once

#include "features/userpanel/personal_material_link.h"
#include "platform/ui/widgets/clickable_label.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

/// The personal panel's card of remote material: a background, the person's identity and expiry, a picture of the
/// privileges and an advertisement with its button. Each element runs its own link and reports its click.
class KPersonalPromotionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KPersonalPromotionWidget(QWidget* parent = nullptr);

    /// \a color is an "rgba(r,g,b,a)" text; any other leaves the label's own colours.
    void setAdText(const QString& text, const KPersonalMaterialLink& link, const QString& color);

    // The personal user card fills these.
    QPixmap background;
    QPointer<KLiteClickableLabel> identityLabel;
    KPersonalMaterialLink identityLink;
    QPointer<KLiteClickableLabel> expiryLabel;
    QPointer<KLiteClickableLabel> privilegeLabel;
    KPersonalMaterialLink privilegeLink;
    QPointer<KLiteClickableLabel> adTextLabel;
    KPersonalMaterialLink adTextLink;
    QPointer<QPushButton> adButton;
    KPersonalMaterialLink adButtonLink;

public slots:
    void onIdentityNameClick();
    void onAdTextClick();
    void onAdButtomClick();
    void onVipPrivilegeClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initUi();
};
