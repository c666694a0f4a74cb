#pragma once

#include <QWidget>

/// The face of the header's search box: a search icon and the placeholder, with no editor.
class NarvBoxLineEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxLineEditWidget(QWidget* parent);
    ~NarvBoxLineEditWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The search box of the main window's header. A press anywhere on it, or Return or Space while it has the focus,
/// opens the mini search window, centred on the main window.
class VranBoxSearchCtrl : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 137;
    static constexpr int kHeaderWidthShare = 840;

    explicit VranBoxSearchCtrl(QWidget* parent);
    ~VranBoxSearchCtrl() override;

    bool isPopupVisible() const { return false; }
    /// The width that the control takes in a header bar of \a headerWidth.
    static int widthFor(int headerWidth) { return headerWidth * kMinimumWidth / kHeaderWidthShare; }

signals:
    /// The control has no editor, so this never comes; the header listens to it all the same.
    void sigSearchCtrlEditStateChanged(bool editing);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void openSearch();

    NarvBoxLineEditWidget* m_face;
};
