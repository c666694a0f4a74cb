#pragma once

#include <QAbstractButton>

/// The gold membership button of the user panel. Pressing it opens the privilege page in the suite's browser.
class NarvBoxGradientButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit NarvBoxGradientButton(QWidget* parent = nullptr);

    /// The tag that tells the privilege page where the person came from.
    void setSource(const QString& source) { m_source = source; }
    QString source() const { return m_source; }

    /// On the membership site, which the domain "vip" of the product configuration names; empty without one.
    static QString privilegePageUrl(const QString& source);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawGradient(QPainter* painter, bool sunken, bool hovered) const;
    void openPrivilegePage();

    QString m_source = QStringLiteral("cloud_upgrade_disk");
};
