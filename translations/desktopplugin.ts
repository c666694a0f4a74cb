<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KDesktopPluginLoader</name>
    <message><source>正在下载NARV桌面整理，当前进度为%1,请稍候</source><translation>Getting the desktop organiser: %1 done. Please wait.</translation></message>
    <message><source>NARV桌面整理下载失败，请检查网络状态后重试</source><translation>The desktop organiser could not be fetched. Check the network, then try again.</translation></message>
</context>
<context>
    <name>KCompanySyncPrivilegeDlg</name>
    <message><source>NARV - Sync Folder</source><translation>Company sync folder</translation></message>
</context>
</TS>
