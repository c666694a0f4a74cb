#include "features/home/notes/note_file_dlg.h"

#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/main_window_base.h"
#include "features/home/notes/note_file_web_view_widget.h"

namespace {

NarvBoxCommonDialog::AppTypeInfo notesWindow()
{
    return {narvbox::NarvBoxHelper::noteFileTitle(), "Narv Note", "narvnote"};
}

} // namespace

KNoteFileDlg::KNoteFileDlg(QWidget* parent)
    : NarvBoxCommonDialog(parent, true, false)
{
}

void KNoteFileDlg::showDlg()
{
    if (!m_content) {
        setWindowTitle(narvbox::NarvBoxHelper::noteFileTitle());
        setAppType(NoteFile, notesWindow());
        m_content = new KNarvBoxNoteFileWebViewWidget(this);
        setContentWidget(m_content);
        if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
            connect(window, &NarvBoxMainWindowBase::sigSwitchSceneModel, this, &KNoteFileDlg::slot_switchSceneModel);
    }
    m_content->onRefreshBtnClicked();
    showDialog(true, true);
}
