<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FileBackupGuide20</name>
    <message><source>QQ</source><translation>QQ</translation></message>
    <message><source>WeChat</source><translation>WeChat</translation></message>
    <message><source>WebDownload</source><translation>your browser</translation></message>
    <message><source>Documents received by %1 are only stored locally</source><translation>Documents received by %1 are only on this computer</translation></message>
    <message><source>There is a risk of automatic cleaning</source><translation>A clean-up could remove them</translation></message>
    <message><source>Turn on cloud backup of documents received by %1 to avoid loss and enjoy cloud protection</source><translation>Back the documents received by %1 up to the cloud, so that none is lost.</translation></message>
    <message><source>Log on to your mobile phone or other computer to access the %1 synchronously</source><translation>You then find them in your cloud documents too.</translation></message>
    <message><source>Enable cloud backup</source><translation>Enable cloud backup</translation></message>
</context>
<context>
    <name>DesktopSyncFileWidget</name>
    <message><source>Delete file</source><translation>Delete file</translation></message>
    <message><source>Are you sure to delete file %1 ?</source><translation>Move %1 to the trash?</translation></message>
    <message><source>The file will into the system recycle bin after delete.</source><translation>You can restore it from the trash.</translation></message>
    <message><source>Delete</source><translation>Delete</translation></message>
    <message><source>Cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>DesktopSyncStateContent</name>
    <message><source>Desktop cloud synchronization</source><translation>Desktop sync</translation></message>
    <message><source>%1 desktop files have beenorganized for you</source><translation>%1 files on your desktop</translation></message>
    <message><source>After enabling desktop cloudsynchronization, you can access these files on your phone</source><translation>Turn it on to keep these files in your cloud documents too</translation></message>
    <message><source>Desktop cloud synchronization enabled</source><translation>Desktop sync is on</translation></message>
    <message><source>Synchronizing...</source><translation>Syncing…</translation></message>
    <message><source>Access your desktop files on your phone</source><translation>Up to date: your desktop files are in the cloud</translation></message>
    <message><source>Some files are not synchronized</source><translation>Some files could not be synced</translation></message>
    <message><source>%1 files are not synchronized, you can't view across devices</source><translation>%1 files could not be synced, and stay on this computer only</translation></message>
    <message><source>Preparing...</source><translation>Preparing…</translation></message>
    <message><source>Suspended</source><translation>Paused</translation></message>
    <message><source>Getting desktop files</source><translation>Listing the desktop…</translation></message>
    <message><source>Know More</source><translation>Learn more</translation></message>
</context>
<context>
    <name>DesktopSyncStateWidget</name>
    <message><source>View details</source><translation>View details</translation></message>
    <message><source>Sync Settings</source><translation>Sync settings</translation></message>
    <message><source>Turn On DesktopSync</source><translation>Turn on desktop sync</translation></message>
</context>
<context>
    <name>SpaceFullTipsWidget</name>
    <message><source>Upgrade the cloud space</source><translation>Get more space</translation></message>
    <message><source>Close</source><translation>Close</translation></message>
</context>
<context>
    <name>FileRadar20</name>
    <message><source>Select Location</source><translation>Select Location</translation></message>
</context>
<context>
    <name>KFileRadarDlg</name>
    <message><source>File Radar</source><translation>File radar</translation></message>
</context>
</TS>
