#pragma once

#include "uikit/dialogs/common_dialog.h"

#include <QPointer>

class FileRadar20;

/// The file radar's window, which the home page opens: the radar's page in the application window frame. It closes,
/// and goes, with its own close button, when the page asks, or when the main window changes its scene.
class KFileRadarDlg : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    /// What the window is asked to show.
    struct Request
    {
        bool showSetting = false;
        /// The source, as the page numbers it.
        int radarId = 0;
        /// Who asked.
        QString source;
        /// The page's own sub-page; "modifydir", in any case, is the small window of a folder change.
        QString page;
    };

    explicit KFileRadarDlg(QWidget* parent = nullptr);

    void showDlg(const Request& request);
    FileRadar20* radarPage() const;

protected:
    void onFeedbackBtnClicked() override;
    void closeDialog() override;

private:
    QPointer<FileRadar20> m_radarPage;
};
