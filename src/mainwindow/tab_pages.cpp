/*
 * Lists, for each tab that has a page, a function that builds the page and connects its signals to
 * the central area. The list is made at the first call and lives until the program ends, so the
 * returned reference stays valid. Nothing is built until an entry's function is called. Tab::Share
 * has no entry, as the tab bar treats it as a push button.
 */
#include "mainwindow/tab_pages.h"

#include "features/home/mine_widget.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "features/messages/message_channel_widget.h"
#include "features/settings/cloud_settings_widget.h"
#include "features/transfer/file_transfer_widget.h"
#include "mainwindow/central_area.h"
#include "mainwindow/navigation/navigation.h"

const std::vector<TabPageEntry>& tabPages()
{
    static const std::vector<TabPageEntry> pages = {
        {Tab::RecentFile,
         [](NarvBoxCentralArea* area) -> NarvBoxTabPage* {
             auto* home = new KNewMineWidget(area);
             QObject::connect(home, &KNewMineWidget::sigShowFolderShareTab, area,
                              &NarvBoxCentralArea::onShowFolderShareTab);
             return home;
         }},
        {Tab::FileTransfer, [](NarvBoxCentralArea* area) { return new FileTransferWidget(area); }},
        {Tab::MsgChannel,
         [](NarvBoxCentralArea* area) -> NarvBoxTabPage* {
             auto* messages = new KMessageChannelWidget(area);
             // With the area as context, Qt drops the connection when the area is destroyed. The
             // navigation is fetched at each signal, and only the first number reaches the tab's
             // unread count.
             QObject::connect(messages, &KMessageChannelWidget::sigMsgUnreadCountChanged, area,
                              [area](quint64 notifying, quint64) {
                                  area->navigation()->setUnreadCount(Tab::MsgChannel, notifying);
                              });
             return messages;
         }},
        {Tab::NoteFile, [](NarvBoxCentralArea* area) { return new KNarvBoxNoteFileWebViewWidget(area); }},
        {Tab::CloudMgr,
         [](NarvBoxCentralArea* area) { return new KNarvBoxCloudSettingsWidget("cloudsettings", area); }},
        {Tab::AssistantSettings,
         [](NarvBoxCentralArea* area) { return new KNarvBoxCloudSettingsWidget("narvboxsettings", area); }},
    };
    return pages;
}
