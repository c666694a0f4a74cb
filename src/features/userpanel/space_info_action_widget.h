#pragma once

#include "uikit/menus/action_widget.h"

#include <QHash>

class KLiteClickableLabel;
class QLabel;
struct DrelIpcResult;

/// The cloud-space row of the user menus: the used and total space, and a link to manage it. A click opens the
/// person's space management, for a company's administrator the company's usage report; for the company's other
/// users the row is disabled.
class NarvBoxSpaceInfoActionWidget : public KNarvBoxSpace::KActionWidget
{
    Q_OBJECT

public:
    explicit NarvBoxSpaceInfoActionWidget(QWidget* parent = nullptr);

    /// Whether at least 95 % of the space is used.
    bool isAlmostFull() const { return m_almostFull; }
    bool isCompanyAdmin() const { return m_companyAdmin; }
    QLabel* storageLabel() const { return m_storageLabel; }
    KLiteClickableLabel* manageLabel() const { return m_manageLabel; }

public slots:
    void onCloudStorageUpdate(quint64 used, quint64 total);
    void onGetCompanyAdminPermission(bool ok, const QString& callId, const DrelIpcResult& result);
    void onToastTimeout();
    void onCloudSpaceManageLinkClicked();

signals:
    void heightChanged();
    void sigPostGeneralEvent(const QString& name, const QHash<QString, QString>& fields);
    void hideMenu();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    QString manageText() const;
    void requestCompanyAdminPermission();
    void updateAlmostFull();

    quint64 m_used = 0;
    quint64 m_total = 0;
    bool m_almostFull = false;
    QLabel* m_storageLabel;
    KLiteClickableLabel* m_manageLabel;
    bool m_companyAdmin = false;
};
