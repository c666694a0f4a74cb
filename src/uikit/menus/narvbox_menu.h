#pragma once

#include <QMenu>
#include <QPointer>

class KLiteShadowBorder;
class QWidgetAction;
struct RecAppFileInfo;

/// The base of the add-on's popup menus: a white body with round corners in a drawn shadow, rows that are widgets
/// (KNarvBoxSpace::KActionWidget, KSeparatorActionWidget), and a block of applications recommended for a file.
/// Subclasses add their rows in initActions; whoever creates a menu calls init next.
class NarvBoxMenu : public QMenu
{
    Q_OBJECT

public:
    explicit NarvBoxMenu(QWidget* parent = nullptr);

    void init();

    /// Opens the menu for the control in \a triggerRect (global coordinates). A click on that control while the menu
    /// is open only closes the menu: the control does not see it, so it does not open the menu again at once.
    virtual QAction* execAt(const QPoint& position, const QRect& triggerRect);
    virtual QAction* execMenu(const QPoint& position);
    /// The action before which recommended applications go; null puts them at the end.
    virtual QAction* recAppAnchorAction();
    /// Where the menu was opened, "mainbox" by default. It is handed on to what the menu opens.
    virtual void setSource(const QString& source);
    QString source() const { return m_source; }
    /// The width of the widest row that the menu added.
    virtual int maxActionWidth();

    QWidgetAction* addSeparatorAction();
    /// The radius of the body's corners in pixels of the screen; a negative one stands for the default.
    void setShadowWidth(int width);
    /// Puts the applications recommended for \a file before \a anchor, between separators (the second one only with
    /// \a endSeparator, before an anchor that is no separator). A file without them, or of which too little is
    /// known, leaves no application rows in the menu. \a owner shows the launch's windows; \a entry tells where the
    /// menu was opened.
    void insertRecAppActions(QAction* anchor, bool endSeparator, const RecAppFileInfo& file, QWidget* owner, int entry);

signals:
    void sigRecAppActionTriggered();

protected:
    virtual void initActions();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidgetAction* newSeparator();
    QWidgetAction* newRecAppRow();
    void removeRecAppActions();

    QString m_source = QStringLiteral("mainbox");
    QRect m_triggerRect;
    int m_shadowWidth;
    KLiteShadowBorder* m_shadowBorder;
    QPointer<QWidgetAction> m_recAppSeparator;
    QPointer<QWidgetAction> m_recAppEndSeparator;
    QList<QPointer<QWidgetAction>> m_recAppActions;
};
