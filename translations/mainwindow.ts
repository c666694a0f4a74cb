<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxNavigationTabBar</name>
    <message><source>Mine</source><translation>Home</translation></message>
    <message><source>Share</source><translation>Shared</translation></message>
    <message><source>FileTransfer</source><translation>Transfers</translation></message>
    <message><source>NoteFile</source><translation>Notes</translation></message>
</context>
<context>
    <name>NarvBoxDefaultWidget</name>
    <message><source>Lightweight,Convenient,Easy</source><translation>Light, convenient, easy</translation></message>
</context>
<context>
    <name>NarvBoxDesktopSyncEmptyGuideWidget</name>
    <message><source>After the desktop cloud synchronization is enabled,the files on the desktop of this computer will be synchronized to yourNARV cloud space, and you can access these files on other devices</source><translation>Once desktop sync is on, the files on this computer's desktop are synced to your NARV cloud space, and you can open them on your other devices.</translation></message>
</context>
<context>
    <name>NarvBoxDocMsgLoadingWidget</name>
    <message><source>Now is loading ...</source><translation>Loading…</translation></message>
    <message><source>Now is loading 1 ...</source><translation>Loading, one moment…</translation></message>
    <message><source>Now is loading 2 ...</source><translation>Fetching the latest…</translation></message>
    <message><source>Now is loading 3 ...</source><translation>Almost there…</translation></message>
    <message><source>Now is loading 4 ...</source><translation>Getting things ready…</translation></message>
</context>
<context>
    <name>NarvBoxFileRadarSwitchGuideWidget</name>
    <message><source>Use file radar, local files are clear at a glance</source><translation>Turn on the file radar to see your local files at a glance</translation></message>
</context>
<context>
    <name>NarvBoxExitDialog</name>
    <message><source>Are you sure to exit narvbox ?</source><translation>Are you sure you want to exit Narvbox?</translation></message>
    <message><source>In the narvbox you can quickly create new documents, find the received documents</source><translation>In Narvbox you can quickly create new documents and find the documents you received.</translation></message>
    <message><source>Don't remind me next time</source><translation>Don't ask me again</translation></message>
    <message><source>Consider again</source><translation>Not now</translation></message>
</context>
<context>
    <name>NarvBoxLnkDialog</name>
    <message><source>you can access the office assistant directly from the desktop shortcut</source><translation>Open the office assistant straight from its shortcut on your desktop.</translation></message>
    <message><source>Ok</source><translation>OK</translation></message>
</context>
<context>
    <name>NarvBoxRecentFileGuideWidget</name>
    <message><source>Use the most recent documentation to keep the document following you</source><translation>Your recent documents follow you</translation></message>
    <message><source>cloud doc web</source><translation>Web</translation></message>
    <message><source>NARV mobile</source><translation>NARV Mobile</translation></message>
    <message><source>NARV doc applet</source><translation>NARV Docs applet</translation></message>
    <message><source>I know</source><translation>Got it</translation></message>
</context>
<context>
    <name>NarvBoxRecentFileGuideDialog</name>
    <message><source>start roaming</source><translation>Turn on roaming</translation></message>
    <message><source>login use</source><translation>Sign in to use</translation></message>
</context>
<context>
    <name>NarvBoxContentSearchGuideDialog</name>
    <message><source>NARV Upgrade VIP</source><translation>Upgrade to NARV VIP</translation></message>
    <message><source>Activate full-text search to instantly provide search efficiency</source><translation>Turn on full-text search to find any word in your documents at once</translation></message>
</context>
<context>
    <name>NarvBoxVipQrCodeMenu</name>
    <message><source>Subscribe Narv Vip</source><translation>Subscribe to Narv VIP</translation></message>
    <message><source>Convenient membership service always 
 pays attention to privilege dynamics</source><translation>A membership that keeps you up to date on your benefits</translation></message>
    <message><source>Use Narv product and service login accounts 
 for personal and corporate management</source><translation>One account for Narv products and services, at home and at work</translation></message>
    <message><source>Subscribe Plinth Vip</source><translation>Subscribe to Plinth VIP</translation></message>
    <message><source>Comprehensive office services 
 massive online resources template</source><translation>Complete office services and a wealth of online templates</translation></message>
</context>
</TS>
