#pragma once

#include "uikit/dialogs/dialog_base.h"

class KNarvBoxArrowWidget;
class QLabel;

/// Tells a person without the membership for it that the drive's files are not updated by themselves, and whom to
/// ask. Hovering the customer-service link shows the after-sales hotline, where the installation names one.
class KNarvBoxCloudMgrErrorDlg : public KNarvBoxDialogBase
{
    Q_OBJECT

public:
    explicit KNarvBoxCloudMgrErrorDlg(QWidget* parent = nullptr);
    ~KNarvBoxCloudMgrErrorDlg() override;

    /// Empty when the installation names none: the bubble then stays away.
    static QString afterSalesHotline();

    QLabel* messageLabel() const { return m_messageLabel; }
    KNarvBoxArrowWidget* afterSalesTips() const { return m_afterSalesTips; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void initContent() override;

private:
    void showAfterSalesTips(const QString& link);
    QString hoverMessage(bool underlined) const;
    void buildAfterSalesTips(const QString& hotline);

    QLabel* m_messageLabel = nullptr;
    KNarvBoxArrowWidget* m_afterSalesTips = nullptr;
};
