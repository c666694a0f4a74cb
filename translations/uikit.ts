<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KIconLineEdit</name>
    <message><source>clear</source><translation>Clear</translation></message>
</context>
<context>
    <name>NarvBoxCommonDlgHeadWidget</name>
    <message><source>feedback</source><translation>Feedback</translation></message>
</context>
<context>
    <name>NarvBoxDesktopSyncEmptyGuideWidget</name>
    <message><source>After the desktop cloud synchronization is enabled,the files on the desktop of this computer will be synchronized to yourNARV cloud space, and you can access these files on other devices</source><translation>Once desktop sync is on, the files on this computer's desktop are synced to your NARV cloud space, and you find them in your cloud documents too.</translation></message>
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
</TS>
