#pragma once

#include "uikit/dialogs/common_dialog.h"

#include <QPointer>

class KNarvBoxNoteFileWebViewWidget;

/// The notes in a window of their own, which the home page opens. It keeps its content, and refreshes it at every show.
class KNoteFileDlg : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    explicit KNoteFileDlg(QWidget* parent = nullptr);

    void showDlg();
    /// Null until the first showDlg().
    KNarvBoxNoteFileWebViewWidget* content() const { return m_content; }

public slots:
    /// Separate windows go away when the main window changes its scene model.
    void slot_switchSceneModel() { close(); }

private:
    QPointer<KNarvBoxNoteFileWebViewWidget> m_content;
};
