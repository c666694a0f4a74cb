/*
 * Supplies two fixed lists, file names and search words, that are made to be tried against each
 * other.
 */
#include "support/base/odd_names.h"

namespace test {

QStringList oddNames()
{
    return {"Ärger Übung.txt",
            "ärger-übung.TXT",
            "straße.doc",
            "STRASSE.doc",
            "ΣΊΣΥΦΟΣ ς.txt",
            "σίσυφος σ.txt",
            "İstanbul.txt",
            "istanbul.txt",
            "预算报告.docx",
            "年度预算 2024.xlsx",
            "𐐀deseret𐐨.txt",
            "a",
            "ab",
            "AB",
            "abc",
            "aaaa",
            "x\"y.txt",
            "100% (copy).txt",
            "*star* OR NOT.txt",
            "emoji 😀 notes.txt",
            "全角\u3000空白.txt",
            "\ufb01le.txt",
            "\u01c4 digraph.txt",
            "\u212a kelvin.txt",
            "Kiosk.txt",
            "\u00b5 micro.txt",
            "μ mu.txt",
            "ſ long.txt",
            "\u2126 ohm.txt"};
}

QStringList oddNameWords()
{
    return {"a",        "A",         "ab",   "AB",       "aa",          "aaa",         "aaaa",    "bc",     "txt",
            ".TXT",     "xt",        "t.",   "ärger",    "ÄRGER ÜBUNG", "Übung ärger", "strasse", "straße", "ß",
            "ss",       "σίσυφος",   "Σ",    "ς",        "istanbul",    "İ",           "i",       "预算",   "预",
            "年度预算", "报告 预算", "𐐨",    "𐐀DESERET", "\"",          "x\"y",        "%",       "*",      "OR NOT",
            "😀",        "\u3000",    "k",    "\u212a",   "μ",           "\u00b5",      "\u01c5",  "ǆ",      "fi",
            "\ufb01",   "s",         "S",    "ſ",        "ſ long",      "ω",           "\u2126",  "\ufffd", "   ",
            "nowhere",  "e e",       "t t t"};
}

} // namespace test
