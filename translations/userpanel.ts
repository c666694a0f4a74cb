<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxUserInfoMenuBase</name>
    <message><source>CloudServicesPage</source><translation>Cloud services</translation></message>
    <message><source>create shortcut success</source><translation>The desktop shortcut is ready</translation></message>
</context>
<context>
    <name>NarvBoxUserInfoActionWidget</name>
    <message><source>copy user id success</source><translation>User ID copied</translation></message>
</context>
<context>
    <name>NarvPrivilegeIconActionWidget</name>
    <message><source>run out</source><translation> ends</translation></message>
</context>
<context>
    <name>NarvBoxSpaceInfoActionWidget</name>
    <message><source>Network Error.</source><translation>Space unknown</translation></message>
</context>
</TS>
