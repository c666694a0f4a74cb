// Which files the suite's applications and its picture viewer open, and which files may not be copied.
#pragma once

#include "core/settings/setting.h"

namespace narvbox::settings {

/// The suffixes that each of the suite's applications opens, separated by ";". An empty text counts as none.
inline const Setting<QString> narvOpenSuffixes(
    Store::Cloud, "usercenter/allsupporttype/narvopen",
    "narv;narvt;doc;docx;dot;rtf;txt;htm;html;mht;mhtml;uof;xml;docm;narvs;narvo;pdoc;hdoc;dotx;dotm;uot;uott");
inline const Setting<QString> uxOpenSuffixes(
    Store::Cloud, "usercenter/allsupporttype/uxopen",
    "ux;uxt;xls;xlsx;xlsm;xlsb;xlam;xltx;xltm;xls;xlt;xla;xlw;odc;uxdc;txt;xml;uxo;pxls;hxls;htm;html;mht;mhtml;dbf;"
    "uof;prn;csv;uxs;mdb;accdb;dqy;dbc;udl;dsn;odc;db;slk;uxx;xlk;dif;uos;uost");
inline const Setting<QString> qvwOpenSuffixes(
    Store::Cloud, "usercenter/allsupporttype/qvwopen",
    "qvd;qvdt;pptx;ppt;pptm;ppsx;pps;ppsm;potx;pot;potm;wpd;uof;qvds;qvdo;pppt;hppt;uop;uopt;xml");
inline const Setting<QString> pdfOpenSuffixes(Store::Cloud, "usercenter/allsupporttype/pdfopen", "pdf;epub;mobi");
/// The suffixes, each with its dot, that the picture viewer opens, separated by ";". An empty text counts as none.
inline const Setting<QString> pictureViewerFormats(
    Store::Cloud, "clouddisk/narvphotofmt",
    ".bmp;.jpg;.jpeg;.jpe;.tbi;.png;.gif;.tif;.tiff;.ico;.tga;.svg;.svgz;.xbm;.xpm;.wdp;.webp;.wmf;.emf;.crw;.cr2;"
    ".arw;.nef;.raf;.dng;.pef;.orf;.mrw");
/// The suffixes of files that a page may not copy, separated by ";".
inline const Setting<QString> forbidCopyFileSuffix(
    Store::Plugins, "tessary/forbidCopyFileSuffix",
    "exe;com;rpm;dep;dmg;pkg;deb;ipa;apk;sis;sisx;jar;jad;cab;bin;tar;gz;bar;prc");

} // namespace narvbox::settings
