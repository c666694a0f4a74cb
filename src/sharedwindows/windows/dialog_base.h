#pragma once

#include "sharedwindows/identification.h"

#include <QDialog>
#include <QVariantMap>

#include <optional>

/// The base of every shared dialog. It builds its content when first shown, tells its module when it is shown and
/// closed, closes on Escape, and can be dragged by any part that does not take the mouse itself.
///
/// End it with close(): accept() and reject() only hide it.
class KSharedWindowsDlgBase : public QDialog
{
    Q_OBJECT

public:
    KSharedWindowsDlgBase(int callFrom, QWidget* parent, const QVariantMap& creationArguments);

    int getCallFrom() const { return m_callFrom; }
    /// One of the arguments that the module gave for making the dialog.
    QVariant getArgument(const QString& key) const { return m_creationArguments.value(key); }

    KSharedWindowIdentification getIdentification() const { return m_identification; }
    void setIdentification(const KSharedWindowIdentification& identification) { m_identification = identification; }

    void setVisible(bool visible) override;

    /// Called for every request, before the dialog is shown for it; so for the first, before initUi().
    virtual void initByArguments(const QMap<QString, QString>& arguments) = 0;
    /// A message from the module. True when it was taken.
    virtual bool handleNotifyMessage(const QMap<QString, QString>& message);

protected:
    virtual void initUi() = 0;
    virtual bool isEscapeCloseEnabled(QKeyEvent* event);
    /// What the module is told when the dialog closes.
    virtual QMap<QString, QString> getResultArguments();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const int m_callFrom;
    const QVariantMap m_creationArguments;
    KSharedWindowIdentification m_identification;
    bool m_contentBuilt = false;
    /// From the dialog's position to the pointer, while dragging.
    std::optional<QPoint> m_dragOffset;
};
