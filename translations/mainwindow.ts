<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxNavigationTabBar</name>
    <message><source>Mine</source><translation>Home</translation></message>
    <message><source>Share</source><translation>Shared</translation></message>
    <message><source>FileTransfer</source><translation>Transfers</translation></message>
    <message><source>CloudMgr</source><translation>Cloud</translation></message>
    <message><source>NoteFile</source><translation>Notes</translation></message>
    <message><source>Message</source><translation>Messages</translation></message>
</context>
<context>
    <name>NarvBoxMainWindow</name>
    <message><source>NARV Box</source><translation>Narvbox</translation></message>
</context>
<context>
    <name>NarvBoxHeaderBar</name>
    <message><source>Narv Cloud Box</source><translation>Narvbox</translation></message>
</context>
<context>
    <name>NarxBoxUnloginWidget</name>
    <message><source>Login Account</source><translation>Sign in</translation></message>
</context>
<context>
    <name>NarvBoxDefaultWidget</name>
    <message><source>NARV BOX</source><translation>Narvbox</translation></message>
    <message><source>Lightweight,Convenient,Easy</source><translation>Light, convenient, easy</translation></message>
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
</TS>
