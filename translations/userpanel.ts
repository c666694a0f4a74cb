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
<context>
    <name>KNarvBoxEnterpriseUserTrayMenu</name>
    <message><source>Enterprise Mamber</source><translation>Members</translation></message>
    <message><source>Enterprise Cloud Services</source><translation>Company cloud services</translation></message>
    <message><source>Enterprise Manage Backstage</source><translation>Company administration</translation></message>
    <message><source>FeedBack</source><translation>Feedback</translation></message>
    <message><source>&amp;Exit</source><translation>Sign out</translation></message>
</context>
<context>
    <name>KEnterpriseUserInfoLoginedWidget</name>
    <message><source>run out. Free 1 year renewal after maturity.</source><translation>: the package ends, and a free year follows.</translation></message>
    <message><source>Purchase a package to enjoy 110+ privileges</source><translation>Buy a package for 110+ privileges</translation></message>
    <message><source>%1 run out</source><translation>Ends on %1</translation></message>
    <message><source>Enhance</source><translation>Upgrade</translation></message>
    <message><source>Rights</source><translation>Benefits</translation></message>
    <message><source>Renewal</source><translation>Renew</translation></message>
    <message><source>Enterprise Package</source><translation>Company package</translation></message>
</context>
<context>
    <name>KEnterpriseCloudSpaceWidget</name>
    <message><source>NetWork error</source><translation>Space unknown</translation></message>
    <message><source>Manager</source><translation>Manage</translation></message>
    <message><source>Dilatation</source><translation>More space</translation></message>
</context>
<context>
    <name>KNarvboxPersonalTrayMenu</name>
    <message><source>feedback</source><translation>Feedback</translation></message>
    <message><source>Sign Out</source><translation>Sign out</translation></message>
</context>
<context>
    <name>KPersonalUserInfoWidget</name>
    <message><source>user id: </source><translation>ID: </translation></message>
</context>
<context>
    <name>KUserCloudSpaceInfoWidget</name>
    <message><source>manage</source><translation>Manage</translation></message>
    <message><source>NetWork error</source><translation>Space unknown</translation></message>
</context>
</TS>
