#pragma once

#include "sharedwindows/windows/dialog_base.h"

class QLabel;

/// Tells the person that saving or restoring older versions is a right of members, and offers the upgrade. Its buttons
/// and Escape only hide it, so that the history dialog can show it again with new arguments.
class NarvBoxHistoryVersionGuideDlg : public KSharedWindowsDlgBase
{
    Q_OBJECT

public:
    enum Kind { Save = 0, Restore = 1 };

    NarvBoxHistoryVersionGuideDlg(int callFrom, QWidget* parent, const QVariantMap& arguments);

    void initByArguments(const QMap<QString, QString>& arguments) override;
    QString titleText() const;

public slots:
    void onBtnCloseClicked() { hide(); }
    void onBtnCancelClicked() { hide(); }
    /// Asks for the membership offer, with where the person came from.
    void onBtnOkClicked();

protected:
    void initUi() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// The place of the upgrade button in usage events and in the offer.
    QString upgradePosition() const;

    int m_limitFreeConfig = -1;
    int m_type = Save;
    QLabel* m_titleLabel = nullptr;
    QString m_entrance;
};
