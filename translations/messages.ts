<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxLoadingPageWidget</name>
    <message><source>Now is loading ...</source><translation>Loading…</translation></message>
</context>
<context>
    <name>NarvBoxNetErrorPageWidget</name>
    <message><source>NetWork Error</source><translation>The page could not be reached</translation></message>
    <message><source>refresh</source><translation>Try again</translation></message>
</context>
<context>
    <name>NarvBoxLoadErrorPageWidget</name>
    <message><source>Load Error</source><translation>The page could not be loaded</translation></message>
</context>
<context>
    <name>KMessageChannelWebviewJsApi</name>
    <message><source>Send File</source><translation>Send a file</translation></message>
</context>
</TS>
