#pragma once

#include "features/conflict/conflict_defs.h"
#include "uikit/widgets/flat_button.h"

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QLabel;

/// An icon drawn with an opacity of its own.
class KFileConflictOpacityIconWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setIcon(const QIcon& icon);
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    double m_opacity = 1.0;
};

/// The keep-a-backup box.
class KFileConflictCheckBox : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    explicit KFileConflictCheckBox(QWidget* parent = nullptr);

public slots:
    void onChecked(bool checked);
    void onSkinChanged();
};

/// A small mark beside a version's title, such as "File Later".
class KFileConflictOpenWayTagItemWidget : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    KFileConflictOpenWayTagItemWidget(QWidget* parent, const QString& text);

public slots:
    void onSkinChanged();
};

/// One version to choose. The first kind of row carries marks for the bigger and the later version, and selects the
/// later one itself once the event loop runs.
class KFileConflictSelectItemWidget : public QWidget
{
    Q_OBJECT

public:
    KFileConflictSelectItemWidget(KFileConflictDlgDef::OpenWay openWay, QWidget* parent);

    KFileConflictDlgDef::OpenWay openWay() const { return m_openWay; }
    bool isSelected() const { return m_selected; }
    QString title() const;
    QString detail() const;
    QStringList tags() const;
    void setSelected(bool selected);
    void setVisible(bool visible) override;

signals:
    void sigClicked(KFileConflictDlgDef::OpenWay openWay);
    void sigDelaySelectItem(KFileConflictDlgDef::OpenWay openWay);

public slots:
    virtual void onInitOpenWayData(const KFileConflictStruct& record);
    void onSkinChanged();
    void onSigSelected(KFileConflictDlgDef::OpenWay openWay);

protected:
    KFileConflictSelectItemWidget(KFileConflictDlgDef::OpenWay openWay, QWidget* parent, bool afterSave);
    void ensureUi();
    QLabel* titleLabel() const { return m_title; }
    QLabel* detailLabel() const { return m_detail; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initUi();
    void addTag(const QString& text);

    const bool m_afterSave;
    bool m_built = false;
    KFileConflictDlgDef::OpenWay m_openWay;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    QHBoxLayout* m_tags = nullptr;
    QLabel* m_check = nullptr;
    bool m_pressed = false;
    bool m_selected = false;
};

/// A row of the page that follows a save.
class KFileConflictSelectItemWidgetV2 : public KFileConflictSelectItemWidget
{
    Q_OBJECT

public:
    KFileConflictSelectItemWidgetV2(KFileConflictDlgDef::OpenWay openWay, QWidget* parent);

public slots:
    void onInitOpenWayData(const KFileConflictStruct& record) override;
};

/// The choice page of the conflict dialog: which version to keep, and whether to keep a backup of the other. The
/// dialog reads the outcome after sigFinished(). Both pages show the file's icon and name, a prompt, a list of ways
/// to open it and a confirm button; each adds its own lines and what a choice changes.
class KFileConflictContentWidgetBase : public QWidget
{
    Q_OBJECT

public:
    KFileConflictContentWidgetBase(KFileConflictDlgDef::OpenWay initialWay, QWidget* parent);

    void initData(const KFileConflictStruct& record);
    KFileConflictDlgDef::OpenWay currentOpenWay() const { return m_current; }

    bool checkedReserveBackup() const { return m_reserveBackup; }
    void setCheckedReserveBackup(bool checked) { m_reserveBackup = checked; }
    /// -1 until the person confirms.
    int selectedOpenWay() const { return m_selected; }

    void setVisible(bool visible) override;
    void ensureUi();

signals:
    void sigFinished();
    void sigSelected(KFileConflictDlgDef::OpenWay openWay);
    void sigInitOpenWayData(const KFileConflictStruct& record);

public slots:
    virtual void onSkinChanged() = 0;
    void onSigClicked(KFileConflictDlgDef::OpenWay openWay);
    void onBtnConfirm();

protected:
    virtual void initUi() = 0;
    /// The page's own lines about the file in \a record, below its name.
    virtual void showDetails(const KFileConflictStruct& record) = 0;
    /// What the page shows for the chosen way.
    virtual void showChoice(KFileConflictDlgDef::OpenWay openWay) = 0;
    /// Whether a confirmed choice keeps a backup of the version given up.
    virtual bool backupWanted() const { return false; }
    int dlgType() const { return m_dlgType; }
    /// Styles what both pages have, under the skin's \a theme.
    void styleCommonParts(const QString& theme);

    KFileConflictOpacityIconWidget* m_fileIcon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_prompt = nullptr;
    NarvBoxFlatButton* m_confirm = nullptr;

private:
    bool m_built = false;
    bool m_reserveBackup = false;
    int m_selected = KFileConflictDlgDef::OpenWay_Unknown;
    int m_dlgType = KFileConflictDlgDef::DlgType_Normal;
    KFileConflictDlgDef::OpenWay m_current;
};

/// The page for two versions that diverged: the cloud one or the local one, with a backup of the other.
class KFileConflictContentWidget : public KFileConflictContentWidgetBase
{
    Q_OBJECT

public:
    explicit KFileConflictContentWidget(QWidget* parent = nullptr);

public slots:
    void onSkinChanged() override;

protected:
    void initUi() override;
    void showDetails(const KFileConflictStruct& record) override;
    void showChoice(KFileConflictDlgDef::OpenWay openWay) override;
    bool backupWanted() const override;

private:
    void updateCheckBoxText();

    QLabel* m_path = nullptr;
    QLabel* m_noticeIcon = nullptr;
    QLabel* m_noticeText = nullptr;
    QWidget* m_notice = nullptr;
    KFileConflictCheckBox* m_checkBox = nullptr;
};

/// The page after a save that found a newer cloud version: save over it, or save a copy.
class KFileConflictContentWidgetV2 : public KFileConflictContentWidgetBase
{
    Q_OBJECT

public:
    explicit KFileConflictContentWidgetV2(QWidget* parent = nullptr);

public slots:
    void onSkinChanged() override;

protected:
    void initUi() override;
    void showDetails(const KFileConflictStruct& record) override;
    void showChoice(KFileConflictDlgDef::OpenWay openWay) override;

private:
    void updateConfirmButton();

    QLabel* m_cloudBadge = nullptr;
    QLabel* m_info = nullptr;
};
